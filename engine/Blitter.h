#pragma once
// The software blitter: draws a render list's entries, in list order, into the video device's
// 1024 by 768 frame buffer or into a caller's pixel buffer. Each entry's surface is placed by its
// hot spot, clipped against the target once, and then either copied row by row as its row tables
// describe, or blended pixel by pixel with its alpha:
//   c := (target.c * (255 - a) + source.c * a) >> 8 for blue, green and red; alpha becomes 0.
// A source pixel of alpha 0 (and the word 0) leaves the target, alpha 255 replaces it whole.
// Main thread only; not re-entrant.
#include <cstdint>

#include "engine/RenderList.h"

constexpr int32_t kDrawScreen = 0;    // screen coordinates into the frame buffer
constexpr int32_t kDrawWorld = 1;     // world coordinates: the view origin is subtracted
constexpr int32_t kDrawPicture = 2;   // into the caller's buffer; rect's left and top subtracted

struct TBlitParams {
    TSurface* surface;
    int32_t x, y;
    const int32_t* rect;   // left, top, right, bottom (mode 2 only)
    uint32_t* pixels;      // the target of mode 2
    int32_t mode;
    int32_t animationId;
};

// rect and pixels are used in mode 2 only; the other modes pass none.
void DrawRenderList(TRenderList* list, int32_t mode, const int32_t* rect, uint32_t* pixels);
void BlitEntry(const TBlitParams& params);
// Writes a glyph string into a surface's own pixels (engine/Blitter_text.cpp); the arguments
// after the surface mean what they mean for TRenderList::AddText, in the surface's pixels. The
// surface keeps its alpha: only the colour bytes take the text.
void DrawTextOnSurface(TSurface* surface, const int32_t* glyphs, int32_t x, int32_t y, int32_t font, int32_t centreLines,
                       int32_t centreBlock);

// The blend of one row of count pixels, source over target, as above. Exposed for the
// benchmark and the test that holds the fast path to the plain formula.
void BlendRow(uint32_t* target, const uint32_t* source, int32_t count);
// The plain per-pixel formula.
uint32_t BlendPixel(uint32_t target, uint32_t source);
