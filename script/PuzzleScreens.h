#pragma once
// What the puzzles' script rows need of the puzzle screens and the message box, which the script
// layer does not include: the leave handler of each puzzle screen (closing a puzzle by script
// also releases its screen) and the caller of the visible message box (a puzzle counts as fully
// closed only once no box stands over its screen). The application hands the table over when it
// is made (app/Application.cpp); without one, no screen is released and no box is seen.
// Main thread only.
#include <cstdint>

class TApplication;

constexpr int32_t kPuzzleScreenKinds = 3;  // word riddles, shuffle, mirrors: states 3, 4 and 5

struct TPuzzleScreens {
    void (*leave[kPuzzleScreenKinds])(TApplication* application);  // by screen state - 3
    int32_t (*isBoxVisible)();
    int32_t (*boxCallerState)();
};

void UsePuzzleScreens(const TPuzzleScreens* screens);
const TPuzzleScreens* GetPuzzleScreens();
