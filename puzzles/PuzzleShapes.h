#pragma once
// The shuffle puzzle (state 4): the application logic of its state.
class TApplication;

class TPuzzleShapes {
public:
    static void OnEnter(TApplication* application);
    static void Update(TApplication* application);
    static void OnExit(TApplication* application);
};
