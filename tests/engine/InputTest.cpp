#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/MainWindowRef.h"
#include "engine/Input.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "platform/WorkArea.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessInput.h"

namespace {

// The headless window's outer corner; its client area begins inside the frame.
constexpr int kWindowX = 200;
constexpr int kWindowY = 100;
constexpr int kClientX = kWindowX + kFrameSide;
constexpr int kClientY = kWindowY + kFrameCaption;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHeadlessInput();
        ResetHeadlessDisplay();  // windowed: the position is relative to the client area
        window_ = CreatePlatformWindow(u"test", kWindowX, kWindowY, 1024, 768);
        *GetMainWindowRef() = window_;
        PlaceCursor(512, 384);
    }
    void TearDown() override {
        TInput::Shutdown();
        *GetMainWindowRef() = nullptr;
        DestroyPlatformWindow(window_);
        ResetHeadlessInput();
        ResetHeadlessDisplay();
    }
    static void Init(int32_t useSystemCursor = 1) { TInput::Init(GetMainWindowRef(), GetInstanceRef(), useSystemCursor); }
    static int Poll() { return TInput::Poll(GetMainWindowRef()); }
    // Puts the system cursor at a point of the client area.
    static void PlaceCursor(int x, int y) {
        HeadlessInput().cursorX = kClientX + x;
        HeadlessInput().cursorY = kClientY + y;
    }
    static void SetButton(int button, bool down) { HeadlessInput().buttons[button] = down ? 0x80 : 0; }
    static void SetKey(int key, bool down) { HeadlessInput().keys[key] = down ? 0x80 : 0; }

    TPlatformWindow* window_ = nullptr;
};

struct TButtonView {
    int32_t (*held)();
    int32_t (*pressed)();
    int32_t (*clicked)();
    const char* name;
};
const TButtonView kButtons[2] = {
    {TInput::IsLeftDown, TInput::WasLeftPressed, TInput::WasLeftClicked, "left"},
    {TInput::IsRightDown, TInput::WasRightPressed, TInput::WasRightClicked, "right"},
};

TEST_F(InputTest, ButtonEdgesLastExactlyOnePoll) {
    struct Step {
        bool down;
        int held, pressed, clicked;
    };
    static const Step kSteps[] = {
        {true, 1, 1, 0},   // pressed
        {true, 1, 0, 0},   // still held: the press is gone
        {true, 1, 0, 0},
        {false, 0, 0, 1},  // released: one click
        {false, 0, 0, 0},  // and only for one poll
        {true, 1, 1, 0},   // a second press
        {false, 0, 0, 1},
    };
    for (int button = 0; button < 2; ++button) {
        Init();
        for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
            const Step& s = kSteps[i];
            SetButton(button, s.down);
            ASSERT_EQ(Poll(), 1);
            EXPECT_EQ(kButtons[button].held(), s.held) << kButtons[button].name << " poll " << i;
            EXPECT_EQ(kButtons[button].pressed(), s.pressed) << kButtons[button].name << " poll " << i;
            EXPECT_EQ(kButtons[button].clicked(), s.clicked) << kButtons[button].name << " poll " << i;
            // The other button is untouched.
            EXPECT_EQ(kButtons[1 - button].held(), 0) << kButtons[button].name << " poll " << i;
            EXPECT_EQ(kButtons[1 - button].clicked(), 0) << kButtons[button].name << " poll " << i;
        }
        SetButton(button, false);
    }
}

