// The level data against the game's own rules: every level can be solved with the game's moves,
// none starts solved, and the tables hold what the game and its pictures expect of them.
#include "puzzles/PuzzleLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "platform/Random.h"
#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/PuzzleSlots.h"
#include "puzzles/Puzzles.h"
#include "tests/support/ShuffleSearch.h"

namespace {

// Level index to the number TPuzzles::Enter takes. The three tables together use 0 to 8 once each.
// A count raised without a new entry here would leave a zero at the end, and puzzle 0 is a riddle.
constexpr int32_t kShufflePuzzles[kShuffleLevelCount] = {1, 3, 6};
constexpr int32_t kMirrorsPuzzles[kMirrorsLayoutCount] = {2, 5, 8};
constexpr int32_t kRiddlePuzzles[kWordRiddleCount] = {0, 4, 7};

// GoogleTest builds a new fixture for each test, so app_ starts fresh, while the puzzle classes
// are called without an object and their state carries over from one Open, or one test, to the
// next.
class PuzzleDataTest : public ::testing::Test {
protected:
    // Can be called again and again within a test: a puzzle still open is left first, then
    // everything is reset before the new one is entered. SwitchState comes last, after Enter has
    // been given the application.
    void Open(int32_t puzzle) {
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        TPuzzles::Reset();
        TPuzzles::Enter(puzzle, &app_);
        app_.SwitchState();
    }
    TApplication app_;
};

// ---- Shuffle ---------------------------------------------------------------------------------

// Uses every key on its block and every tool on a boulder, the game's way.
void UseItems(bool keys, bool tools) {
    // ASSERT_EQ needs a void function, and a failure returns from this helper only, not from the
    // test that called it.
    for (int32_t i = 0; i < TPuzzleShapes::GetItemCount(); ++i) {
        const TShuffleItem& item = TPuzzleShapes::GetItem(i);
        if (item.type == kItemKey && keys) {
            ASSERT_EQ(TPuzzleShapes::DropItem(i, item.targetBlock), 1) << "key " << i;
        }
        if (item.type != kItemTool || !tools) continue;
        // One tool goes to the first boulder not yet removed, then the break ends its turn. The
        // state check sends the next tool on to the next boulder, so three tools clear three
        // boulders.
        for (int32_t b = 0; b < TPuzzleShapes::GetBlockCount(); ++b)
            if (TPuzzleShapes::GetBlock(b).type == kBlockBoulder && TPuzzleShapes::GetBlock(b).state != kBlockRemoved) {
                ASSERT_EQ(TPuzzleShapes::DropItem(i, b), 1) << "tool " << i;
                break;
            }
    }
}

// Searches each level for a solution, repeats the search with tools or keys withheld to show they
// are needed, then replays the found path through the pointer handler. Search and game must
// therefore agree on every step.
TEST_F(PuzzleDataTest, ShuffleLevelsNeedTheirItemsAndGrowLonger) {
    int32_t previous = 0;
    for (int32_t level = 0; level < kShuffleLevelCount; ++level) {
        // The two flags are keys, then tools: {true, false} below leaves the boulders standing,
        // {false, true} leaves the blocks locked.
        const TShuffleResult all = SearchShuffleLevel(level, {true, true});
        ASSERT_FALSE(all.overflow) << level;
        ASSERT_TRUE(all.solved) << "level " << level << " after " << all.states << " states";
        // Strictly greater, and previous starts at 0, so the first level must take at least one
        // move and a tie between two levels fails.
        EXPECT_GT(all.moves, previous) << "level " << level << " is not longer than the one before";
        previous = all.moves;
        const TShuffleResult noTools = SearchShuffleLevel(level, {true, false});
        EXPECT_FALSE(noTools.solved) << "level " << level << " solved with its boulders standing";
        // Level 0 is exempt: nothing here demands that its locked blocks stand in the way.
        if (level > 0) {
            const TShuffleResult noKeys = SearchShuffleLevel(level, {false, true});
            EXPECT_FALSE(noKeys.solved) << "level " << level << " solved with its blocks locked";
        }

        // The solution played through the game's input: grab, drag a cell at a time, release.
        Open(kShufflePuzzles[level]);
        // The path was searched with keys and tools both allowed, so all items are used up before
        // the first move is replayed.
        UseItems(true, true);
        // Stops as soon as the game reports a win, so any moves left in the path are not played on
        // a solved board.
        for (size_t m = 0; m < all.path.size() && !TPuzzles::IsCurrentSolved(); ++m) {
            const TShuffleMove& move = all.path[m];
            // The same call with the third argument at 0 must report a hover, and at 1 a drag. The
            // block has to be grabbed this way before the movement calls below can carry it.
            ASSERT_EQ(TPuzzleShapes::HandleBlockPointer(move.block, 1, 0, 0, 0, 0, &app_), kBlockHovered) << m;
            ASSERT_EQ(TPuzzleShapes::HandleBlockPointer(move.block, 1, 1, 0, 0, 0, &app_), kBlockDragged) << m;
            for (size_t s = 0; s < move.dcols.size(); ++s) {
                // A reference to the live block, not a copy: the checks after the drag read its
                // new cell through b, while the expected col and row are worked out before the
                // call changes it.
                const TShuffleBlock& b = TPuzzleShapes::GetBlock(move.block);
                const int32_t col = b.col + move.dcols[s], row = b.row + move.drows[s];
                // The drag is given in pixels, 26 to a cell: a step of dcol 1, drow 0 sends 26 and
                // 0, and the block must then stand exactly one column further.
                TPuzzleShapes::HandleBlockPointer(move.block, 1, 1, 0, 26 * move.dcols[s], 26 * move.drows[s], &app_);
                ASSERT_EQ(b.col, col) << "level " << level << " move " << m << " step " << s;
                ASSERT_EQ(b.row, row) << "level " << level << " move " << m << " step " << s;
            }
            // Lets go of the block, with the fourth argument set, before the loop asks again
            // whether the puzzle is solved and grabs the next one.
            TPuzzleShapes::HandleBlockPointer(move.block, 1, 0, 1, 0, 0, &app_);
        }
        EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1) << "level " << level;
        // Writes the move count into GoogleTest's report under a key of its own for each level; it
        // checks nothing.
        RecordProperty("shuffle_level_" + std::to_string(level) + "_moves", all.moves);
    }
}

