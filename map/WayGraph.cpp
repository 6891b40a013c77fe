/*
 * Builds and serves a fixed-capacity graph of points in static storage, with lookup by index and
 * on/off switching of edges. The static accessors go through one chain of checks, graph then node
 * then slot, so a bad number turns into a null pointer before it can index an array. Nodes are
 * added first, then the edges that leave them, and these two steps also fill the point index and
 * the in-edge lists. Later switching relies on those lists and on the per-node enabled counts
 * staying in step with the edges.
 */
#include "map/WayGraph.h"

#include <cmath>


namespace {

int32_t g_graphCount = 0;
TWayGraph g_graphs[kMaxWayGraphs];

// The graph for an index, or null when the index is not below the graph count.
TWayGraph* GraphAt(int32_t graph) {
    // The cast turns a negative index into a huge one (-1 becomes 4294967295), so a single
    // comparison rejects both ends. The node and slot checks below work the same way.
    if (static_cast<uint32_t>(graph) >= static_cast<uint32_t>(g_graphCount)) return nullptr;
    return &g_graphs[graph];
}

TWayNode* NodeAt(int32_t graph, int32_t node) {
    TWayGraph* g = GraphAt(graph);
    if (g == nullptr || static_cast<uint32_t>(node) >= g->nodeCount) return nullptr;
    return &g->nodes[node];
}

// A non-null result also proves that the graph and the node are valid, which SetEdgeEnabled relies
// on when it dereferences NodeAt unchecked.
TWayEdge* EdgeAt(int32_t graph, int32_t node, int32_t slot) {
    TWayNode* n = NodeAt(graph, node);
    if (n == nullptr || static_cast<uint32_t>(slot) >= n->edgeCount) return nullptr;
    return &n->edges[slot];
}

// Stores the flag in one slot of the node. The enabled count follows only changes between 0
// and 1; any other byte is stored as given.
void SwitchEdge(TWayNode& n, TWayEdge& e, uint8_t flag) {
    // The old flag must be read before it is overwritten: that is what makes disabling an already
    // disabled edge leave the count alone.
    if (flag == 1 && e.enabled == 0) ++n.enabledEdgeCount;
    if (flag == 0 && e.enabled == 1) --n.enabledEdgeCount;
    e.enabled = flag;
}

// Switches every edge into `node` except those of `except` (INT_MAX: none) and the node's own
// to the flag, through the in-edge index.
void SwitchEdgesInto(int32_t graph, int32_t node, int32_t except, uint8_t flag) {
    TWayGraph* g = GraphAt(graph);
    if (g == nullptr || static_cast<uint32_t>(node) >= static_cast<uint32_t>(kMaxWayNodes)) return;
    for (int32_t e = g->firstInEdge[node]; e != kNoInEdge; e = g->nextInEdge[e]) {
        // Undoes the numbering made in AddEdge: edge 123 is slot 3 of node 12. The quotient is at
        // most 535, so an `except` of INT_MAX matches no node.
        const int32_t from = e / kMaxWayEdges;
        if (from == node || from == except || static_cast<uint32_t>(from) >= g->nodeCount) continue;
        TWayNode& n = g->nodes[from];
        TWayEdge& edge = n.edges[e % kMaxWayEdges];
        if (edge.to == node) SwitchEdge(n, edge, flag);
    }
}

// The point index's first slot for a point.
uint32_t PointSlot(const TPackedPosition& p) { return (p.ToWord() * 2654435761u) >> 21 & (kPointIndexSize - 1); }

}  // namespace

TWayTriangle::TWayTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    points[0] = TPackedPosition(x0, y0);
    points[1] = TPackedPosition(x1, y1);
    points[2] = TPackedPosition(x2, y2);
}

void TWayNode::Init(const int16_t& x, const int16_t& y) {
    point = TPackedPosition(x, y);
    edgeCount = 0;
    enabledEdgeCount = 0;
    triangleCount = 0;
}

void TWayNode::AddEdge(const int32_t& from, const int32_t& to, const int32_t& cost) {
    // An edge past the tenth is dropped without a result; TWayGraph::AddEdge notices only because
    // edgeCount did not move. A new edge starts enabled, so both counts rise together.
    if (edgeCount >= static_cast<uint32_t>(kMaxWayEdges)) return;
    edges[edgeCount] = TWayEdge(from, to, cost);
    ++edgeCount;
    ++enabledEdgeCount;
}

int32_t TWayNode::SetTriangle(const int16_t& x0, const int16_t& y0, const int16_t& x1, const int16_t& y1,
                              const int16_t& x2, const int16_t& y2) {
    // The first triangle stays: a second call changes nothing, even with the same corners.
    if (triangleCount != 0) return INT_MAX;
    triangle = TWayTriangle(x0, y0, x1, y1, x2, y2);
    triangleCount = 1;
    return 0;
}

int32_t TWayGraph::Create() {
    if (g_graphCount >= kMaxWayGraphs) return INT_MAX;
    int32_t index = g_graphCount;
    ++g_graphCount;
    // After DropGraphs the same storage is handed out again, still holding the old nodes and
    // lists. Without this call AddNode would find stale points and reject them as duplicates.
    g_graphs[index].ClearNodes();
    return index;
}

