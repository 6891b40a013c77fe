#pragma once
// The text layout of the render lists: places the glyphs of a glyph string (engine/Localization.h)
// with the metrics of a font (engine/Fonts.h). The pen's x is a 32-bit float that advances by
// A + B + C per glyph; each glyph's picture goes at the pen plus A, rounded. Glyph index 1 (the
// line feed) starts a new line one line height lower, at the starting x; it places nothing.
// TRenderList::AddText lays out into three static arrays of kMaxLaidOutGlyphs, so it is not
// re-entrant; main thread only.
#include <cstdint>

struct TSurface;

constexpr int kMaxLaidOutGlyphs = 4096;

struct TGlyphLayout {
    const int32_t* glyphs;   // 0-terminated symbol indices
    int32_t x, y;            // start of the first line: pen x and baseline y
    int32_t font;
    int32_t centreLines;     // 1: each line is centred on x
    int32_t centreBlock;     // 1: the placed pictures are centred vertically on y
    TSurface** surfaces;     // out: each placed glyph's picture
    int32_t* xs;             // out: where each picture's hot spot goes
    int32_t* ys;
    int32_t capacity;        // glyphs placed at most; the rest of the string is dropped
};

// Places the glyphs and returns how many were placed (line breaks are not counted). Past the
// capacity the line then in progress is left uncentred.
int32_t LayOutGlyphs(TGlyphLayout* layout);
// The number of indices before the terminating 0.
int32_t CountGlyphs(const int32_t* glyphs);
