/*
 * Plays the three word riddles through the screen's own input path: presses, drags and releases
 * are fed in as pointer frames, and the result is read back from the slot logic, the tile
 * positions and the render list. A test opens a riddle, moves tiles by their current hit masks,
 * then compares where the logic has a tile with where the screen draws it. The riddle index kept
 * by the fixture ties these helpers to the riddle that is open, so it has to match the last one
 * opened. The last test leaves dragging aside and checks the pixel hit rule on a sprite directly.
 */
#include "screens/WordRiddlesScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzles/PuzzleSlots.h"
#include "sim/Buildings.h"
#include "tests/screens/PuzzleScreenFixture.h"
#include "tests/support/PuzzlePoints.h"

namespace {

using screens_test::AnimHeight;
using screens_test::AnimWidth;

// Puzzle orders of the three riddles.
constexpr int32_t kRiddlePuzzle[kWordRiddleCount] = {0, 4, 7};
// Release points off every slot: on the tray line and one pixel below it.
constexpr int32_t kOnTrayLine = -1;
// Both release points are negative so that they can share a parameter with slot indices, which
// start at 0. SlotPoint turns them into y 600 and y 601 at the same x, so a case that differs just
// in these two shows the exact edge of the rule.
constexpr int32_t kBelowTrayLine = -2;

// The helpers look tiles and slots up through riddle_, so a test that calls Open directly must be
// on riddle 0 or set riddle_ itself.
class WordRiddlesScreenTest : public screens_test::PuzzleScreenTest {
protected:
    // Opens the riddle and lets the frames pass in which the pointer is ignored.
    void OpenRiddle(int32_t riddle) {
        Open(kRiddlePuzzle[riddle]);
        // Without these frames the first press of a test would be ignored and its tile would stay
        // where it was.
        Step(2);
        riddle_ = riddle;
    }
    const TWordRiddle& Riddle() const { return kWordRiddles[riddle_]; }
    // A point of the tile's hit mask where the screen has the tile now that no tile picked before
    // it covers.
    std::pair<int, int> TilePoint(int32_t tile) {
        // The point has to be found anew for each move, because it depends on where the tile lies
        // now and on which other tiles cover it.
        bool found = false;
        const std::pair<int, int> p = puzzle_points::RiddleTilePoint(riddle_, tile, &found);
        // ADD_FAILURE is used because a fatal ASSERT cannot stand in a function that returns a
        // value. The test goes on with the point it got, so later failures of the same tile may
        // follow from this one.
        if (!found) ADD_FAILURE() << "tile " << tile << " is covered everywhere";
        return p;
    }
    // The two release points are handled before the lookup, since they are no valid slot indices.
    std::pair<int, int> SlotPoint(int32_t slot) const {
        if (slot == kOnTrayLine) return {512, 600};
        if (slot == kBelowTrayLine) return {512, 601};
        return puzzle_points::RiddleSlotPoint(riddle_, slot);
    }
    // The player's drag of the tile from where it is drawn to the slot (or a release point).
    void Move(int32_t tile, int32_t slot) {
        // Both ends are worked out before the pointer goes down, while the tile still rests at its
        // place.
        const auto from = TilePoint(tile), to = SlotPoint(slot);
        Drag(from.first, from.second, to.first, to.second, 40);
    }
    // Where the tile's picture must stand by where the logic has it.
    void ExpectDrawnWhereItLies(int32_t tile, const std::string& name) const {
        // The logic's placement decides which position is expected, so this checks that picture
        // and logic agree, not that the tile is in the right slot. Callers check the slot
        // separately.
        const int32_t slot = TPuzzleSlots::GetPlaced(tile);
        const TRiddleTile& t = Riddle().tiles[tile];
        if (slot == kNoRiddleSlot) {
            EXPECT_EQ(TWordRiddlesScreen::GetTileX(tile), t.homeX) << name << " tile " << tile;
            EXPECT_EQ(TWordRiddlesScreen::GetTileY(tile), t.homeY) << name << " tile " << tile;
        } else {
            // A slot carries its own offset for the tile, so the picture stands at the slot's
            // place plus that offset: a slot at x 300 with tileX 4 would want the tile at x 304.
            const TRiddleSlot& s = Riddle().slots[slot];
            EXPECT_EQ(TWordRiddlesScreen::GetTileX(tile), s.x + s.tileX) << name << " tile " << tile;
            EXPECT_EQ(TWordRiddlesScreen::GetTileY(tile), s.y + s.tileY) << name << " tile " << tile;
        }
    }
    // The look the last frame drew at the tile's place.
    int32_t DrawnLookAt(int32_t tile) const {
        // Matches entries by position and by the tile's own looks, since the render list is
        // searched without any link from an entry back to its tile.
        const TRenderList* list = TWordRiddlesScreen::GetRenderList();
        int32_t look = kNoAnimation;
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const TRenderEntry& e = list->GetEntry(i);
            const TRiddleTile& t = Riddle().tiles[tile];
            const int32_t looks[] = {t.trayLook, t.rightLook, t.wrongLook, t.flagALook, t.flagBLook, t.heldLook};
            // Both coordinates must match exactly. A look of this tile drawn elsewhere is not
            // counted.
            if (e.x != TWordRiddlesScreen::GetTileX(tile) || e.y != TWordRiddlesScreen::GetTileY(tile)) continue;
            // Looks the tile does not have are kNoAnimation and are skipped. If several entries
            // match, the last one in the list wins; if none does, the result stays kNoAnimation.
            for (int32_t l : looks)
                if (l != kNoAnimation && e.animationId == l) look = l;
        }
        return look;
    }

