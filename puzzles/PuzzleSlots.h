#pragma once
// The word riddles (state 3): the application logic of its state.
class TApplication;

class TPuzzleSlots {
public:
    static void OnEnter(TApplication* application);
    static void Update(TApplication* application);
    static void OnExit(TApplication* application);
};
