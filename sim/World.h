#pragma once
// The camp world as the game state drives it: a new world on entering the game when a new game
// was requested, and one world tick per application update.
class TApplication;

class TWorld {
public:
    // Enter of the game state: builds a new world when a new game was requested.
    static void ResetIfRequested(TApplication* application);
    // Update of the game state: one world tick; may request an application state.
    static void Tick(TApplication* application);
};
