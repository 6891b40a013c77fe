#pragma once
// The tutorial's pulsing indicators: a fixed set of kHighlightCount pointers at parts of the
// interface (HUD buttons, rows of the character panel, the goal line, places in the journal),
// each with its screen point, one of four pointer animations and a condition. A script action
// switches one on, a click on what it points at switches it off, and the fades hide all of them
// at once while they run.
//
// Module statics: Init at every game scene start, Release at its teardown, ticked by the game
// screen and the journal, drawn by the game screen (indicators 14..17 only by the journal),
// saved with the game. Main thread only.
#include <cstdint>

class TRenderList;
class TSaveArchive;

constexpr int32_t kHighlightCount = 20;
constexpr int32_t kHighlightSprites = 4;
constexpr int32_t kHighlightsSaveVersion = 1;

struct THighlight {
    int32_t x, y;        // screen pixels: the point the pointer's tip touches
    int32_t sprite;      // 0..3
    int32_t journal;     // 1: drawn only by the journal
    int32_t whenPanelOpen;  // 1: only while the character panel is open
};

// Indicator 0..19; null outside.
const THighlight* GetHighlight(int32_t i);

class THighlights {
public:
    // Enabled, every indicator off, the four pointers bound.
    static void Init();
    // Enabled, every indicator off, the pointers released.
    static void Release();
    static void EnableAll();
    static void DisableAll();
    // An index outside 0..19 does nothing (and reads as off).
    static void Show(int32_t i);
    static void Hide(int32_t i);
    static int32_t IsOn(int32_t i);
    static int32_t IsEnabled();
    static void Tick();
    // While enabled: every indicator that is on, whose condition holds and that is not the
    // journal's.
    static void DrawAll(TRenderList* list);
    // While enabled: indicator i when it is on and its condition holds, the journal's too.
    static void DrawOne(TRenderList* list, int32_t i);

    // Version 1, the enable flag, the count 20 and the twenty flags. A count other than 20 marks
    // the archive damaged and keeps the flags as they were.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
