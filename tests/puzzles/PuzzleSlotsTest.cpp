/*
 * Checks the tile-and-slot riddles through the static calls of TPuzzleSlots. Each test opens a
 * riddle through TPuzzles and moves tiles with PickUp followed by Release, which decides between
 * the slot under the pointer, the slot the tile came from, and the tray. The tests cover swaps,
 * the size classes, the looks of a placed tile and the hanging row of riddle 2. Solving is noticed
 * only in Update, which also runs the countdown, so a test must call it after the last move. The
 * riddle state is static and is set up anew by each entering.
 */
#include "puzzles/PuzzleSlots.h"

#include <gtest/gtest.h>

#include "app/Application.h"
#include "puzzles/Puzzles.h"

namespace {

constexpr int32_t kNoSlot = kNoRiddleSlot;
constexpr int32_t kNoTile = kNoRiddleTile;

// Opens the puzzle of a riddle (0 -> puzzle 0, 1 -> 4, 2 -> 7) on a fresh manager.
class PuzzleSlotsTest : public ::testing::Test {
protected:
    // Leaving comes before Reset because Reset keeps the current puzzle. A test may call this
    // several times to start over with all tiles in the tray.
    void Open(int32_t riddle) {
        const int32_t puzzles[] = {0, 4, 7};
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        TPuzzles::Reset();
        TPuzzles::Enter(puzzles[riddle], &app_);
        app_.SwitchState();
    }
    // Drags a tile from where it lies and releases it over slot (kNoSlot: over no slot) at y.
    int32_t Move(int32_t tile, int32_t slot, int32_t y = 300) {
        TPuzzleSlots::PickUp(tile);
        return TPuzzleSlots::Release(tile, slot, y);
    }
    TApplication app_;
};

TEST_F(PuzzleSlotsTest, SetUpPutsEveryTileInTheTray) {
    Open(2);
    // Places a tile and opens the riddle again, so the checks below show that entering clears old
    // placements.
    Move(0, 0);
    Open(2);
    EXPECT_EQ(TPuzzleSlots::GetTileCount(), 15);
    EXPECT_EQ(TPuzzleSlots::GetSlotCount(), 15);
    for (int32_t t = 0; t < 15; ++t) {
        // Starts at 0, a real slot, so GetStatus has to write kNoSlot itself for a tile in the
        // tray.
        int32_t slot = 0;
        EXPECT_EQ(TPuzzleSlots::GetStatus(t, &slot), kTileInTray) << t;
        EXPECT_EQ(slot, kNoSlot) << t;
        EXPECT_EQ(TPuzzleSlots::GetTarget(t), t) << t;
    }
    EXPECT_EQ(TPuzzleSlots::GetLiftedFrom(), kNoSlot);
    EXPECT_EQ(TPuzzleSlots::GetCountdown(), 1500);
    EXPECT_EQ(TPuzzleSlots::GetCountdownLength(), 1500);
}

TEST_F(PuzzleSlotsTest, DropOnATakenSlotSwaps) {
    struct Case {
        const char* name;
        int32_t firstSlot;     // where tile 1 lies before the move, kNoSlot for the tray
        int32_t expectedOther; // where tile 0 (in slot 1) goes
    };
    const Case kCases[] = {
        {"from a slot: the other takes that slot", 3, 3},
        {"from the tray: the other goes home", kNoSlot, kNoSlot},
    };
    // Tile 0 waits in slot 1, and tile 1 is dropped on it. Coming from slot 3, tile 1 leaves that
    // slot free and tile 0 moves there. Coming from the tray, it has no slot to give, so tile 0
    // goes home. Release returns 0, the displaced tile, both times.
    for (const Case& c : kCases) {
        Open(0);
        Move(0, 1);
        if (c.firstSlot != kNoSlot) Move(1, c.firstSlot);
        EXPECT_EQ(Move(1, 1), 0) << c.name;
        EXPECT_EQ(TPuzzleSlots::GetPlaced(1), 1) << c.name;
        EXPECT_EQ(TPuzzleSlots::GetPlaced(0), c.expectedOther) << c.name;
        EXPECT_EQ(TPuzzleSlots::GetLiftedFrom(), kNoSlot) << c.name;
    }
}

TEST_F(PuzzleSlotsTest, ReleaseOffTheSlotsByTheTrayLine) {
    struct Case {
        const char* name;
        bool fromSlot;
        int32_t y;
        int32_t expected;
    };
    const Case kCases[] = {
        {"from slot 2, on the line: back to its slot", true, 600, 2},
        {"from slot 2, a pixel below the line: home", true, 601, kNoSlot},
        {"from slot 2, high on the screen: back", true, 0, 2},
        {"from the tray, on the line: home", false, 600, kNoSlot},
        {"from the tray, below: home", false, 700, kNoSlot},
    };
    // The line at 600 still belongs to the upper part: 600 sends a tile back to its slot, 601
    // sends it home. A tile from the tray has no slot to return to and goes home at either height.
    for (const Case& c : kCases) {
        Open(0);
        if (c.fromSlot) Move(2, 2);
        EXPECT_EQ(Move(2, kNoSlot, c.y), kNoTile) << c.name;
        EXPECT_EQ(TPuzzleSlots::GetPlaced(2), c.expected) << c.name;
        EXPECT_EQ(TPuzzleSlots::GetLiftedFrom(), kNoSlot) << c.name;
    }
}

TEST_F(PuzzleSlotsTest, ATileGoesOnlyIntoASlotOfItsClass) {
    Open(0);
    EXPECT_EQ(TPuzzleSlots::FitsClass(0, 3), 1);
    EXPECT_EQ(TPuzzleSlots::FitsClass(0, 4), 0);
    EXPECT_EQ(TPuzzleSlots::FitsClass(5, 7), 1);
    Move(0, 2);
    Move(0, 4);  // a small tile over a large slot: handled as over no slot
    EXPECT_EQ(TPuzzleSlots::GetPlaced(0), 2);
    // Tile 5 comes from the tray and is released over a slot of the other class below the tray
    // line, so it goes home and slot 1 stays empty.
    Move(5, 1, 650);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(5), kNoSlot);
    EXPECT_EQ(TPuzzleSlots::FindTileInSlot(1), kNoTile);
    EXPECT_EQ(TPuzzleSlots::FitsClass(kNone, 0), 0);
    EXPECT_EQ(TPuzzleSlots::FitsClass(0, 99), 0);
}

