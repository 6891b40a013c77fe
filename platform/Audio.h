#pragma once
// The audio device and its sound buffers. A buffer holds 16-bit signed PCM (mono or stereo, any
// rate) in a fixed number of bytes; the game fills it through lock and unlock, plays it once
// (it stops by itself at its end) or looping, stops it (the position stays) and reads its play
// cursor, in the buffer's own bytes. Our mixer adds every playing buffer into the device's
// output with the buffer's volume and pan, resampling to the device's rate and clipping.
//
// The SDL backend mixes in SDL's audio callback, on SDL's audio thread: every call here locks
// the mixer. The mixer reads at most kAudioMaxReadAheadFrames device frames ahead of what was
// played, far less than the 32,768 bytes of a stream segment. Without any audio device the
// cursors advance with the clock and nothing is heard. The headless backend advances the
// cursors from the (virtual) clock whenever a buffer is asked about.
#include <cstdint>

constexpr int kAudioDeviceRate = 44100;       // device frames per second (stereo 16-bit)
constexpr int kAudioMaxReadAheadFrames = 1024;
constexpr int32_t kAudioVolumeMin = -10000;   // millibels: silence
constexpr int32_t kAudioVolumeMax = 0;        // millibels: full
constexpr int32_t kAudioPanLeft = -10000;     // the right channel is silent
constexpr int32_t kAudioPanRight = 10000;     // the left channel is silent

struct TAudioDevice;
struct TAudioBuffer;

struct TAudioFormat {
    int channels;  // 1 or 2
    int rate;      // frames per second
};

// The one device of the run; null when no device can be used at all (the backend decides; the
// SDL backend always answers one, silent when the system has no sound output).
TAudioDevice* AudioOpenDevice();

// A buffer of `bytes` bytes (a whole number of frames), zeroed, stopped at position 0, volume 0,
// pan 0. Null for a null device, a bad format or a size of 0.
TAudioBuffer* AudioCreateBuffer(TAudioDevice* device, const TAudioFormat& format, uint32_t bytes);
void AudioReleaseBuffer(TAudioBuffer* buffer);

// Locks `bytes` bytes from `offset`, wrapping to the buffer's start: the first part is
// (*part1, *size1), the rest (*part2, *size2) or (null, 0). False (and nothing locked) for a
// range outside the buffer. The data may be written until AudioUnlockBuffer.
bool AudioLockBuffer(TAudioBuffer* buffer, uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1,
                     void** part2, uint32_t* size2);
void AudioUnlockBuffer(TAudioBuffer* buffer);

void AudioPlayBuffer(TAudioBuffer* buffer, bool looping);
void AudioStopBuffer(TAudioBuffer* buffer);
void AudioSetBufferPosition(TAudioBuffer* buffer, uint32_t bytes);
uint32_t AudioGetPlayCursor(TAudioBuffer* buffer);  // bytes, 0..size-1
bool AudioIsBufferPlaying(TAudioBuffer* buffer);
void AudioSetBufferVolume(TAudioBuffer* buffer, int32_t millibels);  // limited to -10000..0
void AudioSetBufferPan(TAudioBuffer* buffer, int32_t pan);           // limited to -10000..10000
int32_t AudioGetBufferVolume(TAudioBuffer* buffer);
int32_t AudioGetBufferPan(TAudioBuffer* buffer);
