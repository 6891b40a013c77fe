#pragma once
// The screen layer of the application states: one row per state of 26 with the screen's enter,
// frame and leave handlers. The dispatcher keeps no data; each call looks up the application's
// current state and runs that state's handler.
class TApplication;
class TScreenDispatcher;

using TScreenHandler = void (*)(TApplication* application, TScreenDispatcher* screens);

struct TScreenHandlers {
    TScreenHandler enter;  // right after the application's enter on each state change
    TScreenHandler frame;  // draws and presents one frame
    TScreenHandler leave;  // on the old state, before the switch
};

class TScreenDispatcher {
public:
    TScreenDispatcher() {}
    void Enter(TApplication* application);
    void Frame(TApplication* application);
    void Leave(TApplication* application);

    // Runs the states over another table of 26 rows (for tests); null gives the game's back.
    static void UseTable(const TScreenHandlers* table);
};
