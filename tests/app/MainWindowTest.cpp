/*
 * Checks where the main window is placed, how the data folder's version file is compared, and how
 * the main loop answers focus, close, size and destroy events. The loop tests share global state:
 * the application, the window reference, the active and windowed flags and the event queue. Such a
 * test brings the application to a state, sends a window event to the queue or straight to
 * MainWindowProc, runs loop turns where it needs them, and then reads the flags and the recorded
 * state calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Profiles.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Video.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tests/app/PlayingSounds.h"
#include "tests/app/StateRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

// The client area is centred, not the framed window, and the frame is then put around it. In the
// full HD row half the spare width is (1920 - 1024) / 2 = 448, less 1 for the frame gives left
// 447; half the spare height is (1050 - 768) / 2 = 141, less 30 for the caption gives top 111.
TEST(MainWindowTest, PlacementCentresTheClientAreaInTheWorkArea) {
    struct Case {
        const char* name;
        TRect work;
        TRect outer;
    };
    // The frame adds kFrameSide left and right, kFrameCaption above and kFrameBottom below.
    static_assert(kFrameSide == 1 && kFrameCaption == 30 && kFrameBottom == 1, "the rows below assume this frame");
    // Left and top are kept at 0 or above in desktop coordinates, not relative to the work area.
    // With an odd spare width of 1 the half is 0, so left would be -1 and the window shifts to 0.
    // The display at -1280 would give -1153 and so also ends at 0.
    const Case kCases[] = {
        {"full HD work area", {0, 0, 1920, 1050}, {447, 111, 1473, 910}},
        {"work area beside a left task bar", {100, 0, 1380, 1000}, {227, 86, 1253, 885}},
        {"odd spare width truncates", {0, 0, 1025, 901}, {0, 36, 1026, 835}},
        {"too small: client at 0, window shifted on", {0, 0, 800, 600}, {0, 0, 1026, 799}},
        {"exactly the framed size", {0, 0, 1026, 799}, {0, 0, 1026, 799}},
        {"second display left of the first", {-1280, 0, 0, 1024}, {0, 98, 1026, 897}},
    };
    for (const Case& c : kCases) {
        TRect r = PlaceMainWindow(c.work);
        EXPECT_EQ(r.left, c.outer.left) << c.name;
        EXPECT_EQ(r.top, c.outer.top) << c.name;
        EXPECT_EQ(r.right, c.outer.right) << c.name;
        EXPECT_EQ(r.bottom, c.outer.bottom) << c.name;
        EXPECT_EQ(r.right - r.left, kClientWidth + 2 * kFrameSide) << c.name;
        EXPECT_EQ(r.bottom - r.top, kClientHeight + kFrameCaption + kFrameBottom) << c.name;
    }
}

// CheckDataVersion gives 0 for a match and 1 otherwise, a failed read included. The file has to
// hold the UTF-16 units low byte first and nothing else; a null version counts as empty text.
TEST(MainWindowTest, DataVersionMatchesOnlyTheExactUtf16Bytes) {
    struct Case {
        const char* name;
        const char16_t* version;
        bool write;
        std::string bytes;
        int expected;
    };
    // The literal is split because \0 followed by the digit 0 would be read as one octal escape.
    // The length is given because the text would otherwise end at the first zero byte.
    const std::string v10("1\0.\0" "0\0", 6);
    const Case kCases[] = {
        {"same text", u"1.0", true, v10, 0},
        {"missing file", u"1.0", false, "", 1},
        {"different text", u"1.0", true, std::string("1\0.\0" "1\0", 6), 1},
        {"with a terminator", u"1.0", true, v10 + std::string("\0\0", 2), 1},
        {"with a line end", u"1.0", true, v10 + std::string("\n\0", 2), 1},
        {"with a byte-order mark", u"1.0", true, std::string("\xFF\xFE", 2) + v10, 1},
        {"cut short", u"1.0", true, v10.substr(0, 4), 1},
        {"8-bit text", u"1.0", true, "1.0", 1},
        {"high byte differs", u"\u0131", true, std::string("\x31\x00", 2), 1},
        {"text beyond the high byte", u"\u0131", true, std::string("\x31\x01", 2), 0},
        {"empty version, empty file", u"", true, "", 0},
        {"no version text at all", nullptr, true, "", 0},
    };
    for (const Case& c : kCases) {
        // Without a fresh folder the missing-file row would find the file that the first row
        // wrote.
        std::filesystem::remove_all("data");
        std::filesystem::create_directory("data");
        if (c.write) test::WriteFile("data/trd.ver", c.bytes);
        EXPECT_EQ(CheckDataVersion("data", c.version), c.expected) << c.name;
    }
    // The empty version is the strict choice: a failed read taken for empty contents would match
    // it.
    EXPECT_EQ(CheckDataVersion("no-such-folder", u""), 1) << "missing data folder";
    std::filesystem::remove_all("data");
    std::filesystem::create_directories("data/trd.ver");
    EXPECT_EQ(CheckDataVersion("data", u""), 1) << "a version file that cannot be read";
}

// A headless window as the start-up makes it, with the loop's flags as at program start.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessResetWindowEvents();
        ResetMainLoop();
        SetWindowActive(1);
        SetWindowedFlag(kNoAppState);
        *GetMainWindowRef() = CreatePlatformWindow(u"", 0, 0, kClientWidth, kClientHeight);
    }
    void TearDown() override {
        // The quit state destroys the window and clears the reference, so there may be nothing
        // left to destroy.
        if (*GetMainWindowRef()) DestroyPlatformWindow(*GetMainWindowRef());
        *GetMainWindowRef() = nullptr;
        HeadlessResetWindowEvents();
        ResetMainLoop();
        SetWindowActive(1);
        SetWindowedFlag(kNoAppState);
    }
    // Steps the application directly, past the loop, so it works even while the window is
    // inactive. The calls made by the change of state are dropped, so later counts start from
    // here.
    static void Reach(test::TStateRecorder& rec, int32_t state) {
        g_application.SetNextState(state);
        g_application.Step();
        rec.Calls().clear();
    }
};

// The in-game menu is asked for in each mode, but on the turn of the loss only the windowed game
// steps, entering the menu and running two frames of it. In the other rows the state stays
// StateGame and the menu waits as the next state.
TEST_F(MainLoopTest, FocusLossInTheGameByVideoMode) {
    struct Case {
        const char* name;
        int32_t windowed;
        int menuFrames;       // frames of the in-game menu run on the turn of the loss
        int32_t stateAfter;   // current state after that turn
        int32_t focusLostAfter;
        uint32_t laterTurnMs; // how long a later inactive turn lasts
    };
    const Case kCases[] = {
        {"windowed", 1, 2, StateInGameMenu, 0, kFrameMs},
        {"full screen", 0, 0, StateGame, 0, kInactiveTurnWaitMs},
        {"no video mode yet", kNoAppState, 0, StateGame, 1, kInactiveTurnWaitMs},
    };
    for (const Case& c : kCases) {
        test::TStateRecorder rec;
        Reach(rec, StateGame);
        SetWindowedFlag(c.windowed);
        // The row before ended inactive, so the window is made active again for the loss to be a
        // real change.
        SetWindowActive(1);
        ResetMainLoop();
        HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});

        EXPECT_TRUE(RunMainLoopTurn()) << c.name;

        EXPECT_EQ(IsWindowActive(), 0) << c.name;
        EXPECT_EQ(g_application.GetNextState(), StateInGameMenu) << c.name;
        EXPECT_EQ(g_application.GetState(), c.stateAfter) << c.name;
        EXPECT_EQ(rec.Count("screen.frame 2"), c.menuFrames) << c.name;
        EXPECT_EQ(rec.Count("screen.frame 7"), 0) << c.name;
        EXPECT_EQ(GetFocusLostFlag(), c.focusLostAfter) << c.name;

        // Later inactive turns run nothing, only wait: a little, or until the next frame is due.
        rec.Calls().clear();
        uint32_t before = TimeGetTime();
        EXPECT_TRUE(RunMainLoopTurn()) << c.name;
        EXPECT_TRUE(rec.Calls().empty()) << c.name;
        EXPECT_EQ(TimeGetTime() - before, c.laterTurnMs) << c.name;
    }
}

// One turn must both take in the gain and run the menu frame, so events have to be drained before
// the loop decides whether to step.
TEST_F(MainLoopTest, FocusGainedMakesTheWindowActiveAgain) {
    test::TStateRecorder rec;
    Reach(rec, StateInGameMenu);
    SetWindowedFlag(0);
    HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});
    RunMainLoopTurn();
    HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusGained, 0});
    rec.Calls().clear();

    RunMainLoopTurn();

    EXPECT_EQ(IsWindowActive(), 1);
    EXPECT_EQ(rec.Count("screen.frame 2"), 1);
}

// The events go straight to MainWindowProc, so no turn steps the application out of kNoAppState.
// The loss then leaves StateSplash as the next state instead of asking for the in-game menu.
TEST_F(MainLoopTest, FocusChangesBeforeTheFirstStateStillSetTheFlags) {
    test::TStateRecorder rec;
    ASSERT_EQ(g_application.GetState(), kNoAppState);
    MainWindowProc(TWindowEvent{kWindowEventFocusLost, 0});
    EXPECT_EQ(IsWindowActive(), 0);
    EXPECT_EQ(GetFocusLostFlag(), 1);
    EXPECT_EQ(g_application.GetNextState(), StateSplash);
    MainWindowProc(TWindowEvent{kWindowEventFocusGained, 0});
    EXPECT_EQ(IsWindowActive(), 1);
}

TEST_F(MainLoopTest, CloseRestoresAMinimisedWindowAndEndsTheLoopThroughTheQuitState) {
    test::TStateRecorder rec;
    Reach(rec, StateMainMenu);
    // The main menu is reached on the recorder's handlers first; the game's own logic and quit
    // state then take over, so that entering StateQuit really destroys the window.
    TApplication::UseLogicTable(nullptr);
    rec.UseGameQuitState();
    SetWindowedFlag(1);
    (*GetMainWindowRef())->minimized = true;
    HeadlessScriptWindowEvent(0, TWindowEvent{kWindowEventClose, 0});

    EXPECT_TRUE(RunMainLoopTurn());  // the close asks for the quit state, which the step enters

    EXPECT_EQ(HeadlessCurrentWindow(), nullptr) << "the quit state destroys the window";
    EXPECT_EQ(*GetMainWindowRef(), nullptr);
    EXPECT_EQ(g_application.GetState(), StateQuit);
    EXPECT_EQ(GetWindowedFlag(), kNoAppState);
    // The turn above still returned true because its step posted the message after the events were
    // drained.
    EXPECT_TRUE(IsQuitPosted());
    EXPECT_FALSE(RunMainLoopTurn()) << "the next drain sees the quit message";
}

// The recorded frames present nothing themselves: the turn of the loss runs two of them when
// windowed, yet the count rises by one, from the loop.
TEST_F(MainLoopTest, InactiveTurnsShowTheLastFrameAgainOnlyWhenWindowed) {
    struct Case {
        const char* name;
        int32_t mode;
        int framesOnLoss;   // main-menu frames run on the turn of the loss
        int presentsEach;   // presentations by the loop on each inactive turn
    };
    const Case kCases[] = {
        {"windowed", kVideoWindowed, 2, 1},
        {"full screen", kVideoFullScreen, 0, 0},
    };
    for (const Case& c : kCases) {
        test::TStateRecorder rec;
        Reach(rec, StateMainMenu);
        ResetHeadlessDisplay();
        TVideo::SetDisplayMode(GetMainWindowRef(), c.mode);
        SetWindowActive(1);
        ResetMainLoop();
        HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});

        for (int turn = 0; turn < 3; ++turn) {
            int presents = TVideo::GetPresentCount();
            rec.Calls().clear();
            RunMainLoopTurn();
            EXPECT_EQ(rec.Count("screen.frame 17"), turn == 0 ? c.framesOnLoss : 0) << c.name << " turn " << turn;
            EXPECT_EQ(TVideo::GetPresentCount() - presents, c.presentsEach) << c.name << " turn " << turn;
        }
        TVideo::Shutdown();
    }
}

// An unfocused windowed game shows its last frame once a frame, not on every turn of the loop.
TEST_F(MainLoopTest, AnUnfocusedWindowedGamePresentsOncePerFrame) {
    struct Case {
        const char* name;
        uint32_t turnExtraMs;  // time each turn spends outside the loop's own waits
        int minPresents, maxPresents;
    };
    // About 25 presentations a second means one each 40 ms. The 7 ms spent outside must come out
    // of the wait for the next frame: added to it, 47 ms a turn would give about 21, below the
    // minimum. At 55 ms a turn there is one a turn, 1000 / 55 or about 18.
    const Case kCases[] = {
        {"nothing else runs", 0, 24, 26},
        {"the desktop takes 7 ms a turn", 7, 24, 26},
        {"turns slower than a frame", 55, 17, 19},
    };
    for (const Case& c : kCases) {
        test::TStateRecorder rec;
        Reach(rec, StateGame);
        ResetHeadlessDisplay();
        TVideo::SetDisplayMode(GetMainWindowRef(), kVideoWindowed);
        SetWindowActive(1);
        ResetMainLoop();
        HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});
        rec.Calls().clear();
        RunMainLoopTurn();
        EXPECT_EQ(rec.Count("screen.frame 2"), 2) << c.name << ": the loss still runs two menu frames";
        EXPECT_EQ(g_application.GetState(), StateInGameMenu) << c.name;

        // The measured second starts after the turn of the loss, so its menu frames and
        // presentation are not counted.
        rec.Calls().clear();
        const int presents = TVideo::GetPresentCount();
        const uint32_t start = TimeGetTime();
        int turns = 0;
        while (TimeGetTime() - start < 1000) {
            ASSERT_TRUE(RunMainLoopTurn()) << c.name;
            if (c.turnExtraMs > 0) AdvanceVirtualClock(c.turnExtraMs);
            ++turns;
        }
        const int shown = TVideo::GetPresentCount() - presents;
        EXPECT_GE(shown, c.minPresents) << c.name;
        EXPECT_LE(shown, c.maxPresents) << c.name;
        EXPECT_TRUE(rec.Calls().empty()) << c.name << ": inactive turns run no frame";
        TVideo::Shutdown();
    }
}

TEST_F(MainLoopTest, QuitStateStopsTheSoundAndShutsTheVideoDown) {
    test::LinkGameData();
    test::TStateRecorder rec;
    Reach(rec, StateMainMenu);
    TApplication::UseLogicTable(nullptr);
    rec.UseGameQuitState();
    ResetHeadlessDisplay();
    TVideo::SetDisplayMode(GetMainWindowRef(), kVideoWindowed);
    test::TPlayingSounds sounds;
    ASSERT_TRUE(sounds.Start());
    HeadlessPushWindowEvent(TWindowEvent{kWindowEventClose, 0});

    EXPECT_TRUE(RunMainLoopTurn());

    EXPECT_EQ(g_application.GetState(), StateQuit);
    EXPECT_FALSE(sounds.effect->IsPlaying());
    EXPECT_FALSE(sounds.music->IsPlaying());
    EXPECT_FALSE(HeadlessDisplayIsOpen());
    EXPECT_EQ(TVideo::GetFrameBuffer(), nullptr);
    EXPECT_EQ(TVideo::GetMode(), kVideoNone);
    EXPECT_EQ(GetWindowedFlag(), kNoAppState);
    EXPECT_EQ(*GetMainWindowRef(), nullptr);
    EXPECT_FALSE(RunMainLoopTurn());
}

// A terminal's Ctrl-C or SIGTERM arrives while the terminal has the focus, and a window manager
// may close a window without focusing it: the game must end all the same.
TEST_F(MainLoopTest, CloseOfAnInactiveWindowEndsTheLoopByEveryVideoMode) {
    const int32_t kModes[] = {1, 0, kNoAppState};
    for (int32_t windowed : kModes) {
        test::TStateRecorder rec;
        Reach(rec, StateMainMenu);
        TApplication::UseLogicTable(nullptr);
        rec.UseGameQuitState();
        // The row before destroyed its window and posted the quit message, so this one needs a new
        // window and a reset loop.
        if (!*GetMainWindowRef()) *GetMainWindowRef() = CreatePlatformWindow(u"", 0, 0, kClientWidth, kClientHeight);
        SetWindowedFlag(windowed);
        ResetMainLoop();
        HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});
        RunMainLoopTurn();
        RunMainLoopTurn();
        ASSERT_EQ(IsWindowActive(), 0) << windowed;
        HeadlessPushWindowEvent(TWindowEvent{kWindowEventClose, 0});

        // Inactive turns otherwise step nothing; after a close this one has to, or StateQuit would
        // remain only the next state.
        EXPECT_TRUE(RunMainLoopTurn()) << windowed;

        EXPECT_EQ(g_application.GetState(), StateQuit) << windowed;
        EXPECT_EQ(*GetMainWindowRef(), nullptr) << windowed;
        EXPECT_FALSE(RunMainLoopTurn()) << windowed;
        EXPECT_EQ(IsWindowActive(), 0) << windowed << ": the close is no focus gain";
    }
}

// No turn is run, so StateQuit is only asked for and the window still exists to be inspected.
TEST_F(MainLoopTest, CloseOfAMinimisedWindowBringsItBack) {
    test::TStateRecorder rec;
    TPlatformWindow* window = *GetMainWindowRef();
    window->minimized = true;
    MainWindowProc(TWindowEvent{kWindowEventClose, 0});
    EXPECT_FALSE(window->minimized);
    EXPECT_EQ(window->broughtToFront, 1);
    EXPECT_EQ(g_application.GetNextState(), StateQuit);
}

// No event is queued for the new size, so the turn has to notice it by itself, with one side too
// small and the other too large.
TEST_F(MainLoopTest, ClientAreaChangedFromOutsideIsRestoredInTheSameTurn) {
    test::TStateRecorder rec;
    TPlatformWindow* window = *GetMainWindowRef();
    window->clientWidth = 800;
    window->clientHeight = 900;
    RunMainLoopTurn();
    EXPECT_EQ(window->clientWidth, kClientWidth);
    EXPECT_EQ(window->clientHeight, kClientHeight);
}

// The destroy event posts the quit message before the focus gain is queued. The drain goes on past
// that message, so the gain still takes effect, and the turn then returns false without a step.
TEST_F(MainLoopTest, EventsBehindTheQuitMessageAreStillHandled) {
    test::TStateRecorder rec;
    SetWindowActive(0);
    MainWindowProc(TWindowEvent{kWindowEventDestroyed, 0});
    HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusGained, 0});
    EXPECT_FALSE(RunMainLoopTurn());
    EXPECT_EQ(IsWindowActive(), 1);
    EXPECT_TRUE(rec.Calls().empty()) << "no step after the quit message";
}

}  // namespace
