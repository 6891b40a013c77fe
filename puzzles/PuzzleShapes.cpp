/*
 * Keeps the shuffle board as two views that must agree: a grid of wall, free and taken cells, and
 * block records with position and state. SetLayout copies a board and rebuilds the level, and the
 * calls that need a loaded board come after it. Pointer frames then drive the state machines: a
 * dragged block turns its offset into a step and MoveBlock tests it against the grid, while a
 * dropped item unlocks a block or removes a boulder. Whoever changes a block's position or removes
 * it must also update the grid, because CanPlace looks only at cells.
 */
#include "puzzles/PuzzleShapes.h"

#include "puzzles/Puzzles.h"

namespace {

struct TShapesRecord {
    int32_t board = 0;
    int32_t width = 0, height = 0;
    int32_t cells[kMaxShuffleCells] = {};
    int32_t blockCount = 0;
    TShuffleBlock blocks[kMaxShuffleBlocks] = {};
    int32_t itemCount = 0;
    TShuffleItem items[kMaxShuffleItems] = {};
};
// Until SetLayout runs, width, height and both counts are 0, so CanPlace answers 0, GetCell
// answers wall, and every block or item index is rejected.
TShapesRecord g_shapes;

bool IsShape(int32_t shape) { return shape >= 0 && shape < kShuffleShapeCount; }
bool IsBlock(int32_t block) { return block >= 0 && block < g_shapes.blockCount; }
bool IsItem(int32_t item) { return item >= 0 && item < g_shapes.itemCount; }

// Writes value under every filled cell of the shape (the caller checked the bounds).
void Fill(int32_t col, int32_t row, int32_t shape, int32_t value) {
    if (!IsShape(shape)) return;
    const TShuffleShape& s = kShuffleShapes[shape];
    // The whole bounding box must fit, empty mask cells included; otherwise nothing is written.
    // Existing cell values are not looked at, so a wall under a filled cell would be overwritten:
    // test with CanPlace before moving a shape.
    if (col < 0 || row < 0 || col + s.width > g_shapes.width || row + s.height > g_shapes.height) return;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (s.mask[y * s.width + x]) g_shapes.cells[(row + y) * g_shapes.width + col + x] = value;
}

int32_t StartState(const TShuffleBlock& b) { return b.type == kBlockFree ? kBlockIdle : kBlockLockedState; }

}  // namespace

void TPuzzleShapes::OnEnter(TApplication*) {}
void TPuzzleShapes::Update(TApplication*) {}
void TPuzzleShapes::OnExit(TApplication*) {}

void TPuzzleShapes::SetLayout(int32_t board) {
    if (board < 0 || board >= kShuffleLevelCount) return;
    g_shapes.board = board;
    const TShuffleBoard& b = kShuffleBoards[board];
    g_shapes.width = b.width;
    g_shapes.height = b.height;
    // The grid is packed with the current board's width as its stride, so width and height must be
    // set before any cell is addressed. With width 10, cell (3, 2) is index 23.
    for (int32_t i = 0; i < b.width * b.height; ++i) g_shapes.cells[i] = b.cells[i];
    ResetLevel();
}

int32_t TPuzzleShapes::GetLayout() { return g_shapes.board; }

void TPuzzleShapes::Clear() {
    for (int32_t i = 0; i < g_shapes.width * g_shapes.height; ++i)
        if (g_shapes.cells[i] == kShuffleTaken) g_shapes.cells[i] = kShuffleFree;
}

void TPuzzleShapes::Place(int32_t col, int32_t row, int32_t shape) { Fill(col, row, shape, kShuffleTaken); }

void TPuzzleShapes::Remove(int32_t col, int32_t row, int32_t shape) { Fill(col, row, shape, kShuffleFree); }

int32_t TPuzzleShapes::CanPlace(int32_t col, int32_t row, int32_t shape) {
    if (!IsShape(shape)) return 0;
    const TShuffleShape& s = kShuffleShapes[shape];
    if (col < 0 || row < 0 || col + s.width > g_shapes.width || row + s.height > g_shapes.height) return 0;
    // Empty mask cells may lie over walls or other blocks; just the filled ones need a free cell,
    // which lets irregular shapes interlock.
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (s.mask[y * s.width + x] && g_shapes.cells[(row + y) * g_shapes.width + col + x] != kShuffleFree) return 0;
    return 1;
}