// Compares the level tables with figures written out here, so a deliberate change to a level has
// to be made in both places.
TEST_F(PuzzleDataTest, ShuffleLevelsAsTheGameNeedsThem) {
    struct Kinds {
        int32_t blocks, items, boulders;
        std::vector<int32_t> freeShapes;    // besides the key block; empty where any
        std::vector<int32_t> lockedShapes;
        // Both ends belong to the range. The three ranges follow on without overlap, 1382 then
        // 1383, so a look borrowed from a neighbouring level fails.
        int32_t firstLook, lastLook;
    };
    // The columns must add up. Level 0 has 11 blocks: the key block, 4 free, 3 locked and 3
    // boulders. Its 6 items are 3 keys and 3 tools, one for each locked block and boulder.
    const Kinds kKinds[] = {
        {11, 6, 3, {0, 1, 1, 1}, {2, 1, 0}, 1353, 1382},
        {9, 6, 2, {}, {5, 5, 8, 8}, 1383, 1413},
        {8, 6, 2, {7}, {5, 3, 4, 1}, 1414, 1443},
    };
    for (int32_t level = 0; level < kShuffleLevelCount; ++level) {
        const TShuffleLevel& l = kShuffleLevels[level];
        const Kinds& k = kKinds[level];
        EXPECT_EQ(l.blockCount, k.blocks) << level;
        EXPECT_EQ(l.itemCount, k.items) << level;
        // Block 0 being the key block is relied on below: the counting loop starts at 1 and the
        // final check compares blocks[0] with the target.
        EXPECT_EQ(l.keyBlock, 0) << level;
        EXPECT_EQ(l.blocks[0].type, kBlockFree) << level;
        EXPECT_EQ(l.blocks[0].shape, 0) << level;
        EXPECT_EQ(l.blocks[0].startCol, 4) << level;
        EXPECT_EQ(l.blocks[0].startRow, 0) << level;
        const TShuffleBoard& board = kShuffleBoards[level];
        // Starting values are turned inside out so that the first free cell replaces them. The
        // result is the box around all free cells, not their exact outline.
        int32_t left = 9999, right = 0, top = 9999, bottom = 0;  // pixels of the free cells
        for (int32_t cell = 0; cell < board.width * board.height; ++cell) {
            if (board.cells[cell] != kShuffleFree) continue;
            // Cells are stored row by row: with a width of 10, cell 23 is column 3, row 2. Adding
            // cellSize for right and bottom makes those two edges exclusive, which the item check
            // below counts on.
            const int32_t x = l.originX + (cell % board.width) * l.cellSize, y = l.originY + (cell / board.width) * l.cellSize;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + l.cellSize);
            bottom = std::max(bottom, y + l.cellSize);
        }
        std::vector<int32_t> freeShapes, lockedShapes;
        int32_t boulders = 0, keys = 0, tools = 0;
        // Starts at 1 because the key block is itself a free block and would otherwise add its
        // shape to freeShapes.
        for (int32_t b = 1; b < l.blockCount; ++b) {
            const TShuffleBlockDef& d = l.blocks[b];
            EXPECT_EQ(d.id, b) << level;
            if (d.type == kBlockFree) freeShapes.push_back(d.shape);
            if (d.type == kBlockLocked) lockedShapes.push_back(d.shape);
            if (d.type == kBlockBoulder) {
                ++boulders;
                EXPECT_EQ(d.shape, 4) << "level " << level << " boulder " << b;
            }
        }
        EXPECT_EQ(boulders, k.boulders) << level;
        // Vectors compare in order, so the locked blocks must also appear in the table in the
        // listed sequence: 2, 1, 0 for level 0.
        EXPECT_EQ(lockedShapes, k.lockedShapes) << level;
        // Level 1 has no listed free shapes, so only their number is checked.
        if (level == 1) {
            EXPECT_EQ(freeShapes.size(), 2u);
        } else {
            EXPECT_EQ(freeShapes, k.freeShapes) << level;
        }
        for (int32_t i = 0; i < l.itemCount; ++i) {
            const TShuffleItemDef& item = l.items[i];
            if (item.type == kItemKey) {
                ++keys;
                EXPECT_EQ(l.blocks[item.targetBlock].type, kBlockLocked) << level << " key " << i;
            } else {
                ++tools;
            }
            // Items wait beside the board, never over its free cells.
            EXPECT_FALSE(item.homeX >= left && item.homeX < right && item.homeY >= top && item.homeY < bottom)
                << "level " << level << " item " << i << " waits on the board";
        }
        EXPECT_EQ(keys, static_cast<int32_t>(lockedShapes.size())) << level;
        // UseItems spends one tool on one boulder, so the two counts have to match for the board
        // to be cleared.
        EXPECT_EQ(tools, boulders) << level;

        // Every look of the level lies in its range, each used by one thing (boulders share).
        std::vector<int32_t> looks = {l.background, l.marker};
        // Boulders add their looks only when they are block 1. Those of later boulders are
        // skipped, since ids they share would trip the duplicate check below. Values of
        // kNoAnimation and 0 are no look at all.
        for (int32_t b = 0; b < l.blockCount; ++b)
            for (int32_t a : {l.blocks[b].normalLook, l.blocks[b].highlightLook, l.blocks[b].lockedLook})
                if (a != kNoAnimation && a != 0 && !(l.blocks[b].type == kBlockBoulder && b != 1)) looks.push_back(a);
        for (int32_t i = 0; i < l.itemCount; ++i) {
            looks.push_back(l.items[i].look);
            looks.push_back(l.items[i].hoverLook);
        }
        for (int32_t a : looks) {
            EXPECT_GE(a, k.firstLook) << level;
            EXPECT_LE(a, k.lastLook) << level;
        }
        // A set drops repeats, so equal sizes mean that no id was listed twice, the background and
        // marker included.
        EXPECT_EQ(std::set<int32_t>(looks.begin(), looks.end()).size(), looks.size()) << "level " << level << " uses an id twice";

        // Start cells free and apart, by the game's own board; the level does not start solved.
        TPuzzleShapes::SetLayout(level);
        TPuzzleShapes::Clear();
        // Each block is tested and then placed, so the next one is checked against all those
        // before it: block 2 must fit beside blocks 0 and 1. Testing them all first would miss
        // overlaps.
        for (int32_t b = 0; b < l.blockCount; ++b) {
            const TShuffleBlockDef& d = l.blocks[b];
            EXPECT_EQ(TPuzzleShapes::CanPlace(d.startCol, d.startRow, d.shape), 1) << "level " << level << " block " << b;
            TPuzzleShapes::Place(d.startCol, d.startRow, d.shape);
        }
        // Sharing the target's column or its row is allowed; sharing both would mean a level
        // already won.
        EXPECT_FALSE(l.blocks[0].startCol == l.targetCol && l.blocks[0].startRow == l.targetRow) << level;
    }
}

