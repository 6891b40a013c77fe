// The puzzles' script rows on the game's tables: conditions 27-31 on the puzzle manager and the
// message box, actions 32-34 and 37, with the screens' leave handlers and the box seen through a
// probe table in place of the screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "puzzles/Puzzles.h"
#include "script/PuzzleScreens.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptTables.h"
#include "sim/CampState.h"
#include "sim/World.h"
#include "tests/support/LogCapture.h"

namespace {

// Drives the puzzle rows of the script tables directly, with no script store: an action's start or
// a condition's test is called with a single value, and the result is read back from the puzzle
// manager, the application's requested state and the camp state. A probe table replaces the real
// screens, so leave handlers only append text to a shared list and the message box is two plain
// globals. State changes take effect only when the test calls SwitchState, which lets it check the
// gap between a request and the change. Much of this state is static, so each test resets it
// before and after.
std::vector<std::string> g_calls;
int32_t g_boxVisible = 0;
int32_t g_boxCaller = kNone;

// One instance per screen state gives each table slot its own plain function. The left flag is
// taken at the moment of the call, so "left flag 1" in the text proves the flag was raised before
// the handler ran.
template <int kKind>
void LeaveProbe(TApplication*) {
    g_calls.push_back("leave " + std::to_string(kKind) + " left flag " + std::to_string(TPuzzles::TakeLeftFlag()));
}
int32_t BoxVisible() { return g_boxVisible; }
int32_t BoxCaller() { return g_boxCaller; }
const TPuzzleScreens kProbeScreens = {{LeaveProbe<3>, LeaveProbe<4>, LeaveProbe<5>}, BoxVisible, BoxCaller};

class PuzzleRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetPuzzleScreens();
        UsePuzzleScreens(&kProbeScreens);
        g_calls.clear();
        g_boxVisible = 0;
        g_boxCaller = kNone;
        TWorld::NewGame();
        // The puzzle manager outlives a test, while app_ is new for each one, so a puzzle still
        // open is left before the reset.
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        TPuzzles::Reset();
        Switch(StateGame);
    }
    void TearDown() override {
        // Leaving comes before the saved table is put back, so no real screen's handler can be
        // reached while the puzzle closes.
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        (void)TPuzzles::TakeEnteredFlag();
        (void)TPuzzles::TakeLeftFlag();
        UsePuzzleScreens(saved_);
        TWorld::Clear();
    }
    // Performs the requested state change without running any hook.
    void Switch(int32_t state) {
        app_.SetNextState(state);
        app_.SwitchState();
    }
    // The address of the one value stands in for the whole record, so this suits only rows that
    // read a single value. Calling start alone is enough because the row is expected to have no
    // update.
    void Act(int32_t opcode, int32_t value) {
        int32_t frames = 0;
        kScriptActions[opcode].start(0, &app_, &value, &frames);
        EXPECT_EQ(kScriptActions[opcode].update, nullptr) << kScriptActions[opcode].name << " is done at once";
    }
    int32_t Holds(int32_t opcode, int32_t value) { return kScriptConditions[opcode].test(0, &app_, &value); }

    TApplication app_;
    const TPuzzleScreens* saved_ = nullptr;
};

TEST_F(PuzzleRowsTest, TheConditionsFollowAPuzzleFromOpeningToClosed) {
    // Puzzle 4 is riddle 1 on the word riddles' screen (state 3).
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the steps work through
        // app, the globals and the static puzzle manager.
        void (*step)(TApplication* app);
        int32_t expect[5];  // conditions 27, 28, 29, 30, 31 on puzzle 4
    };
    // The rows are one running story: each step acts on what the rows before it left, so they
    // can't be reordered or run alone.
    const Case kCases[] = {
        {"nothing open", [](TApplication*) {}, {0, 0, 0, 0, 0}},
        {"opened, its screen still to come", [](TApplication* app) { TPuzzles::Enter(4, app); }, {0, 0, 0, 0, 0}},
        {"on its screen the first time", [](TApplication* app) { app->SwitchState(); }, {1, 1, 0, 0, 0}},
        {"solved on its screen", [](TApplication* app) { TPuzzles::Finish(1, app); }, {1, 1, 0, 1, 0}},
        {"solved and left for the camp",
         [](TApplication* app) {
             TPuzzles::Leave(app);
             app->SwitchState();
         },
         {0, 0, 0, 1, 1}},
        {"a box still over its screen",
         [](TApplication*) {
             // The caller decides condition 31: with the box visible, a caller of
             // StateWordRiddles, puzzle 4's own screen, gives 0, while StateGame in the next row
             // gives 1.
             g_boxVisible = 1;
             g_boxCaller = StateWordRiddles;
         },
         {0, 0, 0, 1, 0}},
        {"a box over the camp", [](TApplication*) { g_boxCaller = StateGame; }, {0, 0, 0, 1, 1}},
        {"the box gone", [](TApplication*) { g_boxVisible = 0; }, {0, 0, 0, 1, 1}},
        {"on its screen again",
         [](TApplication* app) {
             // The earlier visit makes this a retry, so condition 28 drops to 0 and 29 rises to 1.
             // Condition 30 falls from 1 to 0, so opening the puzzle again drops its solved mark.
             TPuzzles::Enter(4, app);
             app->SwitchState();
         },
         {1, 0, 1, 0, 0}},
    };
    // The order must match the columns of expect, since both are read with the same index.
    const int32_t kConditions[5] = {kCondPuzzleActive, kCondPuzzleActiveFirstTry, kCondPuzzleActiveRetry,
                                    kCondPuzzleSolved, kCondPuzzleSolvedAndClosed};
    for (const Case& c : kCases) {
        c.step(&app_);
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(Holds(kConditions[i], 4), c.expect[i]) << c.name << ": condition " << kConditions[i];
        // Another puzzle's conditions hold none of it.
        EXPECT_EQ(Holds(kCondPuzzleActive, 0), 0) << c.name;
        EXPECT_EQ(Holds(kCondPuzzleSolved, 0), 0) << c.name;
    }
    // Solved under a box shown over its screen: not closed yet, though no longer active.
    TPuzzles::Finish(1, &app_);
    g_boxVisible = 1;
    g_boxCaller = StateWordRiddles;
    // The puzzle is never left here; moving the application off state 3 is enough to make
    // condition 27 fail.
    Switch(StateMessageBox);
    EXPECT_EQ(Holds(kCondPuzzleActive, 4), 0);
    EXPECT_EQ(Holds(kCondPuzzleSolvedAndClosed, 4), 0);
    g_boxVisible = 0;
    EXPECT_EQ(Holds(kCondPuzzleSolvedAndClosed, 4), 1) << "no box: only the puzzle's own state counts";
}

