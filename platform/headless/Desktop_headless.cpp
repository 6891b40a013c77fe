/*
 * Records message boxes instead of showing them, and answers the work area from values a test can
 * set. Until one is set, the answer is the fallback rectangle together with false.
 */
#include "platform/MessageBox.h"
#include "platform/WorkArea.h"
#include "platform/headless/Headless.h"

namespace {
TRect g_workArea{0, 0, kFallbackWorkWidth, kFallbackWorkHeight};
bool g_workAreaAvailable = false;
}  // namespace

std::vector<TRecordedMessageBox>& HeadlessMessageBoxes() {
    static std::vector<TRecordedMessageBox> boxes;
    return boxes;
}

void SetHeadlessWorkArea(const TRect& area, bool available) {
    g_workArea = area;
    g_workAreaAvailable = available;
}

void ShowMessageBox(const char* text, const char* title, int icon) {
    // Null texts become empty strings, since a std::string must not be built from null.
    HeadlessMessageBoxes().push_back({text ? text : "", title ? title : "", icon});
}

bool GetDesktopWorkArea(TRect* area) {
    *area = g_workArea;
    return g_workAreaAvailable;
}
