#pragma once
// The camp's walk graph as level data: 536 nodes with their map points and first owner marks,
// and 1,322 two-way connections in build order. The tables are written by the layout generator
// (tools/generators/CampLayoutGenerator.cpp) from its camp plan and committed; the order of the
// rows is part of the data, since the slot order it gives each node decides which of two
// equally cheap paths the path search keeps.
#include <cstdint>

constexpr int kCampNodeCount = 536;
constexpr int kCampConnectionCount = 1322;

struct TCampNodeRow {
    int16_t x;          // camp-map pixels
    int16_t y;
    int32_t ownerMark;  // 1 spot node of a map object or building, 0 walkway node
};

struct TCampConnectionRow {
    int16_t a;  // the lower node index
    int16_t b;  // the higher node index
};

extern const TCampNodeRow kCampNodes[kCampNodeCount];
extern const TCampConnectionRow kCampConnections[kCampConnectionCount];

// Makes graph 0 from the tables: TWayGraph::Create, then per node AddNode and
// TNodeStates::SetEntry {mark, free}, then per connection its cost and the two edges a->b and
// b->a. Run by TWayGraph::Rebuild, which first drops the old graph and the search records.
void BuildCampWayGraph();
