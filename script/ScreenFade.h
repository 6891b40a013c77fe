#pragma once
// The screen fade of the cut scenes: darkens the camp screen, holds black, shows a title card
// until the scene's script finishes the fade, and brightens back to the camp. The game screen
// initialises it for a new world, steps and draws it every frame after the scripts ran, and
// releases it when the game is left. Main thread only.
//
// Not built yet: Start only records the state it would enter and Finish makes it idle again, so
// that whoever watches GetState sees a fade run; nothing is drawn.
#include <cstdint>

#include "core/None.h"

class TRenderList;

enum TFadeState : int32_t {
    kFadeDarken = 0,
    kFadeBlackHold = 1,
    kFadeCardReveal = 2,
    kFadeCard = 3,
    kFadeCardCover = 4,
    kFadeHold = 5,
    kFadeBrighten = 6,
};
constexpr int32_t kFadeStateCount = 7;
constexpr int32_t kFadeIdle = kNone;

// The start record of a scene (the argument record of the script action that begins it).
struct TFadeParams {
    int32_t startMode;     // 1: begin by darkening; any other value: show the card at once
    int32_t resume;        // 1: Finish covers the card and fades back in; 0: Finish stops at once
    int32_t blackHold;     // ticks of black before the card (state 1)
    int32_t hold;          // ticks of black after the card (state 5)
    int32_t darken;        // ticks of darkening (state 0); 0 or less: black at once
    int32_t brighten;      // ticks of brightening (state 6); 0 or less: clear at once
    int32_t lateHide;      // 0: the overlays go when the fade starts; 1: once the screen is black
    int32_t restorePoint;  // 1: the overlays come back at the end of state 5, 0: at the end of
                           // state 6; any other value leaves that to whoever ends the scene
};
static_assert(sizeof(TFadeParams) == 8 * sizeof(int32_t), "eight 32-bit fields");

class TScreenFade {
public:
    static void Init();
    static void Release();
    static void Start(const TFadeParams& params);
    static void Finish();
    static void Step();
    static void Draw(TRenderList* list);
    // kFadeIdle while no fade runs.
    static int32_t GetState();
    static void RequestSkip();
    static int32_t IsSkipRequested();
};
