#pragma once
// The game session: what happens around a game (so far, leaving it).
class TApplication;

class TSession {
public:
    // Leave of the game state: clears the world when the game is left for good (quit, main
    // menu, credits) and keeps it under the states entered over the game.
    static void OnLeaveGame(TApplication* application);
};
