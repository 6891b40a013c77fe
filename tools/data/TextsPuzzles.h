#pragma once
// The puzzles' hint texts, which lead to each riddle's words and through each board.

// The hint text of a text id, or null for an id that is not a puzzle hint.
const char* FindPuzzleHint(int textId);
