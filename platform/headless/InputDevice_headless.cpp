/*
 * Plays a keyboard and a mouse from one live state, which a test sets directly or through a queue.
 * BeginInputPoll moves the next queued state into the live one, and ReadInputDevice then copies
 * out the part that belongs to its device. A device must be acquired before it can be read, and
 * after a loss it must be acquired again. Fault flags force failures in creating, acquiring and
 * reading, and counters record what was called.
 */
#include <cstring>
#include <deque>

#include "platform/InputDevice.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/WorkArea.h"

struct TInputSystem {
    int unused = 0;
};

struct TInputDevice {
    TInputDeviceKind kind;
    bool acquired = false;
};

namespace {
THeadlessInputState g_state;
THeadlessInputFaults g_faults;
THeadlessInputCounts g_counts;
std::deque<THeadlessInputState> g_queue;
}  // namespace

void ResetHeadlessInput() {
    g_state = THeadlessInputState();
    g_faults = THeadlessInputFaults();
    // The live counts survive the reset: objects still alive are released later, and counting down
    // from zero would make the totals negative.
    int liveSystems = g_counts.liveSystems;
    int liveDevices = g_counts.liveDevices;
    g_counts = THeadlessInputCounts();
    g_counts.liveSystems = liveSystems;
    g_counts.liveDevices = liveDevices;
    g_queue.clear();
}

THeadlessInputState& HeadlessInput() { return g_state; }
THeadlessInputFaults& HeadlessInputFaults() { return g_faults; }
const THeadlessInputCounts& HeadlessInputCounts() { return g_counts; }
void QueueHeadlessInput(const THeadlessInputState& state) { g_queue.push_back(state); }

void BeginInputPoll() {
    // With nothing queued the live state stays, so a key that was down remains down on the next
    // poll.
    if (g_queue.empty()) return;
    g_state = g_queue.front();
    g_queue.pop_front();
}

TInputSystem* CreateInputSystem(void*) {
    if (g_faults.createSystem) return nullptr;
    ++g_counts.liveSystems;
    return new TInputSystem;
}

void ReleaseInputSystem(TInputSystem* system) {
    if (!system) return;
    --g_counts.liveSystems;
    delete system;
}

TInputDevice* CreateInputDevice(TInputSystem* system, TInputDeviceKind kind, TPlatformWindow*, TInputCooperation) {
    if (!system) return nullptr;
    // Any kind other than the keyboard is handled as the mouse, here and in the functions below.
    if (kind == kInputKeyboard ? g_faults.createKeyboard : g_faults.createMouse) return nullptr;
    ++g_counts.liveDevices;
    TInputDevice* device = new TInputDevice;
    device->kind = kind;
    return device;
}

bool AcquireInputDevice(TInputDevice* device) {
    if (!device) return false;
    bool keyboard = device->kind == kInputKeyboard;
    // Counts attempts, including those that fail on the next line.
    ++(keyboard ? g_counts.keyboardAcquires : g_counts.mouseAcquires);
    if (keyboard ? g_faults.acquireKeyboard : g_faults.acquireMouse) return false;
    device->acquired = true;
    if (keyboard) {
        // A successful acquire ends a one-time loss. keyboardStaysLost is not cleared, so with it
        // set the next read drops the device again.
        g_faults.keyboardLost = false;
    } else {
        g_faults.mouseLost = false;
    }
    return true;
}

void UnacquireInputDevice(TInputDevice* device) {
    if (device) device->acquired = false;
}

void ReleaseInputDevice(TInputDevice* device) {
    if (!device) return;
    --g_counts.liveDevices;
    delete device;
}

TInputReadResult ReadInputDevice(TInputDevice* device, void* buffer, int bytes) {
    if (!device || !buffer) return kInputReadFailed;
    if (device->kind == kInputKeyboard) {
        ++g_counts.keyboardReads;
        // The loss is applied before the acquired check, so this same read already reports it. The
        // device then stays lost until an acquire succeeds.
        if (g_faults.keyboardLost || g_faults.keyboardStaysLost) device->acquired = false;
        if (!device->acquired) return kInputReadLost;
        // This failure leaves the device acquired and the buffer unwritten, which sets it apart
        // from a loss.
        if (bytes != kKeyboardStateBytes || g_faults.readsFail) return kInputReadFailed;
        memcpy(buffer, g_state.keys, sizeof g_state.keys);
        return kInputReadDone;
    }
    ++g_counts.mouseReads;
    if (g_faults.mouseLost) device->acquired = false;
    if (!device->acquired) return kInputReadLost;
    if (bytes != static_cast<int>(sizeof(TMouseSnapshot)) || g_faults.readsFail) return kInputReadFailed;
    // Filled as a local and copied out as bytes, so the caller's buffer needs no particular
    // alignment.
    TMouseSnapshot mouse;
    mouse.dx = g_state.dx;
    mouse.dy = g_state.dy;
    mouse.wheel = g_state.wheel;
    memcpy(mouse.buttons, g_state.buttons, sizeof mouse.buttons);
    memcpy(buffer, &mouse, sizeof mouse);
    // Movement is reported once, as a real mouse reports it since the last read.
    g_state.dx = g_state.dy = g_state.wheel = 0;
    return kInputReadDone;
}

// With the window at (100, 50) and the cursor at (300, 200), the result is 300 - (100 + 1) = 199
// and 200 - (50 + 30) = 120. A cursor left of or above the client area gives negative values.
// Without a window the desktop position is returned unchanged.
void GetCursorClientPosition(TPlatformWindow* window, int32_t* x, int32_t* y) {
    *x = g_state.cursorX;
    *y = g_state.cursorY;
    // Full screen, the client area covers the screen: the desktop position is already the
    // client one.
    if (!window || HeadlessIsFullScreen()) return;
    // The headless window keeps its outer rectangle; the client area lies inside the frame.
    *x -= window->x + kFrameSide;
    *y -= window->y + kFrameCaption;
}
