#pragma once
// The map objects' pictures: one view per map-object slot (100) follows its object's type and
// state and keeps a body sprite, an overlay sprite and an invisible hit-mask sprite, all placed
// at the slot's fixed point (where the built-in camp stands the object). A dig site chooses its
// pictures by its dig code and shows its first hidden find as a glint of the find's group. The
// views give the camp its map objects in two depth passes and tell the pointer which object it
// is over. No save section: Init builds them from the pool when the game screen builds its
// scene (an object created later gets no view until the next scene), Clear at the teardown.
// Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"

class TRenderList;
struct TDigSite;

constexpr int32_t kMaxMapObjectViews = 100;
constexpr int32_t kMapObjectViewIds = 98;      // the built-in camp's map-object ids 0..97
constexpr int32_t kMapObjectLookColumns = 8;   // a look array by state, or by dig code 0..7
constexpr int32_t kGlintGroups = 11;           // item groups 0..10

// Dig code of a dig site: 4 x discovered + 2 x busy + pending.
int32_t GetDigCode(const TDigSite& site);

// The tables by map-object id, kNone where there is no picture and outside the tables. The
// index is the dig code for a dig site, the state for the other types.
int32_t GetMapObjectBodyAnimation(int32_t id, int32_t index);
int32_t HasMapObjectOverlay(int32_t id);
int32_t GetMapObjectOverlayAnimation(int32_t id, int32_t index);
// (0, 0) where the overlay has no offset.
int32_t GetMapObjectOverlayDx(int32_t id, int32_t index);
int32_t GetMapObjectOverlayDy(int32_t id, int32_t index);
int32_t GetMapObjectHitMask(int32_t id);
int32_t GetGlintAnimation(int32_t group);
// Draw passes by map-object type 0..9 (kNone: never drawn).
int32_t GetMapObjectBodyPass(int32_t type);
int32_t GetMapObjectOverlayPass(int32_t type);

struct TMapObjectView {
    TSprite body;
    int32_t slot = kNone;            // map-object slot, kNone when detached
    int32_t x = 0;                   // the slot's fixed point
    int32_t y = 0;
    TSprite overlay;
    TSprite hitMask;                 // never drawn
    int32_t type = kNone;
    int32_t state = kNone;
    int32_t bodyPass = kNone;
    int32_t overlayPass = kNone;

    void Attach(int32_t slotIndex);
    void Update();
    void Detach();
    // 0 on a hit, 1 on a miss: a pixel of the hit mask whose colour part (low 24 bits) is 2 or
    // more, of an enabled object. The body and the overlay play no part.
    int32_t HitTest(int32_t px, int32_t py);
    // The body at the point, flags 0, in its pass, for an enabled object of no building (a
    // building's view draws its own objects).
    void DrawBody(int32_t pass, TRenderList* list);
    // The overlay at the point plus its offset, flags 1, in its pass, for an enabled object.
    void DrawOverlay(int32_t pass, TRenderList* list);
};

class TMapObjectViews {
public:
    // Every view detached, then view i attached to slot i below the pool's count.
    static void Init();
    static void Update();
    // The first view below the count with a hit; kNone for none.
    static int32_t HitTest(int32_t x, int32_t y);
    // Body then overlay of every view that is not a dig site / of every dig site.
    static void Draw(int32_t pass, TRenderList* list);
    static void DrawDigSites(int32_t pass, TRenderList* list);
    static void Clear();

    static int32_t GetCount();
    // View 0..99; null outside.
    static TMapObjectView* Get(int32_t i);
};
