/*
 * Drives the exit, hint, skip and reset buttons of three puzzle screens by clicking at their
 * points and stepping the application, then checks the puzzle state, the message box, the log and
 * the number of picture binds held. The tests that loop over kKinds share one application and one
 * set of puzzle statics. Each pass therefore ends by leaving its puzzle and entering
 * StateReserved15, so that the next puzzle opens from the same ground. The fixture's Open,
 * ClickControl and Answer carry a pass from the puzzle's state into StateMessageBox and back.
 */
#include "screens/PuzzleControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/PuzzleSlots.h"
#include "tests/screens/PuzzleScreenFixture.h"

namespace {

using screens_test::CountBinds;
using screens_test::kExitX;
using screens_test::kExitY;
using screens_test::kHintX;
using screens_test::kHintY;
using screens_test::kResetX;
using screens_test::kResetY;
using screens_test::kSkipX;
using screens_test::kSkipY;

using puzzle_points::kOkX;
using puzzle_points::kOkY;

// One puzzle of each kind, with what its screen shows.
struct TKind {
    // Goes into the failure messages and into the names of the frames the skip test saves.
    const char* name;
    int32_t puzzle;
    // Getters, so each check reads the controls as they stand at that moment, after a build or a
    // release.
    TPuzzleControls* (*controls)();
    // Its screenState is what the tests branch on where the three screens differ.
    const TPuzzleScreenDesc& (*desc)();
    // Has to return exactly 1 or 0, since the tests compare it with both.
    int32_t (*built)();
    // The hint texts of the puzzle's riddle, level or layout.
    std::vector<int32_t> hints;
    // Logged by the click on Exit, before the question is answered; exitAnswer follows only on
    // Yes.
    const char* exitClick;
    const char* exitAnswer;
    const char* skipClick;  // null: none
};

// Riddle 0 is a real riddle, so the test is for a negative index and not for zero.
int32_t RiddlesBuilt() { return TWordRiddlesScreen::GetRiddle() >= 0; }
int32_t MirrorsBuilt() { return TMirrorsPuzzleScreen::GetLayout() >= 0; }

// The hints stand in the order the clicks must show them, and mirrors has two where the others
// have three.
const TKind kKinds[] = {
    {"word riddles", 0, TWordRiddlesScreen::GetControls, TWordRiddlesScreen::GetDesc, RiddlesBuilt, {892, 893, 894},
     "Wordriddles puzzle exit button unpressed", "Exit wordriddles puzzle by exit button",
     "WordRiddles puzzle skip button unpressed"},
    {"shuffle", 1, TShuffleScreen::GetControls, TShuffleScreen::GetDesc, TShuffleScreen::IsBuilt, {907, 908, 909},
     "Shuffle puzzle exit button unpressed", "Exit shuffle puzzle by exit button", nullptr},
    {"mirrors", 8, TMirrorsPuzzleScreen::GetControls, TMirrorsPuzzleScreen::GetDesc, MirrorsBuilt, {922, 923},
     "Mirrors puzzle exit button unpressed", "Exit mirrors puzzle by exit button", "Mirrors puzzle skip button unpressed"},
};

class PuzzleControlsTest : public screens_test::PuzzleScreenTest {
protected:
    // The open box's Ok, and the frames until its caller is back.
    void Ok() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_EQ(g_application.GetState(), StateMessageBox);
        ClickAt(kOkX, kOkY);
        // The limit of 20 frames turns a box that never closes into a failed check later on
        // instead of an endless loop.
        for (int i = 0; i < 20 && g_application.GetState() == StateMessageBox; ++i) Step();
    }
};

