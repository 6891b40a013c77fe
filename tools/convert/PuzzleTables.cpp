/*
 * Turns the text of the three puzzle tables into checked records and those into C++ source. The
 * readers walk their rows in order and fill their part of TPuzzleTables; when a riddle, level or
 * layout ends, a check compares its rows with each other, since rows may refer to ones further
 * down. Pointers to the parsed rows are kept meanwhile, so that a late fault still names its row.
 * Code after FailRow or FailTable counts on the call not returning. The writer trusts these checks
 * and lists values by position, so its order must match the members of the structs.
 */
#include "tools/convert/PuzzleTables.h"

#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/convert/TableReader.h"

namespace {

// Ids start at 0 and the bounds given to IntField are inclusive, so 2061 is accepted and 2062
// refused.
constexpr int32_t kLastAnimation = 2061;
constexpr int32_t kLastText = 1107;
constexpr int32_t kScreenWidth = 1024, kScreenHeight = 768;
// Columns therefore run from 0 to 16 and rows from 0 to 19.
constexpr int32_t kBoardColumns = 17, kBoardRows = 20;  // the mirrors board
constexpr int32_t kLastCellValue = 71;

std::string Cell(int32_t col, int32_t row) { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

// The record's own index must be the next one of its list.
void ExpectIndex(const TTableRow& row, int32_t index, int32_t expected) {
    // The number in a row chooses nothing; it must equal the count of records read so far. After
    // tiles 0 and 1 the next must be 2, so a gap, a repeat and a swapped pair are all refused, and
    // the arrays fill without holes.
    if (index != expected)
        FailRow(row, row.Kind() + " " + std::to_string(index) + " out of order, expected " + std::to_string(expected));
}

int32_t Animation(const TTableRow& row, size_t i, const char* name) { return IntField(row, i, name, 0, kLastAnimation); }
// For looks that a record may lack: the field then holds '-' and the result is kNone.
int32_t AnimationOrNone(const TTableRow& row, size_t i, const char* name) {
    return IntOrNoneField(row, i, name, 0, kLastAnimation);
}

// Text ids from field `first` to the end of the row: at least one, at most `capacity`.
int32_t ReadHints(const TTableRow& row, size_t first, int32_t capacity, int32_t* hints) {
    // Both sizes are made signed before subtracting, because a row may end before the first hint.
    // With 3 fields and first 5 the result is -2, which the message shows as 0; unsigned values
    // would wrap to a huge count.
    const int32_t count = static_cast<int32_t>(row.fields.size()) - static_cast<int32_t>(first);
    if (count < 1 || count > capacity)
        FailRow(row, "needs 1 to " + std::to_string(capacity) + " hint texts, has " + std::to_string(count < 0 ? 0 : count));
    // The count was held to the capacity above, so this loop cannot write past the caller's array.
    for (int32_t i = 0; i < count; ++i) hints[i] = IntField(row, first + i, "hint text", 0, kLastText);
    return count;
}

// ---- Word riddles ----------------------------------------------------------------------------

struct TRiddleRows {
    // This and the lists below point into the reader's vector of rows and stay valid while that
    // vector lives unchanged.
    const TTableRow* riddle = nullptr;
    // Entry n is the row of tile or slot n, because the reader adds rows in index order. The check
    // uses this to name the faulty row.
    std::vector<const TTableRow*> tiles, slots;
};

// Runs when the riddle's rows have all been read, since a tile may name a slot whose row comes
// later. The faults are reported at the row that holds the bad value.
void CheckRiddle(const TRiddleRows& rows, TWordRiddle* r) {
    // The counts are compared first because the loops below run to the declared counts and use the
    // same index for the records and for their rows.
    if (static_cast<int32_t>(rows.tiles.size()) != r->tileCount)
        FailRow(*rows.riddle, "riddle has " + std::to_string(rows.tiles.size()) + " tile rows, expected " +
                                  std::to_string(r->tileCount));
    if (static_cast<int32_t>(rows.slots.size()) != r->slotCount)
        FailRow(*rows.riddle, "riddle has " + std::to_string(rows.slots.size()) + " slot rows, expected " +
                                  std::to_string(r->slotCount));
    // Holds the slots already claimed, so that no two tiles share a target. A slot that no tile
    // claims is accepted.
    std::set<int32_t> targets;
    for (int32_t t = 0; t < r->tileCount; ++t) {
        const TRiddleTile& tile = r->tiles[t];
        const TTableRow& row = *rows.tiles[t];
        // The reader held the target below the largest slot count of any riddle, but this riddle
        // may have fewer slots. The test must come before the target is used as an index on the
        // next line.
        if (tile.target >= r->slotCount)
            FailRow(row, "tile " + std::to_string(t) + ": target slot " + std::to_string(tile.target) + " does not exist");
        if (r->slots[tile.target].slotClass != tile.tileClass)
            FailRow(row, "tile " + std::to_string(t) + ": target slot " + std::to_string(tile.target) + " is of class " +
                             std::to_string(r->slots[tile.target].slotClass) + ", the tile of class " +
                             std::to_string(tile.tileClass));
        // insert() reports false in its second value when the slot was in the set already.
        if (!targets.insert(tile.target).second)
            FailRow(row, "tile " + std::to_string(t) + ": slot " + std::to_string(tile.target) + " is the target of two tiles");
        if (tile.wrongLook != kNoAnimation) continue;
        // Without a wrong look of its own the tile shows a flag look in every other slot of its class.
        for (int32_t s = 0; s < r->slotCount; ++s) {
            const TRiddleSlot& slot = r->slots[s];
            if (s == tile.target || slot.slotClass != tile.tileClass) continue;
            // A flag look helps just where the slot has the same flag. For example, a tile with a
            // flag-A look and no flag-B look passes at a slot with flag A set, but fails at one of
            // its class that has flag B alone.
            const bool shown = (slot.flagA && tile.flagALook != kNoAnimation) || (slot.flagB && tile.flagBLook != kNoAnimation);
            if (!shown)
                FailRow(row, "tile " + std::to_string(t) + " has no look for slot " + std::to_string(s) +
                                 " (no wrong look and no flag look there)");
        }
    }
    for (int32_t s = 0; s < r->slotCount; ++s) {
        const int32_t above = r->slots[s].hangsUnder;
        if (above == kNoHangSlot) continue;
        const TTableRow& row = *rows.slots[s];
        // The upper bound is tested before the number is used as an index below. A slot hanging
        // under itself is refused here as well.
        if (above >= r->slotCount || above == s)
            FailRow(row, "slot " + std::to_string(s) + " hangs under slot " + std::to_string(above) + ", which is not another slot");
        // Hanging goes one level deep: if slot 2 hangs under slot 1, slot 1 may not hang under
        // anything. This also rules out circles, such as 1 under 2 and 2 under 1.
        if (r->slots[above].hangsUnder != kNoHangSlot)
            FailRow(row, "slot " + std::to_string(s) + " hangs under slot " + std::to_string(above) + ", which hangs itself");
    }
}

}  // namespace

// The last riddle row read owns the tile and slot rows that follow it, which may come in mixed
// order. A riddle is checked when the next one starts or the file ends.
void ReadRiddleTable(const std::string& file, const std::string& text, TPuzzleTables* tables) {
    // This vector must outlive the riddles list, which keeps pointers to its elements; being
    // const, it cannot grow and move them.
    const std::vector<TTableRow> rows = ParseTable(file, text);
    std::vector<TRiddleRows> riddles;
    for (const TTableRow& row : rows) {
        const std::string& kind = row.Kind();
        if (kind == "riddle") {
            // The list's size is one more than the index of the riddle just finished, so the check
            // takes size minus 1.
            if (!riddles.empty()) CheckRiddle(riddles.back(), &tables->riddles[riddles.size() - 1]);
            const int32_t index = IntField(row, 1, "riddle", 0, kWordRiddleCount - 1);
            ExpectIndex(row, index, static_cast<int32_t>(riddles.size()));
            TWordRiddle& r = tables->riddles[index];
            // Starting from a fresh record leaves the tiles and slots beyond the declared counts
            // at their defaults.
            r = TWordRiddle{};
            r.tileCount = IntField(row, 2, "tile count", 1, kMaxRiddleTiles);
            r.slotCount = IntField(row, 3, "slot count", 1, kMaxRiddleSlots);
            r.background = Animation(row, 4, "background");
            r.hintCount = ReadHints(row, 5, kMaxRiddleHints, r.hints);
            riddles.emplace_back();
            riddles.back().riddle = &row;
        } else if (kind == "tile" || kind == "slot") {
            // Without this test a misplaced row would take the last element of an empty list.
            if (riddles.empty()) FailRow(row, kind + " before the first riddle");
            TRiddleRows& owner = riddles.back();
            TWordRiddle& r = tables->riddles[riddles.size() - 1];
            if (kind == "tile") {
                // Field 0 is the kind and fields 1 to 16 are the values read below. Since the
                // length is exact, an extra or missing field is caught before its neighbours can
                // be read in the wrong place.
                ExpectFieldCount(row, 17);
                const int32_t t = IntField(row, 1, "tile", 0, kMaxRiddleTiles - 1);
                ExpectIndex(row, t, static_cast<int32_t>(owner.tiles.size()));
                // Two limits apply to the index: the array's size, tested by IntField, and the
                // count this riddle declared, tested here.
                if (t >= r.tileCount) FailRow(row, "tile " + std::to_string(t) + " beyond the riddle's " + std::to_string(r.tileCount));
                TRiddleTile& tile = r.tiles[t];
                tile.tileClass = IntField(row, 2, "class", 0, 2);
                tile.homeX = IntField(row, 3, "home x", 0, kScreenWidth - 1);
                tile.homeY = IntField(row, 4, "home y", 0, kScreenHeight - 1);
                // The drag values may be negative, up to a full screen either way, unlike the home
                // position, which must lie on the screen.
                tile.dragX = IntField(row, 5, "drag x", -kScreenWidth, kScreenWidth);
                tile.dragY = IntField(row, 6, "drag y", -kScreenHeight, kScreenHeight);
                tile.trayLook = Animation(row, 7, "tray look");
                tile.trayHitMask = Animation(row, 8, "tray hit mask");
                tile.heldLook = Animation(row, 9, "held look");
                tile.rightLook = Animation(row, 10, "right look");
                tile.placedHitMask = Animation(row, 11, "placed hit mask");
                tile.wrongLook = AnimationOrNone(row, 12, "wrong look");
                tile.flagALook = AnimationOrNone(row, 13, "flag-A look");
                tile.flagBLook = AnimationOrNone(row, 14, "flag-B look");
                tile.target = IntField(row, 15, "target slot", 0, kMaxRiddleSlots - 1);
                const std::string& letter = TextField(row, 16, "letter");
                // The size counts bytes, so a letter that takes several bytes in UTF-8 is refused.
                // The range from '!' to '~' is printable ASCII without the space.
                if (letter.size() != 1 || letter[0] < '!' || letter[0] > '~')
                    FailRow(row, "letter \"" + letter + "\" is not one printable character");
                tile.letter = letter[0];
                owner.tiles.push_back(&row);
            } else {
                ExpectFieldCount(row, 11);
                const int32_t s = IntField(row, 1, "slot", 0, kMaxRiddleSlots - 1);
                ExpectIndex(row, s, static_cast<int32_t>(owner.slots.size()));
                if (s >= r.slotCount) FailRow(row, "slot " + std::to_string(s) + " beyond the riddle's " + std::to_string(r.slotCount));
                TRiddleSlot& slot = r.slots[s];
                slot.slotClass = IntField(row, 2, "class", 0, 2);
                slot.x = IntField(row, 3, "x", 0, kScreenWidth - 1);
                slot.y = IntField(row, 4, "y", 0, kScreenHeight - 1);
                slot.tileX = IntField(row, 5, "tile x", -kScreenWidth, kScreenWidth);
                slot.tileY = IntField(row, 6, "tile y", -kScreenHeight, kScreenHeight);
                slot.hitMask = Animation(row, 7, "hit mask");
                slot.flagA = IntField(row, 8, "flag A", 0, 1);
                slot.flagB = IntField(row, 9, "flag B", 0, 1);
                slot.hangsUnder = IntOrNoneField(row, 10, "hangs under", 0, kMaxRiddleSlots - 1);
                owner.slots.push_back(&row);
            }
        } else {
            FailRow(row, "unknown record \"" + kind + "\" (riddle, tile or slot)");
        }
    }
    // No further riddle row follows the last riddle, so its check has to be started here.
    if (!riddles.empty()) CheckRiddle(riddles.back(), &tables->riddles[riddles.size() - 1]);
    // Indices without gaps together with the right total mean that each entry of the array was
    // filled once.
    if (static_cast<int32_t>(riddles.size()) != kWordRiddleCount)
        FailTable(file, "has " + std::to_string(riddles.size()) + " riddles, expected " + std::to_string(kWordRiddleCount));
}

// ---- Shuffle ---------------------------------------------------------------------------------

namespace {

// The shape's mask written row by row, rows parted by '/': "11/01".
void ReadShapeMask(const TTableRow& row, size_t index, TShuffleShape* shape) {
    const std::string& text = TextField(row, index, "mask");
    // A pattern of the right form is built first: width 2 and height 2 give "11/11". Its length
    // and the places of its '/' are what count; the ones merely stand for cells.
    std::string expected;
    int32_t filled = 0, i = 0;
    for (int32_t y = 0; y < shape->height; ++y) {
        for (int32_t x = 0; x < shape->width; ++x) expected += '1';
        if (y + 1 < shape->height) expected += '/';
    }
    // Equal lengths let the loop below use one index for both strings, and they keep the number of
    // cells written to width times height.
    if (text.size() != expected.size()) FailRow(row, "mask \"" + text + "\" is not " + std::to_string(shape->width) + " by " + std::to_string(shape->height));
    for (size_t k = 0; k < text.size(); ++k) {
        if (expected[k] == '/') {
            if (text[k] != '/') FailRow(row, "mask \"" + text + "\": rows are parted by '/'");
            continue;
        }
        if (text[k] != '0' && text[k] != '1') FailRow(row, "mask \"" + text + "\" holds '" + std::string(1, text[k]) + "', not 0 or 1");
        // The index i moves on cells alone and skips the '/', so "11/01" is stored as 1, 1, 0, 1,
        // row after row.
        shape->mask[i] = text[k] - '0';
        filled += shape->mask[i];
        ++i;
    }
    // An empty shape would pass every fit and overlap test, since those look at filled cells.
    if (filled == 0) FailRow(row, "mask \"" + text + "\" fills no cell");
}

// The cells a shape covers at (col, row), or a message why it does not fit the board.
std::string FitShape(const TShuffleBoard& board, const TShuffleShape& shape, int32_t col, int32_t row,
                     std::vector<int32_t>* cells) {
    // The whole rectangle has to lie on the board, its empty cells included. A shape 2 wide at
    // column 5 of a board 6 wide is refused, as 5 + 2 is 7. Without this test the cell index below
    // would run on into the next row.
    if (col < 0 || row < 0 || col + shape.width > board.width || row + shape.height > board.height)
        return "leaves the board";
    for (int32_t y = 0; y < shape.height; ++y)
        for (int32_t x = 0; x < shape.width; ++x) {
            // An unfilled cell of the rectangle may lie over a wall.
            if (!shape.mask[y * shape.width + x]) continue;
            // Cells are numbered row by row. On a board 6 wide, a shape at column 2, row 1 has its
            // second cell at 1 * 6 + 2 + 1 = 9.
            const int32_t cell = (row + y) * board.width + col + x;
            // The list may already hold some cells when this returns, so callers use it only after
            // an empty message.
            if (board.cells[cell] == kShuffleWall) return "covers the wall at " + Cell(col + x, row + y);
            cells->push_back(cell);
        }
    return "";
}

struct TLevelRows {
    // Block and item rows are kept in index order, as for the riddles, so that blocks[b] is the
    // row of block b.
    const TTableRow* level = nullptr;
    std::vector<const TTableRow*> blocks, items;
};

// Runs after the level's last row: the level row names its key block before any block is read, and
// an item may name a block listed after it.
void CheckLevel(const TLevelRows& rows, const TPuzzleTables& tables, int32_t index) {
    const TShuffleLevel& level = tables.levels[index];
    const TShuffleBoard& board = tables.boards[index];
    if (rows.blocks.empty()) FailRow(*rows.level, "level has no blocks");
    // The reader tested the number against the array's size; here it is tested against the blocks
    // that were listed, before it is used as an index.
    if (level.keyBlock >= level.blockCount) FailRow(*rows.level, "key block " + std::to_string(level.keyBlock) + " does not exist");
    const TShuffleBlockDef& key = level.blocks[level.keyBlock];
    if (key.type != kBlockFree) FailRow(*rows.level, "key block " + std::to_string(level.keyBlock) + " is not a free block");
    std::vector<int32_t> cells;
    // Edges and walls decide whether the target is possible. Blocks standing there at the start
    // are not looked at, and the cells themselves are not needed here.
    const std::string fault = FitShape(board, tables.shapes[key.shape], level.targetCol, level.targetRow, &cells);
    if (!fault.empty()) FailRow(*rows.level, "the key block on its target " + Cell(level.targetCol, level.targetRow) + " " + fault);
    // One key for every locked block, one tool for every boulder.
    int32_t tools = 0, boulders = 0;
    std::vector<int32_t> keysFor(static_cast<size_t>(level.blockCount), 0);
    for (int32_t i = 0; i < level.itemCount; ++i) {
        const TShuffleItemDef& item = level.items[i];
        // Tools are counted and left at once, as their target is kNone and must not reach the
        // indexing below.
        if (item.type == kItemTool) {
            ++tools;
            continue;
        }
        // The comparison with the block count comes first and guards the index after it. The
        // reader has refused a key without a target, so the number is not kNone.
        if (item.targetBlock >= level.blockCount || level.blocks[item.targetBlock].type != kBlockLocked)
            FailRow(*rows.items[i], "key " + std::to_string(i) + " opens block " + std::to_string(item.targetBlock) + ", which is not a locked block");
        ++keysFor[item.targetBlock];
    }
    for (int32_t b = 0; b < level.blockCount; ++b) {
        const TShuffleBlockDef& block = level.blocks[b];
        if (block.type == kBlockBoulder) ++boulders;
        // A locked block with no key fails here, and so does one with two.
        if (block.type == kBlockLocked && keysFor[b] != 1)
            FailRow(*rows.blocks[b], "locked block " + std::to_string(b) + " has " + std::to_string(keysFor[b]) + " keys, expected 1");
    }
    // Tools are not tied to a certain boulder, so equal totals are what is asked for: two boulders
    // need two tools, and a level with neither passes.
    if (tools != boulders)
        FailRow(*rows.level, "level has " + std::to_string(tools) + " tools for " + std::to_string(boulders) + " boulders");
}

}  // namespace

// The order of records matters: the shapes must be complete before the first level, a board's rows
// must follow it directly, and a level needs the board of the same number before it. Blocks and
// items belong to the latest level row.
void ReadShuffleTable(const std::string& file, const std::string& text, TPuzzleTables* tables) {
    const std::vector<TTableRow> rows = ParseTable(file, text);
    // The three counts also give the next expected index, and boards - 1 is the board being
    // filled.
    int32_t shapes = 0, boards = 0, boardRows = 0;
    // Set while a board still takes rows and null otherwise, which is how a stray row is noticed.
    const TTableRow* boardRow = nullptr;
    std::vector<TLevelRows> levels;
    std::vector<int32_t> taken;  // board cells under the current level's blocks
    auto closeBoard = [&]() {
        // Too many rows are refused as they are read, so what this finds is a board with too few.
        // With no board open the call does nothing.
        if (boardRow && boardRows != tables->boards[boards - 1].height)
            FailRow(*boardRow, "board has " + std::to_string(boardRows) + " rows, expected " +
                                   std::to_string(tables->boards[boards - 1].height));
        boardRow = nullptr;
    };
    for (const TTableRow& row : rows) {
        const std::string& kind = row.Kind();
        // Any other record ends the open board. This runs before the record is handled, so a short
        // board is reported before anything is built on it.
        if (kind != "row") closeBoard();
        if (kind == "shape") {
            ExpectFieldCount(row, 5);
            const int32_t s = IntField(row, 1, "shape", 0, kShuffleShapeCount - 1);
            ExpectIndex(row, s, shapes);
            TShuffleShape& shape = tables->shapes[s];
            shape = TShuffleShape{};
            shape.width = IntField(row, 2, "width", 1, 4);
            shape.height = IntField(row, 3, "height", 1, 4);
            // Either side may be 4, but the mask has 4 cells: 4 by 1 and 2 by 2 pass, while 3 by 2
            // makes 6 and fails.
            if (shape.width * shape.height > 4) FailRow(row, "shape is larger than 4 cells");
            ReadShapeMask(row, 4, &shape);
            ++shapes;
        } else if (kind == "board") {
            ExpectFieldCount(row, 4);
            const int32_t b = IntField(row, 1, "board", 0, kShuffleLevelCount - 1);
            ExpectIndex(row, b, boards);
            TShuffleBoard& board = tables->boards[b];
            board.width = IntField(row, 2, "width", 1, kMaxShuffleCells);
            board.height = IntField(row, 3, "height", 1, kMaxShuffleCells);
            if (board.width * board.height > kMaxShuffleCells) FailRow(row, "board is larger than " + std::to_string(kMaxShuffleCells) + " cells");
            // The array is larger than most sizes need to be, so cells that no row fills are left
            // as walls and not as free cells.
            for (int32_t& c : board.cells) c = kShuffleWall;
            boardRow = &row;
            boardRows = 0;
            ++boards;
        } else if (kind == "row") {
            if (!boardRow) FailRow(row, "row outside a board");
            ExpectFieldCount(row, 2);
            TShuffleBoard& board = tables->boards[boards - 1];
            // Tested before the cells are stored, because the row count is part of the index
            // written below.
            if (boardRows >= board.height) FailRow(row, "board has more than " + std::to_string(board.height) + " rows");
            const std::string& cells = row.fields[1];
            if (static_cast<int32_t>(cells.size()) != board.width)
                FailRow(row, "row \"" + cells + "\" is not " + std::to_string(board.width) + " cells wide");
            for (int32_t x = 0; x < board.width; ++x) {
                if (cells[x] != 'X' && cells[x] != '.') FailRow(row, "row \"" + cells + "\" holds '" + std::string(1, cells[x]) + "', not X (wall) or . (free)");
                // The same numbering as in FitShape: on a board 6 wide, the character at x 3 of
                // row 2 goes to cell 2 * 6 + 3 = 15.
                board.cells[boardRows * board.width + x] = cells[x] == 'X' ? kShuffleWall : kShuffleFree;
            }
            ++boardRows;
        } else if (kind == "level") {
            if (!levels.empty()) CheckLevel(levels.back(), *tables, static_cast<int32_t>(levels.size()) - 1);
            const int32_t l = IntField(row, 1, "level", 0, kShuffleLevelCount - 1);
            ExpectIndex(row, l, static_cast<int32_t>(levels.size()));
            // The board is needed now, since its width and height limit the target read below.
            if (l >= boards) FailRow(row, "level " + std::to_string(l) + " before its board");
            // Blocks may name any shape number in range, so with a shape still unread a block
            // could be tested against an empty record.
            if (shapes != kShuffleShapeCount) FailRow(row, "level before all " + std::to_string(kShuffleShapeCount) + " shapes");
            TShuffleLevel& level = tables->levels[l];
            const TShuffleBoard& board = tables->boards[l];
            level = TShuffleLevel{};
            level.background = Animation(row, 2, "background");
            level.keyBlock = IntField(row, 3, "key block", 0, kMaxShuffleBlocks - 1);
            // This limits the top left cell of the key block's place. Whether the whole shape fits
            // there is tested in CheckLevel, once the block is known.
            level.targetCol = IntField(row, 4, "target column", 0, board.width - 1);
            level.targetRow = IntField(row, 5, "target row", 0, board.height - 1);
            level.marker = Animation(row, 6, "marker");
            level.originX = IntField(row, 7, "origin x", 0, kScreenWidth - 1);
            level.originY = IntField(row, 8, "origin y", 0, kScreenHeight - 1);
            level.cellSize = IntField(row, 9, "cell size", 1, kScreenHeight);
            level.hintCount = ReadHints(row, 10, kMaxShuffleHints, level.hints);
            levels.emplace_back();
            levels.back().level = &row;
            // Overlaps are a matter of one level, so the cells of the level before are forgotten.
            taken.clear();
        } else if (kind == "block") {
            if (levels.empty()) FailRow(row, "block before the first level");
            ExpectFieldCount(row, 9);
            TShuffleLevel& level = tables->levels[levels.size() - 1];
            // Level and board share their number, so the blocks are measured on the board with the
            // level's index.
            const TShuffleBoard& board = tables->boards[levels.size() - 1];
            const int32_t b = IntField(row, 1, "block", 0, kMaxShuffleBlocks - 1);
            ExpectIndex(row, b, level.blockCount);
            TShuffleBlockDef& block = level.blocks[b];
            block.id = b;
            // WordField gives the word's position in the list, so the order of the words has to
            // agree with the block type constants that CheckLevel compares.
            block.type = WordField(row, 2, "type", {"free", "locked", "boulder"});
            block.shape = IntField(row, 3, "shape", 0, kShuffleShapeCount - 1);
            block.startCol = IntField(row, 4, "start column", 0, board.width - 1);
            block.startRow = IntField(row, 5, "start row", 0, board.height - 1);
            block.normalLook = AnimationOrNone(row, 6, "normal look");
            block.highlightLook = AnimationOrNone(row, 7, "highlighted look");
            block.lockedLook = AnimationOrNone(row, 8, "locked look");
            std::vector<int32_t> cells;
            const std::string fault = FitShape(board, tables->shapes[block.shape], block.startCol, block.startRow, &cells);
            if (!fault.empty()) FailRow(row, "block " + std::to_string(b) + " at " + Cell(block.startCol, block.startRow) + " " + fault);
            // A shape's own cells are all different, so adding them to the taken cells while still
            // looping cannot make a block collide with itself.
            for (int32_t c : cells) {
                // For the message the cell number is turned back into a place: on a board 6 wide,
                // cell 15 is column 15 % 6 = 3 and row 15 / 6 = 2.
                for (int32_t t : taken)
                    if (t == c) FailRow(row, "block " + std::to_string(b) + " overlaps another block at " + Cell(c % board.width, c / board.width));
                taken.push_back(c);
            }
            levels.back().blocks.push_back(&row);
            ++level.blockCount;
        } else if (kind == "item") {
            if (levels.empty()) FailRow(row, "item before the first level");
            ExpectFieldCount(row, 8);
            TShuffleLevel& level = tables->levels[levels.size() - 1];
            const int32_t i = IntField(row, 1, "item", 0, kMaxShuffleItems - 1);
            ExpectIndex(row, i, level.itemCount);
            TShuffleItemDef& item = level.items[i];
            item.id = i;
            // As with the block types, the order of the words must match the item constants.
            item.type = WordField(row, 2, "type", {"key", "tool"});
            item.targetBlock = IntOrNoneField(row, 3, "target block", 0, kMaxShuffleBlocks - 1);
            // A key must name its block and a tool must not. Whether the named block exists and is
            // locked waits for CheckLevel, because its row may still follow.
            if (item.type == kItemKey && item.targetBlock == kNone) FailRow(row, "key " + std::to_string(i) + " opens no block");
            if (item.type == kItemTool && item.targetBlock != kNone) FailRow(row, "tool " + std::to_string(i) + " names a block; tools take '-'");
            item.homeX = IntField(row, 4, "home x", 0, kScreenWidth - 1);
            item.homeY = IntField(row, 5, "home y", 0, kScreenHeight - 1);
            item.look = Animation(row, 6, "look");
            item.hoverLook = Animation(row, 7, "hover look");
            levels.back().items.push_back(&row);
            ++level.itemCount;
        } else {
            FailRow(row, "unknown record \"" + kind + "\" (shape, board, row, level, block or item)");
        }
    }
    // The end of the file closes what is open, as no later record will: first the board, then the
    // last level.
    closeBoard();
    if (!levels.empty()) CheckLevel(levels.back(), *tables, static_cast<int32_t>(levels.size()) - 1);
    // The test inside the loop runs when a level row is met, so a table without levels would slip
    // past it. Boards need no total of their own, since a level is refused without its board and
    // the full number of levels is required.
    if (shapes != kShuffleShapeCount) FailTable(file, "has " + std::to_string(shapes) + " shapes, expected " + std::to_string(kShuffleShapeCount));
    if (static_cast<int32_t>(levels.size()) != kShuffleLevelCount)
        FailTable(file, "has " + std::to_string(levels.size()) + " levels, expected " + std::to_string(kShuffleLevelCount));
}

// ---- Mirrors ---------------------------------------------------------------------------------

namespace {

struct TLayoutRows {
    const TTableRow* layout = nullptr;
    // Rows are kept for the lists that CheckLayout reports on. Faults in the base, open and solved
    // lists are found while their rows are read, so those rows are not kept.
    std::vector<const TTableRow*> allowed, gates, pieces;
};

void ReadBoardCell(const TTableRow& row, int32_t* col, int32_t* line) {
    *col = IntField(row, 1, "column", 0, kBoardColumns - 1);
    *line = IntField(row, 2, "row", 0, kBoardRows - 1);
}

// Appends (col, row, value) to a cell list, refusing a second entry for the same cell.
void AddCell(const TTableRow& row, const char* list, TMirrorsCell* cells, int32_t* count, int32_t capacity) {
    // Four fields: the kind, the column, the row and the value.
    ExpectFieldCount(row, 4);
    TMirrorsCell c;
    ReadBoardCell(row, &c.col, &c.row);
    c.value = IntField(row, 3, "value", 0, kLastCellValue);
    // The search covers the list that was passed in, so a cell may stand in the open list and in
    // the solved list, but not twice in one of them.
    for (int32_t i = 0; i < *count; ++i)
        if (cells[i].col == c.col && cells[i].row == c.row)
            FailRow(row, std::string(list) + " list names " + Cell(c.col, c.row) + " twice");
    if (*count >= capacity) FailRow(row, std::string(list) + " list holds more than " + std::to_string(capacity) + " cells");
    // The caller's count is raised through the pointer once the cell has passed both tests, so it
    // never counts a refused cell.
    cells[(*count)++] = c;
}

bool InCells(const TMirrorsCell* cells, int32_t count, int32_t col, int32_t row) {
    for (int32_t i = 0; i < count; ++i)
        if (cells[i].col == col && cells[i].row == row) return true;
    return false;
}

bool InPlaces(const TMirrorsPlace* places, int32_t count, int32_t col, int32_t row) {
    for (int32_t i = 0; i < count; ++i)
        if (places[i].col == col && places[i].row == row) return true;
    return false;
}

// What one row cannot see: the lists against each other.
void CheckLayout(const TLayoutRows& rows, const TMirrorsLayout& layout) {
    // An allowed cell must be free of the base list, whatever the open list says about it.
    for (int32_t i = 0; i < layout.allowedCount; ++i) {
        const TMirrorsPlace& p = layout.allowed[i];
        if (InCells(layout.base, layout.baseCount, p.col, p.row))
            FailRow(*rows.allowed[i], "allowed cell " + Cell(p.col, p.row) + " is in the base list");
    }
    for (int32_t i = 0; i < layout.gateCount; ++i) {
        const TMirrorsGate& g = layout.gates[i];
        // A gate has to be a cell of the open list and must not be an allowed cell, while the
        // plate that goes with it must be an allowed one. Gate and plate can therefore never be
        // the same cell.
        if (!InCells(layout.open, layout.openCount, g.gateCol, g.gateRow))
            FailRow(*rows.gates[i], "gate " + Cell(g.gateCol, g.gateRow) + " is not in the open list");
        if (InPlaces(layout.allowed, layout.allowedCount, g.gateCol, g.gateRow))
            FailRow(*rows.gates[i], "gate " + Cell(g.gateCol, g.gateRow) + " is an allowed cell");
        if (!InPlaces(layout.allowed, layout.allowedCount, g.plateCol, g.plateRow))
            FailRow(*rows.gates[i], "plate " + Cell(g.plateCol, g.plateRow) + " is not an allowed cell");
    }
    for (int32_t i = 0; i < layout.pieceCount; ++i) {
        const TMirrorsPieceDef& p = layout.pieces[i];
        // Tray pieces are passed over because their column and row are kNone. A piece on the board
        // needs an entry in the open list at its cell.
        if (p.onBoard && !InCells(layout.open, layout.openCount, p.col, p.row))
            FailRow(*rows.pieces[i], "piece " + std::to_string(i) + " stands at " + Cell(p.col, p.row) + ", where the open list puts nothing");
    }
}

}  // namespace

void ReadMirrorsTable(const std::string& file, const std::string& text, TPuzzleTables* tables) {
    const std::vector<TTableRow> rows = ParseTable(file, text);
    std::vector<TLayoutRows> layouts;
    // Points at the record of the layout being filled and is null before the first one, which is
    // how rows before it are refused.
    TMirrorsLayout* layout = nullptr;
    for (const TTableRow& row : rows) {
        const std::string& kind = row.Kind();
        if (kind == "layout") {
            // This must come before the pointer moves on: here it still belongs to the last entry
            // of the list, and the check needs the two to match.
            if (!layouts.empty()) CheckLayout(layouts.back(), *layout);
            const int32_t l = IntField(row, 1, "layout", 0, kMirrorsLayoutCount - 1);
            ExpectIndex(row, l, static_cast<int32_t>(layouts.size()));
            layout = &tables->layouts[l];
            *layout = TMirrorsLayout{};
            layout->background = Animation(row, 2, "background");
            // The first lamp takes fields 3 to 5 and the second 6 to 8, so the hint texts start at
            // field 9.
            for (int32_t k = 0; k < 2; ++k) {
                TMirrorsLamp& lamp = layout->lamps[k];
                lamp.look = AnimationOrNone(row, 3 + 3 * k, "lamp look");
                lamp.x = IntOrNoneField(row, 4 + 3 * k, "lamp x", 0, kScreenWidth - 1);
                lamp.y = IntOrNoneField(row, 5 + 3 * k, "lamp y", 0, kScreenHeight - 1);
                // The look is compared with both coordinates, so a mix fails: a look with '-' for
                // x is refused, while three '-' leave the lamp out.
                if ((lamp.look == kNone) != (lamp.x == kNone) || (lamp.look == kNone) != (lamp.y == kNone))
                    FailRow(row, "a lamp needs its look and both coordinates, or '-' for all three");
            }
            layout->hintCount = ReadHints(row, 9, kMaxMirrorsHints, layout->hints);
            layouts.emplace_back();
            layouts.back().layout = &row;
            // A layout row is finished here; the code below handles rows that belong to a layout.
            continue;
        }
        if (!layout) FailRow(row, kind + " before the first layout");
        if (kind == "base") {
            AddCell(row, "base", layout->base, &layout->baseCount, kMaxMirrorsBase);
        } else if (kind == "open") {
            AddCell(row, "open", layout->open, &layout->openCount, kMaxMirrorsOpen);
        } else if (kind == "solved") {
            AddCell(row, "solved", layout->solved, &layout->solvedCount, kMaxMirrorsSolved);
        } else if (kind == "allowed") {
            ExpectFieldCount(row, 3);
            // An allowed cell carries no value, so it is a place and not a cell record, with its
            // own tests for repeats and for a full list.
            TMirrorsPlace p;
            ReadBoardCell(row, &p.col, &p.row);
            if (InPlaces(layout->allowed, layout->allowedCount, p.col, p.row))
                FailRow(row, "allowed list names " + Cell(p.col, p.row) + " twice");
            if (layout->allowedCount >= kMaxMirrorsAllowed)
                FailRow(row, "allowed list holds more than " + std::to_string(kMaxMirrorsAllowed) + " cells");
            layout->allowed[layout->allowedCount++] = p;
            layouts.back().allowed.push_back(&row);
        } else if (kind == "gate") {
            ExpectFieldCount(row, 5);
            TMirrorsGate g;
            // The plate comes first in the row, in fields 1 and 2, and the gate follows in fields
            // 3 and 4.
            ReadBoardCell(row, &g.plateCol, &g.plateRow);
            g.gateCol = IntField(row, 3, "gate column", 0, kBoardColumns - 1);
            g.gateRow = IntField(row, 4, "gate row", 0, kBoardRows - 1);
            if (layout->gateCount >= kMaxMirrorsGates) FailRow(row, "layout has more than " + std::to_string(kMaxMirrorsGates) + " gates");
            layout->gates[layout->gateCount++] = g;
            layouts.back().gates.push_back(&row);
        } else if (kind == "piece") {
            ExpectFieldCount(row, 7);
            if (layout->pieceCount >= kMaxMirrorsPieces) FailRow(row, "layout has more than " + std::to_string(kMaxMirrorsPieces) + " pieces");
            // The record is filled in place, and the count is raised at the end, when its fields
            // have been accepted.
            TMirrorsPieceDef& p = layout->pieces[layout->pieceCount];
            p.kind = WordField(row, 1, "kind", {"source", "mirror", "splitter", "converter", "half-a", "half-b"});
            // The position in the word list serves as a truth value: tray is 0 and board is 1, so
            // swapping the words would turn the meaning round.
            p.onBoard = WordField(row, 2, "place", {"tray", "board"});
            if (p.onBoard) {
                p.col = IntField(row, 3, "column", 0, kBoardColumns - 1);
                p.row = IntField(row, 4, "row", 0, kBoardRows - 1);
            } else {
                // A tray piece with numbers in these fields is refused instead of having them
                // ignored, which catches a wrong word in the place field.
                if (row.fields[3] != "-" || row.fields[4] != "-") FailRow(row, "a tray piece takes '-' for its column and row");
                p.col = p.row = kNone;
            }
            p.homeX = IntField(row, 5, "home x", 0, kScreenWidth - 1);
            p.homeY = IntField(row, 6, "home y", 0, kScreenHeight - 1);
            layouts.back().pieces.push_back(&row);
            ++layout->pieceCount;
        } else {
            FailRow(row, "unknown record \"" + kind + "\" (layout, base, open, solved, allowed, gate or piece)");
        }
    }
    // The pointer is set whenever the list has an entry, and it still belongs to the last one.
    if (!layouts.empty()) CheckLayout(layouts.back(), *layout);
    if (static_cast<int32_t>(layouts.size()) != kMirrorsLayoutCount)
        FailTable(file, "has " + std::to_string(layouts.size()) + " layouts, expected " + std::to_string(kMirrorsLayoutCount));
}

// ---- The C++ definitions ---------------------------------------------------------------------

namespace {

// Writes nested brace lists and takes care of the commas. The calls return the writer, so a record
// reads as one chain; the caller must balance Open and Close. For example, Open, Int 1, Open, Int
// 2, Close, Int 3, Close gives "{1, {2}, 3}".
class TSourceWriter {
public:
    // Open to the caller for text outside the lists. Writing here directly does not change first_,
    // which is why Begin exists.
    std::ostringstream out;

