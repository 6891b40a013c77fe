#pragma once
// The characters module's own reach into a character's targets: the slot of its target map
// object or building and the typed record behind it, null when the target is none, outside its
// pool or of another type. The states, deciders and camp queries share these.
#include "sim/Buildings.h"
#include "sim/Character.h"
#include "sim/MapObjects.h"

inline TMapObject* TargetSlot(const TCharacter& c) {
    return c.targetMapObject >= 0 && c.targetMapObject < TMapObjects::Count() ? TMapObjects::Get(c.targetMapObject) : nullptr;
}

inline TBuilding* TargetBuildingSlot(const TCharacter& c) { return TBuildings::Get(c.targetBuilding); }

template <class TRecord>
TRecord* TargetAs(const TCharacter& c) {
    TMapObject* o = TargetSlot(c);
    return o ? o->As<TRecord>() : nullptr;
}

template <class TRecord>
TRecord* TargetBuildingAs(const TCharacter& c) {
    TBuilding* b = TargetBuildingSlot(c);
    return b ? b->As<TRecord>() : nullptr;
}

// The target map object is set and closed; the target building is set and blocked.
inline bool TargetObjectClosed(const TCharacter& c) {
    const TMapObject* o = TargetSlot(c);
    return o != nullptr && o->IsClosed() == 1;
}
inline bool TargetBuildingBlocked(const TCharacter& c) {
    const TBuilding* b = TargetBuildingSlot(c);
    return b != nullptr && b->GetBlocked() == 1;
}
// A target map object that is not closed; a target building that is not blocked.
inline bool TargetObjectOpen(const TCharacter& c) { return TargetSlot(c) != nullptr && !TargetObjectClosed(c); }
inline bool TargetBuildingOpen(const TCharacter& c) { return TargetBuildingSlot(c) != nullptr && !TargetBuildingBlocked(c); }
// Either of the two: the place the character works at has gone.
inline bool TargetPlaceGone(const TCharacter& c) { return TargetObjectClosed(c) || TargetBuildingBlocked(c); }

// The map-object slot of the target tent's first attached place that HasFreeCookingStation,
// HasWorkableBrushingTable or HasWorkableAnalyzingTable finds; none when there is none.
int32_t FreeCookingStationOfTarget(const TCharacter& c);
int32_t WorkableBrushingTableOfTarget(const TCharacter& c);
int32_t WorkableAnalyzingTableOfTarget(const TCharacter& c);
