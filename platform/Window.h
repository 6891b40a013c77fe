#pragma once
// The game's one window. The game keeps the handle where GetMainWindowRef points and passes it
// to the video device and the input; only the platform layer looks inside it.
// The SDL backend's record is in platform/sdl/SdlWindow.h, the headless one's in
// platform/headless/Headless.h.

struct TPlatformWindow;

// Makes the window with its outer rectangle at (x, y) and the given client size; shown at once.
// Null on failure.
TPlatformWindow* CreatePlatformWindow(const char16_t* title, int x, int y, int clientWidth, int clientHeight);
void DestroyPlatformWindow(TPlatformWindow* window);
