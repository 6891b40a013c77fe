// Feeds arbitrary bytes to the localization loader as "localization.xml": every result must be
// one of the load results, and every text id must still read as a text afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/Localization.h"

namespace {
const std::string& InputPath() {
    static std::string path;
    if (path.empty()) {
        char name[] = "/tmp/localization-fuzz-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) abort();
        close(fd);
        path = name;
    }
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A language of more than 20,000 distinct characters ends the process by design; such an
    // input needs far more bytes than this.
    if (size > 40000) return 0;
    FILE* f = fopen(InputPath().c_str(), "wb");
    if (!f) abort();
    if (size > 0 && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
    TLocalization::Reset();
    int result = TLocalization::Load(InputPath().c_str());
    if (result < kLocalizationOk || result > kLocalizationNoDocument) abort();
    for (int id = 0; id < kTextCount; ++id) {
        if (!TLocalization::GetText(id) || !TLocalization::GetWideText(id) || !TLocalization::GetGlyphs(id)) abort();
    }
    int32_t glyphs[8];
    TLocalization::TextToGlyphs(glyphs, u"a\U0001F600");
    return 0;
}
