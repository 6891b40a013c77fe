#pragma once
// The camp screen (state 7). So far its drawing flag and its reset request. The game state's
// screen frame draws and presents only while the drawing flag is 1; the fast-speed pass of a step
// clears it for its second, undrawn frame and sets it again afterwards. The main menu requests a
// reset right before it enters the game for a new or continued game; the next enter then builds
// the scene afresh.
#include <cstdint>

class TGameScreen {
public:
    static void RequestReset();
    static int32_t GetResetRequest();
    static void ClearResetRequest();
    static void EnableDrawing();
    static void DisableDrawing();
    static int IsDrawingEnabled();
};