// ---- Mirrors ---------------------------------------------------------------------------------

bool IsMirror(int32_t v) { return v >= kCellMirror && v <= kCellMirror + 3; }
// Counts how often a piece must be turned to get from one value to the other: 0 when they are
// equal, at most 3, and -1 when four looks through GetTurned never meet the target.
int32_t TurnsTo(int32_t from, int32_t to) {
    for (int32_t turns = 0, v = from; turns < 4; ++turns, v = TMirrorsPuzzle::GetTurned(v))
        if (v == to) return turns;
    return -1;
}

// Empties the board of loose pieces, then rebuilds the stored solution by placing and rotating,
// with an Update after each piece. The win must come with the last piece and not before.
TEST_F(PuzzleDataTest, EveryMirrorsSolutionWinsWithThePlayersOwnMoves) {
    for (int32_t layout = 0; layout < kMirrorsLayoutCount; ++layout) {
        const TMirrorsLayout& l = kMirrorsLayouts[layout];
        Open(kMirrorsPuzzles[layout]);
        // Update runs before each look at the solved state, so the answer belongs to the board as
        // it now stands.
        TMirrorsPuzzle::Update(&app_);
        EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0) << "layout " << layout << " won at the start";
        // The pieces the layout stands on the board go back to the tray first.
        std::multiset<int32_t> tray;
        // The tray counts kinds rather than single pieces, because any mirror can fill any mirror
        // entry. Pieces that start on the board are lifted so that their cells are free for the
        // solution.
        for (int32_t p = 0; p < l.pieceCount; ++p) {
            tray.insert(l.pieces[p].kind);
            if (l.pieces[p].onBoard) {
                ASSERT_EQ(TMirrorsPuzzle::Lift(l.pieces[p].col, l.pieces[p].row), 1) << "layout " << layout << " piece " << p;
            }
        }
        TMirrorsPuzzle::Update(&app_);
        std::vector<TMirrorsCell> placed;
        for (int32_t i = 0; i < l.solvedCount; ++i) {
            const TMirrorsCell& c = l.solved[i];
            int32_t kind = kNone;
            if (IsMirror(c.value)) kind = kPieceMirror;
            if (c.value == kCellConverter || c.value == kCellConverter + 1) kind = kPieceConverter;
            if (kind == kNone) continue;  // the source, the layout's splitter, gates: no piece
            // Must be fatal: with no such kind left, find would return end(), which erase may not
            // be given.
            ASSERT_EQ(tray.count(kind) > 0, true) << "layout " << layout << ": more pieces than the tray holds";
            // Erasing through the iterator takes out one piece. Erasing by value would remove
            // every mirror at once.
            tray.erase(tray.find(kind));
            // Only mirrors are held to the allowed cells; the converter is not checked against
            // them.
            if (kind == kPieceMirror) {
                EXPECT_EQ(TMirrorsPuzzle::IsAllowedCell(c.col, c.row), 1) << layout << " " << i;
            }
            ASSERT_EQ(TMirrorsPuzzle::PlacePiece(c.col, c.row, kind), 1) << "layout " << layout << " entry " << i;
            // Turns are counted from the first value of the kind, the one a newly placed piece is
            // expected to show.
            const int32_t turns = TurnsTo(kind == kPieceMirror ? kCellMirror : kCellConverter, c.value);
            ASSERT_GE(turns, 0);
            for (int32_t t = 0; t < turns; ++t) ASSERT_EQ(TMirrorsPuzzle::Rotate(c.col, c.row), 1);
            placed.push_back(c);
            const bool last = tray.empty();
            TMirrorsPuzzle::Update(&app_);
            // Once the tray is empty this check is skipped, and the win is tested after the loop
            // instead.
            if (!last) {
                EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0) << "layout " << layout << " won before its last piece";
            }
        }
        EXPECT_TRUE(tray.empty()) << "layout " << layout << ": the solution leaves pieces in the tray";
        EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1) << "layout " << layout;
        // Solved and done are separate answers: right after the winning Update the puzzle is
        // solved but not yet done.
        EXPECT_EQ(TMirrorsPuzzle::IsDone(), 0);
        EXPECT_EQ(TMirrorsPuzzle::IsFirstTargetLit(), 1) << layout;
        EXPECT_EQ(TMirrorsPuzzle::IsSecondTargetLit(), 1) << layout;
        EXPECT_EQ(TMirrorsPuzzle::GetDroppedBeams(), 0) << layout;
        EXPECT_LT(TMirrorsPuzzle::GetBeamCount(), kMaxBeams) << layout;
        // Each piece turned a beam: the whole tray is needed.
        for (const TMirrorsCell& c : placed)
            EXPECT_GE(TMirrorsPuzzle::GetCell(c.col, c.row), c.value + (IsMirror(c.value) ? 4 : 2))
                << "layout " << layout << ": the piece at (" << c.col << ", " << c.row << ") is not lit";
        // What the solution shows, the board holds: the source, the splitter, the gates.
        for (int32_t i = 0; i < l.solvedCount; ++i) {
            const TMirrorsCell& c = l.solved[i];
            if (c.value == kCellSource || c.value == kCellClosedGate || c.value == kCellOpenGate) {
                EXPECT_EQ(TMirrorsPuzzle::GetCell(c.col, c.row), c.value) << layout << " entry " << i;
            }
            // The solution stores unlit values. A lit splitter reads at least 4 higher, past its
            // four unlit forms, just as lit mirrors do; the converter with its two forms needs
            // only 2.
            if (c.value >= kCellSplitter && c.value <= kCellSplitter + 3) {
                EXPECT_GE(TMirrorsPuzzle::GetCell(c.col, c.row), c.value + 4) << "layout " << layout << ": the splitter is not used";
            }
        }
    }
}

