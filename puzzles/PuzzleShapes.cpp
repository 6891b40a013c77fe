#include "puzzles/PuzzleShapes.h"

// The puzzle itself is not there yet; its state steps nothing.
void TPuzzleShapes::OnEnter(TApplication*) {}
void TPuzzleShapes::Update(TApplication*) {}
void TPuzzleShapes::OnExit(TApplication*) {}
