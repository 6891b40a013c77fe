#include "engine/Input.h"

#include <climits>
#include <cstring>

#include "platform/InputDevice.h"

namespace {
// A device that is acquired again but still reports itself lost is given up after this many
// reads, so a poll always ends.
constexpr int kMaxLostReads = 8;

struct TInputRecord {
    TInputSystem* system = nullptr;
    TInputDevice* keyboard = nullptr;
    TInputDevice* mouse = nullptr;
    uint8_t keyboardState[kKeyboardStateBytes] = {};
    int32_t keyHeld[kTrackedKeyCount] = {};
    int32_t keyReleased[kTrackedKeyCount] = {};
    TMouseSnapshot mouseState = {};
    int32_t x = 0, y = 0;        // clamped to the client area
    int32_t rawX = 0, rawY = 0;  // before clamping
    int32_t prevX = 0, prevY = 0;
    int32_t leftHeld = 0, leftHeldBefore = 0, leftReleased = 0;
    int32_t rightHeld = 0, rightHeldBefore = 0, rightReleased = 0;
    int32_t useSystemCursor = INT_MAX;
};

// Fixed: they scale the movements of the captured mouse only.
const float kSensitivityX = 1.0f;
const float kSensitivityY = 1.0f;

TInputRecord g_input;

TPlatformWindow* WindowOf(TPlatformWindow** window) { return window ? *window : nullptr; }

// Reads a device, acquiring it again while it reports itself lost. False when it does not exist
// or cannot be acquired; any other read failure keeps the buffer and counts as read.
bool ReadDevice(TInputDevice* device, void* buffer, int bytes) {
    if (!device) return false;
    for (int attempt = 0; attempt < kMaxLostReads; ++attempt) {
        if (ReadInputDevice(device, buffer, bytes) != kInputReadLost) return true;
        if (!AcquireInputDevice(device)) return false;
    }
    return false;
}

void ReleaseDevices() {
    if (g_input.mouse) {
        UnacquireInputDevice(g_input.mouse);
        ReleaseInputDevice(g_input.mouse);
        g_input.mouse = nullptr;
    }
    if (g_input.keyboard) {
        UnacquireInputDevice(g_input.keyboard);
        ReleaseInputDevice(g_input.keyboard);
        g_input.keyboard = nullptr;
    }
    if (g_input.system) {
        ReleaseInputSystem(g_input.system);
        g_input.system = nullptr;
    }
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The captured mouse's new coordinate: the movement times the sensitivity, truncated toward zero,
// added to the clamped one. Worked in 64 bits, so that no movement can overflow the raw position.
int32_t MovedBy(int32_t from, int32_t movement, float sensitivity) {
    int64_t moved = from + static_cast<int64_t>(static_cast<float>(movement) * sensitivity);
    return static_cast<int32_t>(moved < INT32_MIN ? INT32_MIN : moved > INT32_MAX ? INT32_MAX : moved);
}

// One key or button from its state byte (bit 7 set while down): held follows the byte, and going
// up sets released, which the caller cleared before the poll.
void UpdateHeld(uint8_t state, int32_t* held, int32_t* released) {
    if (state & 0x80) {
        *held = 1;
    } else {
        if (*held == 1) *released = 1;
        *held = 0;
    }
}

bool PollKeyboard() {
    if (!ReadDevice(g_input.keyboard, g_input.keyboardState, kKeyboardStateBytes)) return false;
    memset(g_input.keyReleased, 0, sizeof g_input.keyReleased);
    for (int key = 0; key < kTrackedKeyCount; ++key) {
        UpdateHeld(g_input.keyboardState[key], &g_input.keyHeld[key], &g_input.keyReleased[key]);
    }
    return true;
}

bool PollMouse(TPlatformWindow** window) {
    if (!ReadDevice(g_input.mouse, &g_input.mouseState, sizeof g_input.mouseState)) return false;
    g_input.prevX = g_input.x;
    g_input.prevY = g_input.y;
    g_input.leftHeldBefore = g_input.leftHeld;
    g_input.rightHeldBefore = g_input.rightHeld;
    int32_t x, y;
    if (g_input.useSystemCursor) {
        TInput::GetCursorClientPos(window, &x, &y);
    } else {
        // The movement moves the clamped position, not the raw one.
        x = MovedBy(g_input.x, g_input.mouseState.dx, kSensitivityX);
        y = MovedBy(g_input.y, g_input.mouseState.dy, kSensitivityY);
    }
    g_input.rawX = x;
    g_input.rawY = y;
    g_input.x = Clamp(x, 0, kInputAreaWidth - 1);
    g_input.y = Clamp(y, 0, kInputAreaHeight - 1);
    g_input.leftReleased = 0;
    g_input.rightReleased = 0;
    UpdateHeld(g_input.mouseState.buttons[0], &g_input.leftHeld, &g_input.leftReleased);
    UpdateHeld(g_input.mouseState.buttons[1], &g_input.rightHeld, &g_input.rightReleased);
    return true;
}

bool IsTracked(int key) { return key >= 0 && key < kTrackedKeyCount; }
}  // namespace

void TInput::Init(TPlatformWindow** window, void** instance, int32_t useSystemCursor) {
    // A second set-up replaces the first: its devices go, and with them everything they
    // reported, so a set-up that fails leaves nothing held.
    ReleaseDevices();
    g_input = TInputRecord();
    g_input.useSystemCursor = useSystemCursor;

    g_input.system = CreateInputSystem(instance ? *instance : nullptr);
    if (!g_input.system) return;

    g_input.keyboard = CreateInputDevice(g_input.system, kInputKeyboard, WindowOf(window), kInputShared);
    if (!g_input.keyboard || !AcquireInputDevice(g_input.keyboard)) return;
    ReadDevice(g_input.keyboard, g_input.keyboardState, kKeyboardStateBytes);

    TInputCooperation mouseCooperation = useSystemCursor ? kInputShared : kInputExclusive;
    g_input.mouse = CreateInputDevice(g_input.system, kInputMouse, WindowOf(window), mouseCooperation);
    if (!g_input.mouse || !AcquireInputDevice(g_input.mouse)) return;
    ReadDevice(g_input.mouse, &g_input.mouseState, sizeof g_input.mouseState);

    if (useSystemCursor) {
        GetCursorClientPos(window, &g_input.x, &g_input.y);
    } else {
        g_input.x = kInputAreaWidth / 2;
        g_input.y = kInputAreaHeight / 2;
    }
    g_input.rawX = g_input.prevX = g_input.x;
    g_input.rawY = g_input.prevY = g_input.y;

    Poll(window);
    // A button already held at set-up gives no press in the first frame.
    g_input.leftHeldBefore = g_input.leftHeld;
    g_input.rightHeldBefore = g_input.rightHeld;
}

int TInput::Poll(TPlatformWindow** window) {
    BeginInputPoll();
    // Both steps run, even when the keyboard fails.
    bool keyboard = PollKeyboard();
    bool mouse = PollMouse(window);
    return keyboard && mouse ? 1 : 0;
}

void TInput::Shutdown() {
    ReleaseDevices();
    g_input.useSystemCursor = INT_MAX;
}

void TInput::GetCursorClientPos(TPlatformWindow** window, int32_t* x, int32_t* y) {
    GetCursorClientPosition(WindowOf(window), x, y);
}

int32_t TInput::GetMouseX() { return g_input.x; }
int32_t TInput::GetMouseY() { return g_input.y; }
int32_t TInput::GetPrevMouseX() { return g_input.prevX; }
int32_t TInput::GetPrevMouseY() { return g_input.prevY; }

int32_t TInput::IsInsideWindow() {
    bool inside = g_input.rawX >= 0 && g_input.rawX < kInputAreaWidth && g_input.rawY >= 0 &&
                  g_input.rawY < kInputAreaHeight;
    return inside ? 1 : 0;
}

int32_t TInput::IsLeftDown() { return g_input.leftHeld; }
int32_t TInput::IsRightDown() { return g_input.rightHeld; }
int32_t TInput::WasLeftPressed() { return g_input.leftHeld && !g_input.leftHeldBefore ? 1 : 0; }
int32_t TInput::WasRightPressed() { return g_input.rightHeld && !g_input.rightHeldBefore ? 1 : 0; }
int32_t TInput::WasLeftClicked() { return g_input.leftReleased; }
int32_t TInput::WasRightClicked() { return g_input.rightReleased; }
int32_t TInput::WasKeyReleased(int key) { return IsTracked(key) ? g_input.keyReleased[key] : 0; }
int32_t TInput::IsKeyDown(int key) { return IsTracked(key) ? g_input.keyHeld[key] : 0; }
int32_t TInput::GetUseSystemCursor() { return g_input.useSystemCursor; }
void TInput::ClearKeyReleases() { memset(g_input.keyReleased, 0, sizeof g_input.keyReleased); }
void TInput::ClearClicks() {
    g_input.leftReleased = 0;
    g_input.rightReleased = 0;
}
