/*
 * Checks TPuzzles, the manager that maps a puzzle order from 0 to 8 to one of three mini-games and
 * a level, and keeps solved flags and attempt counts. Enter sets up the mini-game and requests its
 * screen state, Finish records a result, and Leave counts an attempt and requests the game state.
 * A request takes effect only at the next SwitchState, which Settle performs. Further tests cover
 * the save section and its versions, and with a camp built, the points and the building that a
 * solved puzzle affects. The manager is static, so SetUp first closes what an earlier test left
 * open.
 */
#include "puzzles/Puzzles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "core/SaveArchive.h"
#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/PuzzleSlots.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/PuzzleBuilding.h"
#include "sim/World.h"
#include "sim/WorldSave.h"
#include "tests/support/LogCapture.h"

namespace {

// A fresh manager with no puzzle open, and an application that has performed every request.
class PuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset keeps the current puzzle, so it has to be left explicitly. Leave then raises the
        // left flag and requests a state, and Settle clears up both.
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        TPuzzles::Reset();
        Settle();
    }
    // Performs the pending state request without running any hook.
    void Settle() {
        // Settle also takes the entered and left flags. A test that wants to see them, or the
        // requested next state, has to look before it calls this.
        app_.SwitchState();
        (void)TPuzzles::TakeEnteredFlag();
        (void)TPuzzles::TakeLeftFlag();
    }
    TApplication app_;
};

TEST_F(PuzzlesTest, EveryOrderOpensItsMiniGame) {
    struct Case {
        const char* name;
        int32_t puzzle, state, level;
    };
    const Case kCases[] = {
        {"0 riddle 0", 0, StateWordRiddles, 0}, {"1 shuffle 0", 1, StateShuffle, 0}, {"2 mirrors 0", 2, StateMirrors, 0},
        {"3 shuffle 1", 3, StateShuffle, 1},    {"4 riddle 1", 4, StateWordRiddles, 1}, {"5 mirrors 1", 5, StateMirrors, 1},
        {"6 shuffle 2", 6, StateShuffle, 2},    {"7 riddle 2", 7, StateWordRiddles, 2}, {"8 mirrors 2", 8, StateMirrors, 2},
    };
    for (const Case& c : kCases) {
        // Another mini-game of each kind is set up first, so a set-up that does not happen shows.
        TPuzzleSlots::SetUp(c.level == 0 ? 1 : 0);
        TPuzzleShapes::SetLayout(c.level == 0 ? 1 : 0);
        TMirrorsPuzzle::SetUp(c.level == 0 ? 1 : 0);
        // Marks the mirrors puzzle done, so the IsDone check below passes only if entering clears
        // the mark.
        TMirrorsPuzzle::SetDone();

        TPuzzles::Enter(c.puzzle, &app_);
        // Read before any SwitchState, so this is the state that Enter requested and not yet the
        // one shown.
        EXPECT_EQ(app_.GetNextState(), c.state) << c.name;
        EXPECT_EQ(TPuzzles::GetCurrent(), c.puzzle) << c.name;
        EXPECT_EQ(TPuzzles::GetScreenState(c.puzzle), c.state) << c.name;
        EXPECT_EQ(TPuzzles::GetLevel(c.puzzle), c.level) << c.name;
        EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 1) << c.name;
        if (c.state == StateWordRiddles) {
            EXPECT_EQ(TPuzzleSlots::GetRiddle(), c.level) << c.name;
            EXPECT_EQ(TPuzzleSlots::GetTileCount(), kWordRiddles[c.level].tileCount) << c.name;
            EXPECT_EQ(TPuzzleSlots::GetSlotCount(), kWordRiddles[c.level].slotCount) << c.name;
            EXPECT_EQ(TPuzzleSlots::GetCountdown(), 1500) << c.name;
        } else if (c.state == StateShuffle) {
            EXPECT_EQ(TPuzzleShapes::GetLayout(), c.level) << c.name;
        } else {
            EXPECT_EQ(TMirrorsPuzzle::GetLayout(), c.level) << c.name;
            EXPECT_EQ(TMirrorsPuzzle::IsDone(), 0) << c.name;
        }
        TPuzzles::Leave(&app_);
        Settle();
    }
}