// Tries 300 random boards for each layout to see how full the beam list gets, since the stored
// solutions alone show only one board each.
TEST_F(PuzzleDataTest, TheBeamQueueHoldsEveryPlacement) {
    // A fixed seed repeats the same draws on each run, so a failing trial can be reproduced.
    // Adding or reordering calls to GameRandom changes which boards are tried.
    SeedGameRandom(20240);
    for (int32_t layout = 0; layout < kMirrorsLayoutCount; ++layout) {
        const TMirrorsLayout& l = kMirrorsLayouts[layout];
        int32_t most = 0;
        for (int32_t trial = 0; trial < 300; ++trial) {
            Open(kMirrorsPuzzles[layout]);
            TMirrorsPuzzle::Update(&app_);
            for (int32_t p = 0; p < l.pieceCount; ++p) {
                const TMirrorsPieceDef& piece = l.pieces[p];
                // The random number is drawn only for pieces that start on the board, as && stops
                // early for the rest. About half of those are lifted first; the others stay where
                // they are.
                if (piece.onBoard && GameRandom() % 2) TMirrorsPuzzle::Lift(piece.col, piece.row);
                // Used for any piece that is not a mirror, which is the converter of layout 2;
                // mirrors draw one of the allowed cells instead.
                int32_t col = 8, row = 9;
                if (piece.kind == kPieceMirror) {
                    const TMirrorsPlace& at = l.allowed[GameRandom() % l.allowedCount];
                    col = at.col;
                    row = at.row;
                }
                // The result is not checked: two pieces can draw the same cell, and the trial goes
                // on with whatever board that gives.
                TMirrorsPuzzle::PlacePiece(col, row, piece.kind);
                // The count is drawn once, when the loop starts, and gives 0 to 3 turns, enough to
                // reach each of a mirror's four positions.
                for (int32_t t = GameRandom() % 4; t > 0; --t) TMirrorsPuzzle::Rotate(col, row);
                TMirrorsPuzzle::Update(&app_);
                // Checked after each piece, so half-filled boards are covered as well as full
                // ones.
                ASSERT_EQ(TMirrorsPuzzle::GetDroppedBeams(), 0) << "layout " << layout << " trial " << trial;
                if (TMirrorsPuzzle::GetBeamCount() > most) most = TMirrorsPuzzle::GetBeamCount();
            }
        }
        // Strictly below the limit, so even the fullest board seen leaves at least one place
        // spare.
        EXPECT_LT(most, kMaxBeams) << layout;
    }
}

