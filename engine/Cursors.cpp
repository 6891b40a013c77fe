#include "engine/Cursors.h"

#include <climits>

#include "engine/CursorImages.h"
#include "platform/Cursor.h"

namespace {
struct TCursorsRecord {
    TPlatformCursor* cursors[kCursorCount] = {};
    int32_t current = INT_MAX;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
};

TCursorsRecord g_cursors;

TPlatformCursor* MakeCursor(const TCursorImage* image) {
    if (!image) return nullptr;
    return CreateColourCursor(image->pixels, kCursorImageSize, kCursorImageSize, image->hotX, image->hotY);
}
}  // namespace

void TCursors::Init() {
    // Loaded once a run; a repeated set-up replaces the earlier cursors.
    for (int i = 0; i < kCursorCount; ++i) {
        ReleasePlatformCursor(g_cursors.cursors[i]);
        g_cursors.cursors[i] = nullptr;
    }
    static const int kResources[kCursorCount] = {0, 117, 118, 119, 119, 0, 120};
    g_cursors.cursors[0] = CreateSystemArrowCursor();
    for (int i = 1; i < kCursorCount; ++i) {
        if (i == 5) {
            g_cursors.cursors[i] = LoadAnimatedCursor(kAnimatedCursorResource);
        } else {
            g_cursors.cursors[i] = MakeCursor(FindCursorImage(kResources[i]));
        }
    }
    g_cursors.current = kCursorPointer;
}

void TCursors::SetCurrent(int32_t index) { g_cursors.current = index; }

void TCursors::Apply() {
    int32_t index = g_cursors.current;
    if (index < 0 || index >= kCursorCount) return;
    // A cursor that could not be made shows as the arrow, and with no arrow either the
    // desktop's default pointer, so the player always has a pointer.
    TPlatformCursor* cursor = g_cursors.cursors[index];
    if (!cursor) cursor = g_cursors.cursors[kCursorArrow];
    ShowPlatformCursor(cursor);
}

void TCursors::SetMouseX(int32_t x) { g_cursors.mouseX = x; }
void TCursors::SetMouseY(int32_t y) { g_cursors.mouseY = y; }
int32_t TCursors::GetMouseX() { return g_cursors.mouseX; }
int32_t TCursors::GetMouseY() { return g_cursors.mouseY; }

TPlatformCursor* TCursors::LoadAnimatedCursor(int resourceId) {
    // The picture is compiled into the program: no file is written to load it.
    return MakeCursor(FindAnimatedCursorFrame(resourceId));
}
