/*
 * Plays the shuffle puzzle through pointer frames, as a player would, and checks what the screen
 * makes of them. A test opens a level, turns block and item numbers into screen points and drags
 * from there; then it reads columns, rows and states from TPuzzleShapes, and positions, looks and
 * visibility from TShuffleScreen. Many results appear only with a further frame, so the number of
 * frames between an action and its check matters. The last test replays the moves found by a
 * separate search, which shows that the levels can be solved on the real screen.
 */
#include "screens/ShuffleScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzles/PuzzleShapes.h"
#include "sim/Buildings.h"
#include "tests/screens/PuzzleScreenFixture.h"
#include "tests/support/PuzzlePoints.h"
#include "tests/support/ShuffleSearch.h"

namespace {

using screens_test::AnimHeight;
using screens_test::AnimWidth;
using screens_test::CountBinds;

// The puzzle number of each shuffle level, indexed by level: level 1 is opened and marked as
// solved under number 3. Levels and puzzle numbers must not be mixed up in the calls below.
constexpr int32_t kShufflePuzzle[kShuffleLevelCount] = {1, 3, 6};

class ShuffleScreenTest : public screens_test::PuzzleScreenTest {
protected:
    void OpenLevel(int32_t level) {
        // Set before anything else, because Level() and the point helpers all work on level_.
        level_ = level;
        Open(kShufflePuzzle[level]);
    }
    const TShuffleLevel& Level() const { return kShuffleLevels[level_]; }
    std::pair<int, int> BlockPoint(int32_t block) const { return puzzle_points::ShuffleBlockPoint(level_, block); }
    std::pair<int, int> ItemPoint(int32_t item) const { return puzzle_points::ShuffleItemPoint(level_, item); }
    // The player's drag of a block: over it, the button down, then one frame held at each offset
    // from the press point, and the release where the pointer ended.
    void DragBlock(int32_t block, const std::vector<std::pair<int, int>>& offsets) {
        // The point is asked for at each drag and not kept, because a block may have moved since
        // the last one.
        const auto p = BlockPoint(block);
        Frame(p.first, p.second, false);
        Frame(p.first, p.second, true);
        // x and y hold the last pointer position, so with no offsets at all the button is released
        // where it went down.
        int x = p.first, y = p.second;
        for (const auto& o : offsets) {
            x = p.first + o.first;
            y = p.second + o.second;
            Frame(x, y, true);
        }
        Frame(x, y, false);
    }
    // The player's drag of a key or a tool onto the block, held a frame over it first.
    void DragItemOnto(int32_t item, int32_t block) {
        const auto from = ItemPoint(item), to = BlockPoint(block);
        Frame(from.first, from.second, false);
        Drag(from.first, from.second, to.first, to.second, 20);
    }
    // Every key on its block and every tool on a boulder of its own.
    void UseAllItems() {
        // Keys go to the targetBlock of their definition. Tools have no block of their own, so
        // nextBoulder walks through the blocks and hands out each boulder once. The walk has no
        // end check and relies on the level having at least as many boulders as tools.
        int32_t nextBoulder = 0;
        for (int32_t i = 0; i < Level().itemCount; ++i) {
            const TShuffleItemDef& item = Level().items[i];
            int32_t block = item.targetBlock;
            if (item.type == kItemTool) {
                while (Level().blocks[nextBoulder].type != kBlockBoulder) ++nextBoulder;
                // The increment steps past the boulder just given away, so the next tool starts
                // its search behind it.
                block = nextBoulder++;
            }
            DragItemOnto(i, block);
            // A failed ASSERT leaves only this helper. The index in the message tells which item
            // was not accepted.
            ASSERT_EQ(TPuzzleShapes::GetItem(i).state, kItemUsed) << "item " << i;
        }
    }
    int32_t Col(int32_t block) const { return TPuzzleShapes::GetBlock(block).col; }
    int32_t Row(int32_t block) const { return TPuzzleShapes::GetBlock(block).row; }

