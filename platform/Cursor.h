#pragma once
// Mouse pointer shapes for TCursors (engine/Cursors.h). A cursor is made once and shown by
// ShowPlatformCursor until another is shown; the SDL backend makes SDL colour cursors, the
// headless one records them (platform/headless/HeadlessInput.h).
#include <cstdint>

struct TPlatformCursor;

// The desktop's standard arrow; null when it cannot be made.
TPlatformCursor* CreateSystemArrowCursor();
// A colour cursor from width * height pixels 0xAARRGGBB (row by row) with its hot spot; null
// when it cannot be made.
TPlatformCursor* CreateColourCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY);
void ReleasePlatformCursor(TPlatformCursor* cursor);
// Shows the cursor; null shows the desktop's default pointer.
void ShowPlatformCursor(TPlatformCursor* cursor);
