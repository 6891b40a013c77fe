/*
 * Keeps one sprite per item in step with the item's location kind and uses it for both drawing and
 * pixel hit tests. Init must run once the items exist, since it attaches only as many views as
 * TItems::Count() reports. Update then binds the pictures that Draw and HitTest work from, so it
 * has to run before either shows a change.
 */
#include "ui/ItemViews.h"

#include "engine/RenderList.h"
#include "sim/Items.h"
#include "ui/SpritePixel.h"

namespace {

TItemView g_views[kMaxItemViews];
int32_t g_count = 0;

const TItem* ItemOf(const TItemView& v) { return v.item == kNone ? nullptr : TItems::Get(v.item); }

void Detach(TItemView& v) {
    v.item = kNone;
    v.sprite.Release();
}

void DrawIf(TRenderList* list, bool lateOnly) {
    for (int32_t i = 0; i < g_count; ++i) {
        TItemView& v = g_views[i];
        const TItem* item = ItemOf(v);
        if (!item || v.sprite.GetAnimationId() == kNone || !item->IsAnalysed()) continue;
        if (lateOnly && !IsLateDrawnItemKind(item->GetLocationKind())) continue;
        const TPackedPosition at = item->GetPosition(nullptr);
        list->AddSprite(&v.sprite, at.x, at.y, 0);
    }
}

}  // namespace

void TItemView::Update() {
    const TItem* it = ItemOf(*this);
    if (!it) return;
    const int32_t next = GetItemPicture(item, it->GetLocationKind());
    // Rebinding only on a change keeps the animation running. Item 2 moving from kind 1 to kind 3
    // goes from 1115 to 1032, but from kind 3 to kind 4 it keeps 1032 and its current frame.
    if (next != sprite.GetAnimationId()) {
        sprite.Release();
        if (next != kNone) sprite.Bind(next, 0, nullptr, 0);
    }
    sprite.Tick();
}

int32_t TItemView::HitTest(int32_t x, int32_t y) {
    const TItem* it = ItemOf(*this);
    if (!it || !it->IsAnalysed()) return 1;
    const TPackedPosition at = it->GetPosition(nullptr);
    uint32_t pixel;
    if (!ReadSpritePixel(sprite, at.x, at.y, x, y, &pixel)) return 1;
    return IsMaskPixel(pixel) ? 0 : 1;
}

void TItemViews::Init() {
    for (TItemView& v : g_views) Detach(v);
    g_count = TItems::Count();
    if (g_count > kMaxItemViews) g_count = kMaxItemViews;
    for (int32_t i = 0; i < g_count; ++i) g_views[i].item = i;
}

void TItemViews::Update() {
    for (int32_t i = 0; i < g_count; ++i) g_views[i].Update();
}

int32_t TItemViews::HitTest(int32_t x, int32_t y) {
    // Where pictures overlap, the lowest item index wins.
    for (int32_t i = 0; i < g_count; ++i)
        if (g_views[i].HitTest(x, y) == 0) return i;
    return kNone;
}

void TItemViews::Draw(TRenderList* list) { DrawIf(list, false); }

void TItemViews::DrawLate(TRenderList* list) { DrawIf(list, true); }

void TItemViews::Clear() {
    for (TItemView& v : g_views) Detach(v);
    g_count = 0;
}

int32_t TItemViews::GetCount() { return g_count; }

// Bounded by the table, not by g_count, so the view returned may be detached.
TItemView* TItemViews::Get(int32_t i) { return i >= 0 && i < kMaxItemViews ? &g_views[i] : nullptr; }
