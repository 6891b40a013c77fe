#include "sim/World.h"

// The camp simulation is not there yet: no world is built and no tick has anything to move.
void TWorld::ResetIfRequested(TApplication*) {}
void TWorld::Tick(TApplication*) {}
