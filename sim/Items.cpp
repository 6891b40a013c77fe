/*
 * Keeps the state of the finds: where each one is, whether it is drawn, how much table work
 * remains and when it entered each location. Define resets an item and SetOwner then attaches its
 * building; after that MoveTo changes the location and stamps it with the item's own clock, which
 * TickAll advances. Definitions, moves and loads also raise one shared counter. Loading overwrites
 * items in place and leaves category and owner as they stand.
 */
#include "sim/Items.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/Buildings.h"
#include "sim/Character.h"
#include "sim/Collections.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"
#include "sim/WorldSave.h"

namespace {

uint32_t g_entryChanges = 0;

// Where a queued item stands, from its table's position; the second offset when a building
// owns the table.
struct TQueueOffset {
    int16_t x, y, ownedX, ownedY;
};
const TQueueOffset kBrushingOffset = {207, 165, 30, 24};
const TQueueOffset kAnalyzingOffset = {176, 120, 43, 15};

TPackedPosition Offset(TPackedPosition p, int16_t dx, int16_t dy) {
    return TPackedPosition(static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy));
}

// A stored item is drawn once its puzzle building is restored.
int32_t StoredItemIsDrawn(int32_t ownerBuilding) {
    if (ownerBuilding < 0 || ownerBuilding >= TBuildings::Count()) return 0;
    const TBuilding* b = TBuildings::Get(ownerBuilding);
    const int32_t state = b->GetState();
    // The two puzzle types use different tests: the first draws in any state after
    // kPuzzleAnalyzing, the second from kPuzzleRestored on.
    if (b->GetType() == kBuildingPuzzle) return state != kNone && state > kPuzzleAnalyzing ? 1 : 0;
    if (b->GetType() == kBuildingPuzzle2) return state != kNone && state >= kPuzzleRestored ? 1 : 0;
    return 0;
}

}  // namespace

TItem::TItem() {
    for (int32_t& t : entryTicks) t = kNeverEntered;
}

void TItem::Define(int32_t itemId, int32_t itemCategory, int32_t itemGroup, TPackedPosition at) {
    ++g_entryChanges;
    id = itemId;
    category = itemCategory;
    group = itemGroup;
    position = at;
    // Define drops the owner, so SetOwner has to be called after it.
    ownerBuilding = kNone;
    locationKind = kItemHidden;
    analysed = 0;
    brushingWork = kWorkComplete;
    analysisWork = kWorkComplete;
    // With the clock at 0, EnteredRecently computes 0 - (-100000) = 100000, which is not below 2,
    // so a fresh item counts as having entered nothing.
    for (int32_t& t : entryTicks) t = kNeverEntered;
    clock = 0;
}

void TItem::SetOwner(int32_t buildingSlot, TPackedPosition point) {
    ownerBuilding = buildingSlot;
    ownerPoint = point;
}

void TItem::Clear() { Define(kNone, kNone, kNone, TPackedPosition()); }

void TItem::MoveTo(int32_t kind, int32_t argument) {
    // This check comes before any change because kind indexes entryTicks below; a refused move
    // leaves the item and the counter as they were.
    if (kind < 0 || kind >= kItemLocationCount) {
        WriteLog("Item %d: no location kind %d", id, kind);
        return;
    }
    locationKind = kind;
    if (kind == kItemLying || kind == kItemBrushing || kind == kItemAnalyzing) {
        // With an unknown id only the position is left alone; the new location, its entry tick and
        // the counter are still set.
        if (const TMapObject* o = TMapObjects::FindById(argument)) {
            position = o->GetPosition(nullptr);
            if (kind != kItemLying) position = GetQueuedItemPosition(position, o->GetBuilding() != kNone ? 1 : 0, kind);
        }
        // A table sets the drawn flag of its head item, a dig site of the item it releases.
    } else if (kind == kItemStored) {
        analysed = StoredItemIsDrawn(ownerBuilding);
    } else {
        analysed = 0;
    }
    // A found item starts its collection while the camp tracks them.
    if ((kind == kItemStored || kind == kItemHandedIn) && TCollections::IsTracking() == 1) {
        TCollection* c = TCollections::FindByItem(id);
        if (c != nullptr && c->IsStarted() == 0) c->SetStarted(1);
    }
    // A move at clock 50 counts as recent at 50 and 51 and no longer at 52. Entering a location
    // again overwrites its earlier tick.
    entryTicks[kind] = clock;
    ++g_entryChanges;
}

void TItem::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    a->WriteInt(id);
    a->WriteInt(clock);
    a->WriteInt(kItemLocationCount);
    for (int32_t t : entryTicks) a->WriteInt(t);
    a->WriteInt(group);
    a->WriteInt(static_cast<int32_t>(position.ToWord()));
    a->WriteInt(locationKind);
    a->WriteInt(analysed);
    a->WriteInt(brushingWork);
    a->WriteInt(analysisWork);
}

void TItem::Load(TSaveArchive* a, int32_t index) {
    const char* kSection = "item";
    a->SkipInt(1);
    // A world never built, or cleared, holds undefined items.
    const bool noWorld = IsLoadingNoWorld();
    if (noWorld ? !ReadExpected(a, kNone, kSection) : !ReadIntIn(a, &id, index, index, kSection)) return;
    // Counted before the clock and ticks are read, so a load that stops at a later value has still
    // announced the change.
    ++g_entryChanges;
    a->ReadInt(&clock);
    if (!ReadExpected(a, kItemLocationCount, kSection)) return;
    for (int32_t& t : entryTicks) a->ReadInt(&t);
    if (noWorld ? !ReadExpected(a, kNone, kSection) : !ReadIntIn(a, &group, 0, kMaxSkillLevel, kSection)) return;
    int32_t word = 0;
    a->ReadInt(&word);
    position = TPackedPosition::FromWord(static_cast<uint32_t>(word));
    if (!ReadIntIn(a, &locationKind, 0, kItemLocationCount - 1, kSection)) return;
    a->ReadInt(&analysed);
    if (!ReadIntIn(a, &brushingWork, 0, kWorkComplete, kSection)) return;
    ReadIntIn(a, &analysisWork, 0, kWorkComplete, kSection);
}

TItem TItems::s_items[kItemCount];

void TItems::TickAll() {
    for (TItem& item : s_items) item.Tick();
}

uint32_t TItems::GetEntryChanges() { return g_entryChanges; }

void TItems::ClearAll() {
    for (TItem& item : s_items) item.Clear();
}

void TItems::Save(TSaveArchive* a) {
    a->WriteInt(1);
    a->WriteInt(kItemCount);
    for (const TItem& item : s_items) item.Save(a);
}

void TItems::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadExpected(a, kItemCount, "items")) return;
    for (int32_t i = 0; i < kItemCount && !a->IsDamaged(); ++i) s_items[i].Load(a, i);
}

// For a table at (1000, 500) a brushing item stands at (1207, 665), or at (1030, 524) when a
// building owns the table. Any kind other than kItemBrushing gets the analyzing offset.
TPackedPosition GetQueuedItemPosition(TPackedPosition tablePosition, int32_t ownedByBuilding, int32_t kind) {
    const TQueueOffset& off = kind == kItemBrushing ? kBrushingOffset : kAnalyzingOffset;
    return ownedByBuilding == 1 ? Offset(tablePosition, off.ownedX, off.ownedY) : Offset(tablePosition, off.x, off.y);
}

int32_t GetPickupItemId() { return kPickupItemId; }
int32_t GetFlowerBedItemId() { return kFlowerItemId; }
