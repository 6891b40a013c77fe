/*
 * Keeps a table of views in step with the map objects: Init attaches view i to slot i, Update
 * picks the pictures for each object's current look, and the draw and hit-test calls then read the
 * bound sprites. A view stores its slot number and looks the object up on each use, so a slot
 * without an object draws nothing and cannot be hit. Animations are changed through one helper
 * that leaves an unchanged picture running.
 */
#include "ui/MapObjectViews.h"

#include "engine/RenderList.h"
#include "platform/Random.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "ui/MarkerTables.h"
#include "ui/SpritePixel.h"

namespace {

TMapObjectView g_views[kMaxMapObjectViews];
// Views from this index on are detached; the loops over live views stop here.
int32_t g_count = 0;

const TMapObject* ObjectOf(const TMapObjectView& v) { return v.slot == kNone ? nullptr : TMapObjects::Get(v.slot); }

// Binds `next` unless the sprite shows it already; answers whether it changed.
bool Rebind(TSprite& sprite, int32_t next) {
    // Returning early matters because Update asks on every call, and binding again would disturb
    // the running animation.
    if (next == sprite.GetAnimationId()) return false;
    sprite.Release();
    if (next != kNone) sprite.Bind(next, 0, nullptr, 0);
    return true;
}

// The index the object's pictures are read at: the dig code of a dig site, else the state.
int32_t LookIndex(const TMapObject& object) {
    // A discovered site that is not busy and has pending finds gives 4 + 0 + 1 = 5.
    if (const TDigSite* site = object.As<TDigSite>()) return GetDigCode(*site);
    return object.GetState();
}

}  // namespace

void TMapObjectView::Attach(int32_t slotIndex) {
    // An attached view must be detached before it can take another slot.
    if (slot != kNone) return;
    const TMapObject* object = TMapObjects::Get(slotIndex);
    if (!object) return;
    slot = slotIndex;
    // Where the built-in camp stands the slot's object; a slot it does not fill has no point.
    const TMapPoint at = GetMapObjectBasePoint(slotIndex);
    x = at.x;
    y = at.y;
    type = object->GetType();
    state = object->GetState();
    // The passes and the hit mask are chosen once, here; Update refreshes the type, the state, the
    // body and the overlay. Body and overlay have no picture until the first Update.
    bodyPass = GetMapObjectBodyPass(type);
    overlayPass = GetMapObjectOverlayPass(type);
    Rebind(hitMask, GetMapObjectHitMask(object->GetId()));
}

void TMapObjectView::Update() {
    const TMapObject* object = ObjectOf(*this);
    if (!object) return;
    type = object->GetType();
    state = object->GetState();
    const int32_t id = object->GetId();
    const int32_t index = LookIndex(*object);
    const TDigSite* site = object->As<TDigSite>();

    int32_t nextOverlay = GetMapObjectOverlayAnimation(id, index);
    // The glint replaces an overlay the table already gives. At dig code 5 the table says 933, and
    // a find of group 0 turns that into 932; without a find or a glint 933 stays.
    if (site && nextOverlay != kNone) {
        const int32_t item = site->FirstPendingItemIfDiscovered();
        if (const TItem* find = item == kNone ? nullptr : TItems::Get(item)) {
            const int32_t glint = GetGlintAnimation(find->GetGroup());
            if (glint != kNone) nextOverlay = glint;
        }
    }
    // Rebind stands first so that it runs for every object; the later conditions only decide
    // whether a new picture gets a random start frame.
    if (Rebind(overlay, nextOverlay) && site && overlay.GetAnimationId() != kNone) {
        // Neighbouring glints start at different frames so they do not blink together; a
        // picture without frames draws no phase.
        const int32_t frames = overlay.GetFrameCount();
        if (frames > 0) overlay.Seek(GameRandom() % frames);
    }
    Rebind(body, GetMapObjectBodyAnimation(id, index));
    body.Tick();
    overlay.Tick();
    hitMask.Tick();
}