TEST_F(InputTest, KeysReportHoldAndOneReleaseOverPolls) {
    struct Case {
        const char* name;
        int key;
        bool tracked;
    };
    static const Case kCases[] = {
        {"escape", kKeyEscape, true},   {"enter", kKeyEnter, true},     {"space", kKeySpace, true},
        {"left", kKeyLeft, true},       {"right", kKeyRight, true},     {"code 0", 0, true},
        {"last tracked 237", 237, true}, {"first untracked 238", 238, false}, {"code 255", 255, false},
    };
    for (const Case& c : kCases) {
        Init();
        const bool steps[] = {true, true, true, false, false};
        const int heldAfter[] = {1, 1, 1, 0, 0};
        const int releasedAfter[] = {0, 0, 0, 1, 0};
        for (int i = 0; i < 5; ++i) {
            SetKey(c.key, steps[i]);
            ASSERT_EQ(Poll(), 1);
            EXPECT_EQ(TInput::IsKeyDown(c.key), c.tracked ? heldAfter[i] : 0) << c.name << " poll " << i;
            EXPECT_EQ(TInput::WasKeyReleased(c.key), c.tracked ? releasedAfter[i] : 0) << c.name << " poll " << i;
        }
    }
    // Codes outside the keyboard's range are answered, not read out of bounds.
    EXPECT_EQ(TInput::IsKeyDown(-1), 0);
    EXPECT_EQ(TInput::WasKeyReleased(256), 0);
}

TEST_F(InputTest, ClearingDropsThisPollsReleasesAndClicks) {
    Init();
    SetKey(kKeySpace, true);
    SetButton(0, true);
    SetButton(1, true);
    ASSERT_EQ(Poll(), 1);
    SetKey(kKeySpace, false);
    SetButton(0, false);
    SetButton(1, false);
    ASSERT_EQ(Poll(), 1);
    ASSERT_EQ(TInput::WasKeyReleased(kKeySpace), 1);
    ASSERT_EQ(TInput::WasLeftClicked(), 1);
    TInput::ClearKeyReleases();
    TInput::ClearClicks();
    EXPECT_EQ(TInput::WasKeyReleased(kKeySpace), 0);
    EXPECT_EQ(TInput::WasLeftClicked(), 0);
    EXPECT_EQ(TInput::WasRightClicked(), 0);
}

TEST_F(InputTest, CursorIsClampedToTheClientAreaAndToldWhetherInside) {
    struct Case {
        const char* name;
        int clientX, clientY;  // where the system cursor is, relative to the client area
        int x, y, inside;
    };
    static const Case kCases[] = {
        {"top-left corner", 0, 0, 0, 0, 1},
        {"middle", 300, 200, 300, 200, 1},
        {"bottom-right corner", 1023, 767, 1023, 767, 1},
        {"left of the area", -1, 300, 0, 300, 0},
        {"far left", -250, 300, 0, 300, 0},
        {"right of the area", 1024, 300, 1023, 300, 0},
        {"far right", 1800, 300, 1023, 300, 0},
        {"above", 500, -40, 500, 0, 0},
        {"below", 500, 768, 500, 767, 0},
        {"beyond a corner", -5, 900, 0, 767, 0},
    };
    Init();
    for (const Case& c : kCases) {
        PlaceCursor(c.clientX, c.clientY);
        ASSERT_EQ(Poll(), 1) << c.name;
        EXPECT_EQ(TInput::GetMouseX(), c.x) << c.name;
        EXPECT_EQ(TInput::GetMouseY(), c.y) << c.name;
        EXPECT_EQ(TInput::IsInsideWindow(), c.inside) << c.name;
        int32_t rawX = 0, rawY = 0;
        TInput::GetCursorClientPos(GetMainWindowRef(), &rawX, &rawY);
        EXPECT_EQ(rawX, c.clientX) << c.name;
        EXPECT_EQ(rawY, c.clientY) << c.name;
    }
}

TEST_F(InputTest, PositionIsClientRelativeWindowedAndTheDesktopOneFullScreen) {
    struct Case {
        const char* name;
        bool fullScreen;
        int desktopX, desktopY;
        int x, y, inside;
    };
    // The window's client area begins at (kClientX, kClientY) on the desktop; full screen it
    // covers the screen from (0, 0).
    static const Case kCases[] = {
        {"windowed: desktop corner is outside", false, 0, 0, 0, 0, 0},
        {"windowed: client corner", false, kClientX, kClientY, 0, 0, 1},
        {"windowed: inside", false, kClientX + 40, kClientY + 30, 40, 30, 1},
        {"full screen: desktop corner", true, 0, 0, 0, 0, 1},
        {"full screen: inside", true, 40, 30, 40, 30, 1},
        {"full screen: last pixel", true, 1023, 767, 1023, 767, 1},
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(DisplaySetFullScreen(window_, c.fullScreen)) << c.name;
        HeadlessInput().cursorX = c.desktopX;
        HeadlessInput().cursorY = c.desktopY;
        Init();
        ASSERT_EQ(Poll(), 1) << c.name;
        EXPECT_EQ(TInput::GetMouseX(), c.x) << c.name;
        EXPECT_EQ(TInput::GetMouseY(), c.y) << c.name;
        EXPECT_EQ(TInput::IsInsideWindow(), c.inside) << c.name;
    }
}

