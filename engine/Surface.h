#pragma once
// The drawable picture of the renderer. A TSurface is a block of 32-bit pixels (0xAARRGGBB, blue
// in the low byte; alpha 255 opaque, 0 transparent; the word 0 is never drawn) with a size and a
// hot spot. It never owns its pixels: the sprite, the glyph cache or the picture that filled it
// does. A surface of opaque art may carry TRowTables, which let the blitter copy each row as one
// span instead of blending it pixel by pixel.
#include <cstdint>

// Per-row drawing instructions, one element per row of the surface in each array. The record
// does not own the arrays (the animation archive's frame pieces and the interface's pictures do).
//   line type 0: one opaque span from span start (pixels) for span length / 4 pixels (length in
//                bytes); the rest of the row is transparent;
//   line type 1: an empty row;
//   line type 2: every pixel whose word is not 0 is copied unchanged.
constexpr int32_t kLineSpan = 0;
constexpr int32_t kLineEmpty = 1;
constexpr int32_t kLineKeyed = 2;

struct TRowTables {
    int32_t* lineTypes = nullptr;
    int32_t* spanStarts = nullptr;    // pixels from the left edge
    int32_t* spanLengths = nullptr;   // bytes, 4 per pixel

    void Clear();
    void Set(int32_t* types, int32_t* starts, int32_t* lengths);
    int32_t* GetLineTypes() const { return lineTypes; }
    int32_t* GetStarts() const { return spanStarts; }
    int32_t* GetLengths() const { return spanLengths; }
};

struct TSurface {
    uint32_t* pixels = nullptr;      // width x height, rows without gaps; pixel (x, y) at width*y + x
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;                // the point placed at an entry's (x, y)
    int32_t hotY = 0;
    TRowTables* rowTables = nullptr; // none: drawn with per-pixel alpha
    int32_t valid = 0;               // 1 once Set or Init filled it

    TSurface* Clear();
    int32_t Reset();
    void Set(uint32_t* pixels, int32_t width, int32_t height, int32_t hotX, int32_t hotY, TRowTables* rowTables);
    TSurface* Init(uint32_t* pixels, int32_t width, int32_t height, int32_t hotX, int32_t hotY, TRowTables* rowTables);
    // No bounds check: the caller keeps the point inside.
    uint32_t GetPixel(const int32_t& x, const int32_t& y) const { return pixels[width * y + x]; }
    // Sets the alpha byte of every pixel to 255 (when valid and with pixels).
    void MakeOpaque();

    void SetHotSpot(int32_t x, int32_t y) { hotX = x; hotY = y; }
    TRowTables* GetRowTables() const { return rowTables; }
    void SetRowTables(TRowTables* tables) { rowTables = tables; }
    void SetPixels(uint32_t* p) { pixels = p; }
    void SetWidth(int32_t w) { width = w; }
    void SetHeight(int32_t h) { height = h; }
    void SetValid(int32_t v) { valid = v; }
};
