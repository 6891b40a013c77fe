#pragma once
// Shared check of the decoder fuzz targets: a decoded block must be exactly width x height
// pixels of the promised size; reading it to its last byte lets the sanitizer catch a short one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ImageCodec.h"

namespace fuzz {
inline void ReleaseBlock(uint8_t* block) { ReleaseImageBytes(block); }
inline void ReleaseBlock(uint32_t* block) { ReleaseImagePixels(block); }

template <typename T>
inline void CheckAndRelease(T* block, int32_t width, int32_t height, int bytesPerPixel) {
    if (!block || width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) abort();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block);
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel;
    volatile uint8_t sum = 0;
    for (size_t k = 0; k < size; ++k) sum = static_cast<uint8_t>(sum + bytes[k]);
    ReleaseBlock(block);
}
}  // namespace fuzz
