/*
 * Applies the game's requests to sound buffers while the mixer may be reading them on another
 * thread. Calls that get past their argument checks take the mixer's mutex first, and those that
 * touch samples, play state or position then let the backend catch up with the clock, so they act
 * on current cursors. State lives in the buffer itself, and the mixer picks it up at its next mix.
 * Sample data goes in by a lock, a write into the returned parts and an unlock.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cstring>

#include "platform/AudioMixer.h"

TAudioBuffer* AudioCreateBuffer(TAudioDevice* device, const TAudioFormat& format, uint32_t bytes) {
    if (!device || (format.channels != 1 && format.channels != 2) || format.rate <= 0 || format.rate > 384000)
        return nullptr;
    // Bytes per frame, 2 for mono and 4 for stereo: 6 bytes make three mono frames but are refused
    // for stereo.
    uint32_t align = static_cast<uint32_t>(format.channels) * 2u;
    if (bytes == 0 || bytes % align != 0) return nullptr;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    return TAudioMixer::NewBuffer(format, bytes);
}

void AudioReleaseBuffer(TAudioBuffer* buffer) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    TAudioMixer::DeleteBuffer(buffer);
}

bool AudioLockBuffer(TAudioBuffer* buffer, uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1,
                     void** part2, uint32_t* size2) {
    *part1 = *part2 = nullptr;
    *size1 = *size2 = 0;
    if (!buffer) return false;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    if (buffer->locked || offset >= buffer->bytes || bytes == 0 || bytes > buffer->bytes) return false;
    // With a 1000-byte buffer, offset 900 and 300 bytes, the first part is 100 bytes and the other
    // 200 come from the start.
    uint32_t first = std::min(bytes, buffer->bytes - offset);
    // The game writes into a copy; the unlock puts it into the buffer under the mutex, so the
    // audio thread never reads half-written samples.
    buffer->lockArea.resize(bytes);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(buffer->samples.data());
    // The current samples are copied in because the unlock writes the whole range back; bytes the
    // caller leaves alone keep their values.
    memcpy(buffer->lockArea.data(), data + offset, first);
    if (bytes > first) memcpy(buffer->lockArea.data() + first, data, bytes - first);
    buffer->lockOffset = offset;
    buffer->lockSize1 = first;
    buffer->lockSize2 = bytes - first;
    buffer->locked = true;
    *part1 = buffer->lockArea.data();
    *size1 = first;
    if (bytes > first) {
        *part2 = buffer->lockArea.data() + first;
        *size2 = bytes - first;
    }
    return true;
}

void AudioUnlockBuffer(TAudioBuffer* buffer) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    if (!buffer->locked) return;
    uint8_t* data = reinterpret_cast<uint8_t*>(buffer->samples.data());
    memcpy(data + buffer->lockOffset, buffer->lockArea.data(), buffer->lockSize1);
    if (buffer->lockSize2) memcpy(data, buffer->lockArea.data() + buffer->lockSize1, buffer->lockSize2);
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    if (buffer->lockArea.capacity() > kAudioKeptLockBytes) std::vector<uint8_t>().swap(buffer->lockArea);
    buffer->locked = false;
    // The write may have changed the first or last frame, one of which the guard frame repeats.
    TAudioMixer::UpdateGuardFrame(buffer);
}

void AudioPlayBuffer(TAudioBuffer* buffer, bool looping) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    // Syncing before the buffer counts as playing keeps time already passed from moving its
    // cursor.
    AudioBackendSync();
    if (!buffer->playing) {
        // A sound starts at its level at once; only changes while it plays glide.
        buffer->heardLeft = buffer->gainLeft;
        buffer->heardRight = buffer->gainRight;
    }
    buffer->looping = looping;
    buffer->playing = true;
    TAudioMixer::UpdateGuardFrame(buffer);
}

void AudioStopBuffer(TAudioBuffer* buffer) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    buffer->playing = false;
}

void AudioSetBufferPosition(TAudioBuffer* buffer, uint32_t bytes) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    // Rounds down to a whole frame: byte 10 in stereo becomes frame 2, which the cursor reports as
    // byte 8.
    uint32_t frame = bytes / (static_cast<uint32_t>(buffer->format.channels) * 2u);
    if (frame >= buffer->frames) frame = buffer->frames - 1;
    buffer->position = static_cast<uint64_t>(frame) << 32;
}

uint32_t AudioGetPlayCursor(TAudioBuffer* buffer) {
    if (!buffer) return 0;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    return static_cast<uint32_t>(buffer->position >> 32) * static_cast<uint32_t>(buffer->format.channels) * 2u;
}

bool AudioIsBufferPlaying(TAudioBuffer* buffer) {
    if (!buffer) return false;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    // The sync can itself end a buffer played once, so the flag is read after it.
    AudioBackendSync();
    return buffer->playing;
}

void AudioSetBufferVolume(TAudioBuffer* buffer, int32_t millibels) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    buffer->volume = std::clamp(millibels, kAudioVolumeMin, kAudioVolumeMax);
    TAudioMixer::UpdateGains(buffer);
    // The backend receives the value as requested, before clamping.
    AudioBackendVolumeWritten(buffer, millibels);
}

void AudioSetBufferPan(TAudioBuffer* buffer, int32_t pan) {
    if (!buffer) return;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    AudioBackendSync();
    buffer->pan = std::clamp(pan, kAudioPanLeft, kAudioPanRight);
    TAudioMixer::UpdateGains(buffer);
}

int32_t AudioGetBufferVolume(TAudioBuffer* buffer) {
    if (!buffer) return kAudioVolumeMin;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    // No sync here: the clock never changes the volume.
    return buffer->volume;
}

int32_t AudioGetBufferPan(TAudioBuffer* buffer) {
    if (!buffer) return 0;
    TAudioMixer::Guard guard(TAudioMixer::Mutex());
    return buffer->pan;
}
