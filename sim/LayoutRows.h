#pragma once
// The built-in camp as level data: the readable tables under data/camp/, which the table
// converter turns into these arrays at build time (one row per record, in the tables' order).
// What the camp map's plan holds is read from map/CampLayout.h instead and never repeated here:
// the dig sites' ids, positions, zones and nodes, and the nodes each zone opens.
// Read-only for the whole run; sim/BuiltInLayout.h applies them at every new game.
#include <cstdint>

// The map objects that are not dig sites (data/camp/objects.table), in id order.
constexpr int32_t kLayoutObjectRowCount = 37;
constexpr int32_t kLayoutObjectMaxNodes = 8;
struct TLayoutObjectRow {
    int32_t id;    // map-object id = slot index
    int32_t type;  // map-object type 0..9
    int32_t x, y;  // position on the camp map
    int32_t nodes[kLayoutObjectMaxNodes];
    int32_t nodeCount;
};
extern const TLayoutObjectRow kLayoutObjectRows[kLayoutObjectRowCount];

// The items hidden in the dig sites (data/camp/hidden_items.table), in the order they are added.
constexpr int32_t kLayoutHiddenItemCount = 95;
struct TLayoutHiddenItemRow {
    int32_t site;   // map-object id of the dig site
    int32_t item;   // item index
    int32_t depth;  // on the excavation scale, 0..1,000,000
};
extern const TLayoutHiddenItemRow kLayoutHiddenItems[kLayoutHiddenItemCount];

// The item definitions (data/camp/items.table), row i for item i. An item's position is the
// position of the dig site that hides it; the two items no site holds stand at (0, 0).
constexpr int32_t kLayoutItemCount = 97;
struct TLayoutItemRow {
    int32_t id;
    int32_t category;  // 0..4, none
    int32_t group;     // difficulty 0..10
    int32_t owner;     // building slot of the puzzle building it belongs to, none
};
extern const TLayoutItemRow kLayoutItems[kLayoutItemCount];

// The buildings (data/camp/buildings.table), in creation order: walk nodes in the order added,
// attached work places with their minimum tent levels, and the puzzle buildings' items.
constexpr int32_t kLayoutBuildingRowCount = 19;
constexpr int32_t kLayoutBuildingMaxNodes = 10;
constexpr int32_t kLayoutBuildingMaxAttached = 10;
constexpr int32_t kLayoutBuildingMaxItems = 8;
struct TLayoutBuildingRow {
    int32_t id;    // building id = slot index
    int32_t type;  // building type 0..9
    int32_t x, y;
    int32_t nodes[kLayoutBuildingMaxNodes];
    int32_t nodeCount;
    int32_t attached[kLayoutBuildingMaxAttached];  // map-object ids
    int32_t attachedCount;
    int32_t levels[kLayoutBuildingMaxAttached];    // minimum tent level of each attached place
    int32_t levelCount;
    int32_t items[kLayoutBuildingMaxItems];
    int32_t itemCount;
};
extern const TLayoutBuildingRow kLayoutBuildings[kLayoutBuildingRowCount];

// The id groups (data/camp/id_groups.table), row g for group g: where its nodes come from.
constexpr int32_t kLayoutIdGroupCount = 118;
constexpr int32_t kLayoutIdGroupMaxListed = 80;
enum TIdGroupSource : int32_t {
    kIdGroupZone = 0,      // the nodes that zone `index` opens
    kIdGroupObject = 1,    // the spot nodes of map object `index`
    kIdGroupBuilding = 2,  // the walk nodes of building `index`
    kIdGroupListed = 3,    // the nodes listed in the row
    kIdGroupEmpty = 4,
};
struct TLayoutIdGroupRow {
    int32_t group;
    int32_t source;  // TIdGroupSource
    int32_t index;   // zone, map-object id or building id; 0 for the others
    int32_t nodes[kLayoutIdGroupMaxListed];
    int32_t nodeCount;
};
extern const TLayoutIdGroupRow kLayoutIdGroups[kLayoutIdGroupCount];

// The puzzle-building definitions (data/camp/puzzles.table), in puzzle order.
constexpr int32_t kLayoutPuzzleRowCount = 9;
struct TLayoutPuzzleRow {
    int32_t building;  // building id
    int32_t order;     // the puzzle's index 0..8
    // Per phase: the skill level it requires and the number of workers it needs.
    int32_t surveyLevel, surveyWorkers;
    int32_t excavationLevel, excavationWorkers;
    int32_t brushingLevel, brushingWorkers;
    int32_t analysisLevel, analysisWorkers;
};
extern const TLayoutPuzzleRow kLayoutPuzzles[kLayoutPuzzleRowCount];