    // Index into kWordRiddles, not a puzzle order: riddle 1 is puzzle 4. It starts at 0, which the
    // test that opens riddle 0 without OpenRiddle relies on.
    int32_t riddle_ = 0;
};

// Drags the tiles in index order into their targets and follows each one, then checks that the
// solution reaches the puzzle, the score and the building.
TEST_F(WordRiddlesScreenTest, EachRiddleIsSolvedByDraggingEveryTileHomeToTarget) {
    for (int32_t riddle = 0; riddle < kWordRiddleCount; ++riddle) {
        const std::string name = "riddle " + std::to_string(riddle);
        // Read before the riddle is opened, because the score carries over from one riddle to the
        // next and just the gain of this one is compared.
        const int32_t points = TCampState::GetPoints();
        OpenRiddle(riddle);
        SaveFrame("riddle-" + std::to_string(riddle) + "-built");
        // Tile order puts riddle 2's upper tiles in before the tiles that hang under them.
        for (int32_t t = 0; t < Riddle().tileCount; ++t) {
            Move(t, Riddle().tiles[t].target);
            int32_t slot;
            // A tile that misses its slot ends the test here, since the riddle could no longer be
            // solved and the checks below would fail for that reason alone.
            ASSERT_EQ(TPuzzleSlots::GetStatus(t, &slot), kTileRightSlot) << name << " tile " << t;
            ExpectDrawnWhereItLies(t, name);
        }
        Step();
        EXPECT_EQ(TPuzzles::IsSolved(kRiddlePuzzle[riddle]), 1) << name;
        EXPECT_EQ(TCampState::GetPoints(), points + kPuzzleSolvePoints) << name;
        // The building is found through the puzzle order, so for riddle 2 this is the building of
        // puzzle 7.
        const TBuilding* building = TBuildings::FindById(GetPuzzleBuildingByOrder(kRiddlePuzzle[riddle]));
        ASSERT_NE(building, nullptr) << name;
        EXPECT_EQ(building->GetState(), kPuzzleFinished) << name;
        SaveFrame("riddle-" + std::to_string(riddle) + "-solved");
        Close();
        EXPECT_EQ(TWordRiddlesScreen::GetRiddle(), -1) << name << ": released on leaving";
    }
}