TEST_F(PuzzleRowsTest, EnteringAndExitingByScript) {
    test::TLogCapture log;
    Act(kActionEnterPuzzle, 5);
    EXPECT_EQ(TPuzzles::GetCurrent(), 5);
    EXPECT_EQ(app_.GetNextState(), StateMirrors);
    EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 1);
    app_.SwitchState();

    // Another puzzle's exit closes nothing.
    Act(kActionExitPuzzle, 2);
    EXPECT_TRUE(log.Holds("Exit puzzle 2 by scripts"));
    EXPECT_TRUE(log.Holds("Puzzle 2 is not the open one"));
    EXPECT_EQ(TPuzzles::GetCurrent(), 5);
    EXPECT_EQ(app_.GetNextState(), StateMirrors);
    EXPECT_EQ(TPuzzles::GetAttempts(2), 0);
    // Entering alone counts no attempt; the count rises to 1 only at the puzzle's own exit below.
    EXPECT_EQ(TPuzzles::GetAttempts(5), 0);
    EXPECT_TRUE(g_calls.empty());

    // Its own: the camp is requested, the attempt counted, then the mirrors screen's leave runs
    // and finds the left flag.
    log.Clear();
    Act(kActionExitPuzzle, 5);
    EXPECT_TRUE(log.Holds("Exit puzzle 5 by scripts"));
    EXPECT_EQ(TPuzzles::HasCurrent(), 0);
    EXPECT_EQ(app_.GetNextState(), StateGame);
    EXPECT_EQ(TPuzzles::GetAttempts(5), 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leave 5 left flag 1"}));

    // With nothing open: nothing.
    g_calls.clear();
    Act(kActionExitPuzzle, 5);
    EXPECT_EQ(TPuzzles::GetAttempts(5), 1);
    EXPECT_TRUE(g_calls.empty());

    // Each kind's leave by the puzzle's screen.
    const int32_t kPuzzles[] = {0, 1, 2};
    for (int32_t puzzle : kPuzzles) {
        g_calls.clear();
        Act(kActionEnterPuzzle, puzzle);
        app_.SwitchState();
        Act(kActionExitPuzzle, puzzle);
        // An assert, because the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(g_calls.size(), 1u) << puzzle;
        EXPECT_EQ(g_calls[0], "leave " + std::to_string(TPuzzles::GetScreenState(puzzle)) + " left flag 1") << puzzle;
        app_.SwitchState();
    }
    // An order outside 0..8 opens nothing.
    Act(kActionEnterPuzzle, 9);
    EXPECT_EQ(TPuzzles::HasCurrent(), 0);
    EXPECT_EQ(app_.GetNextState(), StateGame);
}

TEST_F(PuzzleRowsTest, MarkingSolvedAndOpeningAZone) {
    const int32_t points = TCampState::GetPoints();
    Act(kActionMarkPuzzleSolved, 3);
    EXPECT_EQ(TPuzzles::IsSolved(3), 1);
    EXPECT_EQ(TCampState::GetPoints(), points) << "no points";
    Act(kActionMarkPuzzleSolved, 12);  // names no puzzle: nothing

    struct Case {
        const char* name;
        int32_t zone, open;
    };
    // The zone carries over from row to row: 8 is opened first, so the refused 9 and -1 must both
    // leave 8 in place.
    const Case kCases[] = {{"zone 2", 2, 2}, {"zone 8", 8, 8}, {"zone 9 is refused", 9, 8}, {"zone -1 is refused", -1, 8}};
    for (const Case& c : kCases) {
        Act(kActionOpenZone, c.zone);
        EXPECT_EQ(TCampState::GetZone(), c.open) << c.name;
    }
}

}  // namespace
