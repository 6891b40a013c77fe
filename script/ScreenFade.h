#pragma once
// The screen fade of the cut scenes: one state machine that darkens the camp screen, holds black,
// reveals a full-screen title card, keeps it until the scene's script finishes the fade, covers
// the card, holds black and brightens back to the camp. While it runs it hides the in-game
// overlays (character panel, HUD, information pop-up, highlights) and collects the player's
// request to skip the scene, which lasts until the next step. One static record; the game screen
// initialises it for a new world, steps and draws it every frame after the scripts ran, and
// releases it when the game is left; it is saved with the game. Main thread only.
//
// States: idle (kFadeIdle) -> Start with mode 1: 0 darken -> 1 black hold -> 2 card reveal ->
// 3 card -> Finish with resume 1: 4 card cover -> 5 hold -> 6 brighten -> idle. Start with any
// other mode enters 3 at once; Finish with resume 0 goes from any state straight to idle.
#include <cstdint>

#include "core/None.h"

class TRenderList;
class TSaveArchive;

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
constexpr int32_t kFadeSectionVersion = 1;

constexpr int32_t kFadeCardAnimation = 827;  // the title card, drawn at (0, 0)
constexpr int32_t kFadeSkipText = 616;       // "click to skip", shown with the card
constexpr int32_t kFadeSkipTextX = 750;
constexpr int32_t kFadeSkipTextY = 700;
constexpr int32_t kFadeSkipTextFont = 2;
constexpr int32_t kFadeCardSteps = 50;       // the reveal and the cover end after the step with t = 50
constexpr int32_t kFadeTileSize = 128;       // the black overlay: one tile drawn 8 x 6 times
constexpr int32_t kFadeTilesAcross = 1024 / kFadeTileSize;
constexpr int32_t kFadeTilesDown = 768 / kFadeTileSize;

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

// One in-game overlay the fade hides and shows again. The game's table has one row for each,
// in the order character panel, HUD, information pop-up, highlights; a row without functions
// (its module is not there) is passed over.
struct TFadeOverlay {
    const char* name;
    void (*hide)();
    void (*show)();
};
constexpr int32_t kFadeOverlayCount = 4;
extern const TFadeOverlay kFadeOverlays[];

class TScreenFade {
public:
    // A new world: idle, every length and flag 0, resume 1, no skip request; binds the card and
    // sets up the overlay.
    static void Init();
    // Leaving the game: releases the card.
    static void Release();

    // Begins a scene: takes the lengths and flags, hides the overlays now unless the late-hide
    // flag is 1, and enters state 0 (start mode 1) or 3.
    static void Start(const TFadeParams& params);
    // Ends the scene's card: with resume 1 the fade goes to state 4 (whatever its state);
    // otherwise the overlays come back and the fade is idle. The skip request is cleared.
    static void Finish();
    // Once a frame after the scripts ran: clears the skip request, then moves the fade on.
    static void Step();
    // The overlay, the card, or the card with its "click to skip" text, by state.
    static void Draw(TRenderList* list);

    // The state, except that on the step a state was entered (its counter still 0) it answers
    // the previous one: observers see a new state one step after it began. Idle: kFadeIdle.
    static int32_t GetState();
    // The player asks to skip the scene (only while the card is shown); the scripts of the same
    // frame see it, the step after them clears it.
    static void RequestSkip();
    static int32_t IsSkipRequested();

    // Version 1, then state, previous state, counter, black hold, hold, darken, brighten,
    // late-hide, restore point, resume, skip request. Load checks the states (0..6 or idle) and
    // the counter (not negative) before it takes anything; a bad value marks the archive damaged
    // and changes nothing. The overlay is filled again by the next step.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    // The record as it is, for tests and the game screen's checks.
    static int32_t GetRawState();
    static int32_t GetPrevState();
    static int32_t GetCounter();
    static int32_t GetAlpha();  // the overlay's alpha, 0..255, as the last fill left it

    // Tests hide and show overlays of their own: a table of kFadeOverlayCount rows; null gives
    // the game's back.
    static void UseOverlays(const TFadeOverlay* table);
};
