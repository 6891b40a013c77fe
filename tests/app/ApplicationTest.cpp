/*
 * Drives the global application one step at a time and checks which state functions run, in what
 * order and how long a step takes. A recorder logs each call as a name with the state's number (22
 * splash, 16 loading, 17 main menu, 7 game) and runs a test's own hook when a named call comes,
 * which is how requests and delays are placed inside a step. Time is a virtual clock, so lengths
 * are compared exactly. Most tests first bring the application to a starting state, which already
 * costs one step. The rest cover the saved section, window focus with real sounds, and the
 * puzzle-screen functions handed to the scripts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/Application.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "screens/MessageBox.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/ShuffleScreen.h"
#include "screens/WordRiddlesScreen.h"
#include "script/PuzzleScreens.h"
#include "tests/app/PlayingSounds.h"
#include "tests/app/StateRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

using Calls = std::vector<std::string>;

// Brings the application into a state with one step and forgets the calls it made.
void Reach(test::TStateRecorder& rec, int32_t state) {
    g_application.SetNextState(state);
    // This step enters the state and also runs its first frame, so tick counts are already above 0
    // when a test goes on from here. It works only for a state whose enter functions ask for no
    // other.
    g_application.Step();
    // A failed assertion here returns from this helper alone; the calling test carries on.
    ASSERT_EQ(g_application.GetState(), state);
    rec.Calls().clear();
}

TEST(ApplicationTest, FirstStepEntersSplashThenRunsOneFrame) {
    test::TStateRecorder rec;
    int32_t ticksAtEnter = -1, ticksAtUpdate = -1, prevAtEnter = 0;
    rec.On("app.enter 22", [&] {
        ticksAtEnter = g_application.GetTicksInState();
        prevAtEnter = g_application.GetPrevState();
    });
    rec.On("app.update 22", [&] { ticksAtUpdate = g_application.GetTicksInState(); });
    uint32_t before = TimeGetTime();

    g_application.Step();

    // Entering runs application, screen, input; a frame runs input, application, screen. Both
    // happen in the same step.
    EXPECT_EQ(rec.Calls(), (Calls{"app.enter 22", "screen.enter 22", "input.enter 22", "input.frame 22",
                                  "app.update 22", "screen.frame 22"}));
    EXPECT_EQ(g_application.GetState(), StateSplash);
    EXPECT_EQ(g_application.GetPrevState(), kNoAppState);
    EXPECT_EQ(prevAtEnter, kNoAppState);
    EXPECT_EQ(ticksAtEnter, 0);
    // The count is 0 during the enter functions and is raised before the update, so a state's
    // first update sees 1.
    EXPECT_EQ(ticksAtUpdate, 1);
    EXPECT_EQ(g_application.GetTotalTicks(), 1);
    EXPECT_EQ(TimeGetTime() - before, kFrameMs);
}

TEST(ApplicationTest, ChangeLeavesOldStateBeforeEnteringNewOne) {
    test::TStateRecorder rec;
    Reach(rec, StateSplash);
    int32_t currentAtLeave = -1, nextAtLeave = -1, prevAtEnter = -1;
    // The first of the leave functions, where the old state must still be current while the new
    // one can already be read as the next.
    rec.On("input.leave 22", [&] {
        currentAtLeave = g_application.GetState();
        nextAtLeave = g_application.GetNextState();
    });
    rec.On("screen.enter 16", [&] { prevAtEnter = g_application.GetPrevState(); });

    g_application.SetNextState(StateLoading);
    g_application.Step();

    // Leaving runs in the reverse order of entering: input, screen, application. All of it ends
    // before the new state's first enter function.
    EXPECT_EQ(rec.Calls(), (Calls{"input.leave 22", "screen.leave 22", "app.exit 22", "app.enter 16",
                                  "screen.enter 16", "input.enter 16", "input.frame 16", "app.update 16",
                                  "screen.frame 16"}));
    EXPECT_EQ(currentAtLeave, StateSplash);
    EXPECT_EQ(nextAtLeave, StateLoading);
    EXPECT_EQ(prevAtEnter, StateSplash);
}

TEST(ApplicationTest, RequestsBetweenStepsLastOneWinsAndCurrentOneChangesNothing) {
    test::TStateRecorder rec;
    Reach(rec, StateMainMenu);

    // Asking for the current state must not leave and enter it again; the step is an ordinary
    // frame.
    g_application.SetNextState(StateMainMenu);
    g_application.Step();
    EXPECT_EQ(rec.Calls(), (Calls{"input.frame 17", "app.update 17", "screen.frame 17"}));

    rec.Calls().clear();
    // No step lies between the two requests, so the second overwrites the first and the options
    // state (18) is never entered.
    g_application.SetNextState(StateOptions);
    g_application.SetNextState(StateGame);
    g_application.Step();
    EXPECT_EQ(g_application.GetState(), StateGame);
    EXPECT_EQ(g_application.GetPrevState(), StateMainMenu);
    EXPECT_EQ(rec.Count("app.enter 18"), 0);
    EXPECT_EQ(rec.Count("app.enter 7"), 1);
}

TEST(ApplicationTest, RequestsOutsideTheStatesAreIgnored) {
    test::TStateRecorder rec;
    Reach(rec, StateMainMenu);
    for (int32_t bad : {-1, kAppStateCount, kNoAppState}) {
        g_application.SetNextState(bad);
        // Checked without a step: the request itself is refused, and the next state keeps its
        // earlier value.
        EXPECT_EQ(g_application.GetNextState(), StateMainMenu) << bad;
    }
}

TEST(ApplicationTest, EnterChainRunsNoFrameAndNoWaitUntilItEnds) {
    test::TStateRecorder rec;
    Reach(rec, StateSplash);
    // One request comes from the first enter function of its state and the other from the last, so
    // both ends of the enter sequence are covered.
    rec.On("app.enter 16", [] { g_application.SetNextState(StateMainMenu); });
    rec.On("input.enter 17", [] { g_application.SetNextState(StateGame); });
    uint32_t before = TimeGetTime();

    g_application.SetNextState(StateLoading);
    g_application.Step();  // 22 -> 16, whose enter asks for 17
    g_application.Step();  // 16 -> 17, whose enter asks for 7
    EXPECT_EQ(TimeGetTime(), before) << "a step that ends a change early waits for nothing";
    EXPECT_EQ(rec.Count("input.frame 16") + rec.Count("input.frame 17"), 0);
    EXPECT_EQ(rec.Count("screen.enter 16"), 1) << "the enter functions all run before the step ends";
    // The one tick is the splash frame from the setup; neither chained step counted any.
    EXPECT_EQ(g_application.GetTotalTicks(), 1);

    g_application.Step();  // 17 -> 7, which stays
    EXPECT_EQ(g_application.GetState(), StateGame);
    // Each state in the chain is really entered, so the previous state is the main menu and not
    // the splash the chain began from.
    EXPECT_EQ(g_application.GetPrevState(), StateMainMenu);
    EXPECT_EQ(rec.Count("screen.frame 7"), 1);
    // Measured from before the whole chain, so all three steps together cost one frame.
    EXPECT_EQ(TimeGetTime() - before, kFrameMs);
}

TEST(ApplicationTest, RequestFromALeaveFunctionRedirectsTheSwitch) {
    test::TStateRecorder rec;
    Reach(rec, StateGame);
    // The target is read again after the leave functions, so a request made there replaces the one
    // that began the change. Unlike a request from an enter function it does not cut the step
    // short: the message box is entered and gets its frame at once.
    rec.On("screen.leave 7", [] { g_application.SetNextState(StateMessageBox); });

    g_application.SetNextState(StateInGameMenu);
    g_application.Step();

    EXPECT_EQ(g_application.GetState(), StateMessageBox);
    EXPECT_EQ(rec.Count("app.enter 2"), 0);
    EXPECT_EQ(rec.Count("screen.frame 1"), 1);
}

TEST(ApplicationTest, RequestDuringAFrameFinishesTheFrameAndChangesNextStep) {
    test::TStateRecorder rec;
    Reach(rec, StateGame);
    // Asked for in the first call of the frame, so the update and the screen's frame after it show
    // that the rest still runs in the old state.
    rec.On("input.frame 7", [] { g_application.SetNextState(StateInGameMenu); });
    uint32_t before = TimeGetTime();

    g_application.Step();
    EXPECT_EQ(rec.Calls(), (Calls{"input.frame 7", "app.update 7", "screen.frame 7"}));
    EXPECT_EQ(TimeGetTime() - before, kFrameMs);
    EXPECT_EQ(g_application.GetState(), StateGame);

    g_application.Step();
    EXPECT_EQ(g_application.GetState(), StateInGameMenu);
}

TEST(ApplicationTest, FastSpeedAddsAnUndrawnPassOnlyWhileTheGameStays) {
    struct Case {
        const char* name;
        int32_t fast;
        int32_t state;
        bool firstPassRequestsMenu;
        int updates;  // application updates in the step
        int drawnFrames;
        int undrawnFrames;
    };
    // The last row tells the order of the passes: with a change asked for in the first pass the
    // second is dropped, and the frame that remains is the drawn one. So the undrawn pass comes
    // second.
    const Case kCases[] = {
        {"fast in the game", 1, StateGame, false, 2, 1, 1},
        {"normal speed in the game", 0, StateGame, false, 1, 1, 0},
        {"fast in the main menu", 1, StateMainMenu, false, 1, 1, 0},
        {"fast, first pass asks for a change", 1, StateGame, true, 1, 1, 0},
    };
    for (const Case& c : kCases) {
        test::TStateRecorder rec;
        Reach(rec, c.state);
        std::string frame = "screen.frame " + std::to_string(c.state);
        int drawn = 0, undrawn = 0;
        // The hook runs inside the screen's frame, where the drawing switch still has the value of
        // that pass.
        rec.On(frame, [&] { (TGameScreen::IsDrawingEnabled() ? drawn : undrawn)++; });
        if (c.firstPassRequestsMenu) rec.On("app.update 7", [] { g_application.SetNextState(StateInGameMenu); });
        SetFastSpeed(c.fast);
        // The setup step has already counted ticks, so the test compares differences.
        int32_t totalBefore = g_application.GetTotalTicks();
        int32_t inStateBefore = g_application.GetTicksInState();
        uint32_t before = TimeGetTime();

        g_application.Step();

        EXPECT_EQ(g_application.GetTotalTicks() - totalBefore, c.updates) << c.name;
        EXPECT_EQ(g_application.GetTicksInState() - inStateBefore, c.updates) << c.name;
        EXPECT_EQ(drawn, c.drawnFrames) << c.name;
        EXPECT_EQ(undrawn, c.undrawnFrames) << c.name;
        // The undrawn pass must switch drawing back on, or the next step's frame would stay
        // invisible.
        EXPECT_EQ(TGameScreen::IsDrawingEnabled(), 1) << c.name;
        EXPECT_EQ(TimeGetTime() - before, kFrameMs) << c.name << ": the fast pass shares the frame's 40 ms";
    }
}

TEST(ApplicationTest, FrameLastsFortyMillisecondsFromAfterTheChange) {
    struct Case {
        const char* name;
        uint32_t clockStart;
        uint32_t changeMs;  // spent in the enter functions
        uint32_t frameMs;   // spent in the frame's passes
        uint32_t stepMs;    // expected length of the whole step
    };
    // A step lasts the change time plus the longer of 40 ms and the frame's work: 25 + 40 = 65 for
    // the row with a change, 0 + 55 = 55 for a long frame. The last two rows start 16 ms before
    // the 32-bit clock wraps. With 10 ms of work the frame ends at clock value 24, which is
    // smaller than its start, so the wait has to go by elapsed time and not by comparing clock
    // values.
    const Case kCases[] = {
        {"short frame waits", 1000, 0, 10, 40},
        {"frame of 39 ms", 1000, 0, 39, 40},
        {"frame of exactly 40 ms", 1000, 0, 40, 40},
        {"long frame returns at once", 1000, 0, 55, 55},
        {"change time is not part of the frame", 1000, 25, 10, 65},
        {"clock wraps during the frame", 0xFFFFFFF0u, 0, 10, 40},
        {"clock wraps, long frame", 0xFFFFFFF0u, 0, 55, 55},
    };
    for (const Case& c : kCases) {
        // A new recorder for each case sets the clock's start, and the application begins again
        // before its first state, so the step below enters the splash.
        test::TStateRecorder rec(c.clockStart);
        rec.On("app.enter 22", [&] { AdvanceVirtualClock(c.changeMs); });
        rec.On("app.update 22", [&] { AdvanceVirtualClock(c.frameMs); });
        uint32_t before = TimeGetTime();
        g_application.Step();
        // Unsigned subtraction gives the right length across the wrap as well: 24 - 0xFFFFFFF0 is
        // 40.
        EXPECT_EQ(TimeGetTime() - before, c.stepMs) << c.name;
    }
}

TEST(ApplicationTest, SaveSectionIsThirtyTwoBytesInFieldOrder) {
    test::TStateRecorder rec;
    Reach(rec, StateSplash);
    Reach(rec, StateGame);
    g_application.SetContinueFlag(1);
    // The request stays pending because the updates below do not carry out a change. That leaves
    // three different values in the state fields, so a swapped pair would show.
    g_application.SetNextState(StateInGameMenu);
    // Ticks so far are 2 in total and 1 in the game state; four more updates make the 6 and 5
    // expected below.
    for (int i = 0; i < 4; ++i) g_application.UpdateState();

    auto archive = std::make_unique<TSaveArchive>();
    g_application.Save(archive.get());
    ASSERT_EQ(archive->GetSize(), kAppSaveBytes);
    const int32_t expected[8] = {1, StateSplash, StateGame, StateInGameMenu, 6, 5, 1, 0};
    const uint8_t* data = archive->GetData();
    for (int i = 0; i < 8; ++i) {
        // Puts the word together from its lowest byte up, whatever the machine's own byte order.
        // The top byte is made unsigned before the shift, as a shift by 24 could otherwise run
        // into the sign bit of an int.
        uint32_t v = data[4 * i] | data[4 * i + 1] << 8 | data[4 * i + 2] << 16 | uint32_t(data[4 * i + 3]) << 24;
        EXPECT_EQ(static_cast<int32_t>(v), expected[i]) << "int " << i;
    }

    // Any stored version is read the same way, and the load replaces every field.
    uint8_t bytes[kAppSaveBytes];
    memcpy(bytes, data, sizeof bytes);
    // Changes the low byte of the version word from 1 to 7.
    bytes[0] = 7;
    // Clears the live values first, so those checked below can only come from the load.
    g_application.Init();
    archive->Reset();
    archive->Assign(bytes, sizeof bytes);
    g_application.Load(archive.get());
    EXPECT_EQ(archive->GetReadPos(), kAppSaveBytes);
    EXPECT_EQ(g_application.GetPrevState(), StateSplash);
    EXPECT_EQ(g_application.GetState(), StateGame);
    EXPECT_EQ(g_application.GetNextState(), StateInGameMenu);
    EXPECT_EQ(g_application.GetTotalTicks(), 6);
    EXPECT_EQ(g_application.GetTicksInState(), 5);
    EXPECT_EQ(g_application.GetContinueFlag(), 1);
}

// A stored state outside the 26 and none marks the section damaged and keeps the three states.
TEST(ApplicationTest, LoadedStatesOutsideTheTableMarkTheSectionDamaged) {
    struct Case { const char* name; int32_t prev, state, next; bool damaged; };
    // Valid states are 0 to 25, so 26 is the first number past the table. None is accepted as
    // well, as an application saved before its first change holds it.
    const Case kCases[] = {
        {"states of the game", StateMainMenu, StateGame, StateInGameMenu, false},
        {"none before the first state", kNoAppState, kNoAppState, StateSplash, false},
        {"state 26", StateMainMenu, 26, StateGame, true},
        {"negative previous state", -1, StateGame, StateGame, true},
        {"next state past the table", StateGame, StateGame, 1000, true},
    };
    for (const Case& c : kCases) {
        TApplication application;
        application.Init();
        auto archive = std::make_unique<TSaveArchive>();
        const int32_t words[8] = {1, c.prev, c.state, c.next, 6, 5, 1, 0};
        for (int32_t w : words) archive->WriteInt(w);
        application.Load(archive.get());
        EXPECT_EQ(archive->IsDamaged(), c.damaged) << c.name;
        // All eight words are consumed even when a state is bad.
        EXPECT_EQ(archive->GetReadPos(), kAppSaveBytes) << c.name;
        // One bad state rejects all three. In the "state 26" row the next state is a good one, yet
        // the application keeps what Init gave it: no state, with the splash next.
        EXPECT_EQ(application.GetState(), c.damaged ? kNoAppState : c.state) << c.name;
        EXPECT_EQ(application.GetNextState(), c.damaged ? StateSplash : c.next) << c.name;
    }
}

TEST(ApplicationTest, FocusLossAsksForTheMenuOnlyInTheGame) {
    const int32_t kStates[] = {StateGame, StateMainMenu, StateInGameMenu, StateTextInput};
    for (int32_t state : kStates) {
        test::TStateRecorder rec;
        Reach(rec, state);
        g_application.OnDeactivate();
        // No step follows, so this sees the request itself. In the other states the next state
        // still equals the current one.
        EXPECT_EQ(g_application.GetNextState(), state == StateGame ? StateInGameMenu : state) << state;
    }
}

// The window's focus reactions on real sounds: a looping effect and the menu theme.
TEST(ApplicationTest, FocusPausesTheSoundAndTheInGameMenuKeepsTheEffectsPaused) {
    struct Case {
        const char* name;
        int32_t lostIn;    // state current at the loss; kNoAppState: before the first change
        int32_t regainIn;  // state current when the focus comes back
        bool paused;       // the loss paused the effect and the music
        bool effectBack;   // the effect plays again after the regain
    };
    // In the second row the loss has also asked for the in-game menu, but no step runs before the
    // regain. The game is still the current state, so the effect comes back; in the first row the
    // menu has been entered by then and the effect stays paused.
    const Case kCases[] = {
        {"game, back in the in-game menu", StateGame, StateInGameMenu, true, false},
        {"game, back in the game", StateGame, StateGame, true, true},
        {"main menu", StateMainMenu, StateMainMenu, true, true},
        {"before any state, while the window is made", kNoAppState, kNoAppState, false, true},
    };
    test::LinkGameData();
    for (const Case& c : kCases) {
        test::TStateRecorder rec;
        test::TPlayingSounds sounds;
        ASSERT_TRUE(sounds.Start());
        TSound* effect = sounds.effect;
        TSound* music = sounds.music;
        // Without this step the application has no current state, and the loss must then leave
        // both sounds playing.
        if (c.lostIn != kNoAppState) Reach(rec, c.lostIn);

        g_application.OnDeactivate();
        EXPECT_EQ(effect->IsPlaying(), !c.paused) << c.name;
        EXPECT_EQ(music->IsPlaying(), !c.paused) << c.name;
        if (c.regainIn != c.lostIn) Reach(rec, c.regainIn);
        g_application.OnActivate();
        // The music comes back in every case; the in-game menu holds back the effect alone.
        EXPECT_TRUE(music->IsPlaying()) << c.name;
        EXPECT_EQ(effect->IsPlaying(), c.effectBack) << c.name;
    }
}

}  // namespace

// The script layer closes puzzle screens and looks for a box over them through what the
// application hands it when it is made.
TEST(PuzzleScreensHandOver, TheScriptsGetEachPuzzleScreensLeaveByItsState) {
    const TPuzzleScreens* saved = GetPuzzleScreens();
    // Emptied first, so the pointer found after the next line must have been set by the
    // constructor.
    UsePuzzleScreens(nullptr);
    TApplication app;
    const TPuzzleScreens* screens = GetPuzzleScreens();
    ASSERT_NE(screens, nullptr);
    // The leave table starts at the word-riddles state, so a screen's place is its state number
    // minus that one, here 0.
    EXPECT_EQ(screens->leave[StateWordRiddles - StateWordRiddles], &TWordRiddlesScreen::Leave);
    EXPECT_EQ(screens->leave[StateShuffle - StateWordRiddles], &TShuffleScreen::Leave);
    EXPECT_EQ(screens->leave[StateMirrors - StateWordRiddles], &TMirrorsPuzzleScreen::Leave);
    EXPECT_EQ(screens->isBoxVisible, &TMessageBox::IsVisible);
    EXPECT_EQ(screens->boxCallerState, &TMessageBox::GetCallerState);
    // The hand-over is global, so the earlier one is put back for whatever runs next.
    UsePuzzleScreens(saved);
}
