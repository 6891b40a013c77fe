#pragma once
// The program's own cursor pictures: 32 by 32 pixels 0xAARRGGBB with their hot spots, drawn by
// code on first use and kept for the whole run. Cursor resources 117 to 120, and the first frame
// of the animated cursor 113.
#include <cstdint>

constexpr int kCursorImageSize = 32;
constexpr int kCursorResourceFirst = 117;
constexpr int kCursorResourceLast = 120;
constexpr int kAnimatedCursorResource = 113;

struct TCursorImage {
    int hotX, hotY;
    uint32_t pixels[kCursorImageSize * kCursorImageSize];  // row by row; 0 is transparent
};

// Null for an id that is not one of the program's cursor resources.
const TCursorImage* FindCursorImage(int resourceId);
// The animated cursor's first frame; null for any other id.
const TCursorImage* FindAnimatedCursorFrame(int resourceId);
