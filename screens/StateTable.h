#pragma once
// A per-state table of the screen or input layer: one row per application state of 26, each with
// the enter, frame and leave handler of that state. The tables are data (ScreenDispatcher.cpp,
// InputDispatcher.cpp); RunStateHandler runs the row of the application's current state.
#include <cstdint>

class TApplication;

using TStateHandler = void (*)(TApplication* application);

struct TStateHandlers {
    TStateHandler enter;  // on each state change, after the application's enter
    TStateHandler frame;  // once a frame
    TStateHandler leave;  // on the old state, before the switch
};

// Runs one handler of the current state's row; nothing while the state is none or out of range.
void RunStateHandler(const TStateHandlers* table, TStateHandler TStateHandlers::*handler, TApplication* application);
