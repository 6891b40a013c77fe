// Fuzz target for the zone-mask loader: any byte string is taken as a mask file's words. A
// mask that parses is then asked about a spread of positions, its nearest point and its runs;
// none of it may read outside the block.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "map/ZoneMask.h"
#include "tests/fuzz/MaskProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t wordCount = size / 4;  // trailing bytes are ignored, as in a file
    if (wordCount > (1u << 20)) return 0;
    int32_t* block = new int32_t[wordCount > 0 ? wordCount : 1];
    if (wordCount > 0) memcpy(block, data, wordCount * 4);
    TZoneMask mask;
    if (!mask.Parse(block, static_cast<int32_t>(wordCount)).empty()) return 0;
    fuzz::ProbeMask(mask);
    return 0;
}
