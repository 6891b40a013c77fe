#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Never destroyed: SDL's audio thread may still mix while the process exits.
std::vector<TAudioBuffer*>& LiveBuffers() {
    static std::vector<TAudioBuffer*>* buffers = new std::vector<TAudioBuffer*>;
    return *buffers;
}

uint32_t g_clockBaseMs = 0;
uint32_t g_clockLastMs = 0;
uint64_t g_clockMixedFrames = 0;
std::vector<int16_t>* g_capture = nullptr;

// 15-bit linear interpolation between two samples.
inline int32_t Interpolate(int32_t a, int32_t b, int32_t frac15) { return a + (((b - a) * frac15) >> 15); }

void MixBuffer(TAudioBuffer* b, int32_t* acc, int frames) {
    // A locked buffer plays on: the game writes into a copy until it unlocks.
    if (!b->playing || b->frames == 0) return;
    const int16_t* s = b->samples.data();
    const int channels = b->format.channels;
    const uint64_t length = static_cast<uint64_t>(b->frames) << 32;
    const int32_t gl = b->gainLeft, gr = b->gainRight;
    uint64_t pos = b->position;
    for (int f = 0; f < frames; ++f) {
        uint32_t i = static_cast<uint32_t>(pos >> 32);
        int32_t frac = static_cast<int32_t>((pos >> 17) & 0x7FFF);
        uint32_t j = i + 1;
        if (j >= b->frames) j = b->looping ? 0 : i;
        int32_t left, right;
        if (channels == 2) {
            left = Interpolate(s[i * 2], s[j * 2], frac);
            right = Interpolate(s[i * 2 + 1], s[j * 2 + 1], frac);
        } else {
            left = right = Interpolate(s[i], s[j], frac);
        }
        acc[f * 2] += (left * gl) >> 16;
        acc[f * 2 + 1] += (right * gr) >> 16;
        pos += b->step;
        if (pos >= length) {
            if (!b->looping) {
                // A buffer played once stops at its end and goes back to its start.
                b->playing = false;
                pos = 0;
                break;
            }
            pos %= length;
        }
    }
    b->position = pos;
}
}  // namespace

std::mutex& TAudioMixer::Mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

int32_t MillibelsToGain(int32_t millibels) {
    if (millibels <= kAudioVolumeMin) return 0;
    if (millibels >= 0) return 65536;
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, millibels / 2000.0)));
}

TAudioBuffer* TAudioMixer::NewBuffer(const TAudioFormat& format, uint32_t bytes) {
    TAudioBuffer* b = new TAudioBuffer;
    b->format = format;
    b->bytes = bytes;
    b->frames = bytes / (static_cast<uint32_t>(format.channels) * 2u);
    b->samples.assign(static_cast<size_t>(b->frames) * static_cast<size_t>(format.channels), 0);
    b->step = (static_cast<uint64_t>(format.rate) << 32) / static_cast<uint64_t>(kAudioDeviceRate);
    UpdateGains(b);
    LiveBuffers().push_back(b);
    return b;
}

void TAudioMixer::DeleteBuffer(TAudioBuffer* buffer) {
    std::vector<TAudioBuffer*>& live = LiveBuffers();
    live.erase(std::remove(live.begin(), live.end(), buffer), live.end());
    delete buffer;
}

void TAudioMixer::UpdateGains(TAudioBuffer* b) {
    // The pan lowers only the channel away from the side it points to.
    int32_t gain = MillibelsToGain(b->volume);
    int32_t other = MillibelsToGain(-std::abs(b->pan));
    int64_t lowered = static_cast<int64_t>(gain) * other / 65536;
    b->gainLeft = b->pan > 0 ? static_cast<int32_t>(lowered) : gain;
    b->gainRight = b->pan < 0 ? static_cast<int32_t>(lowered) : gain;
}

void TAudioMixer::Mix(int16_t* out, int frames) {
    Guard guard(Mutex());
    MixLocked(out, frames);
}

void TAudioMixer::MixLocked(int16_t* out, int frames) {
    int32_t acc[kAudioMaxReadAheadFrames * 2];
    while (frames > 0) {
        int n = std::min(frames, kAudioMaxReadAheadFrames);
        memset(acc, 0, sizeof(int32_t) * static_cast<size_t>(n) * 2);
        for (TAudioBuffer* b : LiveBuffers()) MixBuffer(b, acc, n);
        for (int k = 0; k < n * 2; ++k) out[k] = static_cast<int16_t>(std::clamp(acc[k], -32768, 32767));
        out += n * 2;
        frames -= n;
    }
}

void TAudioMixer::StartClock(uint32_t nowMs) {
    g_clockBaseMs = nowMs;
    g_clockLastMs = nowMs;
    g_clockMixedFrames = 0;
}

void TAudioMixer::AdvanceToClock(uint32_t nowMs) {
    if (static_cast<int32_t>(nowMs - g_clockLastMs) < 0) {
        // The clock went back (a test installed another one): start again from here.
        StartClock(nowMs);
        return;
    }
    g_clockLastMs = nowMs;
    uint64_t due = static_cast<uint64_t>(nowMs - g_clockBaseMs) * kAudioDeviceRate / 1000u;
    int16_t out[kAudioMaxReadAheadFrames * 2];
    while (g_clockMixedFrames < due) {
        int n = static_cast<int>(std::min<uint64_t>(due - g_clockMixedFrames, kAudioMaxReadAheadFrames));
        MixLocked(out, n);
        if (g_capture) g_capture->insert(g_capture->end(), out, out + n * 2);
        g_clockMixedFrames += static_cast<uint64_t>(n);
    }
}

void TAudioMixer::SetCapture(std::vector<int16_t>* capture) { g_capture = capture; }

int TAudioMixer::LiveBufferCount() { return static_cast<int>(LiveBuffers().size()); }
