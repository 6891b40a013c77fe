/*
 * Keeps cursors as records in memory and copies the one shown last, so that a test can inspect it.
 * Creation raises the live count and release lowers it. The fault flags make creation return null
 * before anything is allocated or counted.
 */
#include <cstddef>

#include "platform/Cursor.h"
#include "platform/headless/HeadlessInput.h"

struct TPlatformCursor {
    THeadlessCursor record;
};

namespace {
THeadlessCursorFaults g_faults;
THeadlessCursor g_shown;
bool g_anyShown = false;
int g_showCount = 0;
int g_liveCursors = 0;
}  // namespace

// The live count is kept, because cursors made before the reset still exist and their later
// release lowers it.
void ResetHeadlessCursors() {
    g_faults = THeadlessCursorFaults();
    g_shown = THeadlessCursor();
    g_anyShown = false;
    g_showCount = 0;
}

THeadlessCursorFaults& HeadlessCursorFaults() { return g_faults; }
const THeadlessCursor* HeadlessShownCursor() { return g_anyShown ? &g_shown : nullptr; }
int HeadlessCursorShowCount() { return g_showCount; }
int HeadlessLiveCursorCount() { return g_liveCursors; }

TPlatformCursor* CreateSystemArrowCursor() {
    if (g_faults.arrow) return nullptr;
    TPlatformCursor* cursor = new TPlatformCursor;
    cursor->record.systemArrow = true;
    ++g_liveCursors;
    return cursor;
}

TPlatformCursor* CreateColourCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) {
    if (g_faults.colour || !pixels || width <= 0 || height <= 0) return nullptr;
    TPlatformCursor* cursor = new TPlatformCursor;
    cursor->record.width = width;
    cursor->record.height = height;
    cursor->record.hotX = hotX;
    cursor->record.hotY = hotY;
    // Copies the pixels, so the record does not depend on the caller's array. The cast makes the
    // product a size_t, which keeps a large width * height from overflowing int.
    cursor->record.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    ++g_liveCursors;
    return cursor;
}

void ReleasePlatformCursor(TPlatformCursor* cursor) {
    if (!cursor) return;
    --g_liveCursors;
    delete cursor;
}

void ShowPlatformCursor(TPlatformCursor* cursor) {
    // Counts calls with null too, which clear the shown record.
    ++g_showCount;
    // A copy: the record stays readable even after the cursor is released.
    g_anyShown = cursor != nullptr;
    g_shown = cursor ? cursor->record : THeadlessCursor();
}