TEST_F(WordRiddlesScreenTest, DropsSwapReturnOrGoHomeByWhereTheyEnd) {
    struct Expect {
        int32_t tile, slot;
    };
    // The moves are played in order and the expectations are read once after the last, so a case
    // can build up a position before the move it is about.
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> moves;  // tile, slot or release point
        std::vector<Expect> expect;
    };
    // In the swap case tile 0 goes to slot 0 and tile 1 to slot 1; dragging tile 0 onto slot 1
    // then leaves tile 0 in 1 and tile 1 in 0. Tile 0 came from the tray in the case before, so
    // there was no slot to give in exchange and the other tile went home. Slots 0 and 4 take tiles
    // of different classes.
    const Case kCases[] = {
        {"from the tray into an empty slot", {{0, 1}}, {{0, 1}}},
        {"from the tray onto a taken slot: the other goes home", {{0, 1}, {2, 1}}, {{2, 1}, {0, kNoRiddleSlot}}},
        {"from a slot onto a taken slot: the two swap", {{0, 0}, {1, 1}, {0, 1}}, {{0, 1}, {1, 0}}},
        {"off the slots on the tray line: back to its slot", {{0, 0}, {0, kOnTrayLine}}, {{0, 0}}},
        {"off the slots one pixel below the line: home", {{0, 0}, {0, kBelowTrayLine}}, {{0, kNoRiddleSlot}}},
        {"from the tray off the slots on the line: home", {{0, kOnTrayLine}}, {{0, kNoRiddleSlot}}},
        {"a small tile on a large slot stays out", {{0, 4}}, {{0, kNoRiddleSlot}}},
        {"a large tile on a small slot stays out", {{4, 0}}, {{4, kNoRiddleSlot}}},
        {"from a slot onto another class: back to its slot", {{0, 0}, {0, 4}}, {{0, 0}}},
        {"a wrong slot of its class keeps it", {{5, 6}}, {{5, 6}}},
    };
    // The riddle is opened and closed for each case, as the moves are written for tiles that start
    // at home.
    for (const Case& c : kCases) {
        OpenRiddle(0);
        for (const auto& move : c.moves) Move(move.first, move.second);
        for (const Expect& e : c.expect) {
            EXPECT_EQ(TPuzzleSlots::GetPlaced(e.tile), e.slot) << c.name << " tile " << e.tile;
            ExpectDrawnWhereItLies(e.tile, c.name);
        }
        EXPECT_EQ(TWordRiddlesScreen::GetHeldTile(), kNoRiddleTile) << c.name;
        Close();
    }
}

// One tile is shown with a different look depending on the flag of the slot under it, and with its
// right look in slot 10.
TEST_F(WordRiddlesScreenTest, TheSunTileShowsTheLookOfTheSlotItLiesIn) {
    OpenRiddle(1);
    const TRiddleTile& sun = Riddle().tiles[8];
    struct Case {
        const char* name;
        int32_t slot, look;
    };
    const Case kCases[] = {
        {"slot 8 carries flag A", 8, sun.flagALook},
        {"slot 9 carries flag A", 9, sun.flagALook},
        {"slot 11 carries flag B", 11, sun.flagBLook},
        {"slot 10 is its own", 10, sun.rightLook},
    };
    // The riddle stays open, so from the second case on the tile is dragged from slot to slot: 8,
    // 9, 11, then 10.
    for (const Case& c : kCases) {
        Move(8, c.slot);
        ASSERT_EQ(TPuzzleSlots::GetPlaced(8), c.slot) << c.name;
        // Draws a frame after the drop, so that the render list shows the tile at rest in its
        // slot.
        Step();
        EXPECT_EQ(DrawnLookAt(8), c.look) << c.name;
    }
}

