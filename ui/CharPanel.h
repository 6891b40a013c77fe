#pragma once
// The panel at the bottom of the camp screen that shows the selected character: a live half-size
// view of the camp around it, its portrait and name, energy and satiety bars with percentages
// and trend arrows, what it is doing with a progress bar, its two skills with levels and its
// relationship. It slides up (12 pixels a frame) while a character is selected and down out of
// sight while none is. Two buttons and the arrow keys step through the characters; a press on
// the live view makes the camera follow the character, or stop following it.
//
// Module statics: Init at every game scene start, drawn every frame of the game screen (after
// the world list is filled, which the live view reads), offered the mouse by the game view's
// input (only its hit test while a fade blocks it), hidden and shown by the fades, saved with the
// game. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "ui/MouseState.h"

class TRenderList;
class TSaveArchive;

constexpr int32_t kCharPanelOpenY = 559;
constexpr int32_t kCharPanelHiddenY = 768;
constexpr int32_t kCharPanelSlide = 12;
constexpr int32_t kCharPanelSaveVersion = 1;
constexpr int32_t kTrendFrames = 25;
constexpr int32_t kLiveViewWidth = 79;       // the live view on the panel
constexpr int32_t kLiveViewHeight = 115;

// The panel's status text of a behaviour state; kNone for none. States 2 and 3 say what the
// character carries only while it carries an item.
int32_t GetCharPanelStatusTextId(int32_t state, int32_t carriesItem);
// The progress bar's frame for done of total with a bar of `frames` frames: done / total of the
// last frame, rounded; 0 for a bar of one frame or no total.
int32_t GetActivityBarFrameOf(int32_t done, int32_t total, int32_t frames);
// The relationship text of state 0..4; kNone outside.
int32_t GetRelationshipTextId(int32_t state);
// The map rectangle (left, top, right, bottom) the live view shows around a character at
// (cx, cy): 158 by 230 pixels, moved inside the map.
void GetLiveViewRect(int32_t cx, int32_t cy, int32_t* rect);

class TCharPanel {
public:
    // Scene start: hidden (y 768), the pictures bound, the buttons and tooltip zones set up.
    static void Init();
    // Slides toward open or hidden, then (while shown) draws the panel for the selected
    // character into the screen list; the live view is composed from the world list.
    static void Draw(TRenderList* list, TRenderList* worldList);
    // The tooltip zones and the two buttons; a press that starts on the live view toggles the
    // camera's following. 1 when the mouse is taken.
    static int32_t HandleMouse(const TMouseState& mouse);
    static void DrawTooltips(TRenderList* list);
    // Select the previous (next) active character that is not asleep in a tent, wrapping
    // around, and pan to it; after one full round without one the selection stays.
    static void SelectPrevious();
    static void SelectNext();
    // 1 over an opaque pixel of the background.
    static int32_t HitTest(int32_t px, int32_t py);
    static int32_t GetY();
    // The top edge is above y 560.
    static int32_t IsOpen();
    static void Show();
    static void Hide();
    static void Release();

    // Version 1: the shown flag, the target y and the step (the last two are recomputed at the
    // next draw). A shown flag other than 0 and 1 marks the archive damaged.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    // For the tests and the bench: the pictures' frames, the trends and the live view.
    static int32_t IsShown();
    static int32_t GetEnergyBarFrame();
    static int32_t GetSatietyBarFrame();
    static int32_t GetActivityBarFrame();
    static int32_t GetEnergyTrend();
    static int32_t GetSatietyTrend();
    static const int32_t* GetLiveViewRect();
    static const uint32_t* GetLiveViewPixels();
    static int32_t GetStatusTextId();
};
