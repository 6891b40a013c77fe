#pragma once
// The mirrors puzzle (state 5): the application logic of its state.
class TApplication;

class TMirrorsPuzzle {
public:
    static void OnEnter(TApplication* application);
    static void Update(TApplication* application);
    static void OnExit(TApplication* application);
};