TEST_F(PuzzlesTest, Puzzle4IsRiddle1AndPuzzle5Layout1) {
    TPuzzles::Enter(4, &app_);
    Settle();
    EXPECT_EQ(app_.GetState(), StateWordRiddles);
    EXPECT_EQ(TPuzzleSlots::GetTileCount(), 9);
    EXPECT_EQ(TPuzzleSlots::GetSlotCount(), 12);
    // In riddle 1 a tile's target may differ from its own number: tile 8 belongs in slot 10.
    EXPECT_EQ(TPuzzleSlots::GetTarget(8), 10);
    TPuzzles::Leave(&app_);
    Settle();
    TPuzzles::Enter(5, &app_);
    Settle();
    EXPECT_EQ(app_.GetState(), StateMirrors);
    EXPECT_EQ(TMirrorsPuzzle::GetLayout(), 1);
}

TEST_F(PuzzlesTest, EnteringAgainStartsUnsolved) {
    TPuzzles::Enter(2, &app_);
    TPuzzles::Finish(1, &app_);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1);
    EXPECT_EQ(TPuzzles::IsSolved(2), 1);
    TPuzzles::Leave(&app_);
    EXPECT_EQ(TPuzzles::IsSolved(2), 1) << "leaving keeps the result";
    // Entering clears the flag at once, before any new result. A puzzle solved earlier and opened
    // again thus counts as unsolved until it is finished again, and Finish with 0 leaves it so.
    TPuzzles::Enter(2, &app_);
    EXPECT_EQ(TPuzzles::IsSolved(2), 0);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0);
    TPuzzles::Finish(0, &app_);
    EXPECT_EQ(TPuzzles::IsSolved(2), 0);
}

// Conditions 27-29: active; active on the first visit; active on a later visit.
TEST_F(PuzzlesTest, AttemptsCountEveryLeave) {
    // Attempts are counted on leaving, so the count is still 0 during the whole first visit and
    // above 0 from the second on. Counting on entering would break this first-visit test.
    auto firstVisit = [&](int32_t i) { return TPuzzles::IsActive(i, &app_) && TPuzzles::GetAttempts(i) == 0; };
    auto laterVisit = [&](int32_t i) { return TPuzzles::IsActive(i, &app_) && TPuzzles::GetAttempts(i) > 0; };

    TPuzzles::Enter(6, &app_);
    EXPECT_FALSE(TPuzzles::IsActive(6, &app_)) << "the screen state is not shown before the next step";
    Settle();
    EXPECT_TRUE(TPuzzles::IsActive(6, &app_));
    // Puzzles 3 and 6 share the shuffle screen, so being active takes both the right screen state
    // and being the current puzzle.
    EXPECT_FALSE(TPuzzles::IsActive(3, &app_)) << "another shuffle puzzle on the same screen";
    EXPECT_TRUE(firstVisit(6));
    EXPECT_FALSE(laterVisit(6));

    TPuzzles::Leave(&app_);
    EXPECT_EQ(app_.GetNextState(), StateGame);
    EXPECT_EQ(TPuzzles::GetAttempts(6), 1);
    EXPECT_EQ(TPuzzles::HasCurrent(), 0);
    EXPECT_EQ(TPuzzles::GetCurrent(), kNoPuzzle);
    EXPECT_EQ(TPuzzles::TakeLeftFlag(), 1);
    EXPECT_EQ(TPuzzles::TakeLeftFlag(), 0) << "taken once";
    Settle();
    EXPECT_FALSE(TPuzzles::IsActive(6, &app_));

    // The second visit finds the count at 1 from the first leave. Leaving by script then brings it
    // to 2, while puzzle 3, which was never opened, stays at 0.
    TPuzzles::Enter(6, &app_);
    Settle();
    EXPECT_FALSE(firstVisit(6));
    EXPECT_TRUE(laterVisit(6));
    TPuzzles::LeaveByScript(123, &app_);
    EXPECT_EQ(TPuzzles::GetAttempts(6), 2) << "a script's leave counts too";
    EXPECT_EQ(TPuzzles::GetAttempts(3), 0);
}

