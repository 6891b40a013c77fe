// Fuzz target for the zone-mask file read: any byte string is written as a mask file and read
// through TryLoadMaskFile, which either names what is wrong or binds a mask that is then asked
// about a spread of positions, its nearest point and its runs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "map/ZoneMask.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/MaskProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Folder().path + "/GameData/MaskF.bin";
    if (size > (4u << 20)) return 0;
    fuzz::WriteInput(path, data, size);
    TZoneMask mask;
    const std::string problem = TryLoadMaskFile(&mask, "GameData/MaskF.bin");
    if (problem.empty() != (mask.IsLoaded() == 1)) abort();
    if (problem.empty()) fuzz::ProbeMask(mask);
    return 0;
}
