/*
 * Works out map points for buildings and map objects by adding two lookups. The slot picks a base
 * point from the built-in layout, and the id of the object now in that slot picks an offset from
 * the constant tables below. The two marker point functions fetch the live object, check its id
 * and join both parts through Sum; nothing here changes any state.
 */
#include "ui/MarkerTables.h"

#include "sim/Buildings.h"
#include "sim/BuiltInLayout.h"
#include "sim/MapObjects.h"

namespace {

// Building marker offsets by building id 0..18.
const int32_t kBuildingOffsetX[kBuildingOffsetIds] = {205, 175, 275, 85,  565, 245, 245, 245, 645, 275,
                                                      275, 840, 315, 255, 385, 525, 675, 125, 95};
// Parallel to the X table: entry i of both belongs to id i, so they must be edited together. A
// forgotten last value compiles and silently becomes 0.
const int32_t kBuildingOffsetY[kBuildingOffsetIds] = {195, 165, 185, 105, 415, 195, 185, 265, 445, 185,
                                                      185, 435, 240, 250, 285, 515, 265, 115, 85};

// Map-object marker offsets by map-object id 0..97.
const int32_t kMapObjectOffsetX[kMapObjectOffsetIds] = {
    4,   185, 175, -30, -7,  -3,  -31, -30, 55,  55,  50,  45,  45,  45,  75,  75,  75,  -24, 135, 125,
    125, -3,  7,   -9,  9,   -6,  -24, -38, -6,  -25, 7,   9,   7,   7,   7,   -37, -38, 0,   9,   -24,
    -6,  7,   7,   7,   -9,  14,  -25, 7,   -6,  7,   -14, 9,   -8,  -9,  4,   0,   7,   7,   -25, 0,
    -3,  4,   -14, 7,   -3,  14,  0,   7,   7,   -3,  7,   -14, -3,  0,   -25, 7,   7,   -1,  -14, -19,
    24,  0,   125, 125, 125, 125, 125, 125, 125, 125, 75,  55,  45,  55,  45,  45,  45,  75};
// Offsets are signed: id 3 pairs -30 with 0, so a base of (1000, 500) gives (970, 500).
const int32_t kMapObjectOffsetY[kMapObjectOffsetIds] = {
    -13, 175, 135, 0,   0,   12,  -2,  0,   45,  45,  40,  35,  35,  35,  65,  65,  65,  13,  105, 145,
    145, -4,  -4,  -28, -16, -2,  -4,  -3,  -2,  40,  -4,  -16, -4,  -4,  -4,  15,  -3,  3,   -16, -4,
    -2,  -4,  -4,  -4,  -28, -13, 10,  -4,  -2,  26,  -4,  -16, -23, -28, -13, 3,   26,  -4,  10,  3,
    -4,  -13, -4,  -4,  -4,  -13, 3,   -4,  -4,  -4,  -4,  -4,  -4,  3,   10,  -4,  -4,  -2,  -4,  -28,
    -13, 3,   145, 145, 145, 145, 145, 145, 145, 145, 65,  65,  65,  65,  85,  65,  85,  65};

// A missing base must pass through unchanged, since adding an offset to kNone would give a number
// that IsNone no longer recognises.
TMapPoint Sum(TMapPoint base, TMapPoint offset) {
    if (base.IsNone()) return base;
    return TMapPoint{base.x + offset.x, base.y + offset.y};
}

}  // namespace

TMapPoint GetBuildingBasePoint(int32_t slot) {
    // The layout fills the slots in id order from empty, so slot s holds building id s.
    if (slot < 0 || slot >= kBuildingPointSlots || slot >= kBuiltInBuildingCount) return TMapPoint();
    const TBuildingSpec spec = GetBuiltInBuildingSpec(slot);
    if (spec.type == kNone) return TMapPoint();
    return TMapPoint{spec.position.x, spec.position.y};
}

TMapPoint GetMapObjectBasePoint(int32_t slot) {
    if (slot < 0 || slot >= kMapObjectPointSlots) return TMapPoint();
    const TMapObjectSpec& spec = GetBuiltInObjectSpec(slot);
    if (spec.type == kNone) return TMapPoint();
    return TMapPoint{spec.position.x, spec.position.y};
}

// The (0, 0) for an unknown id looks like a real offset, so callers that need to tell the two
// apart must check the id first.
TMapPoint GetBuildingMarkerOffset(int32_t id) {
    if (id < 0 || id >= kBuildingOffsetIds) return TMapPoint{0, 0};
    return TMapPoint{kBuildingOffsetX[id], kBuildingOffsetY[id]};
}

TMapPoint GetMapObjectMarkerOffset(int32_t id) {
    if (id < 0 || id >= kMapObjectOffsetIds) return TMapPoint{0, 0};
    return TMapPoint{kMapObjectOffsetX[id], kMapObjectOffsetY[id]};
}

// Slot and id may differ: a building with id 4 in slot 2 gets the base of slot 2 plus (565, 415).
TMapPoint GetBuildingMarkerPoint(int32_t slot) {
    const TBuilding* building = TBuildings::Get(slot);
    if (!building || building->GetType() == kNone) return TMapPoint();
    const int32_t id = building->GetId();
    // Without this check the (0, 0) fallback would put the marker on the bare base point instead
    // of giving none.
    if (id < 0 || id >= kBuildingOffsetIds) return TMapPoint();
    return Sum(GetBuildingBasePoint(slot), GetBuildingMarkerOffset(id));
}

TMapPoint GetMapObjectMarkerPoint(int32_t slot) {
    const TMapObject* object = TMapObjects::Get(slot);
    if (!object || object->GetType() == kNone) return TMapPoint();
    const int32_t id = object->GetId();
    if (id < 0 || id >= kMapObjectOffsetIds) return TMapPoint();
    return Sum(GetMapObjectBasePoint(slot), GetMapObjectMarkerOffset(id));
}
