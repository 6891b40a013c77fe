#pragma once
// The shuffle's logic (state 4, puzzles 1, 3 and 6): a walled board of cells, the level's
// blocks and items, and the moves. Blocks slide one cell at a time, never into a wall, off the
// board or onto another block; a locked block moves once its key is dropped on it, a boulder
// goes once a tool is dropped on it; the key block reaching its target cell solves the level at
// once. The screen keeps sprites, pixel positions, the grab offset and what is visible, works
// out whether the pointer is over a block or an item, and hands that to these calls, which
// decide every state change. State 4 has no logic update: the screen's input drives it.
// One static record, set up by TPuzzles::Enter and reset by the screen's build and Reset
// answer; main thread only.
#include <cstdint>

#include "puzzles/PuzzleLevels.h"

class TApplication;

constexpr int32_t kShuffleStepPixels = 25;  // a drag further than this moves the block a cell

enum TShuffleBlockState : int32_t {
    kBlockIdle = 0,
    kBlockHovered = 1,
    kBlockDragged = 2,
    kBlockHighlighted = 3,  // the target of the item being dragged
    kBlockLockedState = 4,  // a locked block or a boulder
    kBlockRemoved = 5,
};

enum TShuffleItemState : int32_t { kItemIdle = 0, kItemHovered = 1, kItemDragged = 2, kItemUsed = 3 };

struct TShuffleBlock {
    int32_t id;
    int32_t type;   // TShuffleBlockType
    int32_t shape;
    int32_t col, row;
    int32_t state;  // TShuffleBlockState
};

struct TShuffleItem {
    int32_t id;
    int32_t type;         // TShuffleItemType
    int32_t targetBlock;  // keys: the block they open
    int32_t state;        // TShuffleItemState
};

class TPuzzleShapes {
public:
    // Application hooks of state 4: all three empty.
    static void OnEnter(TApplication* application);
    static void Update(TApplication* application);
    static void OnExit(TApplication* application);

    // Board operations on the current board; (col, row) is the shape's top-left cell.
    // SetLayout also resets the level of that board. A board or shape outside the tables is
    // ignored (CanPlace answers 0).
    static void SetLayout(int32_t board);
    static int32_t GetLayout();
    static void Clear();  // every taken cell free again; walls stay
    static void Place(int32_t col, int32_t row, int32_t shape);
    static void Remove(int32_t col, int32_t row, int32_t shape);
    static int32_t CanPlace(int32_t col, int32_t row, int32_t shape);
    // kShuffleWall, kShuffleFree or kShuffleTaken; kShuffleWall off the board.
    static int32_t GetCell(int32_t col, int32_t row);

    // The level of the current board back at its start: every block on its start cell (free
    // blocks idle, locked blocks and boulders locked), every item idle at home.
    static void ResetLevel();
    static const TShuffleLevel& GetLevel();
    static int32_t GetBlockCount();
    static const TShuffleBlock& GetBlock(int32_t block);
    static int32_t GetItemCount();
    static const TShuffleItem& GetItem(int32_t item);

    // The cell step of a drag dx, dy pixels from the grab point: along the larger axis only
    // (ties vertical), one cell when beyond kShuffleStepPixels, else none.
    static void StepFromDelta(int32_t dx, int32_t dy, int32_t* dcol, int32_t* drow);
    // Moves the block one cell when the board allows it; the key block reaching its target
    // solves the puzzle (TPuzzles::Finish). Returns 1 when it moved.
    static int32_t MoveBlock(int32_t block, int32_t dcol, int32_t drow, TApplication* application);

    // One input frame of a block, with whether the pointer is over it, the left button held and
    // released in this poll, and the drag dx, dy (pointer - grab offset - block position):
    // idle -> hovered when over and not pressed; hovered -> dragged when over and held, idle when
    // not over; dragged -> idle when released, else one drag step while held. Highlighted,
    // locked and removed blocks do not react. Returns the block's state after.
    static int32_t HandleBlockPointer(int32_t block, int32_t over, int32_t held, int32_t released, int32_t dx,
                                      int32_t dy, TApplication* application);
    // One input frame of an item, with the same pointer facts and, per block, whether the pointer
    // is over it (overBlocks has one entry per block). A dragged item released is dropped
    // (DropItem) and the highlights cleared; held, it highlights what it could be dropped on.
    // Returns the item's state after: kItemIdle after a drag means it goes back home.
    static int32_t HandleItemPointer(int32_t item, int32_t over, int32_t held, int32_t released,
                                     const int32_t* overBlocks);
    // Highlights the blocks the item could be dropped on now (its block for a key, boulders for
    // a tool, each only under the pointer); every other highlighted block goes back to idle or
    // locked. With kNone for the item every highlight goes.
    static void HighlightTargets(int32_t item, const int32_t* overBlocks);
    // Drops the item on the block under the pointer (the first one over which the pointer is,
    // in block order; kNone for none): a key on its block unlocks it, a tool on a boulder
    // removes it; either way the item is used and 1 is returned. Otherwise the item stays
    // unused and 0 is returned (it goes back home).
    static int32_t DropItem(int32_t item, int32_t block);
    // The first block in order that is not removed and has the pointer over it, or kNone.
    static int32_t BlockUnderPointer(const int32_t* overBlocks);
};
