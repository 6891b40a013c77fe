#include "sim/Session.h"

// No world exists yet, so leaving the game has nothing to clear.
void TSession::OnLeaveGame(TApplication*) {}