TEST_F(PuzzleSlotsTest, LooksByWhereTheTileLies) {
    struct Case {
        const char* name;
        int32_t riddle, tile, slot;
        int32_t look;
        int32_t hit;
    };
    const Case kCases[] = {
        {"tray", 1, 8, kNoSlot, kLookTray, kHitTray},
        {"riddle 1 tile 8 in slot 8: flag A", 1, 8, 8, kLookFlagA, kHitPlaced},
        {"riddle 1 tile 8 in slot 9: flag A", 1, 8, 9, kLookFlagA, kHitPlaced},
        {"riddle 1 tile 8 in slot 10: right", 1, 8, 10, kLookRight, kHitPlaced},
        {"riddle 1 tile 8 in slot 11: flag B", 1, 8, 11, kLookFlagB, kHitPlaced},
        {"riddle 1 tile 4 in slot 6: flag B", 1, 4, 6, kLookFlagB, kHitPlaced},
        {"riddle 1 tile 0 in slot 1: its wrong look", 1, 0, 1, kLookWrong, kHitPlaced},
        {"riddle 0 tile 6 in slot 4: its wrong look", 0, 6, 4, kLookWrong, kHitPlaced},
    };
    // Riddle 1 has 12 slots for 9 tiles, and tile 8 belongs in slot 10. Its neighbours 8, 9 and 11
    // give flag looks instead of the plain wrong one. The hit mask depends only on whether the
    // tile lies in the tray or in a slot, whatever its look.
    for (const Case& c : kCases) {
        Open(c.riddle);
        if (c.slot != kNoSlot) Move(c.tile, c.slot);
        EXPECT_EQ(TPuzzleSlots::GetTileLook(c.tile), c.look) << c.name;
        EXPECT_EQ(TPuzzleSlots::GetTileHitMask(c.tile), c.hit) << c.name;
    }
}

TEST_F(PuzzleSlotsTest, Riddle2HangsTheLowestRowUnderTheMiddle) {
    Open(2);
    // Under an empty upper slot, and under a wrong upper tile: as over no slot.
    Move(10, 10, 300);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(10), kNoSlot);
    // Slot 10 hangs under slot 5. Tile 6 is the wrong one there, so slot 10 still refuses its
    // tile, just as it did with slot 5 empty.
    Move(6, 5);
    EXPECT_EQ(TPuzzleSlots::AcceptsHanging(10), 0);
    Move(10, 10, 300);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(10), kNoSlot);
    // Under the right upper tile it stays.
    Move(5, 5);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(6), kNoSlot) << "swapped home from the tray";
    EXPECT_EQ(TPuzzleSlots::AcceptsHanging(10), 1);
    Move(10, 10);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(10), 10);
    // Lifting the upper tile sends the hanging one home, whatever the release does after.
    EXPECT_EQ(TPuzzleSlots::PickUp(5), 10);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(10), kNoSlot);
    EXPECT_EQ(TPuzzleSlots::GetLiftedFrom(), 5);
    TPuzzleSlots::Release(5, kNoSlot, 300);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(5), 5);
    // Lifting a hanging tile or an upper tile with nothing under it sends nothing home.
    Move(10, 10);
    EXPECT_EQ(TPuzzleSlots::PickUp(10), kNoTile);
    TPuzzleSlots::Release(10, 10, 300);
    // Tile 7 lies in the upper row with the slot below it empty, so picking it up has no tile to
    // send home.
    Move(7, 7);
    EXPECT_EQ(TPuzzleSlots::PickUp(7), kNoTile);
    TPuzzleSlots::Release(7, 7, 300);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(10), 10);
}