TEST_F(PuzzleDataTest, MirrorsLayoutsAsTheGameNeedsThem) {
    struct Sizes {
        int32_t base, open, solved, allowed, pieces, background;
        std::vector<std::pair<int32_t, int32_t>> onBoard;
    };
    // Solved entries outnumber pieces by those that take none from the tray: 9 - 8 = 1, 13 - 10 =
    // 3 and 17 - 15 = 2. The solution test relies on this to end with an empty tray.
    const Sizes kSizes[] = {
        {69, 2, 9, 48, 8, 1297, {{8, 4}, {10, 9}}},
        {47, 9, 13, 56, 10, 1347, {{15, 12}, {8, 16}}},
        {21, 5, 17, 43, 15, 1350, {{7, 4}, {13, 10}, {4, 11}, {9, 13}}},
    };
    // Tray places fill downwards, five to a column: piece 7 has 7 / 5 = 1 and 7 % 5 = 2, so it
    // waits at 798, 335. Fifteen pieces fill the grid; a sixteenth would need another column here.
    const int32_t kHomeX[] = {750, 798, 846}, kHomeY[] = {223, 279, 335, 391, 447};
    for (int32_t layout = 0; layout < kMirrorsLayoutCount; ++layout) {
        const TMirrorsLayout& l = kMirrorsLayouts[layout];
        const Sizes& s = kSizes[layout];
        EXPECT_EQ(l.baseCount, s.base) << layout;
        EXPECT_EQ(l.openCount, s.open) << layout;
        EXPECT_EQ(l.solvedCount, s.solved) << layout;
        EXPECT_EQ(l.allowedCount, s.allowed) << layout;
        EXPECT_EQ(l.pieceCount, s.pieces) << layout;
        EXPECT_EQ(l.background, s.background) << layout;
        bool source = false;
        for (int32_t i = 0; i < l.baseCount; ++i) {
            const int32_t v = l.base[i].value;
            EXPECT_TRUE(v == kCellWall || (v >= 35 && v <= 38) || v == kCellSource) << layout << " base " << i;
            source |= v == kCellSource && l.base[i].col == 8 && l.base[i].row == 19;
        }
        EXPECT_TRUE(source) << layout;
        std::vector<std::pair<int32_t, int32_t>> onBoard;
        for (int32_t p = 0; p < l.pieceCount; ++p) {
            const TMirrorsPieceDef& piece = l.pieces[p];
            EXPECT_EQ(piece.homeX, kHomeX[p / 5]) << layout << " piece " << p;
            EXPECT_EQ(piece.homeY, kHomeY[p % 5]) << layout << " piece " << p;
            // The only converter is piece 0 of layout 2; everything else in the trays is a mirror.
            EXPECT_EQ(piece.kind, layout == 2 && p == 0 ? kPieceConverter : kPieceMirror) << layout << " piece " << p;
            if (!piece.onBoard) continue;
            onBoard.push_back({piece.col, piece.row});
            bool allowed = false;
            // A piece that starts on the board must stand on an allowed cell, or the player could
            // lift it and never return it.
            for (int32_t i = 0; i < l.allowedCount; ++i) allowed |= l.allowed[i].col == piece.col && l.allowed[i].row == piece.row;
            EXPECT_TRUE(allowed) << "layout " << layout << " piece " << p << " stands where it could not go back";
        }
        EXPECT_EQ(onBoard, s.onBoard) << layout;
    }
    const TMirrorsGate kGates[] = {{8, 3, 12, 2}, {13, 2, 11, 6}, {1, 11, 2, 7}, {8, 10, 5, 9},
                                   {10, 12, 9, 13}, {15, 12, 13, 14}, {3, 16, 1, 15}};
    // Fatal, so that the loop below does not read beyond a shorter table.
    ASSERT_EQ(kMirrorsLayouts[1].gateCount, 7);
    for (int32_t g = 0; g < 7; ++g) {
        const TMirrorsGate& a = kMirrorsLayouts[1].gates[g];
        EXPECT_TRUE(a.plateCol == kGates[g].plateCol && a.plateRow == kGates[g].plateRow && a.gateCol == kGates[g].gateCol &&
                    a.gateRow == kGates[g].gateRow) << "gate pair " << g;
    }
    EXPECT_EQ(kMirrorsLayouts[0].gateCount, 0);
    EXPECT_EQ(kMirrorsLayouts[2].gateCount, 0);
    bool splitter = false;
    // The splitter belongs to the layout and not to the tray, so it is looked for among the open
    // cells.
    for (int32_t i = 0; i < kMirrorsLayouts[2].openCount; ++i) {
        const TMirrorsCell& c = kMirrorsLayouts[2].open[i];
        splitter |= c.col == 6 && c.row == 12 && c.value == 53;
    }
    EXPECT_TRUE(splitter);
}

