/*
 * Checks the sliding-block puzzle through the static calls of TPuzzleShapes: which cells a shape
 * may take, how blocks and items react to the pointer, and when the key block solves the puzzle.
 * The fixture enters puzzle 1 through TPuzzles, which sets up level 0, and the tests then feed
 * pointer input one frame per call. A block is grabbed only when a hover frame comes before the
 * pressed one, so the helpers play hover, press, drag and release in that order. Board, blocks and
 * current puzzle outlive a single test. Several tables run their rows on one board, so the order
 * of the rows matters.
 */
#include "puzzles/PuzzleShapes.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Application.h"
#include "puzzles/Puzzles.h"

namespace {

// Level 0 open through its puzzle (order 1): block 0 the key block at (4, 0), 1-3 boulders at
// (7, 2), (7, 7), (3, 8), 4 free 2x2 at (4, 2), 5-7 free 2x1, 8-10 locked; items 0-2 tools,
// 3-5 keys for blocks 8, 9, 10.
class PuzzleShapesTest : public ::testing::Test {
protected:
    void SetUp() override { Open(1); }
    // Opens a puzzle from a known start. A current puzzle is left first because Reset clears
    // results but keeps the current puzzle, which may still be open from the test before.
    // SwitchState then performs the state request that Enter made.
    void Open(int32_t puzzle) {
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        TPuzzles::Reset();
        TPuzzles::Enter(puzzle, &app_);
        app_.SwitchState();
    }
    // Turns a list of block numbers into one flag per block, the form HandleItemPointer reads. The
    // order of the list is lost: Over({9, 10}) and Over({10, 9}) give the same flags. The caller
    // must keep the vector alive while its data pointer is in use.
    std::vector<int32_t> Over(std::initializer_list<int32_t> blocks) {
        std::vector<int32_t> over(kMaxShuffleBlocks, 0);
        for (int32_t b : blocks) over[b] = 1;
        return over;
    }
    // Drags the item from its home and releases it with the pointer over the given blocks.
    int32_t DropOn(int32_t item, std::initializer_list<int32_t> blocks) {
        // The frames are hover, press, drag over the blocks, release. The first two pass no
        // blocks, so the item is picked up before it is over a block. The return value is the
        // item's state after the release: used up, or idle at home.
        const std::vector<int32_t> none = Over({}), over = Over(blocks);
        TPuzzleShapes::HandleItemPointer(item, 1, 0, 0, none.data());
        TPuzzleShapes::HandleItemPointer(item, 1, 1, 0, none.data());
        TPuzzleShapes::HandleItemPointer(item, 1, 1, 0, over.data());
        return TPuzzleShapes::HandleItemPointer(item, 1, 0, 1, over.data());
    }
    // Picks the block up and drags it by dx, dy from the grab point for one frame.
    int32_t Drag(int32_t block, int32_t dx, int32_t dy) {
        TPuzzleShapes::HandleBlockPointer(block, 1, 0, 0, 0, 0, &app_);
        TPuzzleShapes::HandleBlockPointer(block, 1, 1, 0, 0, 0, &app_);
        // A reference into the puzzle's own block, so it shows the new position after the drag.
        // Column and row are therefore copied before the moving frame, and comparing the two tells
        // whether the block moved.
        const TShuffleBlock& b = TPuzzleShapes::GetBlock(block);
        const int32_t col = b.col, row = b.row;
        TPuzzleShapes::HandleBlockPointer(block, 1, 1, 0, dx, dy, &app_);
        const int32_t moved = b.col != col || b.row != row;
        // The release ends the drag, so the next call can begin again with a hover.
        TPuzzleShapes::HandleBlockPointer(block, 1, 0, 1, 0, 0, &app_);
        return moved;
    }
    TApplication app_;
};

TEST_F(PuzzleShapesTest, CanPlace) {
    struct Case {
        const char* name;
        int32_t col, row, shape;
        int32_t expected;
    };
    // Board 0 with level 0's blocks on it (the key block covers (4..5, 0..1), block 4 (4..5, 2..3)).
    const Case kCases[] = {
        {"free cell", 2, 2, 4, 1},
        {"wall", 0, 0, 4, 0},
        {"taken by a block", 4, 0, 4, 0},
        {"2x2 over free cells", 2, 2, 0, 1},
        {"2x2 half on a block", 3, 2, 0, 0},
        {"mask hole over a boulder", 6, 2, 8, 1},
        {"mask cell over a boulder", 6, 2, 6, 0},
        {"left of the board", -1, 2, 4, 0},
        {"above the board", 2, -1, 4, 0},
        {"right edge just inside", 8, 11, 4, 0},
        {"past the right edge", 9, 2, 1, 0},
        {"past the bottom", 6, 11, 3, 0},
        {"unknown shape", 2, 2, 9, 0},
    };
    // Boulder 1 at (7, 2) lies at offset (1, 0) from the tested corner (6, 2). Shape 8 has no cell
    // at this offset and fits, shape 6 has one and is refused. The 2x2 at (3, 2) is refused
    // because its right half falls on block 4, which starts at column 4.
    for (const Case& c : kCases) EXPECT_EQ(TPuzzleShapes::CanPlace(c.col, c.row, c.shape), c.expected) << c.name;
}

TEST_F(PuzzleShapesTest, PlaceRemoveAndClear) {
    // Shape 0 is the 2x2, so this takes (2..3, 2..3), and the check at (3, 3) looks at the corner
    // farthest from the placing point.
    TPuzzleShapes::Place(2, 2, 0);
    EXPECT_EQ(TPuzzleShapes::GetCell(3, 3), kShuffleTaken);
    EXPECT_EQ(TPuzzleShapes::CanPlace(3, 3, 4), 0);
    // Shape 7 has no cell at its upper left corner, so (2, 2) of the placed 2x2 stays taken while
    // (3, 2) is freed. Removing with a shape other than the placed one therefore leaves cells
    // taken that no block covers.
    TPuzzleShapes::Remove(2, 2, 7);  // only the mask's cells free again
    EXPECT_EQ(TPuzzleShapes::GetCell(2, 2), kShuffleTaken);
    EXPECT_EQ(TPuzzleShapes::GetCell(3, 2), kShuffleFree);
    TPuzzleShapes::Clear();
    EXPECT_EQ(TPuzzleShapes::GetCell(2, 2), kShuffleFree);
    EXPECT_EQ(TPuzzleShapes::GetCell(4, 0), kShuffleFree) << "blocks' cells are freed too";
    EXPECT_EQ(TPuzzleShapes::GetCell(0, 0), kShuffleWall) << "walls stay";
    EXPECT_EQ(TPuzzleShapes::GetCell(-1, 0), kShuffleWall) << "off the board reads as wall";
}

// Turns a drag distance into at most one step along one axis. The larger distance picks the axis
// and must exceed 25 pixels: 25 gives no step, 26 gives one. With (40, 30) both axes are past the
// limit and only the column changes, while (30, 30) is a tie and changes the row.
TEST_F(PuzzleShapesTest, StepFromDelta) {
    struct Case {
        const char* name;
        int32_t dx, dy, dcol, drow;
    };
    const Case kCases[] = {
        {"at the threshold", 25, 0, 0, 0},
        {"a pixel past it", 26, 0, 1, 0},
        {"left", -26, 3, -1, 0},
        {"down", 2, 26, 0, 1},
        {"up", 0, -40, 0, -1},
        {"diagonal: the larger axis", 40, 30, 1, 0},
        {"diagonal upward", -20, -30, 0, -1},
        {"tie goes vertical", 30, 30, 0, 1},
        {"tie upward", 30, -30, 0, -1},
        {"larger axis under the threshold", 20, 10, 0, 0},
    };
    for (const Case& c : kCases) {
        // The start value 99 is no possible step, so a call that leaves an output unwritten fails
        // the checks, also in the rows that expect 0.
        int32_t dcol = 99, drow = 99;
        TPuzzleShapes::StepFromDelta(c.dx, c.dy, &dcol, &drow);
        EXPECT_EQ(dcol, c.dcol) << c.name;
        EXPECT_EQ(drow, c.drow) << c.name;
    }
}

TEST_F(PuzzleShapesTest, BlockPointerStates) {
    struct Step {
        int32_t over, held, released;
        int32_t state;
    };
    // The rows are consecutive frames for block 4, each starting from the state the row before
    // left. Pressing in row 1 does not grab, because the block was idle and not hovered. Once
    // dragged, the block stays so with the pointer off it, until the release frame.
    const Step kSteps[] = {
        {0, 0, 0, kBlockIdle},   {1, 1, 0, kBlockIdle},    // pressed before it was hovered
        {1, 0, 0, kBlockHovered}, {0, 0, 0, kBlockIdle},    // the pointer left it
        {1, 0, 0, kBlockHovered}, {1, 1, 0, kBlockDragged}, // grabbed
        {0, 1, 0, kBlockDragged},                            // held off the block: still dragged
        {0, 0, 1, kBlockIdle},
    };
    int32_t i = 0;
    for (const Step& s : kSteps)
        EXPECT_EQ(TPuzzleShapes::HandleBlockPointer(4, s.over, s.held, s.released, 0, 0, &app_), s.state) << "step " << i++;
    // Locked blocks and boulders do not react.
    EXPECT_EQ(TPuzzleShapes::HandleBlockPointer(8, 1, 0, 0, 0, 0, &app_), kBlockLockedState);
    EXPECT_EQ(TPuzzleShapes::HandleBlockPointer(1, 1, 0, 0, 0, 0, &app_), kBlockLockedState);
}

TEST_F(PuzzleShapesTest, BlocksMoveOneCellAndNeverIntoAnything) {
    struct Case {
        const char* name;
        int32_t block, dx, dy;
        int32_t moved, col, row;
    };
    // The rows build on each other. The key block covers rows 0 and 1 and can go down only because
    // the first two drags took block 4 out of columns 4 and 5. Block 5 can then go up to row 3,
    // where the key block, now on rows 1 and 2, stops it. A moving 2x2 overlaps its own old cells,
    // so these must not count as taken by another block.
    const Case kCases[] = {
        {"free 2x2 left", 4, -30, 0, 1, 3, 2},
        {"free 2x2 left again", 4, -30, 0, 1, 2, 2},
        {"free 2x2 into the wall", 4, -30, 0, 0, 2, 2},
        {"key block sideways into the shaft wall", 0, 30, 0, 0, 4, 0},
        {"key block down, now free", 0, 0, 30, 1, 4, 1},
        {"2x1 onto the locked block", 6, 0, 30, 0, 4, 5},
        {"locked block", 8, 30, 0, 0, 4, 6},
        {"boulder", 2, 0, -30, 0, 7, 7},
        {"free 2x1 up", 5, 0, -30, 1, 4, 3},
        {"free 2x1 up onto the key block", 5, 0, -30, 0, 4, 3},
        {"free 2x1 right", 5, 30, 0, 1, 5, 3},
        {"free 2x1 right again", 5, 30, 0, 1, 6, 3},
        {"free 2x1 into the right wall", 5, 30, 0, 0, 6, 3},
        {"free 2x1 down onto block 10", 5, 0, 30, 0, 6, 3},
        {"a drag under the threshold", 5, -25, 0, 0, 6, 3},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Drag(c.block, c.dx, c.dy), c.moved) << c.name;
        EXPECT_EQ(TPuzzleShapes::GetBlock(c.block).col, c.col) << c.name;
        EXPECT_EQ(TPuzzleShapes::GetBlock(c.block).row, c.row) << c.name;
    }
    // Whatever moved, every block's cells are taken and nothing else.
    int32_t taken = 0;
    // Counts over the whole board of 10 columns and 12 rows, walls left out because they have
    // their own cell value.
    for (int32_t row = 0; row < 12; ++row)
        for (int32_t col = 0; col < 10; ++col) taken += TPuzzleShapes::GetCell(col, row) == kShuffleTaken;
    // 27 cells: the 2x2 key block, three one-cell boulders, the 2x2 block 4, three 2x1 blocks, and
    // 10 cells of the locked blocks. A cell left behind by a move would raise the count, and two
    // blocks on one cell would lower it.
    EXPECT_EQ(taken, 4 + 3 + 4 + 2 * 3 + 4 + 2 + 4);
}