int32_t TPuzzleShapes::GetCell(int32_t col, int32_t row) {
    // Without the column test, col equal to width would read the first cell of the next row.
    if (col < 0 || row < 0 || col >= g_shapes.width || row >= g_shapes.height) return kShuffleWall;
    return g_shapes.cells[row * g_shapes.width + col];
}

void TPuzzleShapes::ResetLevel() {
    const TShuffleLevel& level = GetLevel();
    // Old block cells have to be freed before the start positions are filled, or the places the
    // blocks had moved to would stay blocked.
    Clear();
    g_shapes.blockCount = level.blockCount;
    for (int32_t i = 0; i < level.blockCount; ++i) {
        const TShuffleBlockDef& def = level.blocks[i];
        TShuffleBlock& b = g_shapes.blocks[i];
        b.id = def.id;
        b.type = def.type;
        b.shape = def.shape;
        b.col = def.startCol;
        b.row = def.startRow;
        b.state = StartState(b);
        Place(b.col, b.row, b.shape);
    }
    g_shapes.itemCount = level.itemCount;
    for (int32_t i = 0; i < level.itemCount; ++i) {
        const TShuffleItemDef& def = level.items[i];
        g_shapes.items[i] = TShuffleItem{def.id, def.type, def.targetBlock, kItemIdle};
    }
}

const TShuffleLevel& TPuzzleShapes::GetLevel() { return kShuffleLevels[g_shapes.board]; }
int32_t TPuzzleShapes::GetBlockCount() { return g_shapes.blockCount; }
// An index out of range yields entry 0, so the reference is valid even when the level has no
// blocks; check the index first if the difference matters.
const TShuffleBlock& TPuzzleShapes::GetBlock(int32_t block) { return g_shapes.blocks[IsBlock(block) ? block : 0]; }
int32_t TPuzzleShapes::GetItemCount() { return g_shapes.itemCount; }
const TShuffleItem& TPuzzleShapes::GetItem(int32_t item) { return g_shapes.items[IsItem(item) ? item : 0]; }

void TPuzzleShapes::StepFromDelta(int32_t dx, int32_t dy, int32_t* dcol, int32_t* drow) {
    *dcol = 0;
    *drow = 0;
    const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    // For (30, -10) the horizontal axis wins and 30 > 25 gives dcol 1; (25, 0) gives no step, and
    // (26, 26) falls to the vertical branch with drow 1.
    if (ax > ay) {
        if (dx > kShuffleStepPixels) *dcol = 1;
        else if (dx < -kShuffleStepPixels) *dcol = -1;
    } else {
        if (dy > kShuffleStepPixels) *drow = 1;
        else if (dy < -kShuffleStepPixels) *drow = -1;
    }
}

int32_t TPuzzleShapes::MoveBlock(int32_t block, int32_t dcol, int32_t drow, TApplication* application) {
    if (!IsBlock(block) || (dcol == 0 && drow == 0)) return 0;
    TShuffleBlock& b = g_shapes.blocks[block];
    // The block's own cells are freed first, or it would collide with itself: a shape two cells
    // wide moving from column 3 to 4 still needs column 4, which it already fills.
    Remove(b.col, b.row, b.shape);
    int32_t moved = 0;
    // Just the destination is tested, not the cells on the way, so a step longer than one cell
    // could jump a wall. StepFromDelta keeps dcol and drow within one cell on one axis.
    if (CanPlace(b.col + dcol, b.row + drow, b.shape)) {
        b.col += dcol;
        b.row += drow;
        moved = 1;
        const TShuffleLevel& level = GetLevel();
        // Finish is called while the block is still off the grid, so its cells read as free during
        // that call.
        if (block == level.keyBlock && b.col == level.targetCol && b.row == level.targetRow)
            TPuzzles::Finish(1, application);
    }
    // Runs for a refused move too, putting the block back where it was.
    Place(b.col, b.row, b.shape);
    return moved;
}