// Slot 10 hangs under slot 5: tile 10 may lie there just as long as tile 5 lies in slot 5. Both
// the moment of dropping and the later loss of the upper tile are covered.
TEST_F(WordRiddlesScreenTest, TheLowestRowHangsUnderTheRowAbove) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> moves;
        int32_t tile10Slot;  // where tile 10 ends
    };
    // In the last case tile 10 is first accepted under tile 5; moving tile 5 on to slot 6 takes
    // away what it hangs from, and it ends at home without being touched.
    const Case kCases[] = {
        {"under its upper slot's right tile it stays", {{5, 5}, {10, 10}}, 10},
        {"under an empty upper slot it is refused", {{10, 10}}, kNoRiddleSlot},
        {"under a wrong upper tile it is refused", {{6, 5}, {10, 10}}, kNoRiddleSlot},
        {"lifting the upper tile sends it home", {{5, 5}, {10, 10}, {5, 6}}, kNoRiddleSlot},
    };
    for (const Case& c : kCases) {
        OpenRiddle(2);
        for (const auto& move : c.moves) Move(move.first, move.second);
        EXPECT_EQ(TPuzzleSlots::GetPlaced(10), c.tile10Slot) << c.name;
        ExpectDrawnWhereItLies(10, c.name);
        Close();
    }
}

TEST_F(WordRiddlesScreenTest, NoTileMovesInTheOpeningFramesNorOnceSolved) {
    // Open is called directly because OpenRiddle would let the ignored frames pass, and those are
    // what is tested first.
    Open(kRiddlePuzzle[0]);
    // The click that opened the riddle is still held in its first frames.
    const auto home = TilePoint(0);
    Frame(home.first, home.second, true);
    EXPECT_EQ(TWordRiddlesScreen::GetHeldTile(), kNoRiddleTile) << "picked in the opening frames";
    // The button is let go before the frames are stepped, so that the drags below begin with a new
    // press.
    Frame(home.first, home.second, false);
    Step(2);

    for (int32_t t = 0; t < Riddle().tileCount; ++t) Move(t, Riddle().tiles[t].target);
    // The release frame's logic update runs after its input: solved in that frame.
    ASSERT_EQ(TPuzzles::IsCurrentSolved(), 1);
    const auto placed = TilePoint(0);
    // A release at y 700 is below the tray line and would send a tile home from its slot, so
    // staying in slot 0 shows that the press did not pick it at all.
    Drag(placed.first, placed.second, 512, 700, 40);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(0), 0) << "moved after the riddle was solved";
    EXPECT_EQ(TWordRiddlesScreen::GetHeldTile(), kNoRiddleTile);
}

// Follows one tile frame by frame through press, move and release, where the other tests use Drag
// for the whole gesture.
TEST_F(WordRiddlesScreenTest, APressPicksAndDragsInTheSameFrame) {
    OpenRiddle(0);
    const auto p = TilePoint(4);
    Frame(p.first, p.second, true);
    ASSERT_EQ(TWordRiddlesScreen::GetHeldTile(), 4);
    EXPECT_EQ(InputLayerFlags().wordRiddlesDrag, 1);
    // Centred on the pointer by its right look's size, moved by its drag offset.
    const TRiddleTile& tile = Riddle().tiles[4];
    // With a look 80 wide, a drag offset of 2 and the pointer at x 400, the tile would be at 400 -
    // 40 + 2 = 362. The size is that of the right look, even though the tile was picked from the
    // tray.
    EXPECT_EQ(TWordRiddlesScreen::GetTileX(4), p.first - AnimWidth(tile.rightLook) / 2 + tile.dragX);
    EXPECT_EQ(TWordRiddlesScreen::GetTileY(4), p.second - AnimHeight(tile.rightLook) / 2 + tile.dragY);
    Frame(p.first + 7, p.second + 3, true);
    EXPECT_EQ(TWordRiddlesScreen::GetTileX(4), p.first + 7 - AnimWidth(tile.rightLook) / 2 + tile.dragX);
    Frame(p.first + 7, p.second + 3, false);
    EXPECT_EQ(InputLayerFlags().wordRiddlesDrag, 0);
    EXPECT_EQ(TWordRiddlesScreen::GetHeldTile(), kNoRiddleTile);
    ExpectDrawnWhereItLies(4, "released");
}

