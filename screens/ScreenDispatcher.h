#pragma once
// The screen layer of the application states: one row per state of 26 with the screen's enter,
// frame (draws and presents one frame) and leave handlers. Keeps no data; each call runs the
// handler of the application's current state. Only the application's step calls these.
#include "screens/StateTable.h"

using TScreenHandlers = TStateHandlers;

void ScreenEnter(TApplication* application);
void ScreenFrame(TApplication* application);
void ScreenLeave(TApplication* application);

// Runs the states over another table of 26 rows (for tests); null gives the game's back.
void UseScreenTable(const TScreenHandlers* table);
