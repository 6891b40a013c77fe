/*
 * Builds the pointer input that solves the word riddle, shuffle and mirrors puzzles. SolvingMoves
 * picks the builder from the puzzle's screen state and returns a list of moves. Building the list
 * reads only the level tables and, for a shuffle, a search; each move's lambda asks the screens
 * for positions when it is called. The moves must therefore be played in order, each made after
 * the one before it has ended.
 */
#include "tests/support/PuzzleMoves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Application.h"
#include "puzzles/Puzzles.h"

namespace puzzle_moves {

using namespace puzzle_points;
using play::TInputs;

// The step must be above zero or the loop never reaches the end point. With equal points only the
// hover, press and release frames are made.
TInputs Drag(TPoint from, TPoint to, int step) {
    TInputs frames;
    auto at = [&frames](int x, int y, bool left) {
        play::TFrameInput f;
        f.x = x;
        f.y = y;
        f.left = left;
        frames.push_back(f);
    };
    at(from.first, from.second, false);
    at(from.first, from.second, true);
    int x = from.first, y = from.second;
    while (x != to.first || y != to.second) {
        // Each axis moves by at most step and stops exactly on its target, so the shorter axis
        // finishes first. From (100, 50) to (190, 60) with step 40 the held frames are (140, 60),
        // (180, 60) and (190, 60).
        x += to.first > x ? std::min(step, to.first - x) : -std::min(step, x - to.first);
        y += to.second > y ? std::min(step, to.second - y) : -std::min(step, y - to.second);
        at(x, y, true);
    }
    at(to.first, to.second, false);
    return frames;
}

std::vector<TMove> RiddleMoves(int32_t riddle) {
    std::vector<TMove> moves;
    for (int32_t t = 0; t < kWordRiddles[riddle].tileCount; ++t)
        moves.push_back({"a tile to its slot",
                         [riddle, t] {
                             // Without an uncovered pixel the drag still starts, from the tile's
                             // corner, and the failed expectation names the tile.
                             bool found = false;
                             const TPoint from = RiddleTilePoint(riddle, t, &found);
                             EXPECT_TRUE(found) << "tile " << t << " can be taken";
                             return Drag(from, RiddleSlotPoint(riddle, kWordRiddles[riddle].tiles[t].target), 40);
                         },
                         [t] {
                             int32_t slot = 0;
                             EXPECT_EQ(TPuzzleSlots::GetStatus(t, &slot), kTileRightSlot) << "tile " << t;
                         }});
    return moves;
}

std::vector<TMove> ShuffleMoves(int32_t level, std::shared_ptr<const TShuffleResult> path) {
    std::vector<TMove> moves;
    const TShuffleLevel& def = kShuffleLevels[level];
    int32_t nextBoulder = 0;
    for (int32_t i = 0; i < def.itemCount; ++i) {
        int32_t block = def.items[i].targetBlock;
        // Tools take the boulders in block order: with boulders at blocks 2 and 5 the first tool
        // goes to 2, the second to 5. The scan has no end test, so a level needs at least as many
        // boulders as tools.
        if (def.items[i].type == kItemTool) {
            while (def.blocks[nextBoulder].type != kBlockBoulder) ++nextBoulder;
            block = nextBoulder++;
        }
        moves.push_back({"a key or a tool onto its block",
                         [level, i, block] { return Drag(ShuffleItemPoint(level, i), ShuffleBlockPoint(level, block), 20); },
                         [i] { EXPECT_EQ(TPuzzleShapes::GetItem(i).state, kItemUsed) << "item " << i; }});
    }
    // The lambdas hold the shared pointer by value, which keeps the path alive after the caller's
    // own copy is gone.
    for (size_t m = 0; m < path->path.size(); ++m)
        moves.push_back({"a block dragged along the path",
                         [level, m, path] {
                             const TShuffleMove& move = path->path[m];
                             const TPoint p = ShuffleBlockPoint(level, move.block);
                             const int32_t cell = kShuffleLevels[level].cellSize;
                             TInputs frames = play::MoveTo(p.first, p.second) + play::HoldAt(p.first, p.second, 1);
                             int x = p.first, y = p.second;
                             for (size_t s = 0; s < move.dcols.size(); ++s) {
                                 // The pointer moves one whole cell per held frame, through the
                                 // same cells as the search's slide, so corners are not cut.
                                 x += move.dcols[s] * cell;
                                 y += move.drows[s] * cell;
                                 frames = frames + play::HoldAt(x, y, 1);
                             }
                             return frames + play::MoveTo(x, y);
                         },
                         nullptr});
    return moves;
}

std::vector<TMove> MirrorsMoves(int32_t level) {
    std::vector<TMove> moves;
    const TMirrorsLayout& layout = kMirrorsLayouts[level];
    moves.push_back({"the layout's own pieces back to the tray",
                     [] {
                         TInputs frames;
                         // All these drags are made before the first one is played. That works
                         // because a piece on the board is located by its own column and row.
                         for (int32_t p = 0; p < TMirrorsPuzzleScreen::GetPieceCount(); ++p)
                             if (TMirrorsPuzzleScreen::GetPieceState(p) == kPieceOnBoard)
                                 frames = frames + Drag(MirrorsPiecePoint(p), {700, 600}, 24);
                         return frames;
                     },
                     nullptr});
    for (int32_t i = 0; i < layout.solvedCount; ++i) {
        const TMirrorsCell c = layout.solved[i];
        int32_t kind = kNone, first = kNone;
        // A mirror has four consecutive cell values and a converter two, one for each way it can
        // stand. Other solution cells get no move.
        if (c.value >= kCellMirror && c.value <= kCellMirror + 3) kind = kPieceMirror, first = kCellMirror;
        if (c.value == kCellConverter || c.value == kCellConverter + 1) kind = kPieceConverter, first = kCellConverter;
        if (kind == kNone) continue;
        moves.push_back({"a piece onto its cell, turned",
                         [c, kind, first] {
                             // The piece is looked up as the move begins, since earlier moves have
                             // already taken pieces of this kind from the tray.
                             const int32_t piece = MirrorsTrayPiece(kind);
                             EXPECT_NE(piece, -1) << "a piece of kind " << kind << " in the tray";
                             if (piece == -1) return TInputs();
                             const TPoint cell = MirrorsCellPoint(c.col, c.row);
                             TInputs frames = Drag(MirrorsPiecePoint(piece), cell, 24);
                             // The count assumes that a piece from the tray lands showing the
                             // first value of its kind. When no turn gives the wanted value the
                             // count is -1 and no click is added.
                             for (int32_t t = 0; t < MirrorsTurnsTo(first, c.value); ++t)
                                 frames = frames + play::PressAt(cell.first, cell.second);
                             return frames;
                         },
                         nullptr});
    }
    return moves;
}

std::vector<TMove> SolvingMoves(int32_t puzzle) {
    const int32_t level = TPuzzles::GetLevel(puzzle);
    switch (TPuzzles::GetScreenState(puzzle)) {
        case StateWordRiddles: return RiddleMoves(level);
        case StateMirrors: return MirrorsMoves(level);
        case StateShuffle: {
            // The search runs with keys and tools counted as used because ShuffleMoves plays all
            // the items before the first block of the path.
            auto path = std::make_shared<TShuffleResult>(SearchShuffleLevel(level, {true, true}));
            if (!path->solved) return {};
            return ShuffleMoves(level, path);
        }
        default: return {};
    }
}

}  // namespace puzzle_moves
