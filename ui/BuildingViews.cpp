/*
 * Keeps one view for each building slot, with its sprites and map point, and uses them for drawing
 * and for finding the building under a point. Init attaches the views, and Update then copies each
 * building's state, picks the matching animations and decides whether the view is solid or
 * see-through. The draw calls rely on what the last Update left, since attaching binds only the
 * hit mask. That mask serves both the point lookup and the see-through test.
 */
#include "ui/BuildingViews.h"

#include "engine/RenderList.h"
#include "sim/Buildings.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "ui/MarkerTables.h"
#include "ui/SpritePixel.h"

namespace {

TBuildingView g_views[kMaxBuildingViews];
int32_t g_count = 0;

// The see-through test's probes around a character's feet: the feet, and 80 pixels up, 30 to
// either side (where a tent's canvas covers the character's body).
constexpr int32_t kProbeCount = 3;
const int32_t kProbeDx[kProbeCount] = {0, -30, 30};
const int32_t kProbeDy[kProbeCount] = {0, -80, -80};

const TBuilding* BuildingOf(const TBuildingView& v) { return v.slot == kNone ? nullptr : TBuildings::Get(v.slot); }

void Rebind(TSprite& sprite, int32_t next) {
    // An unchanged animation is left alone, so it keeps running instead of being bound anew each
    // frame. With kNone the sprite is released and stays unbound.
    if (next == sprite.GetAnimationId()) return;
    sprite.Release();
    if (next != kNone) sprite.Bind(next, 0, nullptr, 0);
}

// The view point of a building slot: the camp's one table of building points (where the
// built-in camp stands each building); none for the slots it leaves empty and beyond it.
void ViewPoint(int32_t slot, int32_t* x, int32_t* y) {
    *x = *y = kNone;
    if (slot < 0 || slot >= kBuildingViewPoints) return;
    const TMapPoint at = GetBuildingBasePoint(slot);
    if (at.IsNone()) return;
    *x = at.x;
    *y = at.y;
}

// The null test must come before GetEnabled. Only x is checked for a missing point, because
// ViewPoint sets x and y together.
bool IsDrawable(const TBuildingView& v, const TBuilding* b) { return b && v.x != kNone && b->GetEnabled(); }

// A character anywhere behind or inside a tent with work places turns it see-through.
int32_t SeesThrough(TBuildingView& v, const TBuilding& b) {
    // A building with nothing attached stays solid, whoever stands behind it.
    if (b.GetAttachedCount() <= 0) return 0;
    const int32_t n = TCharacters::Count();
    for (int32_t j = 0; j < n; ++j) {
        const TCharacter* c = TCharacters::Get(j);
        if (!c) continue;
        const TPackedPosition at = c->GetScreenPos();
        // A character at 200, 300 is tested at 200, 300, then 170, 220, then 230, 220; the first
        // probe on the mask settles it. HitTest returns 0 for a hit.
        for (int32_t k = 0; k < kProbeCount; ++k)
            if (v.HitTest(at.x + kProbeDx[k], at.y + kProbeDy[k]) == 0) return 1;
    }
    return 0;
}

}  // namespace

void TBuildingView::Attach(int32_t slotIndex) {
    // An attached view ignores the call, so it has to be detached before it can take another slot.
    if (slot != kNone) return;
    const TBuilding* b = TBuildings::Get(slotIndex);
    if (!b) return;
    slot = slotIndex;
    ViewPoint(slotIndex, &x, &y);
    type = b->GetType();
    state = b->GetState();
    level = b->GetLevel();
    opaque = 1;
    // The mask depends on the building's id alone, so Update only ticks it and does not choose it
    // again.
    Rebind(hitMask, GetBuildingHitMask(b->GetId()));
}

void TBuildingView::Update() {
    const TBuilding* b = BuildingOf(*this);
    // When the building is gone the view keeps its last values, but IsDrawable then fails and it
    // is neither drawn nor hit.
    if (!b) return;
    type = b->GetType();
    state = b->GetState();
    level = b->GetLevel();
    const int32_t id = b->GetId();
    Rebind(body, GetBuildingBodyAnimation(id, state, level));
    Rebind(seeThrough, GetBuildingSeeThroughAnimation(id, level));
    for (int32_t p = 0; p < kBuildingParts; ++p) Rebind(parts[p], GetBuildingPartAnimation(id, p, state, level));
    // Both the solid and the see-through sprite advance, whichever is shown, so neither stands
    // still while the other is drawn.
    body.Tick();
    seeThrough.Tick();
    for (TSprite& part : parts) part.Tick();
    hitMask.Tick();
}

