// Feeds arbitrary bytes to the localization loader as the bytes of "localization.xml", from
// memory: every result must be one of the load results, and every text id must still read as a
// text afterwards.
#include <cstdint>
#include <cstdlib>

#include "engine/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A language of more than 20,000 distinct characters ends the process by design; such an
    // input needs far more bytes than this.
    if (size > 40000) return 0;
    TLocalization::Reset();
    int result = TLocalization::LoadFromMemory(data, size);
    if (result < kLocalizationOk || result > kLocalizationNoDocument) abort();
    for (int id = 0; id < kTextCount; ++id) {
        if (!TLocalization::GetText(id) || !TLocalization::GetWideText(id) || !TLocalization::GetGlyphs(id)) abort();
    }
    int32_t glyphs[8];
    TLocalization::TextToGlyphs(glyphs, u"a\U0001F600");
    return 0;
}