int32_t TWayGraph::GetGraphCount() { return g_graphCount; }

int32_t TWayGraph::AddNode(const int32_t& graph, const int32_t& x, const int32_t& y) {
    TWayGraph* g = GraphAt(graph);
    if (g == nullptr || g->nodeCount >= static_cast<uint32_t>(kMaxWayNodes)) return INT_MAX;
    // Must come before the casts: 65536 narrowed to int16 would become 0 and collide with a real
    // point.
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) return INT_MAX;
    const TPackedPosition point(static_cast<int16_t>(x), static_cast<int16_t>(y));
    uint32_t slot = PointSlot(point);
    // Linear probing, wrapping from slot 2047 to 0. It ends because at most 536 of the 2048 slots
    // are ever filled. On leaving the loop, `slot` is the empty place where the new node is
    // entered.
    for (; g->pointSlots[slot] != 0; slot = (slot + 1) & (kPointIndexSize - 1)) {
        if (g->nodes[g->pointSlots[slot] - 1].point == point) return INT_MAX;
    }
    int32_t index = static_cast<int32_t>(g->nodeCount);
    g->pointSlots[slot] = index + 1;
    // Earlier builds' edges and triangle stay in the arrays; the zero counts hide them.
    g->nodes[index].Init(static_cast<int16_t>(x), static_cast<int16_t>(y));
    ++g->nodeCount;
    return index;
}

void TWayGraph::ClearNodes() {
    nodeCount = 0;
    for (int32_t& s : pointSlots) s = 0;
    for (int32_t& e : firstInEdge) e = kNoInEdge;
    for (int32_t& e : nextInEdge) e = kNoInEdge;
}

void TWayGraph::AddEdge(const int32_t& graph, const int32_t& from, const int32_t& to, const int32_t& cost) {
    TWayNode* n = NodeAt(graph, from);
    if (n == nullptr) return;
    const uint32_t slot = n->edgeCount;
    n->AddEdge(from, to, cost);
    // An edge kept (not the eleventh) into a node of the index's range joins the target's list.
    if (n->edgeCount == slot || static_cast<uint32_t>(to) >= static_cast<uint32_t>(kMaxWayNodes)) return;
    TWayGraph* g = GraphAt(graph);
    // The edge goes to the head of its target's list, so the old head has to be saved in
    // nextInEdge first. Slot 2 of node 3 is edge 32; if the list began with 17, it now runs 32,
    // 17. The target node need not exist yet.
    const int32_t e = from * kMaxWayEdges + static_cast<int32_t>(slot);
    g->nextInEdge[e] = g->firstInEdge[to];
    g->firstInEdge[to] = e;
}

// Points (0, 0) and (3, 4) give 5 * 1024 = 5120; (0, 0) and (1, 1) give 1448.15, cut to 1448.
int32_t TWayGraph::EdgeCost(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t dx = static_cast<int64_t>(x1) - x2;
    const int64_t dy = static_cast<int64_t>(y1) - y2;
    // A distance of 2^21 pixels or more costs more than an int32 holds: such a cost is INT_MAX.
    // Below it the squares and their sum are exact in int64 and the product fits a double.
    constexpr int64_t kCostlyDistance = int64_t(1) << 21;
    if (dx >= kCostlyDistance || dx <= -kCostlyDistance || dy >= kCostlyDistance || dy <= -kCostlyDistance) return INT_MAX;
    const double cost = std::sqrt(static_cast<double>(dy * dy + dx * dx)) * 1024.0;
    // Still needed after the per-axis limit: two axes just below 2^21 give a diagonal cost near
    // 3.0e9, and converting that to int32 would be undefined.
    return cost >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int32_t>(cost);
}

uint32_t TWayGraph::GetNodeCount(const int32_t& graph) {
    TWayGraph* g = GraphAt(graph);
    return g == nullptr ? 0 : g->nodeCount;
}

const TPackedPosition* TWayGraph::GetNodePoint(const int32_t& graph, const int32_t& node) {
    TWayNode* n = NodeAt(graph, node);
    return n == nullptr ? nullptr : &n->point;
}

const TWayNode* TWayGraph::GetNodeRecord(const int32_t& graph, const int32_t& node) { return NodeAt(graph, node); }

uint32_t TWayGraph::GetEdgeCount(const int32_t& graph, const int32_t& node) {
    TWayNode* n = NodeAt(graph, node);
    return n == nullptr ? 0 : n->edgeCount;
}

uint32_t TWayGraph::GetEnabledEdgeCount(const int32_t& graph, const int32_t& node) {
    TWayNode* n = NodeAt(graph, node);
    return n == nullptr ? 0 : n->enabledEdgeCount;
}

// With flags 1, 0, 1, k = 1 passes slot 0, skips slot 1 and returns 2. Any nonzero flag counts as
// enabled here.
int32_t TWayGraph::GetEnabledEdge(const int32_t& graph, const int32_t& node, const int32_t& k) {
    TWayNode* n = NodeAt(graph, node);
    if (n == nullptr || k < 0) return INT_MAX;
    int32_t left = k;
    for (uint32_t j = 0; j < n->edgeCount; ++j) {
        if (n->edges[j].enabled == 0) continue;
        if (left == 0) return static_cast<int32_t>(j);
        --left;
    }
    return INT_MAX;
}