// A message box over a puzzle leaves and enters the puzzle state again; the screen finds the
// flags clear then and keeps what it built.
TEST_F(PuzzlesTest, FlagsAreTakenOnce) {
    TPuzzles::Enter(0, &app_);
    EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 1);
    EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 0);
    EXPECT_EQ(TPuzzles::TakeLeftFlag(), 0) << "the box's pass leaves nothing to release";
    TPuzzles::Leave(&app_);
    // This 0 holds because the entered flag was already taken above, while the leave raises only
    // its own flag.
    EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 0);
    EXPECT_EQ(TPuzzles::TakeLeftFlag(), 1);
}

TEST_F(PuzzlesTest, MarkSolvedAndReset) {
    TPuzzles::MarkSolved(7);
    EXPECT_EQ(TPuzzles::IsSolved(7), 1);
    EXPECT_EQ(TPuzzles::HasCurrent(), 0) << "marking opens nothing";
    // Opens puzzle 1 twice, so that at the reset there is an attempt count of 1 and a raised
    // entered flag to clear, besides the solved flag of puzzle 7.
    TPuzzles::Enter(1, &app_);
    TPuzzles::Leave(&app_);
    TPuzzles::Enter(1, &app_);
    TPuzzles::Reset();
    EXPECT_EQ(TPuzzles::IsSolved(7), 0);
    EXPECT_EQ(TPuzzles::GetAttempts(1), 0);
    EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 0);
    EXPECT_EQ(TPuzzles::GetCurrent(), 1) << "a reset leaves the current puzzle";
}

// The solved flags' change count moves with every write of a flag and stays for the reads, a
// leave and an order outside the table.
TEST_F(PuzzlesTest, TheSolvedChangeCountMovesWithEveryWriteOfAFlag) {
    // Saved right after SetUp, so the archive holds nine unsolved puzzles with no attempts, for
    // the load case to read.
    auto saved = std::make_unique<TSaveArchive>();
    TPuzzles::Save(saved.get());
    struct TCase {
        const char* name;
        // The cases are lambdas without captures, so they convert to plain function pointers and
        // get the application and the archive as arguments.
        void (*act)(TApplication* app, TSaveArchive* saved);
        bool moves;
    };
    const TCase kCases[] = {
        {"an opening", [](TApplication* app, TSaveArchive*) { TPuzzles::Enter(2, app); }, true},
        {"a result", [](TApplication* app, TSaveArchive*) { TPuzzles::Finish(1, app); }, true},
        {"reads", [](TApplication* app, TSaveArchive*) { (void)(TPuzzles::IsSolved(2) + TPuzzles::IsActive(2, app) + TPuzzles::IsCurrentSolved()); }, false},
        {"a leave", [](TApplication* app, TSaveArchive*) { TPuzzles::Leave(app); }, false},
        {"a script's mark", [](TApplication*, TSaveArchive*) { TPuzzles::MarkSolved(6); }, true},
        {"a mark outside the table", [](TApplication*, TSaveArchive*) { TPuzzles::MarkSolved(9); }, false},
        {"a load", [](TApplication*, TSaveArchive* a) { TPuzzles::Load(a); }, true},
        {"a new game", [](TApplication*, TSaveArchive*) { TPuzzles::Reset(); }, true},
    };
    // The cases run in order on one manager: the result needs the puzzle opened by the first case.
    // The count follows writes, not changed values. The last case resets flags that the load has
    // just set to 0, and the count still moves. Only a difference is checked, not by how much it
    // moves.
    for (const TCase& c : kCases) {
        const uint32_t before = TPuzzles::GetSolvedChanges();
        c.act(&app_, saved.get());
        Settle();
        EXPECT_EQ(TPuzzles::GetSolvedChanges() != before, c.moves) << c.name;
    }
}