TEST_F(PuzzleControlsTest, ExitNoKeepsThePuzzleAndYesGoesBackToTheCamp) {
    for (const TKind& k : kKinds) {
        test::TLogCapture log;
        Open(k.puzzle);
        ClickControl(kHintX, kHintY);
        Ok();
        ASSERT_EQ(k.controls()->hintCounter, 1) << k.name;
        // Counted with the hint box already closed, so it is the screen's own level to compare
        // with after the exit question has come and gone.
        const int64_t built = CountBinds();

        ClickControl(kExitX, kExitY);
        EXPECT_TRUE(log.Holds(k.exitClick)) << k.name;
        EXPECT_EQ(TMessageBox::GetCurrent().text, kTextExitQuestion) << k.name;
        EXPECT_EQ(TMessageBox::GetCurrent().buttons, kMessageYes | kMessageNo) << k.name;
        Answer(false);
        EXPECT_EQ(g_application.GetState(), TPuzzles::GetScreenState(k.puzzle)) << k.name << ": No";
        EXPECT_EQ(TPuzzles::GetCurrent(), k.puzzle) << k.name << ": No";
        // The attempt is counted on leaving and not on opening: still 0 after No, 1 after Yes.
        EXPECT_EQ(TPuzzles::GetAttempts(k.puzzle), 0) << k.name << ": No";
        EXPECT_EQ(k.built(), 1) << k.name << ": No";
        EXPECT_EQ(k.controls()->hintCounter, 1) << k.name << ": the box over the screen did not build it again";
        EXPECT_EQ(CountBinds(), built) << k.name << ": nor bind anything again";
        // Has to be checked before the second click, because the Yes below writes this very line
        // into the same capture.
        EXPECT_FALSE(log.Holds(k.exitAnswer)) << k.name << ": No";

        ClickControl(kExitX, kExitY);
        Answer(true);
        EXPECT_EQ(g_application.GetState(), StateGame) << k.name << ": Yes";
        EXPECT_EQ(TPuzzles::HasCurrent(), 0) << k.name << ": Yes";
        EXPECT_EQ(TPuzzles::GetAttempts(k.puzzle), 1) << k.name << ": Yes";
        EXPECT_TRUE(log.Holds(k.exitAnswer)) << k.name;
        EXPECT_EQ(k.built(), 0) << k.name << ": released by the answer";
        // The game state runs on the fixture's empty tables, so the camp adds no binds and the
        // count can be compared with the one SetUp took.
        EXPECT_EQ(CountBinds(), bindsAtStart) << k.name << ": every picture released";
        Enter(StateReserved15);
    }
}

TEST_F(PuzzleControlsTest, HintsCycleThroughThePuzzlesTextsAndWrapAround) {
    for (const TKind& k : kKinds) {
        test::TLogCapture log;
        Open(k.puzzle);
        // Two clicks past the end show the wrap: with three hints the riddles give 892, 893, 894,
        // 892, 893.
        const int32_t clicks = static_cast<int32_t>(k.hints.size()) + 2;
        for (int32_t i = 0; i < clicks; ++i) {
            ClickControl(kHintX, kHintY);
            const TMessageInfo& box = TMessageBox::GetCurrent();
            EXPECT_EQ(box.text, k.hints[i % k.hints.size()]) << k.name << " click " << i;
            EXPECT_EQ(box.buttons, kMessageOk) << k.name;
            // The descriptor chooses the layout: a centred block around x 512, half of the
            // 1024-pixel window, or text whose height alone is checked.
            if (k.desc().hintCentred) {
                EXPECT_EQ(box.textX, 512) << k.name;
                EXPECT_EQ(box.textY, 339) << k.name;
                EXPECT_EQ(box.centreBlock, 1) << k.name;
            } else {
                EXPECT_EQ(box.textY, 290) << k.name;
            }
            // One picture per kind is enough, taken while the box is still open; Ok() below closes
            // it.
            if (i == 0) SaveFrame(std::string("hint-over-") + (k.puzzle == 0 ? "riddles" : k.puzzle == 1 ? "shuffle" : "mirrors"));
            Ok();
        }
        EXPECT_TRUE(log.Holds(k.desc().hintClickLine)) << k.name;
        // A new visit: the riddles and mirrors begin again, the shuffle goes on.
        Close();
        Enter(StateReserved15);
        Open(k.puzzle);
        ClickControl(kHintX, kHintY);
        // The shuffle's five clicks leave it at 5 % 3 = 2, so its next visit opens with 909, while
        // riddles and mirrors start over at index 0.
        const size_t expected = k.desc().screenState == StateShuffle ? clicks % k.hints.size() : 0;
        EXPECT_EQ(TMessageBox::GetCurrent().text, k.hints[expected]) << k.name << ": next visit";
        Ok();
        Close();
        Enter(StateReserved15);
    }
}