// ---- Word riddles ----------------------------------------------------------------------------

TEST_F(PuzzleDataTest, EveryRiddleIsSolvedHomeToTarget) {
    for (int32_t riddle = 0; riddle < kWordRiddleCount; ++riddle) {
        Open(kRiddlePuzzles[riddle]);
        const TWordRiddle& r = kWordRiddles[riddle];
        // Upper rows first: a hanging tile is taken only under its right upper tile.
        std::vector<int32_t> order;
        // Two passes put tiles whose slots hang under nothing first. In riddle 2, slot 12 hangs
        // under slot 7, so tile 7 is down before tile 12. Without hanging slots the second pass
        // adds nothing.
        for (int32_t t = 0; t < r.tileCount; ++t)
            if (r.slots[r.tiles[t].target].hangsUnder == kNoHangSlot) order.push_back(t);
        for (int32_t t = 0; t < r.tileCount; ++t)
            if (r.slots[r.tiles[t].target].hangsUnder != kNoHangSlot) order.push_back(t);
        TPuzzleSlots::Update(&app_);
        TPuzzleSlots::Update(&app_);
        for (int32_t t : order) {
            TPuzzleSlots::PickUp(t);
            // Each tile has a target of its own, so the slot is still empty here and Release is
            // expected to answer kNoRiddleTile.
            EXPECT_EQ(TPuzzleSlots::Release(t, r.tiles[t].target, r.slots[r.tiles[t].target].y), kNoRiddleTile) << riddle << " " << t;
            ASSERT_EQ(TPuzzleSlots::GetPlaced(t), r.tiles[t].target) << "riddle " << riddle << " tile " << t;
            TPuzzleSlots::Update(&app_);
            // Solved must turn to 1 with the last tile and no sooner. Riddle 1 has 9 tiles for 12
            // slots, so it is won with three slots still empty.
            EXPECT_EQ(TPuzzles::IsCurrentSolved(), t == order.back() ? 1 : 0) << "riddle " << riddle << " tile " << t;
        }
    }
}

