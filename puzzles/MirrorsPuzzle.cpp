#include "puzzles/MirrorsPuzzle.h"

// The puzzle itself is not there yet; its state steps nothing.
void TMirrorsPuzzle::OnEnter(TApplication*) {}
void TMirrorsPuzzle::Update(TApplication*) {}
void TMirrorsPuzzle::OnExit(TApplication*) {}
