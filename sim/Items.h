#pragma once
// The finds of the excavation: exactly 97 items, item i at index i, defined afresh at every new
// game by the built-in layout and cleared when the game is left. An item travels a fixed chain
// of locations (hidden, lying at the dig site that released it, carried, queued at a brushing
// table, queued at an analyzing table, stored, handed in with its collection), and every move
// goes through TItem::MoveTo, which places the item, decides whether it is drawn and notes the
// tick of the move on the item's own clock (+ 1 every world tick that is not held).
#include <cstdint>

#include "core/None.h"
#include "map/PackedPosition.h"

class TSaveArchive;

constexpr int32_t kItemCount = 97;
constexpr int32_t kItemLocationCount = 7;
constexpr int32_t kPickupItemId = 1;   // picked up at a pickup spot; in no dig site
constexpr int32_t kFlowerItemId = 94;  // picked at a flower bed; in no dig site
constexpr int32_t kNeverEntered = -100000;  // entry tick of a location the item never entered

enum TItemLocation : int32_t {
    kItemHidden = 0,     // not yet in play (in a dig site's entry, or never)
    kItemLying = 1,      // on the ground at a map object
    kItemCarried = 2,    // in a character's hands
    kItemBrushing = 3,   // queued at a brushing table
    kItemAnalyzing = 4,  // queued at an analyzing table
    kItemStored = 5,     // analysed: found
    kItemHandedIn = 6,   // handed in with its collection
};

struct TItem {
    int32_t id = kNone;           // 0..96 once defined
    int32_t category = kNone;     // 0..4, none
    int32_t clock = 0;            // the item's own ticks
    int32_t entryTicks[kItemLocationCount];  // clock when the item last entered each location
    int32_t group = kNone;        // difficulty 0..10
    TPackedPosition position;
    int32_t locationKind = kItemHidden;
    int32_t analysed = 0;         // the item views draw the item only while this is 1
    int32_t ownerBuilding = kNone;  // slot of the puzzle building it belongs to
    TPackedPosition ownerPoint;
    int32_t brushingWork = 1000000;  // remaining, 0..1,000,000
    int32_t analysisWork = 1000000;

    TItem();
    // Id, category, group and position; no owner, hidden, not drawn, full work, never entered.
    void Define(int32_t itemId, int32_t itemCategory, int32_t itemGroup, TPackedPosition at);
    void SetOwner(int32_t buildingSlot, TPackedPosition point);
    // Back to undefined (the owner point stays).
    void Clear();

    int32_t GetId() const { return id; }
    int32_t GetCategory() const { return category; }
    int32_t GetGroup() const { return group; }
    int32_t GetLocationKind() const { return locationKind; }
    int32_t GetOwnerBuilding() const { return ownerBuilding; }
    int32_t HasOwnerBuilding() const { return ownerBuilding != kNone ? 1 : 0; }
    TPackedPosition GetPosition(TPackedPosition* out) const {
        if (out) *out = position;
        return position;
    }
    int32_t IsAnalysed() const { return analysed; }
    void SetAnalysed(int32_t flag) { analysed = flag; }
    int32_t GetBrushingWork() const { return brushingWork; }
    void SetBrushingWork(int32_t work) { brushingWork = work; }
    int32_t GetAnalysisWork() const { return analysisWork; }
    void SetAnalysisWork(int32_t work) { analysisWork = work; }
    int32_t GetClock() const { return clock; }
    // Entered the location less than two clock ticks ago; 0 for a location never entered.
    int32_t EnteredRecently(int32_t kind) const {
        if (kind < 0 || kind >= kItemLocationCount) return 0;
        return static_cast<int64_t>(clock) - entryTicks[kind] < 2 ? 1 : 0;
    }

    // Moves the item to location `kind` 0..6 with its argument: 1, 3 and 4 the map object's id
    // (the item takes its position, plus a table's offset for 3 and 4; an id no object has leaves
    // the position); 5 decides drawing by the owning puzzle building's progress; 0, 2 and 6 hide
    // it. A stored or handed-in item starts its collection while tracking is on
    // (sim/Collections.h). Another kind is refused with a log line.
    void MoveTo(int32_t kind, int32_t argument);
    void Tick() { ++clock; }

    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive, int32_t index);
};

class TItems {
public:
    // Item 0..96; null for another index, which callers then leave alone.
    static TItem* Get(int32_t i) { return i >= 0 && i < kItemCount ? &s_items[i] : nullptr; }
    static int32_t Count() { return kItemCount; }
    static void TickAll();
    // Moves on whenever an item's clock or entry ticks are set other than by its tick (a move, a
    // definition, a clearing, a load): between two equal readings each item's clock only went up
    // and its entry ticks stayed, so an item that had entered no location recently still has not.
    static uint32_t GetEntryChanges();
    static void ClearAll();
    // The built-in definitions: each item at the position of the dig site hiding it, items 1 and
    // 94 at (0, 0), the puzzle buildings' items with their owner.
    static void DefineAll();
    // Version 1, the count 97, then each item (category and owner come from the definitions).
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

private:
    // Kept in the class so that Get is inlined where the items are read one by one.
    static TItem s_items[kItemCount];
};

// Where an item queued at a table (location 3 brushing, 4 analyzing) stands: the table's
// position plus the kind's offset, another one when a building owns the table.
TPackedPosition GetQueuedItemPosition(TPackedPosition tablePosition, int32_t ownedByBuilding, int32_t kind);

int32_t GetPickupItemId();
int32_t GetFlowerBedItemId();