TEST_F(PuzzleDataTest, RiddlesAsTheGameNeedsThem) {
    struct Shape {
        int32_t tiles, slots, background, firstId, lastId, hints;
        std::vector<int32_t> tileClasses, slotClasses;
    };
    // The class lists are indexed by the riddle's own tile and slot numbers, so they must grow
    // together with the counts. The id ranges again follow on without overlap: 1492, then 1493.
    const Shape kShapes[] = {
        {8, 8, 1444, 1444, 1492, 3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}},
        {9, 12, 1493, 1493, 1551, 4, {0, 0, 0, 0, 1, 1, 1, 1, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}},
        {15, 15, 1552, 1552, 1637, 3, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
    };
    for (int32_t riddle = 0; riddle < kWordRiddleCount; ++riddle) {
        const TWordRiddle& r = kWordRiddles[riddle];
        const Shape& s = kShapes[riddle];
        EXPECT_EQ(r.tileCount, s.tiles);
        EXPECT_EQ(r.slotCount, s.slots);
        EXPECT_EQ(r.background, s.background);
        EXPECT_EQ(r.hintCount, s.hints);
        // A set, because here looks may be shared between tiles; a repeated id simply counts once.
        std::set<int32_t> ids = {r.background};
        for (int32_t t = 0; t < r.tileCount; ++t) {
            const TRiddleTile& tile = r.tiles[t];
            EXPECT_EQ(tile.tileClass, s.tileClasses[t]) << riddle << " tile " << t;
            EXPECT_GT(tile.homeY, kRiddleTrayLineY) << "riddle " << riddle << " tile " << t << " waits above the tray";
            // Tiles belong in the slot of their own number, except tile 8 of riddle 1. It is the
            // only tile of class 2, and of the four slots in that class, 8 to 11, only slot 10 is
            // right.
            EXPECT_EQ(tile.target, riddle == 1 && t == 8 ? 10 : t) << riddle << " tile " << t;
            EXPECT_TRUE((tile.letter >= 'A' && tile.letter <= 'Z') || tile.letter == '*') << riddle << " tile " << t;
            for (int32_t a : {tile.trayLook, tile.trayHitMask, tile.heldLook, tile.rightLook, tile.placedHitMask,
                              tile.wrongLook, tile.flagALook, tile.flagBLook}) {
                if (a == kNoAnimation) continue;
                EXPECT_GE(a, s.firstId) << riddle << " tile " << t;
                EXPECT_LE(a, s.lastId) << riddle << " tile " << t;
                ids.insert(a);
            }
            // In riddle 1, tiles 4 to 8 must have no wrongLook; every other tile must have one.
            const bool ownWrongLook = !(riddle == 1 && t >= 4);
            EXPECT_EQ(tile.wrongLook != kNoAnimation, ownWrongLook) << riddle << " tile " << t;
        }
        for (int32_t i = 0; i < r.slotCount; ++i) {
            const TRiddleSlot& slot = r.slots[i];
            EXPECT_EQ(slot.slotClass, s.slotClasses[i]) << riddle << " slot " << i;
            // Y grows downwards, so a tile set in a slot sits on or above the tray line, while
            // waiting tiles start strictly below it.
            EXPECT_LE(slot.y + slot.tileY, kRiddleTrayLineY) << "riddle " << riddle << " slot " << i << " lies in the tray";
            EXPECT_GE(slot.hitMask, s.firstId);
            EXPECT_LE(slot.hitMask, s.lastId);
            ids.insert(slot.hitMask);
            // In riddle 1, classes 1 and 2 are each split in half: slots 4, 5, 8 and 9 carry
            // flagA, and 6, 7, 10 and 11 carry flagB. No slot has both, and slots 0 to 3 have
            // neither.
            const bool flagA = riddle == 1 && (i == 4 || i == 5 || i == 8 || i == 9);
            const bool flagB = riddle == 1 && (i == 6 || i == 7 || i == 10 || i == 11);
            EXPECT_EQ(slot.flagA, flagA ? 1 : 0) << riddle << " slot " << i;
            EXPECT_EQ(slot.flagB, flagB ? 1 : 0) << riddle << " slot " << i;
            // The last row of riddle 2 hangs from the row before it, five slots back: slot 10
            // under 5, up to slot 14 under 9.
            EXPECT_EQ(slot.hangsUnder, riddle == 2 && i >= 10 ? i - 5 : kNoHangSlot) << riddle << " slot " << i;
        }
        // Riddle 0 takes every id of its range.
        if (riddle == 0) {
            // The ids were already held to the range, so 1492 - 1444 + 1 = 49 different ones leave
            // no gap in it.
            EXPECT_EQ(ids.size(), static_cast<size_t>(s.lastId - s.firstId + 1));
        }
    }
    EXPECT_FALSE(kWordRiddles[2].background >= 1638 || kWordRiddles[2].background < 1552);
}

}  // namespace