    // The level opened last, an index into kShuffleLevels and not a puzzle number.
    int32_t level_ = 0;
};

TEST_F(ShuffleScreenTest, ADragStepsACellAlongTheLargerAxisPast25Pixels) {
    struct Case {
        const char* name;
        bool openTheKeyBlock;  // block 4 moved two cells left first, out from under the key block
        int32_t block;
        std::vector<std::pair<int, int>> offsets;
        int32_t col, row;
    };
    // A step needs more than 25 pixels, so 25 stays and 26 moves. The larger offset picks the axis
    // before the way is looked at: {30, 30} counts as down, so block 4 stays at 4, 2 although the
    // cell to its right is free. Offsets count from the press point, so {-30, 0}, {-60, 0} is a
    // pointer that goes on by 30 pixels in the second frame and takes block 4 from column 4 to 2.
    const Case kCases[] = {
        {"25 pixels right: no step", false, 4, {{25, 0}}, 4, 2},
        {"26 pixels right: a cell", false, 4, {{26, 0}}, 5, 2},
        {"26 pixels left: a cell", false, 4, {{-26, 0}}, 3, 2},
        {"25 pixels down of a free way: no step", true, 0, {{0, 25}}, 4, 0},
        {"26 pixels down of a free way: a cell", true, 0, {{0, 26}}, 4, 1},
        {"diagonal: the larger axis only", false, 4, {{30, 28}}, 5, 2},
        {"a tie goes down, where the way is free", true, 0, {{30, 30}}, 4, 1},
        {"a tie goes down, though only the side is free", false, 4, {{30, 30}}, 4, 2},
        {"one cell a frame however far the pointer went", false, 4, {{90, 0}}, 5, 2},
        {"cell after cell as the pointer follows", false, 4, {{-30, 0}, {-60, 0}}, 2, 2},
        {"never onto a boulder", false, 4, {{30, 0}, {60, 0}}, 5, 2},
        {"never into a wall", false, 4, {{-30, 0}, {-60, 0}, {-90, 0}}, 2, 2},
        {"never onto another block", false, 4, {{0, -30}}, 4, 2},
    };
    for (const Case& c : kCases) {
        // Each case opens the level afresh and closes it at the end, so the moves of one case do
        // not shift the starting cells of the next.
        OpenLevel(0);
        if (c.openTheKeyBlock) {
            DragBlock(4, {{-30, 0}, {-60, 0}});
            ASSERT_EQ(Col(4), 2) << c.name;
        }
        DragBlock(c.block, c.offsets);
        EXPECT_EQ(Col(c.block), c.col) << c.name;
        EXPECT_EQ(Row(c.block), c.row) << c.name;
        // After the release the block sits exactly on its cell. A drag of 26 pixels to the right
        // ends at 5 * cellSize + originX, not 26 pixels from the start.
        EXPECT_EQ(TShuffleScreen::GetBlockX(c.block), c.col * Level().cellSize + Level().originX) << c.name << ": snaps";
        EXPECT_EQ(TShuffleScreen::GetBlockY(c.block), c.row * Level().cellSize + Level().originY) << c.name << ": snaps";
        EXPECT_EQ(TPuzzleShapes::GetBlock(c.block).state, kBlockIdle) << c.name << ": let go";
        Close();
    }
}

TEST_F(ShuffleScreenTest, KeysOpenTheirBlocksAndToolsTakeBoulders) {
    struct Case {
        const char* name;
        int32_t item, block;   // the item dropped on the block; kNone: none
        int32_t itemState;     // afterwards
        int32_t blockState;
        bool blockMoves;       // a drag right moves block 9 afterwards
    };
    // Each row runs in a freshly opened level. Block 9 is locked and belongs to key 4, block 4 is
    // free, and block 1 is a boulder. A drop that does not fit leaves both the item and the block
    // as they were.
    const Case kCases[] = {
        {"a locked block does not move", kNone, 9, kItemIdle, kBlockLockedState, false},
        {"its key opens it and it moves", 4, 9, kItemUsed, kBlockIdle, true},
        {"another block's key goes home", 3, 9, kItemIdle, kBlockLockedState, false},
        {"a tool on a locked block goes home", 0, 9, kItemIdle, kBlockLockedState, false},
        {"a tool on a free block goes home", 0, 4, kItemIdle, kBlockIdle, false},
        {"a tool takes a boulder away", 0, 1, kItemUsed, kBlockRemoved, false},
    };
    for (const Case& c : kCases) {
        OpenLevel(0);
        if (c.item != kNone) {
            DragItemOnto(c.item, c.block);
            const TShuffleItemDef& def = Level().items[c.item];
            EXPECT_EQ(TPuzzleShapes::GetItem(c.item).state, c.itemState) << c.name;
            // A refused item is idle again and must be back at the home position of its
            // definition, not where it was dropped.
            if (c.itemState == kItemIdle) {
                EXPECT_EQ(TShuffleScreen::GetItemX(c.item), def.homeX) << c.name << ": back home";
                EXPECT_EQ(TShuffleScreen::GetItemY(c.item), def.homeY) << c.name << ": back home";
            }
        }
        // After the drop the pointer still lies over the block, so a free block may read as
        // hovered. That counts as idle here, because the table is about locks and removal.
        EXPECT_EQ(TPuzzleShapes::GetBlock(c.block).state == kBlockHovered ? kBlockIdle : TPuzzleShapes::GetBlock(c.block).state,
                  c.blockState)
            << c.name;
        if (c.blockState == kBlockRemoved) {
            // The freed cell and the hidden block are checked after one more frame. Cell 7, 2 is
            // the one block 1 stood on.
            Step();
            EXPECT_EQ(TPuzzleShapes::GetCell(7, 2), kShuffleFree) << c.name << ": its cell is free";
            EXPECT_EQ(TShuffleScreen::IsBlockVisible(c.block), 0) << c.name;
        }
        // Block 9 starts in column 4. A drag of 30 pixels takes it to column 5 if the key opened
        // it and leaves it in 4 if it is still locked.
        if (c.block == 9) {
            DragBlock(9, {{30, 0}});
            EXPECT_EQ(Col(9), c.blockMoves ? 5 : 4) << c.name;
        }
        Step();
        if (c.itemState == kItemUsed) { EXPECT_EQ(TShuffleScreen::IsItemVisible(c.item), 0) << c.name << ": used items hide"; }
        Close();
    }
}

TEST_F(ShuffleScreenTest, AKeyHeldOverItsBlockLightsIt) {
    OpenLevel(0);
    const auto from = ItemPoint(4), to = BlockPoint(9);
    Frame(from.first, from.second, false);
    // The button goes down on the key and stays down to the end of the test. The key is never
    // dropped, so block 9 lights up without being opened.
    Frame(from.first, from.second, true);
    Frame(to.first, to.second, true);
    Frame(to.first, to.second, true);
    EXPECT_EQ(TPuzzleShapes::GetBlock(9).state, kBlockHighlighted);
    EXPECT_EQ(TShuffleScreen::GetBlockLook(9), Level().blocks[9].highlightLook);
    EXPECT_EQ(TPuzzleShapes::GetBlock(8).state, kBlockLockedState) << "only its own block";
    const auto away = BlockPoint(8);
    Frame(away.first, away.second, true);
    Frame(away.first, away.second, true);
    EXPECT_EQ(TPuzzleShapes::GetBlock(9).state, kBlockLockedState) << "the light goes with the pointer";
    EXPECT_EQ(TShuffleScreen::GetBlockLook(9), Level().blocks[9].lockedLook);
}

TEST_F(ShuffleScreenTest, ResetBringsTheLevelBackAndBindsNoMore) {
    OpenLevel(0);
    Step();
    // The number of bindings of a fully built level, taken before anything changes. The reset must
    // come back to this very number: more would mean that the old level was not released.
    const int64_t built = CountBinds();
    // One change of each kind for the reset to undo: a boulder removed, a lock opened, the opened
    // block moved and a free block moved.
    DragItemOnto(0, 1);
    DragItemOnto(4, 9);
    DragBlock(9, {{30, 0}});
    DragBlock(4, {{30, 0}});
    ASSERT_EQ(TPuzzleShapes::GetBlock(1).state, kBlockRemoved);
    ASSERT_EQ(Col(9), 5);
    // Twenty frames take the countdown well below the two frames of tolerance allowed after the
    // reset, so a countdown that simply ran on would be noticed.
    Step(20);
    ASSERT_LT(TShuffleScreen::GetCountdown(), kPuzzleCountdownLength);

    ClickControl(screens_test::kResetX, screens_test::kResetY);
    Answer(true);
    ASSERT_EQ(g_application.GetState(), StateShuffle);
    for (int32_t b = 0; b < Level().blockCount; ++b) {
        const TShuffleBlockDef& def = Level().blocks[b];
        EXPECT_EQ(Col(b), def.startCol) << "block " << b;
        EXPECT_EQ(Row(b), def.startRow) << "block " << b;
        // Boulders start in the locked state too, so only free blocks are expected to be idle.
        EXPECT_EQ(TPuzzleShapes::GetBlock(b).state, def.type == kBlockFree ? kBlockIdle : kBlockLockedState) << b;
    }
    for (int32_t i = 0; i < Level().itemCount; ++i) {
        EXPECT_EQ(TPuzzleShapes::GetItem(i).state, kItemIdle) << "item " << i;
        EXPECT_EQ(TShuffleScreen::GetItemX(i), Level().items[i].homeX) << "item " << i;
    }
    EXPECT_EQ(TShuffleScreen::IsBlockVisible(1), 1) << "the boulder is back";
    EXPECT_GE(TShuffleScreen::GetCountdown(), kPuzzleCountdownLength - 2) << "the countdown starts again";
    EXPECT_EQ(TShuffleScreen::GetControls()->GetButton(kPuzzleSkip)->IsDisabled(), 1);
    EXPECT_EQ(CountBinds(), built) << "the reset released what the first build bound";

    ClickControl(screens_test::kExitX, screens_test::kExitY);
    Answer(true);
    EXPECT_EQ(g_application.GetState(), StateGame);
    EXPECT_EQ(TShuffleScreen::IsBuilt(), 0);
    EXPECT_EQ(CountBinds(), bindsAtStart) << "the exit released every block, item, marker and button";
}

TEST_F(ShuffleScreenTest, EachLevelIsSolvedByThePathOfTheSearch) {
    for (int32_t level = 0; level < kShuffleLevelCount; ++level) {
        const std::string name = "level " + std::to_string(level);
        // The search works without the screen. Its path is a list of moves, each a block and the
        // column and row changes of its steps.
        const TShuffleResult result = SearchShuffleLevel(level, {true, true});
        ASSERT_TRUE(result.solved) << name;
        // Points carry over from level to level, so the gain is measured against the number before
        // the level is opened.
        const int32_t points = TCampState::GetPoints();
        OpenLevel(level);
        SaveFrame("shuffle-" + std::to_string(level) + "-built");
        // The items come first, so the path is replayed with the locks open and the tools spent.
        UseAllItems();
        const int32_t cell = Level().cellSize;
        for (size_t m = 0; m < result.path.size(); ++m) {
            const TShuffleMove& move = result.path[m];
            const auto p = BlockPoint(move.block);
            Frame(p.first, p.second, false);
            Frame(p.first, p.second, true);
            int x = p.first, y = p.second;
            // Each move is one drag with the button held throughout. A block moves at most one
            // cell a frame, so every step gets its own frame and takes the pointer on by a whole
            // cell.
            for (size_t s = 0; s < move.dcols.size(); ++s) {
                // The expected cell is worked out before the frame runs, since the frame changes
                // the block's column and row.
                const int32_t col = Col(move.block) + move.dcols[s], row = Row(move.block) + move.drows[s];
                x += move.dcols[s] * cell;
                y += move.drows[s] * cell;
                Frame(x, y, true);
                ASSERT_EQ(Col(move.block), col) << name << " move " << m << " step " << s;
                ASSERT_EQ(Row(move.block), row) << name << " move " << m << " step " << s;
            }
            // The last step already solves the puzzle, so this is checked while the button is
            // still down.
            if (m + 1 == result.path.size()) {
                EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1) << name << ": solved before the button goes up";
                SaveFrame("shuffle-" + std::to_string(level) + "-solved");
            }
            Frame(x, y, false);
        }
        EXPECT_EQ(TPuzzles::IsSolved(kShufflePuzzle[level]), 1) << name;
        EXPECT_EQ(TCampState::GetPoints(), points + kPuzzleSolvePoints) << name;
        const TBuilding* building = TBuildings::FindById(GetPuzzleBuildingByOrder(kShufflePuzzle[level]));
        ASSERT_NE(building, nullptr) << name;
        EXPECT_EQ(building->GetState(), kPuzzleFinished) << name;
        // Solved: nothing reacts any more.
        DragBlock(Level().keyBlock, {{0, -cell}});
        // The solved key block stands in the target row. It must still be there after a drag of
        // one whole cell upwards.
        EXPECT_EQ(Row(Level().keyBlock), Level().targetRow) << name;
        Close();
    }
}

}  // namespace
