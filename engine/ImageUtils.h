#pragma once
// Small services shared by several screens: the pixel-exact hit test of a sprite, a bounded
// copy of UTF-16 text, box-filter downscalers, the tiled picture and the rectangle test with
// which the blitter skips what lies outside its target. Main thread only.
#include <cstdint>

#include "engine/Surface.h"

class TSprite;
class TRenderList;

// Copies the terminated UTF-16 text src into dst, which holds capacity units. Returns the units
// copied, not counting the terminator; a capacity of 0 or less writes nothing and gives 0.
int CopyWideString(char16_t* dst, int capacity, const char16_t* src);

struct TSpritePlacement {
    TSprite* sprite;
    int32_t x, y;   // where the sprite's hot spot is drawn
};
// 1 when the screen point does not hit a pixel of alpha 2 or more of the sprite's current
// frame (a sprite that has no frame yet is transparent everywhere), else 0.
int32_t IsTransparentAt(const TSpritePlacement& placement, int32_t px, int32_t py);

struct TImageRect {
    int32_t left, top, right, bottom;
};
struct TRectTest {
    int32_t x, y;             // where the source's top-left is placed
    const TImageRect* source;
    const TImageRect* target;
    int32_t relative;         // not 0: x and y are in the target rectangle's coordinates
    TImageRect* result;       // receives the placed rectangle, relative to the target's corner
};
// 1 when the placed source overlaps the target area 0..width x 0..height (touching counts).
int32_t IsRectVisible(const TRectTest& test);

// Box filters over k x k blocks into (width / k) x (height / k) pixels; the destination's alpha
// byte is left as it was. 2x2 divides each sample by 4 before the sum (white gives 252), 5x5
// and 6x6 divide the sum.
void Downscale2x2(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst);
void Downscale5x5(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst);
void Downscale6x6(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst);

// A layer that covers a large area with copies of one small tile (backgrounds and fades).
class TPicture {
public:
    TPicture() = default;
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TSurface* Create(int32_t tileWidth, int32_t tileHeight, int32_t tilesAcross, int32_t tilesDown);
    void Fill(uint32_t colour);
    // Adds tilesAcross x tilesDown entries of the tile in one sorted group.
    void DrawTiled(TRenderList* list);
    void Free();
    TSurface* GetSurface() { return &surface; }

private:
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tilesAcross = 0;
    int32_t tilesDown = 0;
    uint32_t* pixels = nullptr;
    TSurface surface;
};
