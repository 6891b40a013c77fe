#pragma once
// The storyline's scripts: built when the camp game screen is entered for a new or loaded game
// (Reset), stepped once a frame by the frames of the game screen and of the states shown over it
// (RunAll), emptied when the game is left for good (Clear). Main thread only.
//
// Not built yet: there are no scripts, and every operation does nothing.
#include <cstdint>

class TApplication;

class TScriptStore {
public:
    static void RunAll(int32_t context, TApplication* app);
    static void Reset();
    static void Clear();
};
