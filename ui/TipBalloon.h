#pragma once
// The one instruction balloon of the tutorial and the storyline: a single tip (one of
// kTipCount) shown on one of three screens (the camp, the journal, the camp map), at the default
// place or centred on a point, on the screen or anchored to the camp map; closable by a press
// when the tip says so, and gone after kTipLifeDraws draws when it expires. It remembers for
// every tip whether it was shown and then replaced or closed, which the storyline's conditions
// read.
//
// Module statics for the whole run: Init at every game scene start, shown and hidden by the
// script actions, drawn (and counted down) by the screen the tip belongs to, which also passes
// presses to it. Saved with the game. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "map/PackedPosition.h"
#include "ui/MouseState.h"

class TApplication;
class TRenderList;
class TSaveArchive;
class TSprite;

constexpr int32_t kTipCount = 74;
constexpr int32_t kTipScreenCount = 3;          // 0 camp, 1 journal, 2 camp map
constexpr int32_t kTipBalloonAnimation = 2049;
constexpr int32_t kTipLifeDraws = 1500;         // an expiring tip goes in its 1,501st draw
constexpr int32_t kTipTextUnits = 2048;         // the formatted text, terminator included
constexpr int32_t kTipSaveVersion = 2;
constexpr int32_t kTipDefaultX = 630;
constexpr int32_t kTipDefaultY = 110;
constexpr int32_t kTipCloseText = 304;          // "Click here to close"

enum TTipScreen : int32_t { kTipOnCamp = 0, kTipOnJournal = 1, kTipOnMap = 2 };

// The text id of tip 0..73; kNone outside.
int32_t GetTipTextId(int32_t tip);
// The application state a tip screen 0..2 is drawn in; kNone outside.
int32_t GetTipScreenState(int32_t screen);

class TTipBalloon {
public:
    // Scene start: no tip on no screen, not closable, no countdown, the default place, not
    // anchored, no tip shown yet; the balloon bound and ticked so that it has a frame.
    static void Init();
    // Marks the tip shown before (if any) and shows `tip` on `screen` at the default place;
    // expires not 0 gives it kTipLifeDraws draws. Plays the click. The tip's text is formatted
    // with the dog's name (the first walker's; empty without one) for each of up to three "%s".
    static void Show(int32_t tip, int32_t screen, int32_t closable, int32_t expires);
    // Show, then the balloon centred on the packed point (x low, y high), in map pixels when
    // anchored is 1.
    static void ShowAt(int32_t tip, int32_t screen, int32_t closable, int32_t expires, uint32_t point,
                       int32_t anchored);
    // Marks the current tip shown; no tip, no screen, not closable, no countdown.
    static void Hide();
    static int32_t IsShown();
    static int32_t IsAnchored();
    static int32_t GetCurrent();
    static int32_t GetScreen();
    // Shown-once flag of tip 0..73; 0 outside.
    static int32_t WasShown(int32_t tip);
    // 1 when the tip belongs to the application's current screen and (px, py), a screen point,
    // lies on the balloon's frame (both edges included).
    static int32_t HitTest(int32_t px, int32_t py, TApplication* application);
    // A press on a closable balloon closes it (with the click); callers test HitTest first.
    static void OnClick(const TMouseState& mouse);
    // On the tip's own screen: the balloon, its text and the close line; then one draw of the
    // countdown.
    static void Draw(TRenderList* list, TApplication* application);
    static void Tick();
    static void Release();

    // Version 2: position, anchored, tip, closable, countdown, then the count 74 and the flags.
    // A tip loaded with a tip shown is on the camp screen, its text made again. A tip, count or
    // countdown out of range marks the archive damaged and keeps what was there.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    // For the tests and the draw of the screens.
    static int32_t GetCountdown();
    static int32_t IsClosable();
    static TPackedPosition GetPosition();
    static const int32_t* GetGlyphs();
    static TSprite* GetSprite();
};
