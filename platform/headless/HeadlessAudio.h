#pragma once
// Controls of the headless audio device, for tests and tools. Its play cursors follow the clock
// (the virtual clock in tests): every buffer operation first mixes the device frames due since
// the last one, at kAudioDeviceRate.
#include <cstdint>
#include <vector>

#include "platform/Audio.h"

// Whether AudioOpenDevice answers a device (default true); false shows the game without sound.
void SetHeadlessAudioAvailable(bool available);
// Restarts the device's clock at the present time (AudioOpenDevice does it too).
void RestartHeadlessAudioClock();
// Mixes the frames due up to now (the same as any buffer operation does).
void SyncHeadlessAudio();
// Appends every mixed stereo frame (left, right) to `capture` until called with null.
void SetHeadlessAudioCapture(std::vector<int16_t>* capture);
// Every volume written to any buffer, in order, in millibels as asked (before limiting).
std::vector<int32_t>& HeadlessAudioVolumeWrites();
