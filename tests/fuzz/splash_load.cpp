// Feeds arbitrary bytes to the splash list reader as the text of "SplashScreens.xml". Every
// splash it keeps names an intro, has a fade of 0 or up to its end, a playlist of an intro or
// none, and an overlay alpha within a byte at every frame.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/Folders.h"
#include "core/None.h"
#include "engine/AnimationCache.h"
#include "platform/Files.h"
#include "screens/SplashScreens.h"
#include "tools/data/ArchiveEncoder.h"

namespace {
// The default length of a splash comes from the archive's index: a small one of the test's own,
// whose intros last 100 frames.
void WriteIndex() {
    char folder[] = "/tmp/splash-fuzz-XXXXXX";
    if (!mkdtemp(folder)) abort();
    setenv("XDG_DATA_HOME", folder, 1);
    InitFolders();
    const std::string data = std::string(GetProgramFolder()) + "/DATA00";
    if (!MakeFolderPath(data.c_str())) abort();
    TArchiveEncoder encoder;
    for (int id = 0; id < kAnimationCount; ++id) {
        TArchiveAnimation a;
        if (id >= 970 && id <= 979) {
            a.width = a.height = 1;
            a.durations = {100};
            a.frames = {{0xFF000000u}};
        }
        encoder.Add(a);
    }
    FILE* f = fopen((data + "/animinfo.inf").c_str(), "wb");
    if (!f || fwrite(encoder.index.data(), 1, encoder.index.size(), f) != encoder.index.size()) abort();
    fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteIndex();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TSplashScreens::Parse(text.c_str(), "fuzz");
    const int32_t count = TSplashScreens::GetCount();
    if (count < 0 || count > kMaxSplashes) __builtin_trap();
    for (int32_t i = 0; i < count; ++i) {
        const TSplash* s = TSplashScreens::GetSplash(i);
        if (s->animation < 970 || s->animation > 979) __builtin_trap();
        if (s->fade < 0 || (s->fade > 0 && s->end < s->fade)) __builtin_trap();
        if (s->playlist != kNone && (s->playlist < 2 || s->playlist > 11)) __builtin_trap();
        for (int32_t t : {0, 1, s->fade, s->end - s->fade, s->end, s->end + 1}) {
            const int32_t alpha = SplashOverlayAlpha(*s, t);
            if (alpha < -1 || alpha > 255) __builtin_trap();
        }
    }
    return 0;
}
