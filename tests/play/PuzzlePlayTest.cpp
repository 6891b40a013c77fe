// Whole-game plays of the nine puzzles: a new game from the main menu, the camp opened up to the
// puzzle's zone with its building restored and its pieces found as the storyline's scripts leave
// it, the puzzle entered by a click on the building's Puzzle button and solved with the pointer as
// a player does, the
// points and the finished building, and a reward script in the storyline's shape that closes
// the puzzle after a wait and opens the next zone. One puzzle of each kind also plays its
// controls: a hint, Exit answered No and then Yes, and Skip once its countdown has run out.
// Frames go to "<build>/play-frames/puzzle-*/".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "puzzles/Puzzles.h"
#include "screens/MessageBox.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"
#include "sim/PuzzleBuilding.h"
#include "tests/play/PlayProfile.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/PlayHarness.h"
#include "tests/support/PuzzleMoves.h"
#include "tests/support/PuzzlePoints.h"
#include "tests/support/ShuffleSearch.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/WorldOverlays.h"

namespace {

using play::TInputs;
using play::TPlayStep;
using namespace puzzle_points;

constexpr int kNewGameX = 870, kNewGameY = 348;
// A key of the play's own, apart from the storyline's scripts.
constexpr int32_t kRewardScript = 990022;
constexpr int32_t kRewardWait = 75;  // frames of the puzzle's state before the exit

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};
const TPlayStep kClose = {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr};

// What the play keeps between its steps.
struct TPuzzleGame {
    int32_t puzzle = 0;
    int32_t zone = 0;                // the zone of the puzzle's building
    int32_t points = 0;              // before the puzzle
    int64_t binds = 0;               // in the camp before the puzzle
    TShuffleResult path;             // the shuffle's solution
};
TPuzzleGame g_game;

TBuilding* PuzzleBuilding() { return TBuildings::FindById(GetPuzzleBuildingByOrder(g_game.puzzle)); }
int32_t PuzzleBuildingSlot() {
    int32_t slot = kNone;
    TBuildings::FindById(GetPuzzleBuildingByOrder(g_game.puzzle), &slot);
    return slot;
}
int32_t ScreenState() { return TPuzzles::GetScreenState(g_game.puzzle); }
int32_t Level() { return TPuzzles::GetLevel(g_game.puzzle); }
int32_t NextZone() { return g_game.zone + 1 < kCampZoneLimit ? g_game.zone + 1 : kNone; }

// The zone whose node group holds the building's first node.
int32_t ZoneOfBuilding(const TBuilding& building) {
    const int32_t node = building.GetNode(0);
    for (int32_t zone = 0; zone < kCampZoneLimit; ++zone)
        for (int32_t j = 0; j < TIdGroups::GetCount(kFirstZoneIdGroup + zone); ++j)
            if (TIdGroups::GetId(kFirstZoneIdGroup + zone, j) == node) return zone;
    return kNone;
}

// The forced switch the storyline's scripts make (no hook runs, so no points), and every piece
// of the building found and stored.
template <class TRecord>
void ForceRestored(TRecord* record) {
    record->SetPendingState(kPuzzleRestored);
    record->SwitchState();
    for (int32_t i = 0; i < record->GetItemCount(); ++i) TItems::Get(record->GetItem(i))->locationKind = kItemStored;
}

// The reward script of the storyline's shape: solved, a wait in the puzzle's own state, the
// exit, the next zone (none after the last).
void AddRewardScript() {
    TScriptStore::BeginScript(kRewardScript);
    TScriptStore::AddCondition(kCondPuzzleSolved, {g_game.puzzle});
    TScriptStore::AddAction(kActionWait, {kRewardWait, ScreenState(), 1});
    TScriptStore::AddAction(kActionExitPuzzle, {g_game.puzzle});
    if (NextZone() != kNone) TScriptStore::AddAction(kActionOpenZone, {NextZone()});
    TScriptStore::EndScript();
}

