/*
 * Drives the shared mixer from the clock instead of from sound hardware. Opening the device
 * restarts the mixer's clock at the present time, and each sync then mixes up to the current time.
 * AudioBackendSync takes no lock itself; the callers here hold the mixer's mutex around it.
 */
#include "platform/Audio.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessAudio.h"

struct TAudioDevice {
    int unused;
};

namespace {
TAudioDevice g_device{0};
bool g_available = true;
}  // namespace

TAudioDevice* AudioOpenDevice() {
    if (!g_available) return nullptr;
    RestartHeadlessAudioClock();
    return &g_device;
}

void AudioBackendSync() { TAudioMixer::AdvanceToClock(TimeGetTime()); }

void AudioBackendVolumeWritten(TAudioBuffer*, int32_t millibels) { HeadlessAudioVolumeWrites().push_back(millibels); }

void SetHeadlessAudioAvailable(bool available) { g_available = available; }

void RestartHeadlessAudioClock() {
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    TAudioMixer::StartClock(TimeGetTime());
}

void SyncHeadlessAudio() {
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
}

void SetHeadlessAudioCapture(std::vector<int16_t>* capture) {
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    // Frames already due are mixed before the switch, so they belong to the previous capture and
    // the new one starts at the present time.
    AudioBackendSync();
    TAudioMixer::SetCapture(capture);
}

std::vector<int32_t>& HeadlessAudioVolumeWrites() {
    static std::vector<int32_t> writes;
    return writes;
}
