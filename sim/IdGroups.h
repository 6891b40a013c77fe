#pragma once
// The id groups: 118 numbered, read-only groups of walk nodes. Group 0 is the spot node of the
// free-standing analyzing table; groups 1..9 the nodes that zones 0..8 open; group 36 the places
// where idle characters wander and 37 the dog's roaming places; the others hold the spot nodes of
// one map object or the walk nodes of one building each (117: none). Zones, the characters'
// wandering, the dog and the scripts read them. The groups take their nodes from the layout
// itself (sim/LayoutRows.h, map/CampLayout.h), so no list is kept twice.
#include <cstdint>

constexpr int32_t kIdGroupCount = 118;
constexpr int32_t kFirstZoneIdGroup = 1;  // zone z opens group z + 1
constexpr int32_t kWanderIdGroup = 36;
constexpr int32_t kDogIdGroup = 37;
constexpr int32_t kDogWaitingNode = 86;  // of group 37: where the dog waits to be petted

class TIdGroups {
public:
    // The size of group g; 0 for a group outside 0..117.
    static int32_t GetCount(int32_t g);
    // Node j of group g; none outside the group.
    static int32_t GetId(int32_t g, int32_t j);
};
