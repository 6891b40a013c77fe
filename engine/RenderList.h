#pragma once
// Render lists: what a screen draws in one frame. A screen clears its list, adds sprites, plain
// surfaces and (through the text layout) glyphs, sorts groups of entries into depth order and
// hands the list to DrawRenderList (engine/Blitter.h), which draws the entries in list order, so
// that a later entry covers an earlier one. The lists are static objects of the screens and
// views and live for the whole run; an entry lives from one Clear to the next, and the surface
// it points to must stay valid until the list has been drawn. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/AnimationCache.h"
#include "engine/Surface.h"

class TSprite;

constexpr int kRenderListCapacity = 20000;

struct TRenderEntry {
    TSurface* surface = nullptr;   // none draws nothing
    int32_t x = 0;                 // where the surface's hot spot goes
    int32_t y = 0;
    int32_t flags = 0;             // third sort key; the drawing ignores it
    int32_t animationId = kNoAnimation;

    void Clear();
    void Set(TSurface* surface, int32_t x, int32_t y, int32_t flags, int32_t animationId);
    int32_t GetFlags() const { return flags; }
};

class TRenderList {
public:
    TRenderList();

    void Clear();          // count 0, no open group; entries and hide flags keep their contents
    void ClearHidden();    // every hide flag 0
    void Reset();          // Clear, then ClearHidden
    void SetHidden(int32_t animationId, int32_t value);
    int32_t IsHidden(int32_t animationId) const;

    // A group's entries are sorted into draw order by EndGroup; groups do not nest, and a second
    // BeginGroup before EndGroup moves the group's start.
    void BeginGroup();
    void EndGroup();

    // Both append one entry; an entry beyond the capacity is dropped.
    void AddSprite(TSprite* sprite, int32_t x, int32_t y, int32_t flags);
    void AddSurface(TSurface* surface, int32_t x, int32_t y, int32_t flags);
    // Appends {surface, x, y, flags, animationId} as it is; false (nothing added) when full. The
    // text layout adds its glyph entries ({glyph surface, x, y, 0, kNoAnimation}) through it.
    bool AddEntry(TSurface* surface, int32_t x, int32_t y, int32_t flags, int32_t animationId);
    // Lays a glyph string out in a font (engine/TextLayout.h) and appends one entry per placed
    // glyph, in string order. centreLines and centreBlock take effect only when equal to 1.
    void AddText(const int32_t* glyphs, int32_t x, int32_t y, int32_t font, int32_t centreLines, int32_t centreBlock);

    int32_t GetCount() const { return count; }
    int32_t GetGroupStart() const { return groupStart; }
    const TRenderEntry& GetEntry(int32_t index) const { return entries[index]; }
    TRenderEntry* GetEntries() { return entries; }

private:
    int32_t count;
    int32_t groupStart;    // kNoAnimation (INT_MAX) when no group is open
    TRenderEntry entries[kRenderListCapacity];
    int32_t hidden[kAnimationCount];
};

// 1 when a is drawn before b: y ascending, then x descending, then flags descending.
int32_t PrecedesInDrawOrder(const TRenderEntry& a, const TRenderEntry& b);
// Sorts e[0..hi] in place into draw order. This exact quicksort fixes the order of entries that
// are equal in all three keys, which later frames and stored pictures rely on.
void SortRenderEntries(TRenderEntry* e, int32_t hi);
