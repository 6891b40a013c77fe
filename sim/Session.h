#pragma once
// The game session: what happens around a game (so far, the new-game request and leaving it).
#include <cstdint>

class TApplication;

class TSession {
public:
    // Leave of the game state: clears the world when the game is left for good (quit, main
    // menu, credits) and keeps it under the states entered over the game.
    static void OnLeaveGame(TApplication* application);
    // Sets the new-game request flag (the main menu's new game and continue); entering the game
    // state then builds a new world.
    static void RequestNewGame();
    static int32_t GetNewGameRequest();
};
