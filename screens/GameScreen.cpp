#include "screens/GameScreen.h"

namespace {
int g_drawing = 1;
}

void TGameScreen::EnableDrawing() { g_drawing = 1; }
void TGameScreen::DisableDrawing() { g_drawing = 0; }
int TGameScreen::IsDrawingEnabled() { return g_drawing; }