    TSourceWriter& Int(int32_t v) {
        Separate();
        // The name is written instead of its number, so the generated source needs kNone from the
        // header it includes.
        if (v == kNone) out << "kNone";
        else out << v;
        return *this;
    }
    TSourceWriter& Open() {
        Separate();
        out << '{';
        // Separate has just cleared the flag for the brace itself; it is set again for the first
        // entry inside.
        first_ = true;
        return *this;
    }
    TSourceWriter& Close() {
        out << '}';
        // The list just closed is an entry of the list around it, so whatever follows needs a
        // comma. That is why one flag is enough and no stack is kept.
        first_ = false;
        return *this;
    }
    // Starts a new line inside a list, indented by depth.
    TSourceWriter& Line(int depth) {
        // The comma goes at the end of the old line, and setting the flag then keeps the next
        // entry from writing a second one.
        if (!first_) out << ',';
        out << '\n' << std::string(static_cast<size_t>(depth) * 4, ' ');
        first_ = true;
        return *this;
    }
    // A new top-level list: its first entry takes no comma.
    void Begin() { first_ = true; }
    // With a count of 0 this writes "{}", which is valid for an array member.
    TSourceWriter& Ints(const int32_t* v, int32_t count) {
        Open();
        for (int32_t i = 0; i < count; ++i) Int(v[i]);
        return Close();
    }

private:
    void Separate() {
        if (!first_) out << ", ";
        first_ = false;
    }
    // True while the next entry must not be preceded by a comma: at the start, after an opening
    // brace and after a new line.
    bool first_ = true;
};

// The values are matched to members by position, so a member added to the struct or moved must be
// changed here too. Tiles and slots are written up to their counts; C++ fills the rest of the
// arrays when the generated code is compiled.
void WriteRiddle(TSourceWriter& w, const TWordRiddle& r) {
    w.Open().Int(r.tileCount).Int(r.slotCount).Int(r.background).Int(r.hintCount).Ints(r.hints, r.hintCount);
    w.Line(2).Open();
    for (int32_t t = 0; t < r.tileCount; ++t) {
        const TRiddleTile& x = r.tiles[t];
        w.Line(3).Open().Int(x.tileClass).Int(x.homeX).Int(x.homeY).Int(x.dragX).Int(x.dragY).Int(x.trayLook);
        w.Int(x.trayHitMask).Int(x.heldLook).Int(x.rightLook).Int(x.placedHitMask).Int(x.wrongLook).Int(x.flagALook);
        // The letter passes through Int and comes out as its character code, so 'A' is written as
        // 65.
        w.Int(x.flagBLook).Int(x.target).Int(x.letter).Close();
    }
    w.Close().Line(2).Open();
    for (int32_t s = 0; s < r.slotCount; ++s) {
        const TRiddleSlot& x = r.slots[s];
        w.Line(3).Open().Int(x.slotClass).Int(x.x).Int(x.y).Int(x.tileX).Int(x.tileY).Int(x.hitMask).Int(x.flagA);
        w.Int(x.flagB).Int(x.hangsUnder).Close();
    }
    w.Close().Close();
}

// Here the counts of blocks and items follow their lists, unlike in the riddle, where the counts
// come first.
void WriteLevel(TSourceWriter& w, const TShuffleLevel& l) {
    w.Open().Int(l.background).Line(2).Open();
    for (int32_t b = 0; b < l.blockCount; ++b) {
        const TShuffleBlockDef& x = l.blocks[b];
        w.Line(3).Open().Int(x.id).Int(x.type).Int(x.shape).Int(x.startCol).Int(x.startRow).Int(x.normalLook);
        w.Int(x.highlightLook).Int(x.lockedLook).Close();
    }
    w.Close().Int(l.blockCount).Line(2).Open();
    for (int32_t i = 0; i < l.itemCount; ++i) {
        const TShuffleItemDef& x = l.items[i];
        w.Line(3).Open().Int(x.id).Int(x.type).Int(x.targetBlock).Int(x.homeX).Int(x.homeY).Int(x.look).Int(x.hoverLook).Close();
    }
    w.Close().Int(l.itemCount).Line(2).Int(l.keyBlock).Int(l.targetCol).Int(l.targetRow).Int(l.marker).Int(l.originX);
    w.Int(l.originY).Int(l.cellSize).Int(l.hintCount).Ints(l.hints, l.hintCount).Close();
}

void WriteCells(TSourceWriter& w, const TMirrorsCell* cells, int32_t count) {
    w.Open();
    for (int32_t i = 0; i < count; ++i) {
        // A new line starts before entries 0, 8, 16 and so on. An empty list gets none and stays
        // "{}".
        if (i % 8 == 0) w.Line(3);
        w.Open().Int(cells[i].col).Int(cells[i].row).Int(cells[i].value).Close();
    }
    w.Close();
}

// The counts stand before their lists here, and the two lamps are written even when they are left
// out, as three times kNone.
void WriteLayout(TSourceWriter& w, const TMirrorsLayout& l) {
    w.Open().Int(l.background).Open();
    for (const TMirrorsLamp& lamp : l.lamps) w.Open().Int(lamp.look).Int(lamp.x).Int(lamp.y).Close();
    w.Close().Int(l.hintCount).Ints(l.hints, l.hintCount);
    w.Line(2).Int(l.baseCount);
    WriteCells(w, l.base, l.baseCount);
    w.Line(2).Int(l.openCount);
    WriteCells(w, l.open, l.openCount);
    w.Line(2).Int(l.solvedCount);
    WriteCells(w, l.solved, l.solvedCount);
    w.Line(2).Int(l.allowedCount).Open();
    for (int32_t i = 0; i < l.allowedCount; ++i) {
        // Twelve places go on a line, against eight cells, as a place has two numbers and a cell
        // three.
        if (i % 12 == 0) w.Line(3);
        w.Open().Int(l.allowed[i].col).Int(l.allowed[i].row).Close();
    }
    w.Close().Line(2).Int(l.gateCount).Open();
    for (int32_t i = 0; i < l.gateCount; ++i)
        w.Open().Int(l.gates[i].plateCol).Int(l.gates[i].plateRow).Int(l.gates[i].gateCol).Int(l.gates[i].gateRow).Close();
    w.Close().Line(2).Int(l.pieceCount).Open();
    for (int32_t i = 0; i < l.pieceCount; ++i) {
        const TMirrorsPieceDef& p = l.pieces[i];
        w.Line(3).Open().Int(p.kind).Int(p.onBoard).Int(p.col).Int(p.row).Int(p.homeX).Int(p.homeY).Close();
    }
    w.Close().Close();
}

}  // namespace

// Expects tables that all three readers have accepted, as it tests nothing itself and uses the
// counts as they stand.
std::string WritePuzzleSource(const TPuzzleTables& t) {
    TSourceWriter w;
    w.out << "// Made by the level converter from the tables in data/puzzles/; mend those, not this file.\n"
             "#include \"puzzles/PuzzleLevels.h\"\n\n";
    w.out << "const TWordRiddle kWordRiddles[kWordRiddleCount] = {";
    // The new writer's flag is still set, so the first riddle gets no comma, and Line puts one
    // before each later riddle.
    for (const TWordRiddle& r : t.riddles) WriteRiddle(w.Line(1), r);
    w.out << "};\n\nconst TShuffleShape kShuffleShapes[kShuffleShapeCount] = {";
    // The last Close left the flag cleared, and the text just written did not touch it. Without
    // this call the next list would open with "{,", which does not compile.
    w.Begin();
    // The mask is written with its full 4 cells whatever the shape's size, so a 2 by 1 shape also
    // writes the two cells it does not use.
    for (const TShuffleShape& s : t.shapes) w.Line(1).Open().Int(s.width).Int(s.height).Ints(s.mask, 4).Close();
    w.out << "};\n\nconst TShuffleBoard kShuffleBoards[kShuffleLevelCount] = {";
    w.Begin();
    for (const TShuffleBoard& b : t.boards) {
        w.Line(1).Open().Int(b.width).Int(b.height).Open();
        // One line is written per board row, which keeps the board's form visible in the output.
        // Cells beyond width times height are left out.
        for (int32_t y = 0; y < b.height; ++y) {
            w.Line(3);
            for (int32_t x = 0; x < b.width; ++x) w.Int(b.cells[y * b.width + x]);
        }
        w.Close().Close();
    }
    w.out << "};\n\nconst TShuffleLevel kShuffleLevels[kShuffleLevelCount] = {";
    w.Begin();
    for (const TShuffleLevel& l : t.levels) WriteLevel(w.Line(1), l);
    w.out << "};\n\nconst TMirrorsLayout kMirrorsLayouts[kMirrorsLayoutCount] = {";
    w.Begin();
    for (const TMirrorsLayout& l : t.layouts) WriteLayout(w.Line(1), l);
    w.out << "};\n";
    return w.out.str();
}
