#pragma once
// The mixer behind platform/Audio.h, shared by the SDL and headless backends: the list of live
// buffers and the one function that adds the playing ones into the device's stereo 16-bit
// output at kAudioDeviceRate. One mutex guards all of it; the backends take it (through
// TAudioMixer::Guard) around every buffer operation, and Mix takes it itself.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Audio.h"

constexpr int kGainRampFrames = 256;  // about 6 ms
// The copy a lock hands out is kept for the next lock up to this size (stream refills lock the
// same few kilobytes again and again); a larger one, the single fill of a sound decoded whole,
// is freed at the unlock so that such a sound costs its PCM once, not twice.
constexpr size_t kAudioKeptLockBytes = 65536;

struct TAudioBuffer {
    TAudioFormat format{};
    uint32_t bytes = 0;               // size in bytes
    uint32_t frames = 0;              // size in frames
    std::vector<int16_t> samples;     // (frames + 1) x channels: the last is the guard frame
    std::vector<uint8_t> lockArea;    // what a lock hands out; copied back by the unlock
    uint32_t lockOffset = 0, lockSize1 = 0, lockSize2 = 0;
    bool locked = false;
    uint64_t position = 0;            // frames, 32.32 fixed point
    uint64_t step = 0;                // source frames per device frame, 32.32 fixed point
    bool playing = false;
    bool looping = false;
    int32_t volume = 0;               // millibels
    int32_t pan = 0;
    int32_t gainLeft = 65536;         // 16.16 fixed point, from volume and pan
    int32_t gainRight = 65536;
    int32_t heardLeft = 65536;        // the gains the mixer used last; a change while playing
    int32_t heardRight = 65536;       // glides over kGainRampFrames instead of clicking
};

class TAudioMixer {
public:
    static std::mutex& Mutex();
    using Guard = std::lock_guard<std::mutex>;

    // Buffer bookkeeping; the caller holds the mutex.
    static TAudioBuffer* NewBuffer(const TAudioFormat& format, uint32_t bytes);
    static void DeleteBuffer(TAudioBuffer* buffer);
    static void UpdateGains(TAudioBuffer* buffer);
    // The guard frame after the last one repeats what plays next: frame 0 when looping, else
    // the last frame. Called after every change of the samples or of the looping flag.
    static void UpdateGuardFrame(TAudioBuffer* buffer);

    // Adds every playing buffer into `frames` stereo frames of `out` (overwritten), advancing
    // their positions. Takes the mutex.
    static void Mix(int16_t* out, int frames);
    // The same without taking the mutex (the caller holds it).
    static void MixLocked(int16_t* out, int frames);
    // Moves every playing buffer on by `frames` device frames as mixing would, without mixing.
    static void SkipLocked(uint64_t frames);

    // Clock-driven output (headless, or no system device): mixes the frames due between the
    // last call and `nowMs`, appending them to the capture when one is set. The caller holds
    // the mutex. StartClock sets the time origin.
    static void StartClock(uint32_t nowMs);
    static void AdvanceToClock(uint32_t nowMs);
    static void SetCapture(std::vector<int16_t>* capture);

    static int LiveBufferCount();
};

// gain = 10^(millibels / 2000) in 16.16 fixed point; -10000 and below give exactly 0.
int32_t MillibelsToGain(int32_t millibels);

// Implemented by each backend: called with the mixer's mutex held at the start of every buffer
// operation, so that clock-driven cursors are brought up to date before they are read.
void AudioBackendSync();
// Called after every volume write (the headless backend records them for tests).
void AudioBackendVolumeWritten(TAudioBuffer* buffer, int32_t millibels);
