#include <SDL.h>

#include "platform/Audio.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"

struct TAudioDevice {
    SDL_AudioDeviceID id;     // 0 when the system gave no output
    bool clockDriven;         // no output: the cursors follow the clock, silently
};

namespace {
TAudioDevice g_device{0, false};
bool g_opened = false;

void SDLCALL MixCallback(void*, Uint8* stream, int length) {
    TAudioMixer::Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}
}  // namespace

TAudioDevice* AudioOpenDevice() {
    if (g_opened) return &g_device;
    g_opened = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kAudioDeviceRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kAudioMaxReadAheadFrames;
        want.callback = MixCallback;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts our stereo 16-bit output to whatever the system has.
        g_device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (g_device.id != 0) {
        SDL_PauseAudioDevice(g_device.id, 0);
    } else {
        // No sound output on this system: the game runs silent with the same timing.
        g_device.clockDriven = true;
        TAudioMixer::Guard guard(TAudioMixer::Mutex());
        TAudioMixer::StartClock(TimeGetTime());
    }
    return &g_device;
}

void AudioBackendSync() {
    if (g_device.clockDriven) TAudioMixer::AdvanceToClock(TimeGetTime());
}

void AudioBackendVolumeWritten(TAudioBuffer*, int32_t) {}
