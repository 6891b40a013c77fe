#pragma once
// The shuffle's screen (state 4, puzzles 1, 3 and 6): a walled board of blocks to slide, keys
// and tools beside it, and the shared puzzle controls. The screen keeps each block's and item's
// picture, pixel position, grab offset and visible flag, works out whether the pointer is over
// them by their pixels, and hands those facts to the shuffle's logic (puzzles/PuzzleShapes.h),
// which decides every move, unlock and removal and solves the level. State 4 has no logic
// update: this screen's input drives the level. Built when a level is opened, released when it
// is closed; Reset builds it again. One static record; main thread only.
#include <cstdint>

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "screens/PuzzleControls.h"
#include "ui/MouseState.h"

class TApplication;

constexpr int32_t kShuffleFrame = 1280;  // drawn over the background, clear inside
constexpr int32_t kShuffleItemSfx = 3;   // a key or a tool used

class TShuffleScreen {
public:
    // Screen hooks of state 4.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    static TRenderList* GetRenderList();

    // The whole input of state 4 (the mouse with the previous poll's pointer): the skip
    // countdown, the buttons, then every block and every item. 0 while the level is solved
    // (nothing reacts then), else 1.
    static int32_t HandleInput(const TMouseState& mouse);
    // The drag machine's operations: the shuffle screen needs none of them.
    static void OnPress(int32_t x, int32_t y);
    static void OnDrag(int32_t x, int32_t y);
    static void OnRelease(int32_t x, int32_t y);

    // What tests and plays look at.
    static int32_t IsBuilt();
    static int32_t GetBlockX(int32_t block);
    static int32_t GetBlockY(int32_t block);
    static int32_t IsBlockVisible(int32_t block);
    static int32_t GetBlockLook(int32_t block);  // the animation bound, kNoAnimation for none
    static int32_t GetItemX(int32_t item);
    static int32_t GetItemY(int32_t item);
    static int32_t IsItemVisible(int32_t item);
    static int32_t GetCountdown();
    static TPuzzleControls* GetControls();
    static const TPuzzleScreenDesc& GetDesc();
    // Everything released, back to the start (tests).
    static void Reset();
};