TEST_F(InputTest, PreviousPositionIsTheClampedOneBeforeThePoll) {
    PlaceCursor(10, 20);
    Init();
    EXPECT_EQ(TInput::GetPrevMouseX(), 10);
    EXPECT_EQ(TInput::GetPrevMouseY(), 20);
    PlaceCursor(-30, 900);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(TInput::GetPrevMouseX(), 10);
    EXPECT_EQ(TInput::GetPrevMouseY(), 20);
    PlaceCursor(40, 50);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(TInput::GetPrevMouseX(), 0);
    EXPECT_EQ(TInput::GetPrevMouseY(), 767);
}

TEST_F(InputTest, ButtonHeldAtSetUpGivesNoPressButItsReleaseClicks) {
    for (int button = 0; button < 2; ++button) {
        SetButton(button, true);
        Init();
        EXPECT_EQ(kButtons[button].held(), 1) << kButtons[button].name;
        EXPECT_EQ(kButtons[button].pressed(), 0) << kButtons[button].name << " right after set-up";
        ASSERT_EQ(Poll(), 1);
        EXPECT_EQ(kButtons[button].pressed(), 0) << kButtons[button].name << " first poll";
        SetButton(button, false);
        ASSERT_EQ(Poll(), 1);
        EXPECT_EQ(kButtons[button].clicked(), 1) << kButtons[button].name;
    }
}

TEST_F(InputTest, QueuedStatesAreTakenOnePerPoll) {
    Init();
    THeadlessInputState down = HeadlessInput();
    down.buttons[0] = 0x80;
    down.keys[kKeyEnter] = 0x80;
    THeadlessInputState up = HeadlessInput();
    QueueHeadlessInput(down);
    QueueHeadlessInput(up);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(TInput::WasLeftPressed(), 1);
    EXPECT_EQ(TInput::IsKeyDown(kKeyEnter), 1);
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(TInput::WasLeftClicked(), 1);
    EXPECT_EQ(TInput::WasKeyReleased(kKeyEnter), 1);
    // An empty queue leaves the last state in place.
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(TInput::IsLeftDown(), 0);
    EXPECT_EQ(TInput::WasLeftClicked(), 0);
}

TEST_F(InputTest, LostDevicesAreAcquiredAgainOrFailThePoll) {
    struct Case {
        const char* name;
        bool keyboardLost, mouseLost, keyboardCannotAcquire, mouseCannotAcquire, keyboardStaysLost;
        int result;
    };
    static const Case kCases[] = {
        {"keyboard lost, acquired again", true, false, false, false, false, 1},
        {"mouse lost, acquired again", false, true, false, false, false, 1},
        {"both lost, acquired again", true, true, false, false, false, 1},
        {"keyboard lost for good", true, false, true, false, false, 0},
        {"mouse lost for good", false, true, false, true, false, 0},
        {"keyboard acquired but still lost", false, false, false, false, true, 0},
    };
    for (const Case& c : kCases) {
        PlaceCursor(512, 384);
        Init();
        THeadlessInputFaults& faults = HeadlessInputFaults();
        faults.keyboardLost = c.keyboardLost;
        faults.mouseLost = c.mouseLost;
        faults.acquireKeyboard = c.keyboardCannotAcquire;
        faults.acquireMouse = c.mouseCannotAcquire;
        faults.keyboardStaysLost = c.keyboardStaysLost;
        SetKey(kKeySpace, true);
        SetButton(0, true);
        PlaceCursor(70, 80);
        EXPECT_EQ(Poll(), c.result) << c.name;
        // Each device's step runs whatever became of the other one.
        bool keyboardRead = !c.keyboardCannotAcquire && !c.keyboardStaysLost;
        bool mouseRead = !c.mouseCannotAcquire;
        EXPECT_EQ(TInput::IsKeyDown(kKeySpace), keyboardRead ? 1 : 0) << c.name;
        EXPECT_EQ(TInput::IsLeftDown(), mouseRead ? 1 : 0) << c.name;
        EXPECT_EQ(TInput::GetMouseX(), mouseRead ? 70 : 512) << c.name;
        SetKey(kKeySpace, false);
        SetButton(0, false);
        HeadlessInputFaults() = THeadlessInputFaults();
        EXPECT_EQ(Poll(), 1) << c.name << ", once the device is back";
    }
}

