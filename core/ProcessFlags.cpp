/*
 * Keeps process-wide flags behind plain getters and setters, and carries the fast speed to and
 * from a save as two integers, read in the order they were written. FitsWorkArea works from its
 * arguments alone and leaves the stored flag untouched.
 */
#include "core/ProcessFlags.h"

#include "core/None.h"
#include "core/SaveArchive.h"
#include "platform/WorkArea.h"

namespace {
int32_t g_windowActive = 1;
int32_t g_windowed = kNone;
int32_t g_windowShown = 1;
int32_t g_fastSpeed = 0;
bool g_canRunWindowed = false;
}  // namespace

int32_t IsWindowActive() { return g_windowActive; }
void SetWindowActive(int32_t value) { g_windowActive = value; }
int32_t GetWindowedFlag() { return g_windowed; }
void SetWindowedFlag(int32_t value) { g_windowed = value; }
int32_t GetWindowShown() { return g_windowShown; }
void SetWindowShown(int32_t value) { g_windowShown = value; }
int32_t GetFastSpeed() { return g_fastSpeed; }
void SetFastSpeed(int32_t value) { g_fastSpeed = value; }

void SaveFastSpeed(TSaveArchive* archive) {
    archive->WriteInt(1);
    archive->WriteInt(g_fastSpeed);
}

void LoadFastSpeed(TSaveArchive* archive) {
    archive->SkipInt(1);
    int32_t value = 0;
    archive->ReadInt(&value);
    // Any other value marks the archive damaged and leaves the current speed as it was.
    if (value != 0 && value != 1) {
        archive->MarkDamaged("fast speed", value);
        return;
    }
    g_fastSpeed = value;
}

bool CanRunWindowed() { return g_canRunWindowed; }
void SetCanRunWindowed(bool value) { g_canRunWindowed = value; }

bool FitsWorkArea(int workWidth, int workHeight) {
    TRect window = AdjustWindowRectForFrame(TRect{0, 0, 1024, 768});
    // The frame can move left and top below zero, so the size is a difference: -8 to 1032 is 1040
    // wide.
    return window.right - window.left <= workWidth && window.bottom - window.top <= workHeight;
}
