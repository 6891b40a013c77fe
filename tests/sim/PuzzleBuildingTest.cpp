// The puzzle buildings' phases: waiting for the first surveyor, the rates of both kinds, the
// capped last amount, points only through the analysis, flagging the lying items, the worker list.
#include "sim/PuzzleBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using PuzzleBuildingTest = SimTest;

// Building 4 is of the first kind (items 0, 12, 13, 14), building 7 of the second (8..11).
TPuzzleBuilding* First() { return TBuildings::Get(4)->As<TPuzzleBuilding>(); }
// Fetches the building again on each call, so the tests that start a new game inside a loop need
// not keep a pointer across it. The two kinds are separate classes, which is why the helper below
// is a template.
TPuzzleBuilding2* Second() { return TBuildings::Get(7)->As<TPuzzleBuilding2>(); }

// Switches a building to a state without running the state's hooks, so neither work nor points
// come along with it. A test has to set up itself what the phase needs.
template <class TKind>
void Force(TKind* b, int32_t state) {
    b->SetPendingState(state);
    b->SwitchState();
}

// The building of one kind forced into a phase with character 0 at work; its slot.
TBuilding* StartPhase(bool second, int32_t state) {
    // The worker joins through AddAnalyst whatever the phase is. The work done follows from the
    // building's state and the character's skills, not from the method that added it. AddSurveyor
    // would not do here, since it lowers an untouched survey counter by one and a survey of 400
    // would be measured as 401.
    if (second) {
        Force(Second(), state);
        Second()->AddAnalyst(0);
    } else {
        Force(First(), state);
        First()->AddAnalyst(0);
    }
    return TBuildings::Get(second ? 7 : 4);
}

TEST_F(PuzzleBuildingTest, ItWaitsForTheFirstSurveyor) {
    TPuzzleBuilding* b = First();
    for (int32_t i = 0; i < 50; ++i) TBuildings::Tick();
    EXPECT_EQ(b->GetState(), kPuzzleWaitingForSurvey);
    // The counters hold the work that is left, so the full value means that nothing has been done.
    EXPECT_EQ(b->GetSurveyWork(), kWorkComplete);
    Stage(0, 3, 0, 0);
    b->AddSurveyor(0);
    // The first surveyor takes a single unit off the counter, and this lowered value is what lets
    // the next tick leave the waiting state.
    EXPECT_EQ(b->GetSurveyWork(), 999999);
    TBuildings::Tick();
    EXPECT_EQ(b->GetState(), kPuzzleSurveying) << "the next tick, before any work";
    EXPECT_EQ(b->GetSurveyWork(), 999999);
    // The tick before this one was spent on the switch; the first real work comes now, at 400 for
    // a level 0 surveyor.
    TBuildings::Tick();
    EXPECT_EQ(b->GetSurveyWork(), 999999 - 400);
    // The counter is already below its full value, so another surveyor joining does not take a
    // further unit off.
    b->AddSurveyor(1);
    EXPECT_EQ(b->GetSurveyWork(), 999599) << "only an untouched counter is lowered";
}

