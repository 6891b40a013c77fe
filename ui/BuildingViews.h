#pragma once
// The buildings' pictures: one view per building slot (30) follows its building's id, state
// and level with a body, a see-through body, up to 20 part pictures around it (work places,
// decorations, stages of restoration) and an invisible hit mask, placed at the slot's fixed
// point. A tent with work places inside turns see-through while any character stands behind or
// inside it, so the characters at work stay visible. No save section: Init builds the views
// from the pool when the game screen builds its scene, Clear at the teardown. Slots without a
// point (x none) and slots beyond the point table are never drawn or hit. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"
#include "ui/MarkerTables.h"

class TRenderList;

constexpr int32_t kMaxBuildingViews = 30;
constexpr int32_t kBuildingViewIds = 20;       // building ids 0..19
constexpr int32_t kBuildingParts = 20;
constexpr int32_t kBuildingLookColumns = 8;    // a look array by state or by level
constexpr int32_t kBuildingViewPoints = kBuildingPointSlots;  // slots with a point entry (ui/MarkerTables.h)

// The building id's tables, kNone where there is no picture and outside the tables. The
// index is the state for an id with a by-state body, else the level.
int32_t HasBuildingStateBody(int32_t id);
int32_t HasBuildingLevelBody(int32_t id);
// The index an id's pictures are read at: its state or its level.
int32_t GetBuildingLookIndex(int32_t id, int32_t state, int32_t level);
int32_t GetBuildingBodyAnimation(int32_t id, int32_t state, int32_t level);
int32_t GetBuildingSeeThroughAnimation(int32_t id, int32_t level);
int32_t GetBuildingPartAnimation(int32_t id, int32_t part, int32_t state, int32_t level);
int32_t GetBuildingPartDx(int32_t id, int32_t part, int32_t state, int32_t level);
int32_t GetBuildingPartDy(int32_t id, int32_t part, int32_t state, int32_t level);
int32_t GetBuildingPartFlags(int32_t id, int32_t part, int32_t state, int32_t level);
int32_t GetBuildingHitMask(int32_t id);
// The pass of part 0..19 of a building type 0..9 (kNone outside).
int32_t GetBuildingPartPass(int32_t part, int32_t type);
// Text id of the name of the building in slot 0..18; kNone outside.
int32_t GetBuildingNameTextId(int32_t slot);

struct TBuildingView {
    TSprite body;
    TSprite seeThrough;
    int32_t slot = kNone;            // building slot, kNone when detached
    int32_t x = kNone;               // the slot's fixed point; x none: never drawn or hit
    int32_t y = kNone;
    TSprite parts[kBuildingParts];
    TSprite hitMask;                 // never drawn
    int32_t type = kNone;
    int32_t state = kNone;
    int32_t level = kNone;
    int32_t opaque = 1;              // 1 draws the body, 0 the see-through body

    void Attach(int32_t slotIndex);
    void Update();
    void Detach();
    // 0 on a hit, 1 on a miss: a hit-mask pixel whose colour part is 2 or more, of an enabled
    // building.
    int32_t HitTest(int32_t px, int32_t py);
    void SetOpaque(int32_t flag) { opaque = flag; }
};

class TBuildingViews {
public:
    static void Init();
    static void Clear();
    // Every view below the count, then the see-through test: a tent with attached work places
    // turns see-through when its hit mask is hit at a character's feet or 80 pixels above
    // and 30 to either side.
    static void Update();
    // The first view below the count with a hit; kNone for none.
    static int32_t HitTest(int32_t x, int32_t y);
    // Bodies of opaque views, flags 3 / see-through bodies of the others; enabled buildings.
    static void DrawOpaque(TRenderList* list);
    static void DrawSeeThrough(TRenderList* list);
    // The parts whose pass (by part and type) is `pass`, at the point plus their offsets, with
    // their flags; enabled buildings.
    static void DrawParts(int32_t pass, TRenderList* list);

    static int32_t GetCount();
    // View 0..29; null outside.
    static TBuildingView* Get(int32_t i);
};
