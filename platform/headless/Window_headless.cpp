/*
 * Keeps each window as a plain record and replays scripted events in place of a window system's
 * queue. Each scripted event carries a drain number; DrainWindowEvents numbers its own calls from
 * 0 and hands over the events that have come due. Requests to paint or raise the window only add
 * to counters in its record.
 */
#include <vector>

#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {
TPlatformWindow* g_current = nullptr;

struct TScriptedEvent {
    int drain;
    TWindowEvent event;
};
std::vector<TScriptedEvent> g_script;
int g_drains = 0;
}  // namespace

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
    // Destroying an older window leaves the newest one current. Null is accepted, as deleting null
    // does nothing.
    if (window == g_current) g_current = nullptr;
    delete window;
}

TPlatformWindow* HeadlessCurrentWindow() { return g_current; }

void HeadlessResetWindowEvents() {
    g_script.clear();
    g_drains = 0;
}

void HeadlessScriptWindowEvent(int drain, const TWindowEvent& event) { g_script.push_back({drain, event}); }
int HeadlessWindowDrainCount() { return g_drains; }
// While a drain hands out its due events, g_drains is already one higher, so an event pushed from
// the handler then waits for the next drain.
void HeadlessPushWindowEvent(const TWindowEvent& event) { HeadlessScriptWindowEvent(g_drains, event); }

void DrainWindowEvents(TWindowEventHandler handler) {
    if (TakeCloseSignal()) handler(TWindowEvent{kWindowEventClose, 0});
    int drain = g_drains++;
    // The handler may script further events; those wait for a later drain.
    std::vector<TWindowEvent> due;
    // The comparison also takes events scripted for a drain already past, so they come late
    // instead of never. Erasing moves the next entry into slot i, so i advances only when the
    // entry is kept. At drain 1, a script for drains 1, 3 and 0 hands over the first and third, in
    // that order, and keeps the one for 3.
    for (size_t i = 0; i < g_script.size();) {
        if (g_script[i].drain <= drain) {
            due.push_back(g_script[i].event);
            g_script.erase(g_script.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (const TWindowEvent& event : due) handler(event);
}

bool GetWindowClientSize(TPlatformWindow* window, int* width, int* height) {
    if (!window) return false;
    *width = window->clientWidth;
    *height = window->clientHeight;
    return true;
}

void SetWindowClientSize(TPlatformWindow* window, int width, int height) {
    if (!window) return;
    window->clientWidth = width;
    window->clientHeight = height;
}

void PostCloseRequest(TPlatformWindow* window) {
    // Goes through the script like any pushed event, so it comes after events already scripted for
    // the same drain.
    if (window) HeadlessPushWindowEvent(TWindowEvent{kWindowEventClose, 0});
}

bool IsWindowMinimized(TPlatformWindow* window) { return window && window->minimized; }
void RestoreMinimizedWindow(TPlatformWindow* window) {
    if (window) window->minimized = false;
}
void BringWindowToFront(TPlatformWindow* window) {
    if (window) ++window->broughtToFront;
}
void PaintWindowBlack(TPlatformWindow* window) {
    if (window) ++window->paintedBlack;
}

void ShutdownWindowSystem() {}
