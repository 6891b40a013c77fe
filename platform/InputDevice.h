#pragma once
// Keyboard and mouse devices for TInput (engine/Input.h). A device is made, acquired and then
// read as an immediate snapshot; nothing is buffered. The SDL backend reads SDL's keyboard and
// global mouse state, which the main loop's event drain keeps current; the headless backend
// answers from a scripted state (platform/headless/HeadlessInput.h).
#include <cstdint>

struct TPlatformWindow;
struct TInputSystem;
struct TInputDevice;

enum TInputDeviceKind { kInputKeyboard = 0, kInputMouse = 1 };

// How a device shares itself with the rest of the desktop.
enum TInputCooperation {
    kInputShared = 0,     // read also while the window is not in front; the system cursor stays
    kInputExclusive = 1,  // the mouse is captured by the window and its cursor hidden
};

enum TInputReadResult {
    kInputReadDone = 0,   // the buffer holds the device's state now
    kInputReadLost = 1,   // the device was lost (or is not acquired): acquire it and read again
    kInputReadFailed = 2, // any other failure; the buffer was not touched
};

constexpr int kKeyboardStateBytes = 256;  // one byte per key code, bit 7 set while down

// Mouse snapshot: movement since the last read (relative units) and four buttons (bit 7 set
// while down): 0 left, 1 right, 2 middle, 3 the first side button.
struct TMouseSnapshot {
    int32_t dx;
    int32_t dy;
    int32_t wheel;
    uint8_t buttons[4];
};
static_assert(sizeof(TMouseSnapshot) == 16, "the mouse snapshot is 16 bytes");

// Null on failure. The instance is the program's (GetInstanceRef); it is only passed on.
TInputSystem* CreateInputSystem(void* instance);
void ReleaseInputSystem(TInputSystem* system);
// Makes a device bound to the window; null on failure. A new device is not acquired.
TInputDevice* CreateInputDevice(TInputSystem* system, TInputDeviceKind kind, TPlatformWindow* window,
                                TInputCooperation cooperation);
bool AcquireInputDevice(TInputDevice* device);
void UnacquireInputDevice(TInputDevice* device);
void ReleaseInputDevice(TInputDevice* device);
// Keyboard: kKeyboardStateBytes bytes indexed by key code (platform/KeyCodes.h). Mouse: one
// TMouseSnapshot.
TInputReadResult ReadInputDevice(TInputDevice* device, void* buffer, int bytes);

// Called at the start of every poll of the input, before the devices are read. The SDL backend
// has nothing to do (the main loop's event drain keeps SDL's state current); the headless
// backend takes its next queued state.
void BeginInputPoll();

// The system cursor in game coordinates of the window's client area: the desktop position minus
// the client area's top-left corner, then taken through the game picture's placement in the
// window (scaled full screen), so that the letterbox bands lie outside 0..1023 / 0..767. With no
// window, the desktop position unchanged.
void GetCursorClientPosition(TPlatformWindow* window, int32_t* x, int32_t* y);

// The mapping from a point of the window (pixels) to the game picture placed at (pictureX,
// pictureY) with the given scale: game = floor((window - picture) / scale). A scale of 0 or less
// counts as 1.
void MapWindowPointToGame(int32_t windowX, int32_t windowY, int32_t pictureX, int32_t pictureY,
                          float pictureScale, int32_t* gameX, int32_t* gameY);
