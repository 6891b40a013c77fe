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
