#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {
TPlatformWindow* g_current = nullptr;
}

TPlatformWindow* CreatePlatformWindow(const char16_t* title, int x, int y, int clientWidth, int clientHeight) {
    TPlatformWindow* window = new TPlatformWindow;
    window->x = x;
    window->y = y;
    window->clientWidth = clientWidth;
    window->clientHeight = clientHeight;
    window->title = title ? title : u"";
    g_current = window;
    return window;
}

void DestroyPlatformWindow(TPlatformWindow* window) {
    if (window == g_current) g_current = nullptr;
    delete window;
}

TPlatformWindow* HeadlessCurrentWindow() { return g_current; }
