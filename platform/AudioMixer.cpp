// The mixing loops are written to be vectorised; GCC does that only from -O3 (clang at -O2).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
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

// The samples of one buffer for n device frames from `pos` (32.32 source frames), resampled by
// linear interpolation (15-bit fraction) into one int32 plane per channel. A run never reaches
// the buffer's end; the guard frame after the last frame stands for the one that plays next.
template <int kChannels>
uint64_t ResampleRun(const int16_t* s, uint64_t pos, uint64_t step, int32_t* outL, int32_t* outR, int n) {
    const uint64_t half = uint64_t{1} << 31;
    if (step == (uint64_t{1} << 32) && (pos & 0xFFFFFFFFu) == 0) {
        const int16_t* p = s + static_cast<size_t>(pos >> 32) * kChannels;
        for (int f = 0; f < n; ++f) {
            outL[f] = p[f * kChannels];
            if (kChannels == 2) outR[f] = p[f * 2 + 1];
        }
        return pos + step * static_cast<uint64_t>(n);
    }
    if (step == half && (pos & 0x7FFFFFFFu) == 0) {
        // Half the device rate: every source frame gives itself and the midpoint to the next.
        // The same values as the general case below, far cheaper.
        const int16_t* p = s + static_cast<size_t>(pos >> 32) * kChannels;
        int f = 0;
        if (pos & half) {
            outL[0] = p[0] + ((p[kChannels] - p[0]) >> 1);
            if (kChannels == 2) outR[0] = p[1] + ((p[3] - p[1]) >> 1);
            p += kChannels;
            f = 1;
        }
        for (; f + 1 < n; f += 2, p += kChannels) {
            int32_t a = p[0], b = p[kChannels];
            outL[f] = a;
            outL[f + 1] = a + ((b - a) >> 1);
            if (kChannels == 2) {
                int32_t c = p[1], d = p[3];
                outR[f] = c;
                outR[f + 1] = c + ((d - c) >> 1);
            }
        }
        if (f < n) {
            outL[f] = p[0];
            if (kChannels == 2) outR[f] = p[1];
        }
        return pos + step * static_cast<uint64_t>(n);
    }
    for (int f = 0; f < n; ++f) {
        const int16_t* p = s + static_cast<size_t>(pos >> 32) * kChannels;
        int32_t frac = static_cast<int32_t>((pos >> 17) & 0x7FFF);
        outL[f] = p[0] + (((p[kChannels] - p[0]) * frac) >> 15);
        if (kChannels == 2) outR[f] = p[1] + (((p[3] - p[1]) * frac) >> 15);
        pos += step;
    }
    return pos;
}

// Adds a plane into an accumulator at a 16.16 gain; full gain adds the samples as they are.
void AddScaled(int32_t* __restrict acc, const int32_t* __restrict plane, int n, int32_t gain) {
    if (gain == 65536) {
        for (int f = 0; f < n; ++f) acc[f] += plane[f];
    } else if (gain != 0) {
        for (int f = 0; f < n; ++f) acc[f] += (plane[f] * gain) >> 16;
    }
}

// Adds a plane whose gain glides from `from` to `to` over the first rampLength frames of the
// mix call; `offset` is where this plane starts within the call.
void AddGliding(int32_t* acc, const int32_t* plane, int n, int offset, int rampLength, int32_t from, int32_t to) {
    int f = 0;
    if (from != to) {
        for (; f < n && offset + f < rampLength; ++f) {
            int64_t gain = from + (static_cast<int64_t>(to) - from) * (offset + f + 1) / rampLength;
            acc[f] += static_cast<int32_t>((plane[f] * gain) >> 16);
        }
    }
    AddScaled(acc + f, plane + f, n - f, to);
}

