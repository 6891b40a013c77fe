#include "app/MainWindow.h"

#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/Profiles.h"
#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Video.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {
int32_t g_focusLost = 0;
bool g_quitPosted = false;
void (*g_turnHook)() = nullptr;
uint32_t g_lastPresentMs = 0;   // when an inactive windowed turn last presented (TimeGetTime)

char g_versionPath[2048];
uint8_t g_versionBytes[512];
}  // namespace

TRect PlaceMainWindow(const TRect& workArea) {
    // Integer division truncates toward zero, as the centring wants.
    int left = (workArea.left + workArea.right - kClientWidth) / 2;
    int top = (workArea.top + workArea.bottom - kClientHeight) / 2;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    TRect outer = AdjustWindowRectForFrame(TRect{left, top, left + kClientWidth, top + kClientHeight});
    if (outer.left < 0) {
        outer.right -= outer.left;
        outer.left = 0;
    }
    if (outer.top < 0) {
        outer.bottom -= outer.top;
        outer.top = 0;
    }
    return outer;
}

int CheckDataVersion(const char* dataFolder, const char16_t* version) {
    if (!version) version = u"";
    if (!FormatPath(g_versionPath, sizeof g_versionPath, "%s\\trd.ver", dataFolder)) {
        WriteLog("The version file's path is too long under %s", dataFolder);
        return 1;
    }
    if (!FileExists(g_versionPath) || IsFolder(g_versionPath)) return 1;
    FILE* file = fopen(g_versionPath, "rb");
    if (!file) return 1;
    size_t count = fread(g_versionBytes, 1, sizeof g_versionBytes, file);
    bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) return 1;
    size_t units = WideLength(version);
    if (count != units * 2) return 1;
    for (size_t i = 0; i < units; ++i) {
        if (g_versionBytes[2 * i] != (version[i] & 0xFF) || g_versionBytes[2 * i + 1] != (version[i] >> 8)) return 1;
    }
    return 0;
}

void PaintBlack(TPlatformWindow* window) { PaintWindowBlack(window); }

void MainWindowProc(const TWindowEvent& event) {
    TApplication* application = GetApplication();
    switch (event.kind) {
        case kWindowEventFocusGained:
            application->OnActivate();
            SetWindowActive(1);
            break;
        case kWindowEventFocusLost:
            application->OnDeactivate();
            SetWindowActive(0);
            g_focusLost = 1;
            break;
        case kWindowEventClose: {
            application->RequestQuit();
            TPlatformWindow* window = *GetMainWindowRef();
            if (IsWindowMinimized(window)) RestoreMinimizedWindow(window);
            BringWindowToFront(window);
            break;
        }
        case kWindowEventPaint:
            // Nothing to draw: the frame comes from the presentation (inactive windowed turns
            // present it again).
            break;
        case kWindowEventChar:
            application->OnChar(event.unit);
            break;
        case kWindowEventDestroyed:
            g_quitPosted = true;
            break;
    }
}

void DestroyMainWindow() {
    TPlatformWindow** ref = GetMainWindowRef();
    DestroyPlatformWindow(*ref);
    *ref = nullptr;
    MainWindowProc(TWindowEvent{kWindowEventDestroyed, 0});
}

bool RunMainLoopTurn() {
    if (g_turnHook) g_turnHook();
    DrainWindowEvents(MainWindowProc);
    if (g_quitPosted) return false;
    if (IsScreenSaverRunning()) return true;

    TApplication* application = GetApplication();
    // A close request is performed even while the window is inactive: a terminal's Ctrl-C or
    // SIGTERM comes while the terminal has the focus, and raising the window on a close does not
    // give it the focus on every desktop.
    bool quitPending = application->GetNextState() == StateQuit && application->GetState() != StateQuit;
    if (IsWindowActive() == 1 || quitPending) {
        application->Step();
    } else {
        int32_t windowed = GetWindowedFlag();
        if (windowed == 1) {
            // Right after the loss, two frames: the change to the in-game menu and one more of it.
            // Afterwards the last frame is shown again once a frame, the turn sleeping until
            // that frame is due, so an unfocused window costs what one present in 40 ms costs.
            if (g_focusLost == 1) {
                application->Step();
                application->Step();
            } else {
                const uint32_t since = TimeGetTime() - g_lastPresentMs;
                if (since < kFrameMs) SleepMilliseconds(kFrameMs - since);
            }
            TVideo::Present(GetMainWindowRef());
            g_lastPresentMs = TimeGetTime();
            g_focusLost = 0;
        } else {
            if (windowed == 0) g_focusLost = 0;
            SleepMilliseconds(kInactiveTurnWaitMs);
        }
    }

    TPlatformWindow* window = *GetMainWindowRef();
    int width = 0, height = 0;
    if (GetWindowClientSize(window, &width, &height) && (width != kClientWidth || height != kClientHeight)) {
        SetWindowClientSize(window, kClientWidth, kClientHeight);
    }
    return true;
}

void RunMainLoop() {
    while (RunMainLoopTurn()) {
    }
}

void SetMainLoopTurnHook(void (*hook)()) { g_turnHook = hook; }

int32_t GetFocusLostFlag() { return g_focusLost; }
bool IsQuitPosted() { return g_quitPosted; }

void ResetMainLoop() {
    g_focusLost = 0;
    g_quitPosted = false;
}