TEST_F(InputTest, OtherReadFailuresKeepThePreviousState) {
    Init();
    SetKey(kKeySpace, true);
    SetButton(0, true);
    ASSERT_EQ(Poll(), 1);
    // The devices now fail to read, while the player lets go of everything: the poll still
    // counts as done, and nothing reads as released from an untouched buffer.
    HeadlessInputFaults().readsFail = true;
    SetKey(kKeySpace, false);
    SetButton(0, false);
    PlaceCursor(70, 80);
    for (int poll = 0; poll < 2; ++poll) {
        EXPECT_EQ(Poll(), 1) << "poll " << poll;
        EXPECT_EQ(TInput::IsKeyDown(kKeySpace), 1) << "poll " << poll;
        EXPECT_EQ(TInput::WasKeyReleased(kKeySpace), 0) << "poll " << poll;
        EXPECT_EQ(TInput::IsLeftDown(), 1) << "poll " << poll;
        EXPECT_EQ(TInput::WasLeftPressed(), 0) << "poll " << poll;
        EXPECT_EQ(TInput::WasLeftClicked(), 0) << "poll " << poll;
        // The cursor is the system's and goes on moving.
        EXPECT_EQ(TInput::GetMouseX(), 70) << "poll " << poll;
    }
    HeadlessInputFaults().readsFail = false;
    ASSERT_EQ(Poll(), 1);
    EXPECT_EQ(TInput::WasKeyReleased(kKeySpace), 1);
    EXPECT_EQ(TInput::WasLeftClicked(), 1);
}

TEST_F(InputTest, FailedSetUpReportsNothingAndPollAnswersZero) {
    struct Case {
        const char* name;
        bool system, keyboard, mouse, acquireKeyboard, acquireMouse;
        int keyboardReads, mouseReads;  // reads of one poll after the failed set-up
        int escapeHeld;                 // a keyboard that was made and acquired still works
    };
    // A device that exists but was never acquired is tried again at every poll (one read, one
    // failed acquire); a device that does not exist is never read.
    static const Case kCases[] = {
        {"no input system", true, false, false, false, false, 0, 0, 0},
        {"no keyboard", false, true, false, false, false, 0, 0, 0},
        {"keyboard not acquired", false, false, false, true, false, 1, 0, 0},
        {"no mouse", false, false, true, false, false, 1, 0, 1},
        {"mouse not acquired", false, false, false, false, true, 1, 1, 1},
    };
    for (const Case& c : kCases) {
        // What a working first set-up saw must not survive the failed second one.
        Init();
        SetKey(kKeyEscape, true);
        SetButton(0, true);
        SetButton(1, true);
        ASSERT_EQ(Poll(), 1) << c.name;
        ASSERT_EQ(TInput::IsLeftDown(), 1) << c.name;

        THeadlessInputFaults& faults = HeadlessInputFaults();
        faults.createSystem = c.system;
        faults.createKeyboard = c.keyboard;
        faults.createMouse = c.mouse;
        faults.acquireKeyboard = c.acquireKeyboard;
        faults.acquireMouse = c.acquireMouse;
        Init();
        EXPECT_EQ(TInput::GetUseSystemCursor(), 1) << c.name;
        EXPECT_EQ(TInput::IsKeyDown(kKeyEscape), 0) << c.name << " right after set-up";
        EXPECT_EQ(TInput::IsLeftDown(), 0) << c.name << " right after set-up";
        int keyboardReads = HeadlessInputCounts().keyboardReads;
        int mouseReads = HeadlessInputCounts().mouseReads;
        EXPECT_EQ(Poll(), 0) << c.name;
        EXPECT_EQ(HeadlessInputCounts().keyboardReads - keyboardReads, c.keyboardReads) << c.name;
        EXPECT_EQ(HeadlessInputCounts().mouseReads - mouseReads, c.mouseReads) << c.name;
        EXPECT_EQ(TInput::IsKeyDown(kKeyEscape), c.escapeHeld) << c.name;
        EXPECT_EQ(TInput::IsLeftDown(), 0) << c.name;
        EXPECT_EQ(TInput::IsRightDown(), 0) << c.name;
        EXPECT_EQ(TInput::WasLeftClicked(), 0) << c.name;
        EXPECT_EQ(TInput::WasKeyReleased(kKeyEscape), 0) << c.name;
        ResetHeadlessInput();
    }
}