TEST_F(PuzzleBuildingTest, EachWorkerTakesItsRateOffThePhase) {
    struct Case {
        const char* name;
        bool second;
        int32_t state, firstType, firstLevel, secondType, secondLevel, tentLevel, amount;
    };
    // Amounts are whole numbers, cut and not rounded. Excavation at level 4 has a rate of 400 /
    // 0.8 = 500, times 1.2 gives 600. Brushing at level 3 is 500 / 0.85 = 588.2, so 588. The
    // second kind's survey is 800 / 3 = 266.7, so 266.
    const Case kCases[] = {
        {"survey, level 0", false, kPuzzleSurveying, 0, 0, kNone, 0, 0, 400},
        {"survey with the second skill", false, kPuzzleSurveying, 1, 0, 0, 0, 0, 333},
        {"excavation, level 4 at tent speed 1.2: exactly 600", false, kPuzzleExcavating, 1, 4, kNone, 0, 1, 600},
        {"brushing, level 10", false, kPuzzleBrushing, 2, 10, kNone, 0, 0, 1000},
        {"analysis, level 0", false, kPuzzleAnalyzing, 3, 0, kNone, 0, 0, 1000},
        {"second kind: survey at two thirds", true, kPuzzleSurveying, 0, 0, kNone, 0, 0, 266},
        {"second kind: brushing the same", true, kPuzzleBrushing, 2, 3, kNone, 0, 0, 588},
        {"second kind: analysis at half", true, kPuzzleAnalyzing, 3, 0, kNone, 0, 0, 500},
        {"a worker without the phase's skill adds nothing", false, kPuzzleAnalyzing, 2, 5, kNone, 0, 0, 0},
    };
    // Turns a phase into the index of its skill, which also picks the tent and the work counter.
    // Waiting and surveying share index 0; the later phases follow one by one.
    const int32_t kWorkOfState[] = {0, 0, 1, 2, 3};
    for (const Case& c : kCases) {
        // Starts each row with full counters and tents as new, as the rows before have changed
        // them.
        TWorld::NewGame();
        Stage(0, 3, c.firstType, c.firstLevel, c.secondType, c.secondLevel);
        const int32_t skill = kWorkOfState[c.state];
        TCampState::SetTentLevel(skill, c.tentLevel);
        TBuilding* slot = StartPhase(c.second, c.state);
        // Reads the counters when called, so it has to run after the update. It goes through both
        // buildings because they have no common type here, and then picks the one the row is
        // about.
        auto work = [&]() -> int32_t {
            const int32_t w[2][4] = {
                {First()->GetSurveyWork(), First()->GetExcavationWork(), First()->GetBrushingWork(), First()->GetAnalysisWork()},
                {Second()->GetSurveyWork(), Second()->GetExcavationWork(), Second()->GetBrushingWork(), Second()->GetAnalysisWork()}};
            return w[c.second ? 1 : 0][skill];
        };
        // Exactly one update, so the difference from the full counter is the amount of a single
        // tick.
        slot->Update();
        EXPECT_EQ(kWorkComplete - work(), c.amount) << c.name;
    }
}

