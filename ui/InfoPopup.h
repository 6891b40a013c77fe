#pragma once
// The small information card shown when the pointer rests on a building or a work table of the
// camp: its name and what it holds (portions, free beds, queued finds, fortunes told), or for a
// puzzle building its pieces, its current restoration task with the progress or the workers it
// still needs. The card opens once the pointer has rested kInfoDelayFrames frames on one map
// point and goes as soon as the pointer leaves the thing.
//
// Module statics: Init at every game scene start, Release at its teardown; the game view's
// input gives it the inside flag and its update every frame that no panel took the mouse; the
// game screen draws it into its screen list while no fade runs; the fades suspend it. Nothing is
// saved. Main thread only.
#include <cstdint>

#include "core/None.h"

class TRenderList;

constexpr float kInfoDelayFrames = 5.0f;
constexpr int32_t kInfoCardAnimation = 2051;
constexpr int32_t kPuzzleCardAnimation = 1885;
constexpr int32_t kItemSlotAnimation = 1889;
constexpr int32_t kInfoMaxItems = 6;

enum TInfoKind : int32_t { kInfoBuilding = 0, kInfoMapObject = 1 };

// The icon of item 0..96 on the puzzle card; kNone for an item without one.
int32_t GetItemIconAnimation(int32_t item);

// A card's place on the screen, and the puzzle card's content, for the tests.
struct TInfoCardLayout {
    int32_t left = 0, top = 0;
    int32_t task = kNone;        // 8..11, kNone
    int32_t percent = 0;
    int32_t qualified = 0, needed = 0, level = 0;
    int32_t found = 0, total = 0;
    int32_t statusText = kNone;
};

class TInfoPopup {
public:
    static void Init();
    static void SetInside(int32_t flag);
    // Once a frame that no panel took the mouse: a held button, the pointer over the HUD or the
    // character panel, outside the window, or moved, starts the wait again (a card stays while
    // the pointer stays on its thing); after the wait, the building or work table under the
    // pointer (enabled, not blocked or closed) gets its card.
    static void Update(int32_t leftHeld, int32_t rightHeld);
    static void Draw(TRenderList* list);
    // Fade start: no card, and none until Resume.
    static void Suspend();
    static void Resume();
    static void Release();
    static int32_t GetKind();
    static int32_t GetTarget();
    static void ResetDelay();
    static const TInfoCardLayout& GetLayout();
};