TEST_F(PuzzleShapesTest, KeysAndTools) {
    struct Case {
        const char* name;
        int32_t item;
        std::initializer_list<int32_t> over;
        int32_t itemState;
        int32_t block, blockState;
    };
    const Case kCases[] = {
        {"a tool on a free block goes home", 0, {4}, kItemIdle, 4, kBlockIdle},
        {"a tool on a locked block goes home", 0, {8}, kItemIdle, 8, kBlockLockedState},
        {"a key on another locked block goes home", 3, {9}, kItemIdle, 9, kBlockLockedState},
        {"a key over nothing goes home", 3, {}, kItemIdle, 8, kBlockLockedState},
        {"a key on its block unlocks it", 3, {8}, kItemUsed, 8, kBlockIdle},
        {"a tool on a boulder removes it", 1, {2}, kItemUsed, 2, kBlockRemoved},
        {"the first block in order under the pointer takes it", 5, {9, 10}, kItemIdle, 10, kBlockLockedState},
    };
    // All rows share one board, so used items and removed blocks stay so for the later rows and
    // for the checks after the loop. In the last row the key fits block 10, but block 9 has the
    // lower number and is asked first. It refuses the key, and block 10 stays locked.
    for (const Case& c : kCases) {
        EXPECT_EQ(DropOn(c.item, c.over), c.itemState) << c.name;
        EXPECT_EQ(TPuzzleShapes::GetBlock(c.block).state, c.blockState) << c.name;
    }
    EXPECT_EQ(TPuzzleShapes::GetCell(7, 7), kShuffleFree) << "the removed boulder freed its cell";
    // The temporary flag vector lives until the end of the whole expression, so its data pointer
    // is valid during the call.
    EXPECT_EQ(TPuzzleShapes::HandleItemPointer(3, 1, 0, 0, Over({}).data()), kItemUsed) << "a used item does not react";
    EXPECT_EQ(Drag(8, 0, -30), 0) << "unlocked: blocked above by block 6";
    EXPECT_EQ(Drag(2, 0, -30), 0) << "a removed boulder does not move";
    // Tool 0 went home after both of its drops in the table and is still unused, so it is the
    // missing boulder that makes this drop fail.
    EXPECT_EQ(DropOn(0, {2}), kItemIdle) << "a removed boulder takes no tool";
}

