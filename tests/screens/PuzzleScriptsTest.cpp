// The storyline's scripts under the puzzle screens: they run in every puzzle frame, and a puzzle
// script in the scenario's shape (solved, a wait in the puzzle's own state, the exit, the next
// zone) closes the solved puzzle and its screen and opens the camp further.
#include <gtest/gtest.h>

#include <string>

#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "tests/screens/PuzzleScreenFixture.h"

namespace {

using screens_test::CountBinds;

int32_t g_puzzle = 0;
int32_t g_zone = 0;

// The scenario's shape of a puzzle's reward script.
void BuildRewardScript() {
    TScriptStore::BeginScript(106);
    TScriptStore::AddCondition(kCondPuzzleSolved, {g_puzzle});
    TScriptStore::AddAction(kActionWait, {75, TPuzzles::GetScreenState(g_puzzle), 1});
    TScriptStore::AddAction(kActionExitPuzzle, {g_puzzle});
    TScriptStore::AddAction(kActionOpenZone, {g_zone});
    TScriptStore::EndScript();
}

class PuzzleScriptsTest : public screens_test::PuzzleScreenTest {
protected:
    void TearDown() override {
        TScriptStore::Clear();
        PuzzleScreenTest::TearDown();
    }
};

TEST_F(PuzzleScriptsTest, ASolvedPuzzleIsClosedByItsScriptAfterAWait) {
    struct Case {
        const char* name;
        int32_t puzzle, zone;
        int32_t (*built)();
    };
    const Case kCases[] = {
        {"word riddles", 0, 1, [] { return static_cast<int32_t>(TWordRiddlesScreen::GetRiddle() >= 0); }},
        {"shuffle", 3, 4, TShuffleScreen::IsBuilt},
        {"mirrors", 8, 8, [] { return static_cast<int32_t>(TMirrorsPuzzleScreen::GetLayout() >= 0); }},
    };
    for (const Case& c : kCases) {
        g_puzzle = c.puzzle;
        g_zone = c.zone;
        TScriptStore::ResetWith(BuildRewardScript);
        Open(c.puzzle);
        Step(10);
        EXPECT_EQ(TScriptStore::IsRunning(106), 0) << c.name << ": waits for the solution";
        TPuzzles::Finish(1, &g_application);
        int frames = 0;
        while (g_application.GetState() != StateGame && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_EQ(g_application.GetState(), StateGame) << c.name;
        // The wait counts 75 frames of the puzzle's state, the one the script starts in included;
        // the exit in the last of them requests the camp, which the next step shows.
        EXPECT_EQ(frames, 76) << c.name;
        EXPECT_EQ(TScriptStore::IsFinished(106), 1) << c.name;
        EXPECT_EQ(TPuzzles::HasCurrent(), 0) << c.name;
        EXPECT_EQ(TPuzzles::GetAttempts(c.puzzle), 1) << c.name;
        EXPECT_EQ(TCampState::GetZone(), c.zone) << c.name << ": the next zone";
        EXPECT_EQ(c.built(), 0) << c.name << ": the screen released by the script";
        EXPECT_EQ(CountBinds(), bindsAtStart) << c.name << ": every picture released";
        TScriptStore::Clear();
        Enter(StateReserved15);
    }
}

}  // namespace