int32_t TWayGraph::GetEdgeTarget(const int32_t& graph, const int32_t& node, const int32_t& slot) {
    TWayEdge* e = EdgeAt(graph, node, slot);
    return e == nullptr ? INT_MAX : e->to;
}

const TPackedPosition* TWayGraph::GetEdgeTargetPoint(const int32_t& graph, const int32_t& node, const int32_t& slot) {
    TWayEdge* e = EdgeAt(graph, node, slot);
    // Also null when the edge's target number has no node, since GetNodePoint checks it again.
    return e == nullptr ? nullptr : GetNodePoint(graph, e->to);
}

int32_t TWayGraph::GetEdgeCost(const int32_t& graph, const int32_t& node, const int32_t& slot) {
    TWayEdge* e = EdgeAt(graph, node, slot);
    return e == nullptr ? 0 : e->cost;
}

uint8_t TWayGraph::IsEdgeEnabled(const int32_t& graph, const int32_t& node, const int32_t& slot) {
    TWayEdge* e = EdgeAt(graph, node, slot);
    return e == nullptr ? 0 : e->enabled;
}

void TWayGraph::SetEdgeEnabled(const int32_t& graph, const int32_t& node, const int32_t& slot, const uint8_t& flag) {
    TWayEdge* e = EdgeAt(graph, node, slot);
    if (e != nullptr) SwitchEdge(*NodeAt(graph, node), *e, flag);
}

// Disabled edges are found too, and of several edges between the same two nodes the lowest slot
// wins.
int32_t TWayGraph::FindEdge(const int32_t& graph, const int32_t& a, const int32_t& b) {
    TWayNode* n = NodeAt(graph, a);
    if (n == nullptr) return INT_MAX;
    for (uint32_t j = 0; j < n->edgeCount; ++j) {
        if (n->edges[j].from == a && n->edges[j].to == b) return static_cast<int32_t>(j);
    }
    return INT_MAX;
}

void TWayGraph::DisableEdgesInto(const int32_t& graph, const int32_t& node) { SwitchEdgesInto(graph, node, INT_MAX, 0); }

// Earlier flags are not remembered, so this also enables edges that SetEdgeEnabled had switched
// off one by one.
void TWayGraph::EnableEdgesInto(const int32_t& graph, const int32_t& node) { SwitchEdgesInto(graph, node, INT_MAX, 1); }

void TWayGraph::DisableEdgesIntoExcept(const int32_t& graph, const int32_t& node, const int32_t& except) {
    SwitchEdgesInto(graph, node, except, 0);
}

int32_t TWayGraph::SetTriangle(const int32_t& graph, const int32_t& node, const int16_t& x0, const int16_t& y0,
                               const int16_t& x1, const int16_t& y1, const int16_t& x2, const int16_t& y2) {
    TWayNode* n = NodeAt(graph, node);
    return n == nullptr ? INT_MAX : n->SetTriangle(x0, y0, x1, y1, x2, y2);
}

uint32_t TWayGraph::GetTriangleCount(const int32_t& graph, const int32_t& node) {
    TWayNode* n = NodeAt(graph, node);
    return n == nullptr ? 0 : n->triangleCount;
}

const TWayTriangle* TWayGraph::GetTriangle(const int32_t& graph, const int32_t& node, const int32_t& k) {
    TWayNode* n = NodeAt(graph, node);
    // Since the count is 0 or 1, k = 0 is the only index that can succeed.
    if (n == nullptr || static_cast<uint32_t>(k) >= n->triangleCount) return nullptr;
    return &n->triangle;
}

uint8_t TWayGraph::TriangleContains(const int32_t& graph, const int32_t& node, const int32_t& x, const int32_t& y) {
    TWayNode* n = NodeAt(graph, node);
    if (n == nullptr || n->triangleCount == 0) return 0;
    const TPackedPosition* p = n->triangle.points;
    for (int side = 0; side < 3; ++side) {
        const TPackedPosition& a = p[side];
        const TPackedPosition& b = p[(side + 1) % 3];
        // int16 corners keep every product inside int32 for points near the map; int64 keeps
        // the sign right for any argument.
        int64_t s = (static_cast<int64_t>(b.x) - a.x) * (static_cast<int64_t>(y) - a.y) -
                    (static_cast<int64_t>(x) - a.x) * (static_cast<int64_t>(b.y) - a.y);
        // For corners (0, 0), (10, 0), (0, 10) and the point (2, 3) the sides give 30, 50 and 20,
        // so it is inside. The three values add up to twice the signed area, so a triangle with
        // all corners on one line contains nothing.
        if (s <= 0) return 0;
    }
    return 1;
}

// With the count at 0, GraphAt refuses every index, so lookups fail until Create runs again; the
// node data itself stays until then.
void TWayGraph::DropGraphs() { g_graphCount = 0; }
