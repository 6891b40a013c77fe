#pragma once
// Small counters over the camp picture that tell the player where work waits (items queued on a
// brushing or analyzing table or tent, portions in the food store, qualified workers a puzzle
// building still lacks for its stage), and the "Puzzle" buttons standing on the puzzle buildings
// whose items are all in place; a click on one enters that building's puzzle.
//
// Module statics: Init when the game screen builds its scene, drawn every frame without a fade
// (the drawing also adds and removes the buttons by the buildings' state), the mouse offered
// every frame in map coordinates by the game view's input, Release at the teardown. No save
// section: the buttons are rebuilt from the buildings while they are drawn. At most
// kMaxWorldButtons buttons; a further ready building gets none. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "ui/MouseState.h"

class TBuilding;
class TButton;
class TRenderList;

constexpr int32_t kMaxWorldButtons = 4;
constexpr int32_t kWorldOverlayBuildingIds = 20;
constexpr int32_t kWorldOverlayObjectIds = 98;
constexpr int32_t kCounterBackground = 1888;
constexpr int32_t kFoodStoreFull = 1886;
constexpr int32_t kFoodStoreEmpty = 1887;
constexpr int32_t kPuzzleButtonText = 886;   // "Puzzle"

// The puzzle-building stage tasks 8..11 (survey, excavation, brushing, analysis) and their icons.
constexpr int32_t kPuzzleTaskSurvey = 8;
constexpr int32_t kPuzzleTaskCount = 4;
// The task of a puzzle building's state: 0 and 1 survey, 2 excavation, 3 brushing, 4 analysis;
// kNone for the others.
int32_t GetPuzzleTaskOfState(int32_t state);
// The icon of task 8..11 (1894, 1892, 1890, 1883); kNone outside.
int32_t GetPuzzleTaskIcon(int32_t task);

// What the overlays and the information card read of a puzzle building (types 0 and 4).
struct TPuzzleBuildingLook {
    int32_t valid = 0;        // 1 when the slot holds a puzzle building
    int32_t state = kNone;
    int32_t task = kNone;     // GetPuzzleTaskOfState
    int32_t remaining = 0;    // the stage's remaining work, 0..1,000,000
    int32_t placed = 0;       // its items stored or handed in
    int32_t itemCount = 0;
    int32_t items[8] = {};    // its items, in the building's order
};
TPuzzleBuildingLook LookAtPuzzleBuilding(const TBuilding* building);

// The anchors: the slot's base point (ui/MarkerTables.h) plus an offset by the id of what the
// slot holds. Offsets outside the tables are (0, 0); a slot without a base point has no anchor
// (false).
bool GetBuildingOverlayAnchor(int32_t slot, int32_t* x, int32_t* y);
bool GetMapObjectOverlayAnchor(int32_t slot, int32_t* x, int32_t* y);
void GetBuildingOverlayOffset(int32_t id, int32_t* dx, int32_t* dy);
void GetMapObjectOverlayOffset(int32_t id, int32_t* dx, int32_t* dy);

class TWorldOverlays {
public:
    // Binds the shared pictures (each shows its first frame), sets the buttons up, no button used.
    static void Init();
    // The counters of every building and map object that has one, then every used button with
    // its label. Adds the button of a ready puzzle building, removes that of one no longer ready.
    static void Draw(TRenderList* list);
    // The mouse in map coordinates to each used button in record order until one is under the
    // pointer: then 1, else 0.
    static int32_t HandleMouse(const TMouseState& mouse);
    static void Release();

    // The first free record takes the slot, placed at (x, y) and enabled; nothing when all four
    // are used or the slot has one already.
    static void AddButton(int32_t slot, int32_t x, int32_t y);
    static void RemoveButton(int32_t slot);
    static int32_t HasButton(int32_t slot);
    // The building slot of record 0..3, kNone when free or outside.
    static int32_t GetButtonKey(int32_t record);
    static TButton* GetButton(int32_t record);
};
