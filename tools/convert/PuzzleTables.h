#pragma once
// The puzzles' level tables (data/puzzles/): word riddles, shuffle shapes, boards and levels,
// mirrors layouts. Each table is read row by row into the game's own records of
// puzzles/PuzzleLevels.h and checked; the result is written out as the C++ definitions of that
// header. A faulty row throws a TTableError "file:line: what is wrong".
#include <string>

#include "puzzles/PuzzleLevels.h"

struct TPuzzleTables {
    TWordRiddle riddles[kWordRiddleCount];
    TShuffleShape shapes[kShuffleShapeCount];
    TShuffleBoard boards[kShuffleLevelCount];
    TShuffleLevel levels[kShuffleLevelCount];
    TMirrorsLayout layouts[kMirrorsLayoutCount];
};

// Each reader fills its part of the tables from the rows of one file.
void ReadRiddleTable(const std::string& file, const std::string& text, TPuzzleTables* tables);
void ReadShuffleTable(const std::string& file, const std::string& text, TPuzzleTables* tables);
void ReadMirrorsTable(const std::string& file, const std::string& text, TPuzzleTables* tables);

// The C++ source that defines kWordRiddles, kShuffleShapes, kShuffleBoards, kShuffleLevels and
// kMirrorsLayouts with these values.
std::string WritePuzzleSource(const TPuzzleTables& tables);