void TBuildingView::Detach() {
    slot = type = state = level = kNone;
    x = y = kNone;
    body.Release();
    seeThrough.Release();
    for (TSprite& part : parts) part.Release();
    hitMask.Release();
    opaque = 1;
}

int32_t TBuildingView::HitTest(int32_t px, int32_t py) {
    const TBuilding* b = BuildingOf(*this);
    // Buildings that are disabled or have no view point cannot be hit, and so cannot turn
    // see-through either.
    if (!IsDrawable(*this, b)) return 1;
    uint32_t pixel;
    if (!ReadSpritePixel(hitMask, x, y, px, py, &pixel)) return 1;
    return IsMaskPixel(pixel) ? 0 : 1;
}

void TBuildingViews::Init() {
    for (TBuildingView& v : g_views) v.Detach();
    g_count = TBuildings::Count();
    // View i belongs to building slot i, which lets HitTest return its index as the building slot.
    for (int32_t i = 0; i < g_count; ++i) g_views[i].Attach(i);
}

void TBuildingViews::Clear() {
    for (TBuildingView& v : g_views) v.Detach();
    g_count = 0;
}

void TBuildingViews::Update() {
    for (int32_t i = 0; i < g_count; ++i) g_views[i].Update();
    for (int32_t i = 0; i < g_count; ++i) {
        TBuildingView& v = g_views[i];
        // Decided afresh each frame, so a tent turns solid again once no character's probe touches
        // it.
        v.opaque = 1;
        const TBuilding* b = BuildingOf(v);
        if (b && SeesThrough(v, *b)) v.opaque = 0;
    }
}

int32_t TBuildingViews::HitTest(int32_t x, int32_t y) {
    // Where masks overlap, the lowest slot wins, whatever the drawing order.
    for (int32_t i = 0; i < g_count; ++i)
        if (g_views[i].HitTest(x, y) == 0) return i;
    return kNone;
}

void TBuildingViews::DrawOpaque(TRenderList* list) {
    for (int32_t i = 0; i < g_count; ++i) {
        TBuildingView& v = g_views[i];
        if (v.opaque == 1 && v.body.GetAnimationId() != kNone && IsDrawable(v, BuildingOf(v)))
            list->AddSprite(&v.body, v.x, v.y, 3);
    }
}

void TBuildingViews::DrawSeeThrough(TRenderList* list) {
    for (int32_t i = 0; i < g_count; ++i) {
        TBuildingView& v = g_views[i];
        if (v.opaque == 0 && v.seeThrough.GetAnimationId() != kNone && IsDrawable(v, BuildingOf(v)))
            list->AddSprite(&v.seeThrough, v.x, v.y, 3);
    }
}

void TBuildingViews::DrawParts(int32_t pass, TRenderList* list) {
    for (int32_t i = 0; i < g_count; ++i) {
        TBuildingView& v = g_views[i];
        const TBuilding* b = BuildingOf(v);
        if (!IsDrawable(v, b)) continue;
        const int32_t id = b->GetId();
        for (int32_t p = 0; p < kBuildingParts; ++p) {
            // Each part belongs to one pass, chosen by its index and the building type, so the
            // caller runs this once per pass. Parts are drawn whether the body is solid or
            // see-through.
            if (v.parts[p].GetAnimationId() == kNone || GetBuildingPartPass(p, v.type) != pass) continue;
            list->AddSprite(&v.parts[p], v.x + GetBuildingPartDx(id, p, v.state, v.level),
                            v.y + GetBuildingPartDy(id, p, v.state, v.level), GetBuildingPartFlags(id, p, v.state, v.level));
        }
    }
}

int32_t TBuildingViews::GetCount() { return g_count; }

// The bound is the whole table, not g_count, so an index past the count gives a detached view
// rather than null.
TBuildingView* TBuildingViews::Get(int32_t i) { return i >= 0 && i < kMaxBuildingViews ? &g_views[i] : nullptr; }