// The camp of a new game made ready for the puzzle through the game's own operations: the zones
// opened one after the other up to the puzzle's, the building restored, the view on it, the
// reward script added to the storyline's.
void SetUpCamp() {
    TBuilding* building = PuzzleBuilding();
    ASSERT_NE(building, nullptr);
    g_game.zone = ZoneOfBuilding(*building);
    ASSERT_NE(g_game.zone, kNone) << "the building stands in a zone";
    for (int32_t zone = 1; zone <= g_game.zone; ++zone) TCampState::OpenZone(zone);
    if (TPuzzleBuilding* b = building->As<TPuzzleBuilding>()) ForceRestored(b);
    if (TPuzzleBuilding2* b = building->As<TPuzzleBuilding2>()) ForceRestored(b);
    ASSERT_EQ(building->GetState(), kPuzzleRestored);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(GetBuildingOverlayAnchor(PuzzleBuildingSlot(), &x, &y));
    TCamera::SetX(x - TCamera::GetScreenWidth() / 2);
    TCamera::SetY(y - TCamera::GetScreenHeight() / 2);
    AddRewardScript();
}

// A click on the Puzzle button over the building, where the camp draws it now.
TInputs ClickPuzzleButton() {
    for (int32_t record = 0; record < kMaxWorldButtons; ++record) {
        if (TWorldOverlays::GetButtonKey(record) != PuzzleBuildingSlot()) continue;
        TButton* button = TWorldOverlays::GetButton(record);
        return play::ClickAt(button->GetCenterX() - TCamera::GetX(), button->GetCenterY() - TCamera::GetY());
    }
    ADD_FAILURE() << "no Puzzle button over the building";
    return play::Idle(1);
}

TPlayStep Made(const char* name, std::function<TInputs()> make, std::function<void()> check = nullptr) {
    TPlayStep s = {name, {}, play::AfterFrames(1), 3, std::move(check)};
    s.make = std::move(make);
    return s;
}

// ---- Solving, as a player's frames ----------------------------------------------------------

// The puzzle's moves (tests/support/PuzzleMoves.h) as steps, each made as it begins.
void AddMoves(const std::vector<puzzle_moves::TMove>& moves, std::vector<TPlayStep>* steps) {
    for (const puzzle_moves::TMove& move : moves) steps->push_back(Made(move.name, move.make, move.check));
}

// ---- The checkpoints ------------------------------------------------------------------------

void ExpectSolvedAndRewarded() {
    EXPECT_EQ(TPuzzles::IsSolved(g_game.puzzle), 1);
    EXPECT_EQ(TCampState::GetPoints(), g_game.points + kPuzzleSolvePoints);
    EXPECT_EQ(PuzzleBuilding()->GetState(), kPuzzleFinished);
}

void ExpectBackInTheCamp(int32_t zone) {
    EXPECT_EQ(TPuzzles::HasCurrent(), 0);
    EXPECT_EQ(TCampState::GetZone(), zone);
    EXPECT_EQ(screens_test::CountBinds(), g_game.binds) << "every picture of the puzzle released";
}

bool Solved(const play::TPlay&) { return TPuzzles::IsSolved(g_game.puzzle) == 1; }

std::vector<TPlayStep> OpeningSteps() {
    return {
        kToTheMenu,
        {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame), 20, SetUpCamp},
        {"the camp with the building restored", play::Idle(2), play::AfterFrames(1), 3,
         [] {
             g_game.points = TCampState::GetPoints();
             g_game.binds = screens_test::CountBinds();
             EXPECT_EQ(TCampState::GetZone(), g_game.zone);
             EXPECT_EQ(TWorldOverlays::HasButton(PuzzleBuildingSlot()), 1) << "the building is ready for its puzzle";
         }},
        {"the Puzzle button opens the puzzle", {}, play::InState(0), 10,
         [] { EXPECT_EQ(TPuzzles::GetAttempts(g_game.puzzle), 0) << "counted when the visit ends"; }},
    };
}