int32_t TPuzzleShapes::HandleBlockPointer(int32_t block, int32_t over, int32_t held, int32_t released, int32_t dx,
                                          int32_t dy, TApplication* application) {
    if (!IsBlock(block)) return kBlockRemoved;
    TShuffleBlock& b = g_shapes.blocks[block];
    switch (b.state) {
    case kBlockDragged:
        // Release is tested before held, so the frame that ends a drag makes no further step.
        if (released) {
            b.state = kBlockIdle;
        } else if (held) {
            int32_t dcol, drow;
            StepFromDelta(dx, dy, &dcol, &drow);
            MoveBlock(block, dcol, drow, application);
        }
        break;
    case kBlockHovered:
        // The press only starts the drag; the first step can come on the next call.
        if (over && held) b.state = kBlockDragged;
        else if (!over) b.state = kBlockIdle;
        break;
    case kBlockIdle:
        // Hover needs the button up, so a press begun elsewhere and slid onto the block does not
        // pick it up.
        if (over && !held && !released) b.state = kBlockHovered;
        break;
    default:  // highlighted, locked and removed blocks do not react
        break;
    }
    return b.state;
}

int32_t TPuzzleShapes::HandleItemPointer(int32_t item, int32_t over, int32_t held, int32_t released,
                                         const int32_t* overBlocks) {
    if (!IsItem(item)) return kItemUsed;
    TShuffleItem& it = g_shapes.items[item];
    switch (it.state) {
    case kItemDragged:
        if (released) {
            // Idle is set before the drop because a successful DropItem overwrites it with used;
            // in the other order the item could be used again.
            it.state = kItemIdle;
            DropItem(item, BlockUnderPointer(overBlocks));
            HighlightTargets(kNone, overBlocks);
        } else if (held) {
            HighlightTargets(item, overBlocks);
        }
        break;
    case kItemHovered:
        if (over && held) it.state = kItemDragged;
        else if (!over) it.state = kItemIdle;
        break;
    case kItemIdle:
        if (over && !held && !released) it.state = kItemHovered;
        break;
    default:  // used
        break;
    }
    return it.state;
}

void TPuzzleShapes::HighlightTargets(int32_t item, const int32_t* overBlocks) {
    const TShuffleItem* it = IsItem(item) ? &g_shapes.items[item] : nullptr;
    for (int32_t i = 0; i < g_shapes.blockCount; ++i) {
        TShuffleBlock& b = g_shapes.blocks[i];
        // Skipping removed blocks keeps a tool held over a cleared boulder's place from bringing
        // it back as highlighted.
        if (b.state == kBlockRemoved) continue;
        bool target = false;
        if (it && overBlocks && overBlocks[i]) {
            if (it->type == kItemKey) target = b.id == it->targetBlock;
            else target = b.type == kBlockBoulder;
        }
        if (target) b.state = kBlockHighlighted;
        else if (b.state == kBlockHighlighted) b.state = StartState(b);
    }
}

int32_t TPuzzleShapes::DropItem(int32_t item, int32_t block) {
    if (!IsItem(item) || !IsBlock(block)) return 0;
    TShuffleItem& it = g_shapes.items[item];
    TShuffleBlock& b = g_shapes.blocks[block];
    // Each item works once, and a removed boulder cannot take a second tool.
    if (it.state == kItemUsed || b.state == kBlockRemoved) return 0;
    if (it.type == kItemKey && b.id == it.targetBlock) {
        b.state = kBlockIdle;
    } else if (it.type == kItemTool && b.type == kBlockBoulder) {
        b.state = kBlockRemoved;
        // Frees the boulder's cells so that other blocks can move through them.
        Remove(b.col, b.row, b.shape);
    } else {
        return 0;
    }
    it.state = kItemUsed;
    return 1;
}

int32_t TPuzzleShapes::BlockUnderPointer(const int32_t* overBlocks) {
    if (!overBlocks) return kNone;
    for (int32_t i = 0; i < g_shapes.blockCount; ++i)
        if (overBlocks[i] && g_shapes.blocks[i].state != kBlockRemoved) return i;
    return kNone;
}
