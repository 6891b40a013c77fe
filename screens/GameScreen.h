#pragma once
// The camp screen (state 7). So far only its drawing flag: the game state's screen frame draws
// and presents only while it is 1; the fast-speed pass of a step clears it for its second,
// undrawn frame and sets it again afterwards.
class TGameScreen {
public:
    static void EnableDrawing();
    static void DisableDrawing();
    static int IsDrawingEnabled();
};
