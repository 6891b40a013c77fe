#pragma once
// The camp plan behind the walk graph, written by the layout generator with the graph tables:
// which walk nodes each of the nine zones opens, where the dig sites stand and which spot nodes
// they take, and the areas of the map that make up each zone (the zone masks are drawn from
// them). Zone z (0..8) opens the first kCampZoneGroupSizes[z] nodes of kCampZoneNodeOrder, so
// every zone holds the nodes of the zones before it; the few nodes that no zone opens are the
// supply road's mouth at the bottom edge and the ridge trail along the top edge, which stay
// blocked for good (only scenes place characters there).
#include <cstdint>

constexpr int kCampZoneCount = 9;
constexpr int kCampZoneNodeCount = 519;
constexpr int kCampDigSiteCount = 61;

extern const int32_t kCampZoneGroupSizes[kCampZoneCount];
extern const int16_t kCampZoneNodeOrder[kCampZoneNodeCount];

// Top scroll limit of the camera while each zone is the open one (the right limit stays at the
// map's width): the storyline's camera-limit actions use these values.
extern const int32_t kCampZoneCameraTop[kCampZoneCount];

struct TCampDigSiteRow {
    int32_t id;         // map-object id
    int16_t x;          // position on the camp map
    int16_t y;
    int32_t zone;       // zone whose area holds the site
    int32_t nodeCount;  // 1 or 2
    int16_t nodes[2];   // spot nodes
};
extern const TCampDigSiteRow kCampDigSites[kCampDigSiteCount];

// A rectangle of the map, [x0, x1) by [y0, y1), opened with zone `zone`.
struct TCampZoneArea {
    int32_t zone;
    int32_t x0, y0, x1, y1;
};
extern const TCampZoneArea kCampZoneAreas[];
extern const int32_t kCampZoneAreaCount;

// A work place or building of a zone, with the radius around its position where characters
// stand at it or are dropped onto it.
struct TCampZonePlace {
    int32_t zone;
    int16_t x, y;
    int16_t radius;
};
extern const TCampZonePlace kCampZonePlaces[];
extern const int32_t kCampZonePlaceCount;