void TMapObjectView::Detach() {
    // The point is left as it was, since an empty slot already stops drawing and hit tests.
    slot = bodyPass = overlayPass = type = state = kNone;
    body.Release();
    overlay.Release();
    hitMask.Release();
}

// A detached view, a disabled object, a missing point and an unreadable pixel all count as a miss,
// which is 1 and not 0.
int32_t TMapObjectView::HitTest(int32_t px, int32_t py) {
    const TMapObject* object = ObjectOf(*this);
    if (!object || x == kNone || !object->IsEnabled()) return 1;
    uint32_t pixel;
    if (!ReadSpritePixel(hitMask, x, y, px, py, &pixel)) return 1;
    return IsMaskPixel(pixel) ? 0 : 1;
}

void TMapObjectView::DrawBody(int32_t pass, TRenderList* list) {
    const TMapObject* object = ObjectOf(*this);
    if (!object || x == kNone || bodyPass == kNone || pass != bodyPass || body.GetAnimationId() == kNone) return;
    // Only the body is left to the building; DrawOverlay has no such test, so overlays of a
    // building's objects are still added there.
    if (!object->IsEnabled() || object->GetBuilding() != kNone) return;
    list->AddSprite(&body, x, y, 0);
}

void TMapObjectView::DrawOverlay(int32_t pass, TRenderList* list) {
    const TMapObject* object = ObjectOf(*this);
    if (!object || x == kNone || overlayPass == kNone || pass != overlayPass || overlay.GetAnimationId() == kNone) return;
    if (!object->IsEnabled()) return;
    const int32_t id = object->GetId();
    const int32_t index = LookIndex(*object);
    // The analyzing table with id 2 in state 1 puts its lamp at x + 71, y + 119.
    list->AddSprite(&overlay, x + GetMapObjectOverlayDx(id, index), y + GetMapObjectOverlayDy(id, index), 1);
}

void TMapObjectViews::Init() {
    // Detaching comes first because Attach ignores a view that still has a slot. The pool's count
    // must not exceed the size of the view array.
    for (TMapObjectView& v : g_views) v.Detach();
    g_count = TMapObjects::Count();
    for (int32_t i = 0; i < g_count; ++i) g_views[i].Attach(i);
}

void TMapObjectViews::Update() {
    for (int32_t i = 0; i < g_count; ++i) g_views[i].Update();
}

// Where masks overlap, the lowest index wins. The result also serves as the map-object slot,
// because view i holds slot i.
int32_t TMapObjectViews::HitTest(int32_t x, int32_t y) {
    for (int32_t i = 0; i < g_count; ++i)
        if (g_views[i].HitTest(x, y) == 0) return i;
    return kNone;
}

void TMapObjectViews::Draw(int32_t pass, TRenderList* list) {
    for (int32_t i = 0; i < g_count; ++i) {
        // Dig sites are left to DrawDigSites, so the caller decides where they fall among the
        // other sprites of a pass.
        if (g_views[i].type == kObjectDigSite) continue;
        g_views[i].DrawBody(pass, list);
        g_views[i].DrawOverlay(pass, list);
    }
}

void TMapObjectViews::DrawDigSites(int32_t pass, TRenderList* list) {
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_views[i].type != kObjectDigSite) continue;
        g_views[i].DrawBody(pass, list);
        g_views[i].DrawOverlay(pass, list);
    }
}

void TMapObjectViews::Clear() {
    for (TMapObjectView& v : g_views) v.Detach();
    g_count = 0;
}

int32_t TMapObjectViews::GetCount() { return g_count; }

// Checks against the array size and not the current count, so it can return a detached view.
TMapObjectView* TMapObjectViews::Get(int32_t i) { return i >= 0 && i < kMaxMapObjectViews ? &g_views[i] : nullptr; }
