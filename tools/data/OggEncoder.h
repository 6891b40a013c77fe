#pragma once
// Ogg Vorbis encoding of 16-bit PCM with libvorbisenc, for the placeholder sounds and for tests
// that need a sound file of an exact shape. The stream keeps the exact sample count.
#include <cstdint>
#include <string>
#include <vector>

// `samples` are interleaved frames of `channels` (1 or 2) at `rate` Hz. False on an encoder error.
bool EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality, uint32_t serial,
                     std::string* out);
