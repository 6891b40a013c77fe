#pragma once
// The built-in camp, the same in every game: 98 map objects with 95 hidden items, the 97 item
// definitions and 19 buildings with their attached work places and puzzle items. A new game
// applies it (sim/World.h); map-object and building ids equal their slot indices because both
// pools are filled in id order from empty. The data comes from the level tables
// (sim/LayoutRows.h) and, for the dig sites, from the camp map's plan (map/CampLayout.h).
#include <cstdint>

#include "map/PackedPosition.h"
#include "sim/Buildings.h"
#include "sim/MapObjects.h"

constexpr int32_t kBuiltInObjectCount = 98;
constexpr int32_t kBuiltInBuildingCount = 19;

// The creation record of map object `id` 0..97 (the dig sites from the plan, the others from
// the objects table); an empty spec for another id.
const TMapObjectSpec& GetBuiltInObjectSpec(int32_t id);
// The creation record of building `id` 0..18; an empty spec for another id.
TBuildingSpec GetBuiltInBuildingSpec(int32_t id);
// Where item `item` is defined: at the dig site that hides it; (0, 0) for an item no site holds.
TPackedPosition GetBuiltInItemPosition(int32_t item);

// The 98 map objects in id order, then the 95 hidden items.
void CreateBuiltInMapObjects();
// The 19 buildings in id order (each attaching its work places), then the puzzle buildings'
// items in the listed order.
void CreateBuiltInBuildings();
