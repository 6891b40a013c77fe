#pragma once
// Controls of the headless backend, for tests and tools: what the game would have shown or
// asked of the desktop is recorded here or answered from here.
#include <string>
#include <vector>

#include "platform/WorkArea.h"

struct TRecordedMessageBox {
    std::string text;
    std::string title;
    int icon;
};

std::vector<TRecordedMessageBox>& HeadlessMessageBoxes();
void SetHeadlessWorkArea(const TRect& area, bool available);

// The headless window: only its rectangle and title are kept.
struct TPlatformWindow {
    int x = 0, y = 0;
    int clientWidth = 0, clientHeight = 0;
    std::u16string title;
};
// The window made last (null when none is open).
TPlatformWindow* HeadlessCurrentWindow();
