#pragma once
// The mouse cursor's shape, and a copy of the cursor position for the modules that do not read
// the input themselves. Seven cursors, loaded on entering the splash state and kept for the rest
// of the run; the input handlers choose one every frame (1 inside the client area, 0 outside)
// and the screens show the chosen one once per frame with Apply. Main thread only.
#include <cstdint>

struct TPlatformCursor;

constexpr int kCursorCount = 7;
constexpr int kCursorArrow = 0;   // the desktop's standard arrow
constexpr int kCursorPointer = 1; // the game's own pointer

class TCursors {
public:
    // Index 0 the standard arrow; 1 to 4 and 6 cursor resources 117, 118, 119, 119 and 120;
    // 5 the animated cursor 113. Sets the current index to 1.
    static void Init();
    // Takes effect at the next Apply.
    static void SetCurrent(int32_t index);
    // Shows the current cursor; does nothing before Init or for an index outside 0..6. A cursor
    // that could not be made shows as the arrow.
    static void Apply();
    static void SetMouseX(int32_t x);
    static void SetMouseY(int32_t y);
    static int32_t GetMouseX();
    static int32_t GetMouseY();
    // The animated cursor of that resource id, shown by its first frame; null when there is none
    // or it cannot be made.
    static TPlatformCursor* LoadAnimatedCursor(int resourceId);
};