// The Puzzle button's step waits for the puzzle's own screen.
void OpenWith(std::vector<TPlayStep>* steps) {
    TPlayStep& open = steps->back();
    open.make = ClickPuzzleButton;
    open.until = [](const play::TPlay& p) { return play::InState(ScreenState())(p); };
}

// The visits ended so far are counted in the attempts.
TPlayStep ClosedByTheScript(int32_t visits) {
    return {"the reward script closes the puzzle and opens the next zone", {}, play::InState(StateGame),
            kRewardWait + 20, [visits] {
                ExpectBackInTheCamp(NextZone() == kNone ? g_game.zone : NextZone());
                EXPECT_EQ(TScriptStore::IsFinished(kRewardScript), 1);
                EXPECT_EQ(TPuzzles::GetAttempts(g_game.puzzle), visits);
            }};
}

// ---- One play per puzzle --------------------------------------------------------------------

struct TPuzzleRow {
    const char* name;
    int32_t puzzle;
};
// The row's name in the test's name and in failures.
void PrintTo(const TPuzzleRow& row, std::ostream* out) { *out << row.name; }

const TPuzzleRow kPuzzles[] = {
    {"riddle0", 0}, {"shuffle0", 1}, {"mirrors0", 2}, {"shuffle1", 3}, {"riddle1", 4},
    {"mirrors1", 5}, {"shuffle2", 6}, {"riddle2", 7}, {"mirrors2", 8},
};

class PuzzlePlayTest : public ::testing::TestWithParam<TPuzzleRow> {};

TEST_P(PuzzlePlayTest, SolvedFromItsButtonItRewardsAndOpensTheNextZone) {
    g_game = TPuzzleGame();
    g_game.puzzle = GetParam().puzzle;
    const int32_t state = TPuzzles::GetScreenState(g_game.puzzle);
    if (state == StateShuffle) {
        g_game.path = SearchShuffleLevel(TPuzzles::GetLevel(g_game.puzzle), {true, true});
        ASSERT_TRUE(g_game.path.solved);
    }
    play::WriteOneProfile();
    play::TPlay game(std::string("puzzle-") + GetParam().name);
    std::vector<TPlayStep> steps = OpeningSteps();
    OpenWith(&steps);
    steps.push_back({"the puzzle as built", play::Idle(3), play::AfterFrames(1), 3,
                     [] { EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0) << "nothing starts solved"; }});
    if (state == StateWordRiddles) AddMoves(puzzle_moves::RiddleMoves(Level()), &steps);
    if (state == StateShuffle)
        AddMoves(puzzle_moves::ShuffleMoves(Level(), std::make_shared<const TShuffleResult>(g_game.path)), &steps);
    if (state == StateMirrors) AddMoves(puzzle_moves::MirrorsMoves(Level()), &steps);
    steps.push_back({"solved", play::Idle(1), Solved, 3, ExpectSolvedAndRewarded});
    steps.push_back(ClosedByTheScript(1));
    steps.push_back(kClose);
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, PuzzlePlayTest, ::testing::ValuesIn(kPuzzles),
                         [](const ::testing::TestParamInfo<TPuzzleRow>& info) { return std::string(info.param.name); });

// ---- The controls, for one puzzle of each kind ----------------------------------------------

const TPuzzleControls* Controls() {
    switch (ScreenState()) {
        case StateWordRiddles: return TWordRiddlesScreen::GetControls();
        case StateShuffle: return TShuffleScreen::GetControls();
        default: return TMirrorsPuzzleScreen::GetControls();
    }
}
const TButton* SkipButton() { return const_cast<TPuzzleControls*>(Controls())->GetButton(kPuzzleSkip); }

play::TCondition BoxUp() { return play::InState(StateMessageBox); }
bool InPuzzle(const play::TPlay& p) { return play::InState(ScreenState())(p); }

class PuzzleControlsPlayTest : public ::testing::TestWithParam<TPuzzleRow> {};