TEST_F(PuzzlesTest, OrdersOutsideTheTable) {
    const int32_t kOrders[] = {-1, 9, kNone};
    test::TLogCapture log;
    for (int32_t order : kOrders) {
        log.Clear();
        // Puts the application in a known state with no request pending, so a state requested by
        // the refused Enter would show in GetNextState.
        app_.SetNextState(StateGame);
        Settle();
        TPuzzles::Enter(order, &app_);
        EXPECT_EQ(app_.GetNextState(), StateGame) << order;
        EXPECT_EQ(TPuzzles::HasCurrent(), 0) << order;
        EXPECT_EQ(TPuzzles::TakeEnteredFlag(), 0) << order;
        EXPECT_TRUE(log.Holds("Puzzle " + std::to_string(order) + " does not exist")) << log.Text();
        EXPECT_EQ(TPuzzles::IsSolved(order), 0);
        EXPECT_EQ(TPuzzles::GetAttempts(order), 0);
        EXPECT_EQ(TPuzzles::GetScreenState(order), kNone);
        EXPECT_FALSE(TPuzzles::IsActive(order, &app_));
        // Neither -1 nor 9 is an index of the nine puzzles, so the order must be checked before
        // the flag is written.
        TPuzzles::MarkSolved(order);  // nothing to mark, nothing written out of place
    }
}

TEST_F(PuzzlesTest, WithoutACurrentPuzzleFinishAndLeaveDoNothing) {
    test::TLogCapture log;
    app_.SetNextState(StateGame);
    Settle();
    TPuzzles::Finish(1, &app_);
    EXPECT_TRUE(log.Holds("no puzzle open")) << log.Text();
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0);
    for (int32_t i = 0; i < kPuzzleCount; ++i) EXPECT_EQ(TPuzzles::IsSolved(i), 0) << i;

    // A regular leave requests StateGame. Requesting StateMap first makes a wrong request visible,
    // which would go unnoticed with StateGame already set.
    app_.SetNextState(StateMap);
    TPuzzles::Leave(&app_);
    TPuzzles::LeaveByScript(0, &app_);
    EXPECT_EQ(app_.GetNextState(), StateMap) << "no state request";
    EXPECT_EQ(TPuzzles::TakeLeftFlag(), 0);
    for (int32_t i = 0; i < kPuzzleCount; ++i) EXPECT_EQ(TPuzzles::GetAttempts(i), 0) << i;
}

// Reads the archive as 32-bit words, so a section can be compared as a list of numbers. The bytes
// are copied instead of cast, which avoids questions of alignment. Bytes after the last full word
// are dropped by the division.
std::vector<int32_t> Words(const TSaveArchive& a) {
    std::vector<int32_t> out(static_cast<size_t>(a.GetSize()) / 4);
    memcpy(out.data(), a.GetData(), out.size() * 4);
    return out;
}

TEST_F(PuzzlesTest, SaveSectionBytes) {
    // Solves puzzle 3 on the first visit and opens it again without finishing, so its flag is back
    // to 0 while its attempts reach 2.
    TPuzzles::Enter(3, &app_);
    TPuzzles::Finish(1, &app_);
    TPuzzles::Leave(&app_);
    TPuzzles::Enter(3, &app_);
    TPuzzles::Leave(&app_);
    TPuzzles::Enter(8, &app_);  // the open puzzle and the flags are not saved
    auto archive = std::make_unique<TSaveArchive>();
    TPuzzles::Save(archive.get());
    // The layout is version 3, the count 9, then a solved flag and an attempt count per puzzle, 20
    // words in all. Puzzle 3 has its pair at words 8 and 9, since 2 + 2 * 3 = 8, which reads 0 and
    // 2. Puzzle 8 is open but not yet left, so its count is 0.
    const std::vector<int32_t> expected = {3, 9, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Words(*archive), expected);
}

