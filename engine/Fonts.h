#pragma once
// The 27 fonts every text is drawn in. Their faces, sizes, styles, colours and extra spacing come
// from "GameData/fonts.xml", which may also attach up to kMaxFontFiles font files under
// "GameData/Fonts/". Each glyph is rasterised once, on first use, into a 32-bit picture whose
// alpha is the glyph's coverage and whose colour is the font's, and is kept in a per-font cache
// indexed by the symbol indices of the localization (engine/Localization.h), sized by the
// symbol count at load. Loaded when the splash state is entered, freed when the quit state is
// entered; all static, main thread only. Font ids and symbol indices are not range-checked,
// except that a symbol index outside the table gives a glyph that draws and advances nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Surface.h"

constexpr int kFontCount = 27;
constexpr int kMaxFontFiles = 27;

// Font ids.
enum TFontId {
    kFontButtons18Red, kFontMain16Black, kFontMain14Orange, kFontMain14Black, kFontMain14Red,
    kFontMain14Gray, kFontMain14Yellow, kFontMain14DarkOrange, kFontMain10Black, kFontMain12Black,
    kFontMain12Gray, kFontMain12Orange, kFontMain18Black, kFontMain18Orange, kFontMain18Yellow,
    kFontMain11Black, kFontMain11Orange, kFontMain11Yellow, kFontMain11Gray, kFontMain11Green,
    kFontJournalTabUnselected, kFontJournalTabSelected, kFontJournalHeader, kFontMainMenuName20Orange,
    kFontMainMenuWelcome20Yellow, kFontMainMenuTips12Yellow, kFontCreditsHeader,
};

// One cached glyph. The text layout places the surface's left edge at the pen plus A, rounded,
// and advances the pen by A + B + C.
struct TGlyph {
    float a;           // left bearing, pixels
    float b;           // width of the ink
    float c;           // right bearing plus the font's extra spacing
    // Until rendered: cleared, not valid. Then: width B rounded, height the font's height, hot
    // spot (0, ascent) on the baseline, no row tables (drawn with per-pixel alpha). A glyph
    // without ink (the space) has no pixels and width 0, but is valid.
    TSurface surface;
};

// The font's text metrics, in pixels.
struct TFontMetrics {
    int32_t height;            // ascent + descent
    int32_t ascent;
    int32_t externalLeading;
};

class TFonts {
public:
    // Reads the description, attaches its font files and makes the 27 fonts. Every failure is
    // fatal (a message box titled "Error", then exit code 3); returns 1.
    static int Load();
    // Load's reading of the description, from the bytes of "fonts.xml": attaches its files and
    // makes its fonts. "" when all 27 fonts were made, else the message Load ends the game with
    // (what was made so far stays until Free).
    static std::string ReadDescription(const void* bytes, size_t size);
    // The font's record for a symbol index, rendered on the first request.
    static TGlyph* GetGlyph(int font, int32_t symbol);
    // Height plus external leading.
    static int GetLineHeight(int font);
    static const TFontMetrics& GetMetrics(int font);
    // The font id with exactly this name, or INT_MAX.
    static int FindByName(const char* name);
    static const char* GetName(int font);
    // Rasterises a code point into the record in the font's colour (the low 24 bits of colour).
    static void RenderGlyph(int font, char32_t code, TGlyph* glyph, uint32_t colour);
    // Releases everything Load and the rendering made, and detaches the font files.
    static void Free();
};
