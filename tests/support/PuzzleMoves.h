#pragma once
// A puzzle solved with the pointer as a player solves it: each kind's solution as a list of moves,
// each move's frames made from the puzzle's screen as it is when the move begins (where a tile
// lies now, which cell a block stands on), with what must hold once it is played. The puzzle
// plays turn the moves into steps; the storyline's bot plays them one after the other.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/PlayHarness.h"
#include "tests/support/PuzzlePoints.h"
#include "tests/support/ShuffleSearch.h"

namespace puzzle_moves {

struct TMove {
    const char* name;
    std::function<play::TInputs()> make;
    std::function<void()> check;  // after the move's frames; may be empty
};

// Press at the first point, move in steps of at most `step` pixels with the button held,
// release at the second.
play::TInputs Drag(puzzle_points::TPoint from, puzzle_points::TPoint to, int step);

// Every tile dragged from where it lies to its target, in tile order (riddle 2's upper tiles
// come before the tiles hanging under them).
std::vector<TMove> RiddleMoves(int32_t riddle);
// Every key onto its block and every tool onto a boulder of its own, then the search's moves:
// each block pressed, dragged a cell at a time, released. The path is the level's solution from
// its first layout.
std::vector<TMove> ShuffleMoves(int32_t level, std::shared_ptr<const TShuffleResult> path);
// The pieces the layout stands on the board back to the tray, then a tray piece onto every
// mirror and converter cell of the solution, turned there by clicks.
std::vector<TMove> MirrorsMoves(int32_t layout);

// The moves that solve puzzle 0..8 from its screen as it opens (a shuffle's solution is searched
// here); none when the puzzle has no such screen or its level no solution.
std::vector<TMove> SolvingMoves(int32_t puzzle);

}  // namespace puzzle_moves
