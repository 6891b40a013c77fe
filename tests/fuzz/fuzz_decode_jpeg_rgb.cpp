// Any byte stream: the decoder either fails cleanly or hands back a block of exactly
// width x height pixels of the promised size, which is read to its last byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/ImageCodec.h"
#include "tests/fuzz/DecodeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    const int32_t length = static_cast<int32_t>(size);
    uint8_t* out = nullptr;
    int32_t w = 0, h = 0;
    if (DecodeJpegRgb(data, length, out, w, h)) fuzz::CheckAndRelease(out, w, h, 3);
    return 0;
}