TEST_F(PuzzleControlsTest, SkipUnlocksOnceItsCountdownHasRun) {
    for (const TKind& k : kKinds) {
        test::TLogCapture log;
        Open(k.puzzle);
        TButton* skip = k.controls()->GetButton(kPuzzleSkip);
        TSprite* bar = k.controls()->GetBar();
        // Uses ClickAt because ClickControl would go on stepping in wait for a box that must not
        // come.
        ClickAt(kSkipX, kSkipY);
        EXPECT_EQ(g_application.GetNextState(), TPuzzles::GetScreenState(k.puzzle)) << k.name << ": a locked Skip asks nothing";
        // The bar fills over the countdown.
        int32_t lastFrame = -1;
        bool grew = true;
        // Open has run one step and the click seven, so 1488 have passed when this loop ends and
        // 1518 after the Step(30) below. The unlock has to fall between the two.
        for (int32_t i = 0; i < 1480; ++i) {
            Step();
            // Standing still is allowed, since the bar has to move forward only when the countdown
            // reaches its next picture; going back is the failure.
            if (bar->GetCurrentFrame() < lastFrame) grew = false;
            lastFrame = bar->GetCurrentFrame();
            // The bar shows the part of the countdown that has passed.
            int32_t left = kNone;
            if (k.desc().screenState == StateWordRiddles) left = TPuzzleSlots::GetCountdown();
            if (k.desc().screenState == StateShuffle) left = TShuffleScreen::GetCountdown();
            // Mirrors leaves left at kNone and skips this exact check; the other two are sampled
            // at frames 50, 150 and so on up to 1450.
            if (left != kNone && i % 100 == 50) {
                // Multiplies before dividing, as the integer quotient of passed time and length
                // would stay 0 until the end. A bar of 11 pictures halfway through the countdown
                // gives 10 / 2 = 5.
                EXPECT_EQ(lastFrame, (bar->GetFrameCount() - 1) * (kPuzzleCountdownLength - left) / kPuzzleCountdownLength)
                    << k.name << " frame " << i;
            }
        }
        EXPECT_TRUE(grew) << k.name;
        EXPECT_GT(lastFrame, (bar->GetFrameCount() - 1) * 9 / 10) << k.name;
        // The picture index must stay below the count even this close to the end.
        EXPECT_LT(lastFrame, bar->GetFrameCount()) << k.name;
        EXPECT_EQ(skip->IsDisabled(), 1) << k.name << " after 1480 frames";
        // The bar is drawn over the locked button.
        const TRenderList* list = k.desc().screenState == StateWordRiddles ? TWordRiddlesScreen::GetRenderList()
                                  : k.desc().screenState == StateShuffle   ? TShuffleScreen::GetRenderList()
                                                                           : TMirrorsPuzzleScreen::GetRenderList();
        // Later entries in the list lie over earlier ones, so comparing positions gives the
        // drawing order; -1 means not found.
        int32_t button = -1, drawnBar = -1;
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            if (list->GetEntry(i).animationId == 1293) button = i;
            if (list->GetEntry(i).animationId == kPuzzleCountdownBar) drawnBar = i;
        }
        // Without this check a missing button, at -1, would let any drawn bar pass the comparison
        // below.
        EXPECT_GE(button, 0) << k.name;
        EXPECT_GT(drawnBar, button) << k.name;
        SaveFrame(std::string("skip-bar-") + k.name);
        Step(30);
        EXPECT_EQ(skip->IsDisabled(), 0) << k.name << " after 1510 frames";

        ClickControl(kSkipX, kSkipY);
        EXPECT_EQ(TMessageBox::GetCurrent().text, kTextSkipQuestion) << k.name;
        // The shuffle has no such line in kKinds, so nothing is checked for it.
        if (k.skipClick) { EXPECT_TRUE(log.Holds(k.skipClick)) << k.name; }
        Answer(true);
        Step();
        EXPECT_EQ(TPuzzles::IsSolved(k.puzzle), 1) << k.name << ": solved the game's way";
        if (k.desc().screenState == StateMirrors) { EXPECT_EQ(TMirrorsPuzzle::IsDone(), 1) << k.name; }
        if (k.desc().screenState == StateWordRiddles) {
            // Skipping the riddles must really fill the board, with every tile placed at its
            // target, and not just set the solved mark.
            for (int32_t t = 0; t < TPuzzleSlots::GetTileCount(); ++t)
                EXPECT_EQ(TPuzzleSlots::GetPlaced(t), TPuzzleSlots::GetTarget(t)) << k.name << " tile " << t;
        }
        SaveFrame(std::string("skipped-") + k.name);
        Close();
        Enter(StateReserved15);
    }
}

