#pragma once
// The input layer of the application states: one row per state of 26 with the input enter (last
// of the enter functions of a state change), frame (polls the devices and routes the input, first
// pass of a frame) and leave (first of the leave functions) handlers. Keeps no data; each call
// runs the handler of the application's current state. Only the application's step calls these.
#include "screens/StateTable.h"

using TInputHandlers = TStateHandlers;

void InputEnter(TApplication* application);
void InputFrame(TApplication* application);
void InputLeave(TApplication* application);

// Runs the states over another table of 26 rows (for tests); null gives the game's back.
void UseInputTable(const TInputHandlers* table);
