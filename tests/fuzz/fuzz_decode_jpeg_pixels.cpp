// Any byte stream: the decoder either fails cleanly or hands back a block of exactly
// width x height pixels of the promised size, which is read to its last byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ImageCodec.h"

namespace {
void ReleaseBlock(uint8_t* block) { ReleaseImageBytes(block); }
void ReleaseBlock(uint32_t* block) { ReleaseImagePixels(block); }

template <typename T>
void CheckAndRelease(T* block, int32_t width, int32_t height, int bytesPerPixel) {
    if (!block || width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) abort();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block);
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel;
    volatile uint8_t sum = 0;
    for (size_t k = 0; k < size; ++k) sum = static_cast<uint8_t>(sum + bytes[k]);
    ReleaseBlock(block);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    const int32_t length = static_cast<int32_t>(size);
    uint32_t* out = nullptr;
    int32_t w = 0, h = 0;
    if (DecodeJpegPixels(data, length, out, w, h)) CheckAndRelease(out, w, h, 4);
    return 0;
}