TEST_F(PuzzleControlsTest, NoButtonReactsOnceThePuzzleIsSolved) {
    for (const TKind& k : kKinds) {
        Open(k.puzzle);
        Step(2);
        TPuzzles::Finish(1, &g_application);
        // Skip is not among these points: so few frames after opening, its countdown still locks
        // it, and a click there would show nothing about the solved state.
        for (const auto& at : {std::make_pair(kExitX, kExitY), std::make_pair(kHintX, kHintY),
                               std::make_pair(kResetX, kResetY)}) {
            ClickAt(at.first, at.second);
            EXPECT_EQ(g_application.GetState(), TPuzzles::GetScreenState(k.puzzle)) << k.name;
            EXPECT_EQ(TMessageBox::IsVisible(), 0) << k.name << " at " << at.first;
        }
        Close();
        Enter(StateReserved15);
    }
}

TEST_F(PuzzleControlsTest, ResetSetsTheMirrorsBoardUpAgain) {
    test::TLogCapture log;
    Open(2);
    // Column 10, row 9, and 14 pixels into the cell, so the press lands inside it and not on its
    // edge.
    const auto p = std::make_pair(kMirrorsBoardX + 10 * kMirrorsCellPixels + 14, kMirrorsBoardY + 9 * kMirrorsCellPixels + 14);
    PressAt(p.first, p.second);
    // The press turns the mirror from 20 to 19, which gives the two answers below something to
    // tell apart.
    ASSERT_EQ(TMirrorsPuzzle::GetCell(10, 9), 19) << "turned";
    const int64_t built = CountBinds();
    ClickControl(kResetX, kResetY);
    EXPECT_EQ(TMessageBox::GetCurrent().text, kTextResetQuestion);
    Answer(false);
    EXPECT_EQ(TMirrorsPuzzle::GetCell(10, 9), 19) << "No keeps the board";
    ClickControl(kResetX, kResetY);
    Answer(true);
    Step();
    EXPECT_EQ(TMirrorsPuzzle::GetCell(10, 9), 20) << "the layout's mirror as it stood";
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(7), kPieceOnBoard);
    // Setting the board up again must neither bind its pictures a second time nor let go of one.
    EXPECT_EQ(CountBinds(), built);
    EXPECT_FALSE(log.Holds("Mirrors puzzle reset")) << "the mirrors' Reset writes no line";
}

TEST_F(PuzzleControlsTest, EveryFrameEndsWithTheSameTail) {
    int32_t count = 0;
    const TPuzzleTailStep* steps = GetPuzzleFrameTail(&count);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.push_back(steps[i].name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"cursor", "draw", "present", "scripts", "event detectors", "event sounds"}));

    // Each screen's frame fills its list and then runs the tail once.
    static std::vector<std::string> calls;
    // The lambdas capture nothing and reach calls through its static storage. The first one writes
    // 1 when the render list already holds entries, which shows the screen filled it before the
    // tail ran.
    static const TPuzzleTailStep kProbe[] = {
        {"first", [](TRenderList* list, TApplication*) { calls.push_back("first " + std::to_string(list->GetCount() > 0)); }},
        {"second", [](TRenderList*, TApplication*) { calls.push_back("second"); }},
    };
    for (const TKind& k : kKinds) {
        Open(k.puzzle);
        // The static vector still holds the previous kind's entries.
        calls.clear();
        // The probe is in place for just these two frames and taken out before Close steps the
        // application again.
        UsePuzzleFrameTail(kProbe, 2);
        Step(2);
        UsePuzzleFrameTail(nullptr, 0);
        EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "first 1", "second"})) << k.name;
        Close();
        Enter(StateReserved15);
    }
}

}  // namespace