TEST_F(PuzzleBuildingTest, PhaseLengthsAtWorkSpeedOne) {
    struct Case { const char* name; bool second; int32_t state, skill, ticks; };
    // The length is the full work of 1,000,000 divided by the rate per tick: 400 gives 2,500
    // ticks, 1,000 gives 1,000 and 500 gives 2,000.
    const Case kCases[] = {
        {"first kind survey", false, kPuzzleSurveying, 0, 2500},
        {"first kind analysis", false, kPuzzleAnalyzing, 3, 1000},
        {"second kind analysis", true, kPuzzleAnalyzing, 3, 2000},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        Stage(0, 3, c.skill, 0);
        TBuilding* slot = StartPhase(c.second, c.state);
        int32_t ticks = 0;
        // The tick that ends the phase is counted as well. The limit of 10,000 keeps a phase that
        // never ends from hanging the test.
        while (slot->GetState() == c.state && ticks < 10000) {
            DriveRecord(*slot, kNoKeptState);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_EQ(slot->GetState(), c.state + 1) << c.name;
    }
}

TEST_F(PuzzleBuildingTest, TheLastAmountIsCapped) {
    Stage(0, 3, 0, 0);
    TPuzzleBuilding* b = First();
    Force(b, kPuzzleSurveying);
    b->AddSurveyor(0);
    // Less than the 400 one tick would take, so the counter must stop at 0 and not go negative.
    b->SetSurveyWork(150);
    TBuildings::Tick();
    EXPECT_EQ(b->GetSurveyWork(), 0);
    EXPECT_EQ(b->GetState(), kPuzzleExcavating) << "the phase ends in the same tick";
    EXPECT_EQ(b->GetPreviousState(), kPuzzleSurveying);
}

TEST_F(PuzzleBuildingTest, PointsComeOnlyFromReachingRestorationByWork) {
    const int32_t start = TCampState::GetPoints();
    TPuzzleBuilding* forced = First();
    // The work is already at 0 and the state is forced, so this building looks the same as one
    // that was worked to the end. The points must still not be given.
    forced->SetAnalysisWork(0);
    Force(forced, kPuzzleRestored);
    TBuildings::Tick();
    EXPECT_EQ(forced->GetState(), kPuzzleRestored);
    EXPECT_EQ(TCampState::GetPoints(), start) << "a forced switch runs no hook";

    Stage(0, 3, 3, 0);
    TPuzzleBuilding2* worked = Second();
    Force(worked, kPuzzleAnalyzing);
    worked->AddAnalyst(0);
    // One tick's work for a level 0 analyst at the second kind of building, so the next tick
    // reaches restoration through work and earns the points.
    worked->SetAnalysisWork(500);
    TBuildings::Tick();
    EXPECT_EQ(worked->GetState(), kPuzzleRestored);
    EXPECT_EQ(TCampState::GetPoints(), start + kPuzzleRestoredPoints);
    // Further ticks in the restored state must neither leave it nor pay again.
    for (int32_t i = 0; i < 100; ++i) TBuildings::Tick();
    EXPECT_EQ(worked->GetState(), kPuzzleRestored) << "left only by a forced switch";
    EXPECT_EQ(TCampState::GetPoints(), start + kPuzzleRestoredPoints) << "once";
    Force(worked, kPuzzleFinished);
    EXPECT_EQ(worked->GetState(), kPuzzleFinished);
}

TEST_F(PuzzleBuildingTest, TheAnalysisEndFlagsOnlyTheBuildingsItemsLyingAtAnObject) {
    struct Row { int32_t item, kind; int32_t flagged; };
    // Items 0, 12, 13, 14 belong to building 4; item 8 to building 7.
    const Row kRows[] = {{0, kItemLying, 1}, {12, kItemCarried, 0}, {13, kItemHidden, 0}, {14, kItemLying, 1}, {8, kItemLying, 0}};
    for (const Row& r : kRows) {
        TItems::Get(r.item)->locationKind = r.kind;
        // Clears the flags in advance so that a 1 found later was set by the end of the analysis.
        TItems::Get(r.item)->SetAnalysed(0);
    }
    Stage(0, 3, 3, 0);
    TPuzzleBuilding* b = First();
    Force(b, kPuzzleAnalyzing);
    b->AddAnalyst(0);
    // One more than a tick's 1,000, so the first tick leaves 1 and the second ends the phase. That
    // gives a moment to check that no flag is set early.
    b->SetAnalysisWork(1001);
    TBuildings::Tick();
    for (const Row& r : kRows) EXPECT_EQ(TItems::Get(r.item)->IsAnalysed(), 0) << "item " << r.item << " before the end";
    TBuildings::Tick();
    for (const Row& r : kRows) EXPECT_EQ(TItems::Get(r.item)->IsAnalysed(), r.flagged) << "item " << r.item;
}

TEST_F(PuzzleBuildingTest, TheWorkerListKeepsItsOrderAndCapacity) {
    TPuzzleBuilding* b = First();
    // Character 1 is added twice on purpose: the list accepts duplicates, and a removal takes out
    // just the first of them.
    for (int32_t c : {3, 1, 4, 1}) b->AddExcavator(c);
    b->RemoveWorker(7);
    EXPECT_EQ(b->GetWorkerCount(), 4) << "a stranger changes nothing";
    b->RemoveWorker(1);
    // From 3, 1, 4, 1 the first 1 is gone and the later entries have moved up, so the order is
    // kept.
    EXPECT_EQ((std::vector<int32_t>(b->workers, b->workers + b->workerCount)), (std::vector<int32_t>{3, 4, 1}));
    // The roles share one list. With 5 and 9 it is full at 3, 4, 1, 5, 9, so the surveyor after
    // them finds no place.
    b->AddBrusher(5);
    b->AddAnalyst(9);
    b->AddSurveyor(2);
    EXPECT_EQ(b->GetWorkerCount(), kPuzzleBuildingMaxWorkers) << "a sixth is refused";
    EXPECT_EQ(b->GetWorker(4), 9);
    // The refusal must come before the counter is lowered, or the building would start its survey
    // with no surveyor in it.
    EXPECT_EQ(b->GetSurveyWork(), kWorkComplete) << "a refused surveyor starts nothing";
}

TEST_F(PuzzleBuildingTest, PlacedItemsAreTheStoredAndHandedIn) {
    // Neither value can be a real result, so an output that is not written would fail the checks.
    int32_t placed = -1, count = -1;
    First()->CountPlacedItems(&placed, &count);
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(count, 4);
    TItems::Get(0)->locationKind = kItemStored;
    TItems::Get(13)->locationKind = kItemHandedIn;
    // An item still being analyzed does not count as placed, so two of the four are: the stored
    // one and the handed-in one.
    TItems::Get(14)->locationKind = kItemAnalyzing;
    First()->CountPlacedItems(&placed, &count);
    EXPECT_EQ(placed, 2);
    EXPECT_FALSE(First()->AreAllItemsPlaced()) << "two of four";
    TItems::Get(12)->locationKind = kItemStored;
    TItems::Get(14)->locationKind = kItemHandedIn;
    EXPECT_TRUE(First()->AreAllItemsPlaced());
    // The building now has five items and the new one can never be placed, so having all real
    // items in place is no longer enough.
    TBuildings::Get(4)->AddItem(200);  // an index no item has is never placed
    EXPECT_FALSE(First()->AreAllItemsPlaced());
    TBuildings::Get(4)->AddItem(20);
    TBuildings::Get(4)->AddItem(21);
    TBuildings::Get(4)->AddItem(22);
    TBuildings::Get(4)->AddItem(23);
    // Four items plus the one above make five. Items 20, 21 and 22 fill the list to eight, and 23
    // and this one are refused.
    TBuildings::Get(4)->AddItem(24);
    EXPECT_EQ(First()->GetItemCount(), kPuzzleBuildingMaxItems) << "a ninth item is refused";
}

// Each rate is the float nearest its four-decimal value: the printed shape to 0.0001, and the
// entries whose truncated work at a tent speed depends on the choice pinned to their bits.
TEST_F(PuzzleBuildingTest, TheRateTablesArePinned) {
    // The rates at level 0, by kind and skill. The second kind surveys and excavates at two thirds
    // and analyzes at half of the first kind's rate; brushing is the same.
    const float kBase[2][4] = {{400.0f, 400.0f, 500.0f, 1000.0f}, {800.0f / 3, 800.0f / 3, 500.0f, 500.0f}};
    for (int32_t k = 0; k < 2; ++k) {
        for (int32_t s = 0; s < 4; ++s) {
            for (int32_t l = 0; l < kPuzzleRateLevels; ++l) {
                // The rate grows as the divisor shrinks by 0.05 a level: level 4 divides by 0.8
                // and level 10 by 0.5, which doubles it. The formula works only below level 20,
                // where the divisor would reach zero.
                const double shape = kBase[k][s] / (1.0 - 0.05 * l);
                EXPECT_NEAR(kPuzzleRates[k][s][l], shape, 0.0001) << k << "/" << s << "/" << l;
            }
        }
    }
    EXPECT_EQ(kPuzzleRates[0][0][4], 500.0f);
    EXPECT_EQ(kPuzzleRates[0][1][4], 500.0f);
    // At tent speed 1.5 the printed level-5 values truncate one lower than the exact quotients.
    const float speed = 1.5f;
    // The exact rate is 500 / 0.75 = 666.67, and 1.5 times that is 1000. The table's 666.6666
    // gives just under 1000, which is cut to 999. The tolerance above is too wide to notice this,
    // so computing the table from the formula would change the work per tick unseen by it.
    EXPECT_EQ(static_cast<int32_t>(speed * kPuzzleRates[0][2][5]), 999) << "first kind brushing, 666.6666";
    EXPECT_EQ(static_cast<int32_t>(speed * kPuzzleRates[0][3][5]), 1999) << "first kind analysis, 1333.3333";
    EXPECT_EQ(static_cast<int32_t>(speed * kPuzzleRates[1][3][5]), 999) << "second kind analysis, 666.6666";
}

}  // namespace
