#pragma once
// The puzzles' placeholder pictures, drawn from the same level tables the game plays: riddle
// backgrounds with their slots, lettered tiles, shuffle boards with their walls and cells,
// blocks, keys and tools, the mirrors board with walls, plates and gates, one picture per board
// cell value, lamps, tray pieces, the two screen frames and the skip countdown bar.
#include "tools/data/ArchiveEncoder.h"

// Fills the picture of a puzzle animation; false for an id the puzzles do not draw.
bool PuzzlePicture(int id, TArchiveAnimation* picture);
