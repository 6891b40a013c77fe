#include "screens/GameScreen.h"

namespace {
int g_drawing = 1;
int32_t g_resetRequest = 0;
}

void TGameScreen::EnableDrawing() { g_drawing = 1; }
void TGameScreen::DisableDrawing() { g_drawing = 0; }
int TGameScreen::IsDrawingEnabled() { return g_drawing; }

void TGameScreen::RequestReset() { g_resetRequest = 1; }
int32_t TGameScreen::GetResetRequest() { return g_resetRequest; }
void TGameScreen::ClearResetRequest() { g_resetRequest = 0; }
