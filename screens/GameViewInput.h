#pragma once
// The input of the game state: polls the devices, watches the screen fades (a fade blocks the
// camp view and lets the HUD and the character panel only absorb clicks), offers the mouse to the
// HUD, the character panel and the world buttons, passes what none took to the camp view
// (ui/MapInput.h), scrolls at the screen edges and opens the in-game menu on Escape.
// Main thread only.
#include <cstdint>

class TApplication;

// Forgets a press on a character; coming from the main menu, takes the fade state as it is.
void GameViewInputEnter(TApplication* application);
// One frame of the game state's input.
void GameViewInputFrame(TApplication* application);

// The edge-scroll direction for the pointer (0 up, 1 down, 2 left, 3 right, 4 up-right,
// 5 up-left, 6 down-right, 7 down-left, kNone none) with the margins of a carry or the 1-pixel
// frame otherwise.
int32_t EdgeScrollCode(int32_t x, int32_t y, int32_t carrying);
