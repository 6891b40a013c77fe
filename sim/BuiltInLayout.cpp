/*
 * Turns the constant layout tables into creation records and fills the pools of map objects,
 * hidden items, items and buildings from them. Map-object records are put together once, on first
 * use, and kept; building records are made anew at each call. CreateBuiltInMapObjects has to run
 * before CreateBuiltInBuildings, because TBuildings::Create links each building to map objects
 * already in their pool.
 */
#include "sim/BuiltInLayout.h"

#include "core/None.h"
#include "map/CampLayout.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/LayoutRows.h"

static_assert(kCampDigSiteCount + kLayoutObjectRowCount == kBuiltInObjectCount, "the plan's dig sites and the table's objects make the camp");
static_assert(kLayoutBuildingRowCount == kBuiltInBuildingCount, "one row per building");
static_assert(kLayoutItemCount == kItemCount, "one row per item");

namespace {

// Gathers the dig sites and the other objects, which come from two tables, in one array indexed by
// id, so the rows may stand in any order. An id that no row names keeps the default spec.
struct TObjectSpecs {
    TMapObjectSpec specs[kBuiltInObjectCount];
    TObjectSpecs() {
        for (const TCampDigSiteRow& s : kCampDigSites) {
            if (s.id < 0 || s.id >= kBuiltInObjectCount) continue;
            TMapObjectSpec& spec = specs[s.id];
            spec.type = kObjectDigSite;
            spec.id = s.id;
            spec.position = TPackedPosition(s.x, s.y);
            spec.nodeCount = s.nodeCount;
            for (int32_t i = 0; i < s.nodeCount && i < kMapObjectSpecMaxNodes; ++i) spec.nodes[i] = s.nodes[i];
        }
        for (const TLayoutObjectRow& r : kLayoutObjectRows) {
            if (r.id < 0 || r.id >= kBuiltInObjectCount) continue;
            TMapObjectSpec& spec = specs[r.id];
            spec.type = r.type;
            spec.id = r.id;
            spec.position = TPackedPosition(static_cast<int16_t>(r.x), static_cast<int16_t>(r.y));
            spec.nodeCount = r.nodeCount;
            for (int32_t i = 0; i < r.nodeCount; ++i) spec.nodes[i] = r.nodes[i];
        }
    }
};

const TObjectSpecs& ObjectSpecs() {
    static const TObjectSpecs specs;
    return specs;
}

}  // namespace

const TMapObjectSpec& GetBuiltInObjectSpec(int32_t id) {
    static const TMapObjectSpec kEmpty;
    return id >= 0 && id < kBuiltInObjectCount ? ObjectSpecs().specs[id] : kEmpty;
}

TBuildingSpec GetBuiltInBuildingSpec(int32_t id) {
    TBuildingSpec spec;
    if (id < 0 || id >= kLayoutBuildingRowCount) return spec;
    // The id is used as the row's position, so the table must list its buildings in id order.
    const TLayoutBuildingRow& r = kLayoutBuildings[id];
    spec.type = r.type;
    spec.id = r.id;
    spec.position = TPackedPosition(static_cast<int16_t>(r.x), static_cast<int16_t>(r.y));
    spec.linkedCount = r.attachedCount;
    for (int32_t j = 0; j < r.attachedCount; ++j) {
        spec.linked[j] = r.attached[j];
        // Work places beyond the listed levels get minimum 0: with 3 attached and the single level
        // 1, the minimums are 1, 0, 0.
        spec.minLevels[j] = j < r.levelCount ? r.levels[j] : 0;
    }
    spec.nodeCount = r.nodeCount;
    for (int32_t i = 0; i < r.nodeCount; ++i) spec.nodes[i] = r.nodes[i];
    return spec;
}

TPackedPosition GetBuiltInItemPosition(int32_t item) {
    for (const TLayoutHiddenItemRow& h : kLayoutHiddenItems) {
        if (h.item == item) return GetBuiltInObjectSpec(h.site).position;
    }
    return TPackedPosition();
}

void CreateBuiltInMapObjects() {
    for (int32_t id = 0; id < kBuiltInObjectCount; ++id) TMapObjects::Create(GetBuiltInObjectSpec(id));
    for (const TLayoutHiddenItemRow& h : kLayoutHiddenItems) {
        THiddenItemEntry entry;
        entry.site = h.site;
        entry.depth = h.depth;
        entry.item = h.item;
        AddHiddenItem(entry);
    }
}

void TItems::DefineAll() {
    for (int32_t i = 0; i < kItemCount; ++i) {
        const TLayoutItemRow& r = kLayoutItems[i];
        TItem* item = TItems::Get(i);
        // The position comes from the layout records, not from the map-object pool, so items can
        // be defined before the objects are made.
        item->Define(r.id, r.category, r.group, GetBuiltInItemPosition(r.id));
        if (r.owner != kNone) item->SetOwner(r.owner, TPackedPosition());
    }
}

void CreateBuiltInBuildings() {
    for (int32_t id = 0; id < kBuiltInBuildingCount; ++id) TBuildings::Create(GetBuiltInBuildingSpec(id));
    // A second pass, once the buildings are made. It takes the row's id for a slot, which holds
    // only if the pool was empty before the first loop and no building was refused.
    for (const TLayoutBuildingRow& r : kLayoutBuildings) {
        TBuilding* b = TBuildings::Get(r.id);
        if (b == nullptr) continue;
        for (int32_t i = 0; i < r.itemCount; ++i) b->AddItem(r.items[i]);
    }
}
