#pragma once
// The camp world's lifecycle: a new world on entering the game state when a new game was asked
// for, one world tick per update of the game state (two a frame at fast speed), and an empty
// world once the game is left for good (sim/Session.h). The steps of a new game, of a tick and of
// the clear are tables in their order, one row per module, each with its module's function.
#include <cstdint>

class TApplication;

// One step of a new game or of the clear.
struct TWorldStep {
    const char* name;
    void (*run)();  // null: the module is not there yet
};

// How a tick step treats the world-hold flag.
enum TTickHold : int32_t {
    kTickAlways = 0,      // runs while the world is held
    kTickHeldTest = 1,    // skipped while held; the flag is read right before the step
    kTickHeldSame = 2,    // skipped while held; by the reading of the step before
};

struct TTickStep {
    const char* name;
    void (*run)();  // null: the module is not there yet
    int32_t hold;   // TTickHold
};

class TWorld {
public:
    // Builds a new world: counters, walk graph, pools, the built-in layout, the camp state with
    // zone 0 open, and the session's values.
    static void NewGame();
    // Enter of the game state: a pending new-game request is taken and builds a new world.
    static void ResetIfRequested(TApplication* application);
    // Update of the game state: the tick steps in order, then a requested application state and
    // the tick count (sim/Session.h).
    static void Tick(TApplication* application);
    // Empties the world modules.
    static void Clear();

    static const TWorldStep* GetNewGameSteps(int32_t* count);
    static const TTickStep* GetTickSteps(int32_t* count);
    static const TWorldStep* GetClearSteps(int32_t* count);
    // Tests run the tick over a table of their own; null gives the game's back.
    static void UseTickSteps(const TTickStep* steps, int32_t count);
};
