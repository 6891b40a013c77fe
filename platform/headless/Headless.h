#pragma once
// Controls of the headless backend, for tests and tools: what the game would have shown or
// asked of the desktop is recorded here or answered from here.
#include <string>
#include <vector>

#include "platform/Window.h"
#include "platform/WorkArea.h"

struct TRecordedMessageBox {
    std::string text;
    std::string title;
    int icon;
};

std::vector<TRecordedMessageBox>& HeadlessMessageBoxes();
void SetHeadlessWorkArea(const TRect& area, bool available);

// The headless window: its rectangle, title and what was asked of it. A test may change the
// client size or the minimised flag to play an outside change.
struct TPlatformWindow {
    int x = 0, y = 0;
    int clientWidth = 0, clientHeight = 0;
    std::u16string title;
    bool minimized = false;
    int paintedBlack = 0;     // PaintWindowBlack calls
    int broughtToFront = 0;   // BringWindowToFront calls
};
// The window made last (null when none is open).
TPlatformWindow* HeadlessCurrentWindow();

// Scripted window events. Drains are counted from the last reset; an event scripted for drain n
// is handed over by the n-th DrainWindowEvents call (0 is the first), in the order scripted.
void HeadlessResetWindowEvents();
void HeadlessScriptWindowEvent(int drain, const TWindowEvent& event);
int HeadlessWindowDrainCount();
// Events for the next drain.
void HeadlessPushWindowEvent(const TWindowEvent& event);
