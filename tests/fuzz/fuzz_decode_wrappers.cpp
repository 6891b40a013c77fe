// The image-decoding wrappers that dispatch on the image type: the first byte picks the wrapper
// and the type, the second splits the rest into an image stream and a mask stream. Each either
// fails cleanly or hands back blocks of exactly the size it reports, read to their last byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ImageCodec.h"
#include "tests/fuzz/DecodeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1 << 20)) return 0;
    const int32_t type = (data[0] & 3);   // 0 and 3 are no image type
    const int wrapper = (data[0] >> 2) % 3;
    const uint8_t* stream = data + 2;
    const int32_t length = static_cast<int32_t>(size - 2);
    if (wrapper == 0) {
        uint32_t* pixels = nullptr;
        int32_t w = 0, h = 0;
        if (DecodeImage(type, stream, length, pixels, w, h)) fuzz::CheckAndRelease(pixels, w, h, 4);
        else if (pixels) abort();
    } else if (wrapper == 1) {
        // The mask stream is the tail from the split point on; 255 means no mask stream.
        const int32_t split = data[1] == 255 ? length : length * data[1] / 255;
        const uint8_t* maskStream = data[1] == 255 ? nullptr : stream + split;
        int32_t w = 0, h = 0;
        uint8_t* rgb = nullptr;
        uint8_t* mask = nullptr;
        const bool ok = DecodeRgbImageWithMask(type, stream, split, maskStream, length - split, w, h, rgb, mask);
        if (ok) {
            fuzz::CheckAndRelease(rgb, w, h, 3);
            if (maskStream) fuzz::CheckAndRelease(mask, w, h, 1);
            else if (mask) abort();
        } else {
            // A refused mask leaves the image outputs set, the caller's to release.
            if (rgb) fuzz::CheckAndRelease(rgb, w, h, 3);
            if (mask) ReleaseImageBytes(mask);
        }
    } else {
        uint8_t* mask = nullptr;
        if (DecodeMask(stream, length, mask)) {
            if (!mask) abort();
            ReleaseImageBytes(mask);
        } else if (mask) {
            abort();
        }
    }
    return 0;
}
