/*
 * Keeps the display's state in memory: whether it is open, whether it is full screen, the last
 * frame and the number of presents. A frame is stored only between a successful DisplayOpen and
 * DisplayClose. This state is shared by all windows, while position and client size are written to
 * the window's own record.
 */
#include <cstring>

#include "platform/Display.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessDisplay.h"

namespace {
std::vector<uint32_t> g_frame;
int g_presents = 0;
bool g_fullScreen = false;
bool g_open = false;
bool g_failOpen = false;
bool g_failFullScreen = false;
}  // namespace

bool DisplayOpen(TPlatformWindow* window) {
    if (!window || g_failOpen) return false;
    g_open = true;
    return true;
}

void DisplayClose(TPlatformWindow*) { g_open = false; }

bool DisplaySetFullScreen(TPlatformWindow* window, bool fullScreen) {
    if (!window) return false;
    // A refused request also ends a full screen that was already on. Going back to windowed is
    // never refused for a valid window.
    if (fullScreen && g_failFullScreen) {
        g_fullScreen = false;
        return false;
    }
    g_fullScreen = fullScreen;
    // Returning to windowed sets the client size back to the display size, replacing any size set
    // before; entering full screen leaves it alone.
    if (!fullScreen) {
        window->clientWidth = kDisplayWidth;
        window->clientHeight = kDisplayHeight;
    }
    return true;
}

bool DisplayGetWindowPosition(TPlatformWindow* window, int* x, int* y) {
    if (!window) return false;
    *x = window->x;
    *y = window->y;
    return true;
}

void DisplaySetWindowPosition(TPlatformWindow* window, int x, int y) {
    if (!window) return;
    window->x = x;
    window->y = y;
}

void DisplayPresent(TPlatformWindow* window, const uint32_t* pixels, int pitch) {
    if (!window || !g_open || !pixels) return;
    g_frame.resize(static_cast<size_t>(kDisplayWidth) * kDisplayHeight);
    // The pitch counts pixels, not bytes, because it is added to a uint32_t pointer. Padding at
    // the row ends is dropped: for a width of 640 and a pitch of 700, row 2 is read from pixel
    // 1400 and stored at 1280.
    for (int y = 0; y < kDisplayHeight; ++y)
        memcpy(&g_frame[static_cast<size_t>(y) * kDisplayWidth], pixels + static_cast<size_t>(y) * pitch,
               kDisplayWidth * sizeof(uint32_t));
    ++g_presents;
}

const std::vector<uint32_t>& HeadlessLastFrame() { return g_frame; }
int HeadlessPresentCount() { return g_presents; }
bool HeadlessIsFullScreen() { return g_fullScreen; }
bool HeadlessDisplayIsOpen() { return g_open; }

void SetHeadlessDisplayFailures(bool failOpen, bool failFullScreen) {
    g_failOpen = failOpen;
    g_failFullScreen = failFullScreen;
}

void ResetHeadlessDisplay() {
    g_frame.clear();
    g_presents = 0;
    g_fullScreen = false;
    g_open = false;
    g_failOpen = g_failFullScreen = false;
}