TEST_F(InputTest, SecondSetUpReleasesTheFirstsDevicesAndShutdownAllOfThem) {
    EXPECT_EQ(TInput::GetUseSystemCursor(), INT_MAX);
    EXPECT_EQ(Poll(), 0) << "before any set-up";
    EXPECT_EQ(HeadlessInputCounts().keyboardReads + HeadlessInputCounts().mouseReads, 0);
    Init();
    EXPECT_EQ(HeadlessInputCounts().liveSystems, 1);
    EXPECT_EQ(HeadlessInputCounts().liveDevices, 2);
    Init();
    EXPECT_EQ(HeadlessInputCounts().liveSystems, 1);
    EXPECT_EQ(HeadlessInputCounts().liveDevices, 2);
    EXPECT_EQ(Poll(), 1);
    TInput::Shutdown();
    EXPECT_EQ(HeadlessInputCounts().liveSystems, 0);
    EXPECT_EQ(HeadlessInputCounts().liveDevices, 0);
    EXPECT_EQ(TInput::GetUseSystemCursor(), INT_MAX);
    EXPECT_EQ(Poll(), 0) << "after shutdown";
}

TEST_F(InputTest, CapturedMouseMovesTheClampedPositionFromTheCentre) {
    struct Step {
        int dx, dy;
        int x, y, inside;
    };
    // The movement is added to the clamped position, so coming back from beyond an edge starts
    // at the edge.
    static const Step kSteps[] = {
        {0, 0, 512, 384, 1},
        {100, -50, 612, 334, 1},
        {500, 0, 1023, 334, 0},
        {-5, 0, 1018, 334, 1},
        {-2000, 500, 0, 767, 0},
        {3, -3, 3, 764, 1},
        // Movements no mouse makes must still land on an edge, not wrap around.
        {INT32_MAX, INT32_MIN, 1023, 0, 0},
        {INT32_MIN, INT32_MAX, 0, 767, 0},
    };
    Init(0);
    EXPECT_EQ(TInput::GetUseSystemCursor(), 0);
    EXPECT_EQ(TInput::GetMouseX(), 512);
    EXPECT_EQ(TInput::GetMouseY(), 384);
    for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
        const Step& s = kSteps[i];
        PlaceCursor(5, 5);  // the system cursor plays no part
        HeadlessInput().dx = s.dx;
        HeadlessInput().dy = s.dy;
        ASSERT_EQ(Poll(), 1);
        EXPECT_EQ(TInput::GetMouseX(), s.x) << "step " << i;
        EXPECT_EQ(TInput::GetMouseY(), s.y) << "step " << i;
        EXPECT_EQ(TInput::IsInsideWindow(), s.inside) << "step " << i;
    }
}

}  // namespace