TEST_F(PuzzleShapesTest, HighlightsFollowTheDraggedItem) {
    const std::vector<int32_t> none = Over({}), overBoulder = Over({3}), overLock = Over({10}), overFree = Over({4});
    TPuzzleShapes::HandleItemPointer(2, 1, 0, 0, none.data());
    TPuzzleShapes::HandleItemPointer(2, 1, 1, 0, none.data());  // tool 2 dragged
    // The highlight is worked out anew on each drag frame: a block the item fits is lit while
    // under the pointer and falls back to locked on the next frame without it.
    TPuzzleShapes::HandleItemPointer(2, 1, 1, 0, overBoulder.data());
    EXPECT_EQ(TPuzzleShapes::GetBlock(3).state, kBlockHighlighted);
    EXPECT_EQ(TPuzzleShapes::GetBlock(1).state, kBlockLockedState) << "only the boulder under the pointer";
    TPuzzleShapes::HandleItemPointer(2, 1, 1, 0, overLock.data());
    EXPECT_EQ(TPuzzleShapes::GetBlock(3).state, kBlockLockedState) << "back to locked";
    EXPECT_EQ(TPuzzleShapes::GetBlock(10).state, kBlockLockedState) << "a tool does not light a lock";
    // Lights the boulder again, so that the release has a highlight to clear.
    TPuzzleShapes::HandleItemPointer(2, 1, 1, 0, overBoulder.data());
    EXPECT_EQ(TPuzzleShapes::HandleItemPointer(2, 1, 0, 1, none.data()), kItemIdle) << "released over nothing";
    EXPECT_EQ(TPuzzleShapes::GetBlock(3).state, kBlockLockedState) << "the release clears the highlight";

    TPuzzleShapes::HandleItemPointer(5, 1, 0, 0, none.data());
    TPuzzleShapes::HandleItemPointer(5, 1, 1, 0, none.data());  // key for block 10
    TPuzzleShapes::HandleItemPointer(5, 1, 1, 0, overFree.data());
    EXPECT_EQ(TPuzzleShapes::GetBlock(4).state, kBlockIdle);
    TPuzzleShapes::HandleItemPointer(5, 1, 1, 0, overLock.data());
    EXPECT_EQ(TPuzzleShapes::GetBlock(10).state, kBlockHighlighted);
    // The block is lit at the moment of release, and the same call both unlocks it and clears
    // highlights. The clearing must not put a block that was just unlocked back to locked, or the
    // key would be spent for nothing.
    EXPECT_EQ(TPuzzleShapes::HandleItemPointer(5, 1, 0, 1, overLock.data()), kItemUsed);
    EXPECT_EQ(TPuzzleShapes::GetBlock(10).state, kBlockIdle) << "unlocked, not re-locked by the clearing";
}

