#pragma once
// A breadth-first search over a shuffle level, for the level data tests. Which cell a shape may
// stand on comes from the game's own TPuzzleShapes::CanPlace on the level's empty board, and a
// move is the game's: one block slid cell by cell while every other block stands still, counted
// once however far it goes (one drag of the player). Blocks that cannot move (locked blocks
// whose key was not used, boulders no tool took) stand where they start. Blocks of one shape
// that move alike are interchangeable, so a state keeps their cells sorted.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TShuffleSearch {
    bool keysUsed = true;   // every locked block opened before the search
    bool toolsUsed = true;  // every boulder taken away before the search
};

// One step of a solution: the block (its index in the level) and the cells it slides through.
struct TShuffleMove {
    int32_t block;
    std::vector<int32_t> dcols, drows;  // one entry per cell step
};

struct TShuffleResult {
    bool solved = false;
    int32_t moves = 0;           // block moves of the shortest solution
    size_t states = 0;           // states reached
    bool overflow = false;       // the search ran out of room before it ended
    std::vector<TShuffleMove> path;
};

// Searches the level of the current board of TPuzzleShapes (it clears the board; set the
// level up again before playing it).
TShuffleResult SearchShuffleLevel(int32_t level, const TShuffleSearch& search);
