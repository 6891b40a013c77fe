#include "map/CampWayGraph.h"

#include "map/NodeStates.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"

void BuildCampWayGraph() {
    const int32_t graph = TWayGraph::Create();
    for (int32_t k = 0; k < kCampNodeCount; ++k) {
        const int32_t x = kCampNodes[k].x;
        const int32_t y = kCampNodes[k].y;
        TWayGraph::AddNode(graph, x, y);
        TNodeStateEntry entry;
        entry.ownerMark = kCampNodes[k].ownerMark;
        entry.state = kNodeFree;
        TNodeStates::SetEntry(k, entry);
    }
    for (const TCampConnectionRow& row : kCampConnections) {
        const int32_t a = row.a;
        const int32_t b = row.b;
        const int32_t cost = TWayGraph::EdgeCost(kCampNodes[a].x, kCampNodes[a].y, kCampNodes[b].x, kCampNodes[b].y);
        TWayGraph::AddEdge(graph, a, b, cost);
        TWayGraph::AddEdge(graph, b, a, cost);
    }
}

// The game has one walk graph, the camp's: rebuilding it drops the old graph and the search
// records and makes the camp graph anew.
void TWayGraph::Rebuild() {
    TWayGraph::DropGraphs();
    TPathSearch::Clear();
    BuildCampWayGraph();
}
