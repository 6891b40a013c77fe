/*
 * Resolves a group number through its layout row to the source that holds its nodes, so sizes and
 * nodes are looked up on each call and no copy is kept here.
 */
#include "sim/IdGroups.h"

#include "core/None.h"
#include "map/CampLayout.h"
#include "sim/BuiltInLayout.h"
#include "sim/LayoutRows.h"

static_assert(kLayoutIdGroupCount == kIdGroupCount, "one row per group");

int32_t TIdGroups::GetCount(int32_t g) {
    if (g < 0 || g >= kIdGroupCount) return 0;
    const TLayoutIdGroupRow& r = kLayoutIdGroups[g];
    switch (r.source) {
        case kIdGroupZone: return r.index >= 0 && r.index < kCampZoneCount ? kCampZoneGroupSizes[r.index] : 0;
        case kIdGroupObject: return GetBuiltInObjectSpec(r.index).nodeCount;
        case kIdGroupBuilding: return GetBuiltInBuildingSpec(r.index).nodeCount;
        case kIdGroupListed: return r.nodeCount;
        default: return 0;
    }
}

int32_t TIdGroups::GetId(int32_t g, int32_t j) {
    // GetCount answers 0 for a group out of range, so this one test also keeps g inside the row
    // table below, and an empty group refuses even j = 0.
    if (j < 0 || j >= GetCount(g)) return kNone;
    const TLayoutIdGroupRow& r = kLayoutIdGroups[g];
    switch (r.source) {
        case kIdGroupZone: return kCampZoneNodeOrder[j];
        case kIdGroupObject: return GetBuiltInObjectSpec(r.index).nodes[j];
        case kIdGroupBuilding: return GetBuiltInBuildingSpec(r.index).nodes[j];
        case kIdGroupListed: return r.nodes[j];
        default: return kNone;
    }
}