TEST_P(PuzzleControlsPlayTest, HintExitNoAndYesAndSkipAfterTheCountdown) {
    g_game = TPuzzleGame();
    g_game.puzzle = GetParam().puzzle;
    play::WriteOneProfile();
    play::TPlay game(std::string("puzzle-controls-") + GetParam().name);
    std::vector<TPlayStep> steps = OpeningSteps();
    OpenWith(&steps);
    const std::vector<TPlayStep> controls = {
        {"Hint shows the first hint", play::ClickAt(kHintX, kHintY), BoxUp(), 20,
         [] {
             const TPuzzleScreenDesc* desc = Controls()->GetDesc();
             EXPECT_EQ(TMessageBox::GetCurrent().text, desc->hintText(0));
             EXPECT_EQ(TMessageBox::GetCurrent().buttons, kMessageOk);
         }},
        {"Ok goes back to the puzzle", play::ClickAt(kOkX, kOkY), InPuzzle, 20, nullptr},
        {"Exit asks", play::ClickAt(kExitX, kExitY), BoxUp(), 20,
         [] { EXPECT_EQ(TMessageBox::GetCurrent().text, kTextExitQuestion); }},
        {"No keeps the puzzle", play::ClickAt(kNoX, kNoY), InPuzzle, 20,
         [] {
             EXPECT_EQ(TPuzzles::HasCurrent(), 1);
             EXPECT_EQ(TPuzzles::GetAttempts(g_game.puzzle), 0);
         }},
        {"Exit asks again", play::ClickAt(kExitX, kExitY), BoxUp(), 20, nullptr},
        {"Yes goes back to the camp", play::ClickAt(kYesX, kYesY), play::InState(StateGame), 20,
         [] {
             ExpectBackInTheCamp(g_game.zone);
             EXPECT_EQ(TPuzzles::IsSolved(g_game.puzzle), 0);
             EXPECT_EQ(TPuzzles::GetAttempts(g_game.puzzle), 1);
             EXPECT_EQ(PuzzleBuilding()->GetState(), kPuzzleRestored);
         }},
        {"the camp draws the button again", play::Idle(2), play::AfterFrames(1), 3,
         [] { EXPECT_EQ(TWorldOverlays::HasButton(PuzzleBuildingSlot()), 1); }},
        {"the Puzzle button opens it again", {}, InPuzzle, 10,
         [] { EXPECT_EQ(SkipButton()->IsDisabled(), 1) << "Skip waits for its countdown"; }},
        {"a locked Skip asks nothing", play::ClickAt(kSkipX, kSkipY), play::AfterFrames(3), 5,
         [] { EXPECT_EQ(g_application.GetState(), ScreenState()); }},
        {"the skip bar half way", play::Idle(), play::AfterFrames(kPuzzleCountdownLength / 2), kPuzzleCountdownLength,
         [] { EXPECT_EQ(SkipButton()->IsDisabled(), 1); }},
        {"the countdown has run out", play::Idle(), [](const play::TPlay&) { return SkipButton()->IsDisabled() == 0; },
         kPuzzleCountdownLength, nullptr},
        {"Skip asks", play::ClickAt(kSkipX, kSkipY), BoxUp(), 20,
         [] { EXPECT_EQ(TMessageBox::GetCurrent().text, kTextSkipQuestion); }},
        {"Yes solves the puzzle", play::ClickAt(kYesX, kYesY), Solved, 20, ExpectSolvedAndRewarded},
        ClosedByTheScript(2),
        kClose,
    };
    steps.insert(steps.end(), controls.begin(), controls.end());
    // The second opening is the Puzzle button's too.
    for (TPlayStep& s : steps)
        if (std::string(s.name) == "the Puzzle button opens it again") s.make = ClickPuzzleButton;
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

INSTANTIATE_TEST_SUITE_P(OneOfEachKind, PuzzleControlsPlayTest,
                         ::testing::Values(TPuzzleRow{"riddle0", 0}, TPuzzleRow{"shuffle0", 1}, TPuzzleRow{"mirrors0", 2}),
                         [](const ::testing::TestParamInfo<TPuzzleRow>& info) { return std::string(info.param.name); });

}  // namespace
