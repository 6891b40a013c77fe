#include "engine/Localization.h"

// Until the texts are loaded every text is empty.
namespace {
const int32_t kEmptyGlyphs[1] = {0};
}

void TLocalization::Reset() {}
int TLocalization::Load(const char*) { return 1; }
const char* TLocalization::GetLastError() { return ""; }
const char* TLocalization::GetText(int) { return ""; }
const char16_t* TLocalization::GetWideText(int) { return u""; }
const int32_t* TLocalization::GetGlyphs(int) { return kEmptyGlyphs; }
unsigned TLocalization::TextToGlyphs(int32_t* out, const char16_t*) {
    out[0] = 0;
    return 0;
}
int TLocalization::FindKey(const char*) { return 2147483647; }
int TLocalization::GetSymbolCount() { return 0; }
char32_t TLocalization::GetSymbol(int) { return 0; }
void TLocalization::Free() {}
void LoadLocalization() {}
