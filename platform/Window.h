#pragma once
// The game's one window. The game keeps the handle where GetMainWindowRef points and passes it
// to the video device and the input; only the platform layer looks inside it.
// The SDL backend's record is in platform/sdl/SdlWindow.h, the headless one's in
// platform/headless/Headless.h.
//
// Events: the main loop drains the window system's queue once per turn (no other part of the
// program drains it) and hands each event to the window procedure. SIGINT and SIGTERM, once
// InstallCloseSignals has run, arrive as a close event at the next drain, so Ctrl-C in a terminal
// ends the game the same way as the window's close box.

struct TPlatformWindow;

// Makes the window with its outer rectangle at (x, y) and the given client size; shown at once,
// not resizable, with the game's icon. Null on failure.
TPlatformWindow* CreatePlatformWindow(const char16_t* title, int x, int y, int clientWidth, int clientHeight);
void DestroyPlatformWindow(TPlatformWindow* window);

enum TWindowEventKind {
    kWindowEventFocusGained,  // the window got the keyboard focus back
    kWindowEventFocusLost,    // focus lost, also when the window is minimised
    kWindowEventClose,        // close box, the window manager's close, SIGINT or SIGTERM
    kWindowEventPaint,        // part of the client area must be drawn again
    kWindowEventChar,         // one typed UTF-16 code unit (a surrogate pair is two events)
    kWindowEventDestroyed,    // sent by the game itself when it destroys the window
};

struct TWindowEvent {
    TWindowEventKind kind;
    char16_t unit;  // kWindowEventChar only; Backspace (also when held down) is 8
};

using TWindowEventHandler = void (*)(const TWindowEvent& event);

// Hands every pending event to the handler, in the order they came, and returns when the queue
// is empty. A pending close signal comes first.
void DrainWindowEvents(TWindowEventHandler handler);

// The client area's size in pixels. False, with nothing written, while the window shows the
// game full screen (the size then belongs to the display mode) or there is no window.
bool GetWindowClientSize(TPlatformWindow* window, int* width, int* height);
// Gives the client area this size again, keeping the window's left and top.
void SetWindowClientSize(TPlatformWindow* window, int width, int height);
bool IsWindowMinimized(TPlatformWindow* window);
void RestoreMinimizedWindow(TPlatformWindow* window);
void BringWindowToFront(TPlatformWindow* window);
// Queues a close event for the window's next drain, as the close box would (the input does it
// when its devices can no longer be read). Nothing without a window.
void PostCloseRequest(TPlatformWindow* window);
// Fills the client area with black (before the video device exists).
void PaintWindowBlack(TPlatformWindow* window);

// Linux has no screen-saver query that a game should pause for: always false.
bool IsScreenSaverRunning();

// Makes SIGINT and SIGTERM close requests (see above). Call before the window system starts.
void InstallCloseSignals();
// True once per received signal; the backends' drains turn it into a close event.
bool TakeCloseSignal();

// Gives the window system's resources back at the end of the run.
void ShutdownWindowSystem();