TEST_F(WordRiddlesScreenTest, AHeldTileGoesBackWhenTheScreenIsLeft) {
    OpenRiddle(0);
    Move(3, 3);
    const auto from = TilePoint(3);
    Frame(from.first, from.second, true);
    // Moves the held tile away from its slot, so that the position check after leaving cannot pass
    // by the tile never having moved.
    Frame(512, 200, true);
    ASSERT_EQ(TWordRiddlesScreen::GetHeldTile(), 3);
    TWordRiddlesScreen::Leave(&g_application);
    EXPECT_EQ(TWordRiddlesScreen::GetHeldTile(), kNoRiddleTile);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(3), 3) << "back into the slot it was lifted from";
    ExpectDrawnWhereItLies(3, "left");
    EXPECT_EQ(TWordRiddlesScreen::GetRiddle(), 0) << "a leave without the left flag keeps the screen";
    // Nothing held: nothing is sent anywhere.
    TWordRiddlesScreen::Leave(&g_application);
    EXPECT_EQ(TPuzzleSlots::GetPlaced(3), 3);
}

// Alpha above 150 hits whatever the colour; below that, one colour channel above 5 is enough.
TEST_F(WordRiddlesScreenTest, APixelHitsWhenNearlyOpaqueOrNotBlack) {
    OpenRiddle(0);
    TSprite sprite;
    sprite.Bind(Riddle().tiles[0].trayHitMask, 1, nullptr, 0);
    TSurface* frame = sprite.GetSurface();
    ASSERT_NE(frame, nullptr);
    struct Case {
        const char* name;
        // The alpha is the highest byte, followed by red, green and blue: 0x97000000 is alpha 151
        // with black, 0x00060000 is red 6 with alpha 0.
        uint32_t pixel;
        int32_t x, y;  // the point, with the sprite drawn at (100, 200)
        int32_t hit;
    };
    const Case kCases[] = {
        {"alpha 151 black", 0x97000000u, 100, 200, 1},
        {"alpha 150 black", 0x96000000u, 100, 200, 0},
        {"clear red 6", 0x00060000u, 100, 200, 1},
        {"clear red 5", 0x00050000u, 100, 200, 0},
        {"clear green 6", 0x00000600u, 100, 200, 1},
        {"clear blue 6", 0x00000006u, 100, 200, 1},
        {"clear black", 0x00000000u, 100, 200, 0},
        {"left of the frame", 0xFFFFFFFFu, 99, 200, 0},
        {"above the frame", 0xFFFFFFFFu, 100, 199, 0},
        {"right of the frame", 0xFFFFFFFFu, 100 + frame->width, 200, 0},
    };
    for (const Case& c : kCases) {
        // The points inside the frame all fall on pixel (0, 0), so this one pixel decides them.
        // The points outside are tried with opaque white, so a hit there could come just from a
        // missing bounds check.
        frame->pixels[0] = c.pixel;
        EXPECT_EQ(TWordRiddlesScreen::IsOpaqueAt(c.x, c.y, 100, 200, &sprite), c.hit) << c.name;
    }
    // The hot spot moves the picture: pixel (0, 0) lies that far up and left of the place.
    frame->pixels[0] = 0xFF000000u;
    // The expected point follows from the place less the hot spot: 100 - 3 = 97 and 200 - 2 = 198.
    frame->hotX = 3;
    frame->hotY = 2;
    EXPECT_EQ(TWordRiddlesScreen::IsOpaqueAt(97, 198, 100, 200, &sprite), 1) << "hot spot";
    TSprite unbound;
    EXPECT_EQ(TWordRiddlesScreen::IsOpaqueAt(100, 200, 100, 200, &unbound), 0) << "no frame";
}

}  // namespace
