#pragma once
// Keyboard and mouse as the screens see them, once per frame. The per-state input handlers call
// TInput::Poll at the start of their frame and then query; edges (pressed, released, clicked)
// hold from the poll that saw the change until the next poll. Only immediate snapshots are
// read: a press and release that both fall between two polls are not seen.
// Set up by TInput::Init on entering the splash and the loading state (the second set-up
// replaces the first's devices); main thread only. One record for the whole run.
#include <cstdint>

#include "platform/KeyCodes.h"

struct TPlatformWindow;

constexpr int kTrackedKeyCount = 238;  // key codes 0..237 give held and released; 238..255 are read only
constexpr int kInputAreaWidth = 1024;  // the client area the position is clamped to
constexpr int kInputAreaHeight = 768;

class TInput {
public:
    // Makes the keyboard and the mouse and reads them once. useSystemCursor non-zero: the
    // position is the system cursor's; 0: the mouse is captured and its movements move the
    // position from the centre. A failing step ends the set-up silently; Poll then answers 0.
    static void Init(TPlatformWindow** window, void** instance, int32_t useSystemCursor);
    // 1 when both devices were read; 0 when one is missing or was lost and could not be
    // acquired again (the caller then closes the main window).
    static int Poll(TPlatformWindow** window);
    static void Shutdown();
    // The system cursor in the client area's coordinates.
    static void GetCursorClientPos(TPlatformWindow** window, int32_t* x, int32_t* y);

    static int32_t GetMouseX();  // 0..1023
    static int32_t GetMouseY();  // 0..767
    static int32_t GetPrevMouseX();
    static int32_t GetPrevMouseY();
    static int32_t IsInsideWindow();
    static int32_t IsLeftDown();
    static int32_t IsRightDown();
    static int32_t WasLeftPressed();
    static int32_t WasRightPressed();
    static int32_t WasLeftClicked();
    static int32_t WasRightClicked();
    // Both answer 0 for a key code outside 0..237.
    static int32_t WasKeyReleased(int key);
    static int32_t IsKeyDown(int key);
    // INT_MAX before Init and after Shutdown.
    static int32_t GetUseSystemCursor();
    static void ClearKeyReleases();
    static void ClearClicks();
};
