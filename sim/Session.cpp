#include "sim/Session.h"

// No world exists yet, so leaving the game has nothing to clear.
void TSession::OnLeaveGame(TApplication*) {}

namespace {
int32_t g_newGameRequest = 0;
}

void TSession::RequestNewGame() { g_newGameRequest = 1; }
int32_t TSession::GetNewGameRequest() { return g_newGameRequest; }