void MixBuffer(TAudioBuffer* b, int32_t* accL, int32_t* accR, int frames) {
    // A locked buffer plays on: the game writes into a copy until it unlocks.
    if (!b->playing || b->frames == 0) return;
    const uint64_t length = static_cast<uint64_t>(b->frames) << 32;
    const bool silent = b->gainLeft == 0 && b->gainRight == 0 && b->heardLeft == 0 && b->heardRight == 0;
    const int ramp = std::min(frames, kGainRampFrames);
    const bool stereo = b->format.channels == 2;
    int32_t planeL[kAudioMaxReadAheadFrames];
    int32_t planeR[kAudioMaxReadAheadFrames];
    uint64_t pos = b->position;
    int done = 0;
    while (done < frames) {
        uint64_t untilEnd = (length - pos + b->step - 1) / b->step;
        int n = static_cast<int>(std::min<uint64_t>(untilEnd, static_cast<uint64_t>(frames - done)));
        if (silent) {
            // Muted, or at the bottom of a fade: it only moves on.
            pos += b->step * static_cast<uint64_t>(n);
        } else if (stereo) {
            pos = ResampleRun<2>(b->samples.data(), pos, b->step, planeL, planeR, n);
            AddGliding(accL + done, planeL, n, done, ramp, b->heardLeft, b->gainLeft);
            AddGliding(accR + done, planeR, n, done, ramp, b->heardRight, b->gainRight);
        } else {
            pos = ResampleRun<1>(b->samples.data(), pos, b->step, planeL, nullptr, n);
            AddGliding(accL + done, planeL, n, done, ramp, b->heardLeft, b->gainLeft);
            AddGliding(accR + done, planeL, n, done, ramp, b->heardRight, b->gainRight);
        }
        done += n;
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
    b->heardLeft = b->gainLeft;
    b->heardRight = b->gainRight;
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
    b->samples.assign(static_cast<size_t>(b->frames + 1) * static_cast<size_t>(format.channels), 0);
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

void TAudioMixer::UpdateGuardFrame(TAudioBuffer* b) {
    if (b->frames == 0) return;
    const size_t channels = static_cast<size_t>(b->format.channels);
    const size_t from = b->looping ? 0 : (b->frames - 1) * channels;
    for (size_t c = 0; c < channels; ++c) b->samples[b->frames * channels + c] = b->samples[from + c];
}

void TAudioMixer::Mix(int16_t* out, int frames) {
    Guard guard(Mutex());
    MixLocked(out, frames);
}

void TAudioMixer::MixLocked(int16_t* out, int frames) {
    int32_t accL[kAudioMaxReadAheadFrames];
    int32_t accR[kAudioMaxReadAheadFrames];
    while (frames > 0) {
        int n = std::min(frames, kAudioMaxReadAheadFrames);
        memset(accL, 0, sizeof(int32_t) * static_cast<size_t>(n));
        memset(accR, 0, sizeof(int32_t) * static_cast<size_t>(n));
        for (TAudioBuffer* b : LiveBuffers()) MixBuffer(b, accL, accR, n);
        for (int k = 0; k < n; ++k) {
            out[k * 2] = static_cast<int16_t>(std::clamp(accL[k], -32768, 32767));
            out[k * 2 + 1] = static_cast<int16_t>(std::clamp(accR[k], -32768, 32767));
        }
        out += n * 2;
        frames -= n;
    }
}

void TAudioMixer::SkipLocked(uint64_t frames) {
    for (TAudioBuffer* b : LiveBuffers()) {
        if (!b->playing || b->frames == 0) continue;
        const uint64_t length = static_cast<uint64_t>(b->frames) << 32;
        // 128 bits: a clock that jumped by days cannot overflow the sum.
        unsigned __int128 target = static_cast<unsigned __int128>(b->step) * frames + b->position;
        if (target < length) {
            b->position = static_cast<uint64_t>(target);
        } else if (b->looping) {
            b->position = static_cast<uint64_t>(target % length);
        } else {
            b->playing = false;
            b->position = 0;
        }
        b->heardLeft = b->gainLeft;
        b->heardRight = b->gainRight;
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
    if (!g_capture) {
        // Nobody listens: the cursors only move on, however long the clock jumped.
        if (due > g_clockMixedFrames) SkipLocked(due - g_clockMixedFrames);
        g_clockMixedFrames = due;
        return;
    }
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
