#pragma once
// The input layer of the application states: one row per state of 26 with the input enter,
// frame and leave handlers. Keeps no data; each call runs the handler of the application's
// current state.
class TApplication;
class TScreenDispatcher;
class TInputDispatcher;

using TInputHandler = void (*)(TApplication* application, TScreenDispatcher* screens, TInputDispatcher* input);

struct TInputHandlers {
    TInputHandler enter;  // last of the enter functions of a state change
    TInputHandler frame;  // polls the devices and routes the input, first pass of a frame
    TInputHandler leave;  // first of the leave functions of a state change
};

class TInputDispatcher {
public:
    TInputDispatcher() {}
    void Enter(TApplication* application, TScreenDispatcher* screens);
    void Frame(TApplication* application, TScreenDispatcher* screens);
    void Leave(TApplication* application, TScreenDispatcher* screens);

    // Runs the states over another table of 26 rows (for tests); null gives the game's back.
    static void UseTable(const TInputHandlers* table);
};
