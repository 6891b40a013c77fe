#pragma once
// The pixel tests of the camp views: a view's sprite placed with its hot spot at a map point,
// asked for the pixel under another map point. Header-only; main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"

// True, with the 32-bit pixel, when the sprite has an animation and a started frame with a
// surface and (x, y) lies on that frame placed at (atX, atY); false otherwise.
inline bool ReadSpritePixel(TSprite& sprite, int32_t atX, int32_t atY, int32_t x, int32_t y, uint32_t* pixel) {
    if (sprite.GetAnimationId() == kNone) return false;
    const TSurface* frame = sprite.GetSurface();
    if (!frame || !frame->pixels) return false;
    const int32_t px = x - atX + frame->hotX, py = y - atY + frame->hotY;
    if (px < 0 || py < 0 || px >= frame->width || py >= frame->height) return false;
    *pixel = frame->GetPixel(px, py);
    return true;
}

// A hit on a pixel whose whole value is 2 or more (the figures' test).
inline bool IsSolidPixel(uint32_t pixel) { return pixel >= 2; }
// A hit on a pixel whose colour part is 2 or more, whatever its alpha (the hit masks' test).
inline bool IsMaskPixel(uint32_t pixel) { return (pixel & 0x00FFFFFFu) >= 2; }