TEST_F(PuzzlesTest, LoadByVersion) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
        int32_t bytesRead;
    };
    std::vector<int32_t> pairs;
    // Odd puzzles are solved and the attempts run from 10 to 18, so a swapped pair or a shift by
    // one word shows in the values.
    for (int32_t i = 0; i < 9; ++i) {
        pairs.push_back(i % 2);
        pairs.push_back(10 + i);
    }
    auto section = [&](int32_t version, std::vector<int32_t> tail) {
        std::vector<int32_t> w = {version, 9};
        w.insert(w.end(), pairs.begin(), pairs.end());
        w.insert(w.end(), tail.begin(), tail.end());
        w.push_back(777);  // the next section's first word
        return w;
    };
    const Case kCases[] = {
        {"version 3", section(3, {}), 80},
        {"version 2 drops two more ints", section(2, {55, 66}), 88},
        {"version 1 reads the pairs only", section(1, {}), 80},
    };
    for (const Case& c : kCases) {
        TPuzzles::Reset();
        auto archive = std::make_unique<TSaveArchive>();
        archive->Write(c.words.data(), static_cast<int32_t>(c.words.size() * 4));
        TPuzzles::Load(archive.get());
        // The header and nine pairs take 20 words, or 80 bytes, and the two extra words of version
        // 2 make it 88. The position must stop just before the 777. One word more or less would
        // make the next section read from the wrong place.
        EXPECT_EQ(archive->GetReadPos(), c.bytesRead) << c.name;
        for (int32_t i = 0; i < 9; ++i) {
            EXPECT_EQ(TPuzzles::IsSolved(i), i % 2) << c.name << " " << i;
            EXPECT_EQ(TPuzzles::GetAttempts(i), 10 + i) << c.name << " " << i;
        }
    }
}

TEST_F(PuzzlesTest, SaveLoadSaveKeepsTheBytes) {
    TPuzzles::Enter(5, &app_);
    TPuzzles::Finish(1, &app_);
    TPuzzles::Leave(&app_);
    // Puzzle 0 is solved with no attempt and puzzle 5 solved with one, so the flags and the counts
    // differ in what gets saved.
    TPuzzles::MarkSolved(0);
    auto first = std::make_unique<TSaveArchive>();
    TPuzzles::Save(first.get());
    // Clears the manager, so the second save can match the first only through what the load
    // brought back.
    TPuzzles::Reset();
    TPuzzles::Load(first.get());
    auto second = std::make_unique<TSaveArchive>();
    TPuzzles::Save(second.get());
    EXPECT_EQ(Words(*first), Words(*second));
}

// With the camp built: results award points and finish the puzzle's building.
class PuzzlesInCampTest : public PuzzlesTest {
protected:
    void SetUp() override {
        TWorld::NewGame();
        PuzzlesTest::SetUp();
    }
    // The world is static too. Clearing it keeps the camp from reaching the tests that expect
    // none.
    void TearDown() override { TWorld::Clear(); }
    // Looks the building up by the id that belongs to the puzzle order. Calling this at each use
    // avoids keeping a pointer to a building that NewGame replaces.
    static const TBuilding* BuildingOf(int32_t puzzle) { return TBuildings::FindById(GetPuzzleBuildingByOrder(puzzle)); }
};