TEST_F(PuzzleShapesTest, TheKeyBlockOnItsTargetSolvesAtOnce) {
    // A board with only the key block, placed just above its target (6, 9).
    TPuzzleShapes::Clear();
    TPuzzleShapes::Place(6, 7, 0);
    // GetBlock returns a const reference, and the cast lets the test write the puzzle's own block.
    // The board's cells and the block's column and row are stored apart, so Place above and the
    // two assignments below must name the same position (6, 7). The reference keeps following the
    // block and shows the row reached at the end.
    TShuffleBlock& key = const_cast<TShuffleBlock&>(TPuzzleShapes::GetBlock(0));
    TPuzzleShapes::Remove(4, 0, 0);
    key.col = 6;
    key.row = 7;
    // One row down, from 7 to 8, is still one short of the target row 9, so the puzzle must not
    // count as solved yet.
    EXPECT_EQ(TPuzzleShapes::MoveBlock(0, 0, 1, &app_), 1);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0);
    TPuzzleShapes::HandleBlockPointer(0, 1, 0, 0, 0, 0, &app_);
    TPuzzleShapes::HandleBlockPointer(0, 1, 1, 0, 0, 0, &app_);
    // A distance of 26 is the smallest that gives a step, here from row 8 to 9. The pointer is off
    // the block and the button still held, so the solving comes from the move itself.
    TPuzzleShapes::HandleBlockPointer(0, 0, 1, 0, 0, 26, &app_);
    EXPECT_EQ(key.row, 9);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1) << "while still held, without a release";
}

