#pragma once
// Controls of the headless keyboard, mouse and cursor, for tests. The devices show the live
// state below; a test sets it before each poll, or queues states that TInput::Poll takes one
// per poll (the live state stays as the last one taken once the queue is empty).
#include <cstdint>
#include <vector>

struct THeadlessInputState {
    uint8_t keys[256] = {};       // by key code, 0x80 while down
    uint8_t buttons[4] = {};      // 0x80 while down: 0 left, 1 right
    int32_t dx = 0, dy = 0;       // mouse movement reported by the next mouse read
    int32_t wheel = 0;
    int32_t cursorX = 0, cursorY = 0;  // system cursor on the desktop
};

// What fails, for the failure paths of the set-up and of reading.
struct THeadlessInputFaults {
    bool createSystem = false;
    bool createKeyboard = false;
    bool createMouse = false;
    bool acquireKeyboard = false;  // every acquire of the keyboard fails while set
    bool acquireMouse = false;
    bool keyboardLost = false;     // the next keyboard read reports a lost device
    bool mouseLost = false;
    bool keyboardStaysLost = false;  // every keyboard read reports a lost device, acquired or not
    bool readsFail = false;  // reads of acquired devices fail for another reason, buffer untouched
};

struct THeadlessInputCounts {
    int liveSystems = 0;   // made and not released
    int liveDevices = 0;
    int keyboardReads = 0;
    int mouseReads = 0;
    int keyboardAcquires = 0;
    int mouseAcquires = 0;
};

// Clears state, queue, faults and counts (does not release devices still alive).
void ResetHeadlessInput();
THeadlessInputState& HeadlessInput();
THeadlessInputFaults& HeadlessInputFaults();
const THeadlessInputCounts& HeadlessInputCounts();
// Each poll of the input (BeginInputPoll) takes the next queued state into the live state; the
// poll that TInput::Init runs at its end takes one too.
void QueueHeadlessInput(const THeadlessInputState& state);

// Headless cursors: every cursor made is recorded; Show records the cursor shown.
struct THeadlessCursor {
    bool systemArrow = false;
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, width * height
};
struct THeadlessCursorFaults {
    bool arrow = false;   // the system arrow cannot be made
    bool colour = false;  // no colour cursor can be made
};
void ResetHeadlessCursors();
THeadlessCursorFaults& HeadlessCursorFaults();
// The cursor shown last; null when none was shown or the desktop's default pointer was.
const THeadlessCursor* HeadlessShownCursor();
int HeadlessCursorShowCount();   // calls of ShowPlatformCursor
int HeadlessLiveCursorCount();   // made and not released