// A swap in the middle row may leave a hanging tile under a wrong upper tile: kept as it is.
TEST_F(PuzzleSlotsTest, Riddle2SwapMayLeaveAHangingTileUnderAWrongUpper) {
    Open(2);
    Move(5, 5);
    Move(10, 10);
    Move(6, 6);
    // The drop puts tile 6 in slot 5 and sends tile 5 to slot 6. The rule for hanging is applied
    // when the lower tile is dropped and when its upper tile is lifted. Here tile 5 was displaced
    // without being lifted, so tile 10 keeps its place.
    Move(6, 5);  // lifted from 6 (nothing hangs there), swaps with tile 5
    EXPECT_EQ(TPuzzleSlots::GetPlaced(6), 5);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(5), 6);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(10), 10);
}

TEST_F(PuzzleSlotsTest, SolvedOnTheFirstUpdateAfterTheLastTile) {
    Open(0);
    // In riddle 0 each tile belongs in the slot of its own number. Seven of the eight are placed,
    // so the first update counts down from 1500 to 1499 and solves nothing.
    for (int32_t t = 0; t < 7; ++t) Move(t, t);
    TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0);
    EXPECT_EQ(TPuzzleSlots::GetCountdown(), 1499);
    Move(7, 7);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0) << "not before the update";
    TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1);
    // The update that finds the riddle solved still takes one off the countdown, and the later
    // ones take none.
    EXPECT_EQ(TPuzzleSlots::GetCountdown(), 1498);
    for (int32_t i = 0; i < 5; ++i) TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzleSlots::GetCountdown(), 1498) << "solved: the countdown stops";
}

TEST_F(PuzzleSlotsTest, SkipPutsEveryTileInItsTarget) {
    const int32_t kRiddles[] = {0, 1, 2};
    for (int32_t riddle : kRiddles) {
        Open(riddle);
        // Tile 1 has been picked up and released once before the skip, which must leave nothing
        // behind that hinders SolveAll.
        Move(1, kNoSlot, 300);
        TPuzzleSlots::SolveAll();
        for (int32_t t = 0; t < TPuzzleSlots::GetTileCount(); ++t)
            EXPECT_EQ(TPuzzleSlots::GetStatus(t, nullptr), kTileRightSlot) << riddle << " " << t;
        TPuzzleSlots::Update(&app_);
        EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1) << riddle;
    }
}

TEST_F(PuzzleSlotsTest, CountdownJustSetUpAndNoPuzzle) {
    Open(1);
    EXPECT_EQ(TPuzzleSlots::IsJustSetUp(), 1);
    TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzleSlots::IsJustSetUp(), 1) << "one update: still the opening click";
    TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzleSlots::IsJustSetUp(), 0);
    // With the two updates above this makes 1602, more than the 1500 steps of the countdown, so a
    // countdown without a floor would end below 0.
    for (int32_t i = 0; i < 1600; ++i) TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzleSlots::GetCountdown(), 0) << "stops at 0";

    // Sets the riddle up directly to bring the countdown back to 1500 and the just-set-up mark
    // back to 1. Both must survive the updates made after the puzzle is left.
    TPuzzleSlots::SetUp(1);
    TPuzzles::Leave(&app_);
    for (int32_t i = 0; i < 5; ++i) TPuzzleSlots::Update(&app_);
    EXPECT_EQ(TPuzzleSlots::GetCountdown(), 1500) << "no puzzle open: the update does nothing";
    EXPECT_EQ(TPuzzleSlots::IsJustSetUp(), 1);
}

// Tiles and slots outside the riddle change nothing (a leave with nothing held, for one).
TEST_F(PuzzleSlotsTest, IndicesOutsideTheRiddle) {
    Open(0);
    Move(3, 3);
    // Tile 2 is lifted from the tray, so the calls below run while a move is under way. Tiles and
    // slots of riddle 0 end at 7, which makes 8 the first number outside. The calls that name slot
    // 3 must not displace tile 3, which lies there.
    TPuzzleSlots::PickUp(2);
    EXPECT_EQ(TPuzzleSlots::Drop(kNone, 0), kNoSlot);
    EXPECT_EQ(TPuzzleSlots::Drop(8, 1), kNoSlot);
    EXPECT_EQ(TPuzzleSlots::Place(kNone, 3), kNoTile);
    EXPECT_EQ(TPuzzleSlots::Place(2, 8), kNoTile);
    EXPECT_EQ(TPuzzleSlots::Release(-1, 3, 300), kNoTile);
    EXPECT_EQ(TPuzzleSlots::PickUp(16), kNoTile);
    TPuzzleSlots::Lift(kNone);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(3), 3);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(2), kNoSlot);
    EXPECT_EQ(TPuzzleSlots::FindTileInSlot(kNone), kNoTile);
    EXPECT_EQ(TPuzzleSlots::GetStatus(kNone, nullptr), kTileInTray);
}

}  // namespace