TEST_F(PuzzlesInCampTest, ASolvedPuzzleAwardsItsPointsOncePerVisitAndFinishesItsBuilding) {
    struct Case {
        const char* name;
        int32_t puzzle;
        int32_t buildingType;
    };
    const Case kCases[] = {
        {"puzzle 0, a building of the first kind", 0, kBuildingPuzzle},
        {"puzzle 1, a building of the second kind", 1, kBuildingPuzzle2},
        {"puzzle 8", 8, kBuildingPuzzle},
    };
    for (const Case& c : kCases) {
        // A new camp per case puts the points back to kCampStartPoints and the building back to
        // state 0, so the cases do not add up.
        TWorld::NewGame();
        ASSERT_NE(BuildingOf(c.puzzle), nullptr) << c.name;
        EXPECT_EQ(BuildingOf(c.puzzle)->GetType(), c.buildingType) << c.name;
        // Taken before the result, to show that finishing the building leaves its tick counter as
        // it was.
        const int32_t ticks = BuildingOf(c.puzzle)->GetTicksInState();
        TPuzzles::Enter(c.puzzle, &app_);
        TPuzzles::Finish(0, &app_);
        EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints) << c.name << ": a failure awards nothing";
        EXPECT_EQ(BuildingOf(c.puzzle)->GetState(), 0) << c.name;
        TPuzzles::Finish(1, &app_);
        EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 50000) << c.name;
        EXPECT_EQ(BuildingOf(c.puzzle)->GetState(), kPuzzleFinished) << c.name;
        EXPECT_EQ(BuildingOf(c.puzzle)->GetPreviousState(), 0) << c.name;
        EXPECT_EQ(BuildingOf(c.puzzle)->GetTicksInState(), ticks) << c.name << ": forced, no hook, counters kept";
        // A second success in the same visit adds no points, yet the building is put into its
        // finished state again, which is why the previous state now reads finished too.
        TPuzzles::Finish(1, &app_);
        EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 50000) << c.name << ": once a visit";
        EXPECT_EQ(BuildingOf(c.puzzle)->GetPreviousState(), kPuzzleFinished) << c.name << ": switched again";
        TPuzzles::Leave(&app_);
        // Entering starts the puzzle unsolved, so a success in this visit adds another 50000,
        // which makes 100000 above the start.
        TPuzzles::Enter(c.puzzle, &app_);
        TPuzzles::Finish(1, &app_);
        EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 100000) << c.name << ": a new visit awards again";
        TPuzzles::Leave(&app_);
        Settle();
    }
}

TEST_F(PuzzlesInCampTest, WithoutItsBuildingOnlyThePointsAndTheResult) {
    test::TLogCapture log;
    // Removes the buildings that SetUp made. The result and the points must still come through,
    // and the missing building is only logged.
    TWorld::Clear();
    TPuzzles::Enter(3, &app_);
    TPuzzles::Finish(1, &app_);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1);
    EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 50000);
    EXPECT_TRUE(log.Holds("Puzzle 3 has no puzzle building")) << log.Text();
}

// Goes through the save of all subsystems instead of TPuzzles::Save alone, so it fails if the
// puzzles are missing from the block or read at another place than they were written. The new game
// in between wipes the result and the attempt.
TEST_F(PuzzlesInCampTest, ANewGameResetsThePuzzlesAndTheBlockSavesThem) {
    TPuzzles::Enter(4, &app_);
    TPuzzles::Finish(1, &app_);
    TPuzzles::Leave(&app_);
    auto archive = std::make_unique<TSaveArchive>();
    SaveAllSubsystems(archive.get());
    TWorld::NewGame();
    EXPECT_EQ(TPuzzles::IsSolved(4), 0);
    EXPECT_EQ(TPuzzles::GetAttempts(4), 0);
    LoadAllSubsystems(archive.get());
    // The archive stays undamaged only if each subsystem accepts the values it wrote itself.
    EXPECT_FALSE(archive->IsDamaged());
    EXPECT_EQ(TPuzzles::IsSolved(4), 1);
    EXPECT_EQ(TPuzzles::GetAttempts(4), 1);
}

TEST_F(PuzzlesTest, ValuesALoadCannotUseDamageTheArchive) {
    struct Case {
        const char* name;
        int32_t pair, solved, attempts;
    };
    // The allowed values are 0 or 1 for the flag and 0 or more for the count. The bad value sits
    // in the first pair once and in the last pair once, so a check that skips either end fails.
    const Case kCases[] = {
        {"a solved flag of 2", 0, 2, 0},
        {"a negative attempt count", 8, 1, -1},
    };
    for (const Case& c : kCases) {
        // A valid version 3 header with nine pairs, all 0 except the pair under test, so the
        // damage can come only from the value the case puts in.
        std::vector<int32_t> words = {3, 9};
        for (int32_t i = 0; i < 9; ++i) {
            words.push_back(i == c.pair ? c.solved : 0);
            words.push_back(i == c.pair ? c.attempts : 0);
        }
        auto archive = std::make_unique<TSaveArchive>();
        archive->Write(words.data(), static_cast<int32_t>(words.size() * 4));
        TPuzzles::Load(archive.get());
        EXPECT_TRUE(archive->IsDamaged()) << c.name;
    }
}

}  // namespace
