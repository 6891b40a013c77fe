#pragma once
// The map points at which the camp's buildings and map objects are pointed at: the markers, the
// notices, the camera's building focus, the camp view's target marker and the building views all
// read them. A point is a base point by slot (where the built-in camp stands each building and
// map object, read from the layout's own tables) plus an offset by the id of what the slot holds
// now. Read-only for the whole run.
#include <cstdint>

#include "core/None.h"

constexpr int32_t kBuildingPointSlots = 26;   // building slots with a base point entry
constexpr int32_t kBuildingOffsetIds = 19;    // building ids 0..18 have an offset
constexpr int32_t kMapObjectPointSlots = 98;  // map-object slots with a base point entry
constexpr int32_t kMapObjectOffsetIds = 98;   // map-object ids 0..97

// A map point; x kNone when there is none.
struct TMapPoint {
    int32_t x = kNone;
    int32_t y = kNone;
    bool IsNone() const { return x == kNone; }
};

// The building base point of slot 0..25: the layout's position of the building created into
// that slot; none for the slots the layout leaves empty and outside the table.
TMapPoint GetBuildingBasePoint(int32_t slot);
// The map-object base point of slot 0..97: the layout's position of that map object.
TMapPoint GetMapObjectBasePoint(int32_t slot);
// The offsets by id; (0, 0) outside the tables.
TMapPoint GetBuildingMarkerOffset(int32_t id);
TMapPoint GetMapObjectMarkerOffset(int32_t id);
// Base point of the slot + offset of the id of what the slot holds now (TBuildings::Get,
// TMapObjects::Get). None when the slot holds nothing, has no base point or its id has no offset.
TMapPoint GetBuildingMarkerPoint(int32_t slot);
TMapPoint GetMapObjectMarkerPoint(int32_t slot);
