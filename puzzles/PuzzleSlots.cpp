#include "puzzles/PuzzleSlots.h"

// The puzzle itself is not there yet; its state steps nothing.
void TPuzzleSlots::OnEnter(TApplication*) {}
void TPuzzleSlots::Update(TApplication*) {}
void TPuzzleSlots::OnExit(TApplication*) {}
