/*
 * Collects a frame's surfaces with their positions and sorts groups of them by depth. AddSprite
 * filters by animation id and hide flag, then goes through AddEntry as AddSurface does. BeginGroup
 * notes the count, and EndGroup sorts what was appended since; entries outside a group keep the
 * order in which they were added.
 */
#include "engine/RenderList.h"

#include "engine/Sprite.h"

void TRenderEntry::Clear() { Set(nullptr, 0, 0, 0, kNoAnimation); }

void TRenderEntry::Set(TSurface* s, int32_t ex, int32_t ey, int32_t f, int32_t id) {
    surface = s;
    x = ex;
    y = ey;
    flags = f;
    animationId = id;
}

TRenderList::TRenderList() : count(0), groupStart(kNoAnimation) {
    for (TRenderEntry& entry : entries) entry.Clear();
    ClearHidden();
}

void TRenderList::Clear() {
    count = 0;
    groupStart = kNoAnimation;
}

void TRenderList::ClearHidden() {
    for (int32_t& flag : hidden) flag = 0;
}

void TRenderList::Reset() {
    Clear();
    ClearHidden();
}

void TRenderList::SetHidden(int32_t animationId, int32_t value) {
    if (animationId >= 0 && animationId < kAnimationCount) hidden[animationId] = value;
}

int32_t TRenderList::IsHidden(int32_t animationId) const {
    if (animationId < 0 || animationId >= kAnimationCount) return 0;
    return hidden[animationId];
}

void TRenderList::BeginGroup() { groupStart = count; }

void TRenderList::EndGroup() {
    if (groupStart != kNoAnimation && groupStart < count) {
        // SortRenderEntries wants the last index, not a length: a group from 10 with count 14
        // gives 3, and a single entry gives 0 and needs no sorting.
        const int32_t hi = count - groupStart - 1;
        if (hi > 0) SortRenderEntries(entries + groupStart, hi);
    }
    groupStart = kNoAnimation;
}

bool TRenderList::AddEntry(TSurface* surface, int32_t x, int32_t y, int32_t flags, int32_t animationId) {
    if (count >= kRenderListCapacity) return false;
    entries[count].Set(surface, x, y, flags, animationId);
    ++count;
    return true;
}

void TRenderList::AddSprite(TSprite* sprite, int32_t x, int32_t y, int32_t flags) {
    if (!sprite) return;
    const int32_t id = sprite->GetAnimationId();
    if (id < 0 || id >= kAnimationCount || hidden[id] != 0) return;
    // A sprite without a current frame still takes an entry, with a null surface that draws
    // nothing.
    TSurface* surface = sprite->GetCurrentFrame() == kNoAnimation ? nullptr : sprite->GetSurface();
    AddEntry(surface, x, y, flags, id);
}

void TRenderList::AddSurface(TSurface* surface, int32_t x, int32_t y, int32_t flags) {
    AddEntry(surface, x, y, flags, kNoAnimation);
}

// Gives 0 for equal entries, which the scans in SortRenderEntries need in order to stop at the
// pivot. At the same y, x 50 comes before x 20.
int32_t PrecedesInDrawOrder(const TRenderEntry& a, const TRenderEntry& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.x != b.x) return a.x > b.x;
    return a.flags > b.flags;
}

void SortRenderEntries(TRenderEntry* e, int32_t hi) {
    for (;;) {
        // A copy, because the swaps below can move the middle entry.
        const TRenderEntry p = e[hi / 2];
        int32_t i = 0;
        int32_t j = hi;
        do {
            while (PrecedesInDrawOrder(e[i], p)) ++i;
            while (PrecedesInDrawOrder(p, e[j])) --j;
            if (i > j) break;
            const TRenderEntry t = e[i];
            e[i] = e[j];
            e[j] = t;
            ++i;
            --j;
        } while (i <= j);
        if (j > 0) SortRenderEntries(e, j);
        if (i >= hi) return;
        // The upper part is sorted by looping: with i = 3 and hi = 7, e moves on by 3 and hi
        // becomes 4, which covers the old 3..7.
        e += i;
        hi -= i;
    }
}