TEST_F(PuzzleShapesTest, ResetBringsEverythingBack) {
    // One change of each kind to undo: a boulder removed with its tool used up, a lock opened with
    // its key used up, and a free block moved.
    DropOn(1, {2});
    DropOn(3, {8});
    Drag(4, -30, 0);
    TPuzzleShapes::ResetLevel();
    const TShuffleLevel& level = TPuzzleShapes::GetLevel();
    for (int32_t b = 0; b < level.blockCount; ++b) {
        const TShuffleBlock& block = TPuzzleShapes::GetBlock(b);
        EXPECT_EQ(block.col, level.blocks[b].startCol) << b;
        EXPECT_EQ(block.row, level.blocks[b].startRow) << b;
        // The starting state follows from the type: free blocks start idle, while locked blocks,
        // boulders and the key block's neighbours of other types start by the same test on their
        // type, locked unless free.
        EXPECT_EQ(block.state, level.blocks[b].type == kBlockFree ? kBlockIdle : kBlockLockedState) << b;
    }
    for (int32_t i = 0; i < level.itemCount; ++i) EXPECT_EQ(TPuzzleShapes::GetItem(i).state, kItemIdle) << i;
    EXPECT_EQ(TPuzzleShapes::GetCell(7, 7), kShuffleTaken) << "the boulder is back";
    EXPECT_EQ(TPuzzleShapes::GetCell(2, 2), kShuffleFree);
}

TEST_F(PuzzleShapesTest, EveryLevelOpensOnItsOwnBoard) {
    // The puzzle orders of the three shuffle levels, sorted by level, so the loop index is also
    // the expected layout. Open leaves the puzzle before, which lets one test visit all three.
    const int32_t kPuzzles[] = {1, 3, 6};
    for (int32_t level = 0; level < 3; ++level) {
        Open(kPuzzles[level]);
        EXPECT_EQ(TPuzzleShapes::GetLayout(), level);
        EXPECT_EQ(TPuzzleShapes::GetBlockCount(), kShuffleLevels[level].blockCount) << level;
        EXPECT_EQ(TPuzzleShapes::GetItemCount(), kShuffleLevels[level].itemCount) << level;
        EXPECT_EQ(TPuzzleShapes::GetCell(4, 0), kShuffleTaken) << "the key block at the top, level " << level;
    }
}

}  // namespace
