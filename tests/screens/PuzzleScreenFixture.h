#pragma once
// The puzzle screens in a test: the screens' fixture over a new game's camp, with helpers that
// open a puzzle as its building's button does, drag with the left button, click the puzzle
// controls and answer the message box, and count the animation binds held. TearDown closes the
// open puzzle and gives every puzzle screen's statics back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "puzzles/Puzzles.h"
#include "screens/GameScreen.h"
#include "screens/MessageBox.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/PuzzleControls.h"
#include "screens/ShuffleScreen.h"
#include "screens/WordRiddlesScreen.h"
#include "sim/CampState.h"
#include "sim/World.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PuzzlePoints.h"

namespace screens_test {

using puzzle_points::kExitX;
using puzzle_points::kExitY;
using puzzle_points::kHintX;
using puzzle_points::kHintY;
using puzzle_points::kNoX;
using puzzle_points::kNoY;
using puzzle_points::kResetX;
using puzzle_points::kResetY;
using puzzle_points::kSkipX;
using puzzle_points::kSkipY;
using puzzle_points::kYesX;
using puzzle_points::kYesY;

using puzzle_points::AnimHeight;
using puzzle_points::AnimWidth;

// The camp behind the puzzles is not built here: the game state runs with nothing to set up,
// update or draw.
inline const TGameScreenTables& NoCampTables() {
    static const TGameScreenTables kTables = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
    return kTables;
}

class PuzzleScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TGameScreen::UseTables(&NoCampTables());
        TWorld::NewGame();
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&g_application);
        TPuzzles::Reset();
        // The puzzles are opened over a state without a screen of its own.
        Enter(StateReserved15);
        bindsAtStart = CountBinds();
    }
    void TearDown() override {
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&g_application);
        (void)TPuzzles::TakeEnteredFlag();
        (void)TPuzzles::TakeLeftFlag();
        TWordRiddlesScreen::Reset();
        TShuffleScreen::Reset();
        TMirrorsPuzzleScreen::Reset();
        TWorld::Clear();
        TGameScreen::UseTables(nullptr);
        ScreenTest::TearDown();
    }

    // Opens the puzzle and steps into its screen.
    void Open(int32_t puzzle) {
        TPuzzles::Enter(puzzle, &g_application);
        Step();
        ASSERT_EQ(g_application.GetState(), TPuzzles::GetScreenState(puzzle));
    }
    // Closes the open puzzle as the exit answer does, and steps back to the camp.
    void Close() {
        TPuzzles::Leave(&g_application);
        Step();
    }
    // One frame with the left button held (or not) at the point.
    void Frame(int x, int y, bool left) {
        Pointer(x, y, left);
        g_application.Step();
    }
    // Press at the first point, move there in steps of at most `step` pixels with the button held,
    // release at the second.
    void Drag(int x0, int y0, int x1, int y1, int step = 8) {
        Frame(x0, y0, true);
        int x = x0, y = y0;
        while (x != x1 || y != y1) {
            x += x1 > x ? std::min(step, x1 - x) : -std::min(step, x - x1);
            y += y1 > y ? std::min(step, y1 - y) : -std::min(step, y - y1);
            Frame(x, y, true);
        }
        Frame(x1, y1, false);
    }
    // A control's click, then the frames until its box is up.
    void ClickControl(int x, int y) {
        ClickAt(x, y);
        StepUntil(StateMessageBox, 20);
    }
    // The answer in the box and the frames until its caller or the camp is back.
    void Answer(bool yes) {
        ASSERT_EQ(g_application.GetState(), StateMessageBox);
        ClickAt(yes ? kYesX : kNoX, yes ? kYesY : kNoY);
        for (int i = 0; i < 20 && g_application.GetState() == StateMessageBox; ++i) Step();
    }

    int64_t bindsAtStart = 0;
};

}  // namespace screens_test
