// Feeds arbitrary bytes to the credits reader as the text of "credits.xml": the list never passes
// its capacity and every line has a text id in the table or none, and a font of the table.
#include <cstdint>
#include <string>

#include "core/None.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "screens/CreditsScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 262144) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TCreditsScreen::Parse(text.c_str(), "fuzz");
    const int32_t count = TCreditsScreen::GetLineCount();
    if (count < 0 || count > kMaxCreditsLines) __builtin_trap();
    for (int32_t i = 0; i < count; ++i) {
        const TCreditsText* line = static_cast<const TCreditsText*>(TCreditsScreen::GetLine(i));
        const int32_t id = line->GetTextId();
        if (id != kNone && (id < 0 || id >= kTextCount)) __builtin_trap();
        if (line->GetFont() < 0 || line->GetFont() >= kFontCount) __builtin_trap();
    }
    TCreditsScreen::FreeLines();
    return 0;
}
