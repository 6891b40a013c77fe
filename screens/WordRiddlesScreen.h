#pragma once
// The word riddles' screen (state 3, puzzles 0, 4 and 7): the riddle's picture with its slots,
// the tray of lettered tiles below, and the shared puzzle controls. The player drags tiles into
// slots; the screen finds the tile and the slot under the pointer by their pixels, moves the
// tiles' pictures and hands the moves to the riddle's logic (puzzles/PuzzleSlots.h), which
// decides where each tile lies. Built when a riddle is opened, released when it is closed.
// One static record; main thread only.
#include <cstdint>

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "screens/PuzzleControls.h"
#include "ui/MouseState.h"

class TApplication;

constexpr int32_t kRiddleFrame = 1279;  // drawn over the background, clear inside

class TWordRiddlesScreen {
public:
    // Screen hooks of state 3.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    static TRenderList* GetRenderList();

    // The input of state 3: the button going down, held and released (none of the three while
    // the riddle is solved), then the buttons, which answer 1 when one took the mouse.
    static void PickTile(int32_t x, int32_t y);
    static void DragTile(int32_t x, int32_t y);
    static void DropTile(int32_t x, int32_t y);
    static int32_t HandleButtons(const TMouseState& mouse);

    // 1 when the screen point hits a pixel of the sprite's current frame drawn at (sx, sy) that
    // is nearly opaque (alpha above 150) or not black (a colour value above 5).
    static int32_t IsOpaqueAt(int32_t x, int32_t y, int32_t sx, int32_t sy, TSprite* sprite);

    // What tests look at.
    static int32_t GetRiddle();  // -1 while nothing is built
    static int32_t GetHeldTile();
    static int32_t GetTileX(int32_t tile);
    static int32_t GetTileY(int32_t tile);
    static TPuzzleControls* GetControls();
    static const TPuzzleScreenDesc& GetDesc();
    // Everything released, back to the start (tests).
    static void Reset();
};
