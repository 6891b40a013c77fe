#pragma once
// Walk graph of the camp: the fixed network of map points along which characters and the dog
// walk. One graph (index 0) in static storage, rebuilt in place by TWayGraph::Rebuild for every
// new game; afterwards only the edges' enabled flags change (through TNodeStates). Up to
// kMaxWayNodes nodes, each with up to kMaxWayEdges one-way edges kept in the order they were
// added, which is the order the path search relaxes them in. Nothing is allocated, and node
// points never move in memory: callers keep the pointers GetNodePoint hands out. Beside the
// edges the graph keeps an index of the edges into each node, built as the edges are added, so
// that blocking or freeing a node switches its in-edges without scanning the graph, and an
// index of the node points, so that adding a node finds a duplicate point without a scan.
//
// Every operation but EdgeCost takes its integers by reference and first checks the graph
// index against the graph count; a bad graph gives INT_MAX for indices and slots, 0 for counts,
// costs and flags, null for pointers and no effect otherwise. Node and slot numbers out of
// range (INT_MAX among them) are answered the same way and never used as an index.
// Main thread only.
#include <climits>
#include <cstdint>

#include "map/PackedPosition.h"

constexpr int kMaxWayNodes = 536;
constexpr int kMaxWayEdges = 10;
constexpr int kMaxWayGraphs = 1;

struct TWayEdge {
    int32_t from = 0;    // node that owns the edge
    int32_t to = 0;      // target node
    uint8_t enabled = 1; // 1 enabled, 0 disabled
    int32_t cost = 0;    // distance times 1024, truncated (TWayGraph::EdgeCost)
    TWayEdge() = default;
    TWayEdge(int32_t edgeFrom, int32_t edgeTo, int32_t edgeCost) : from(edgeFrom), to(edgeTo), enabled(1), cost(edgeCost) {}
};

struct TWayTriangle {
    TPackedPosition points[3];
    TWayTriangle() = default;
    TWayTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
};

struct TWayNode {
    TPackedPosition point;          // camp-map pixels
    TWayEdge edges[kMaxWayEdges];   // slot j is the j-th edge added
    uint32_t edgeCount = 0;         // slots in use, 0..10
    uint32_t enabledEdgeCount = 0;  // slots in use whose flag is 1
    TWayTriangle triangle;
    uint32_t triangleCount = 0;     // 0 or 1

    TWayNode() = default;
    void Init(const int16_t& x, const int16_t& y);
    void AddEdge(const int32_t& from, const int32_t& to, const int32_t& cost);
    int32_t SetTriangle(const int16_t& x0, const int16_t& y0, const int16_t& x1, const int16_t& y1,
                        const int16_t& x2, const int16_t& y2);
};

constexpr int32_t kNoInEdge = -1;
constexpr int32_t kPointIndexSize = 2048;  // a power of two above twice the node capacity
static_assert(kPointIndexSize >= 2 * kMaxWayNodes && (kPointIndexSize & (kPointIndexSize - 1)) == 0, "a sparse power of two");

class TWayGraph {
public:
    TWayNode nodes[kMaxWayNodes];
    uint32_t nodeCount = 0;
    // The in-edge index: for each node the first edge into it, each edge then naming the next
    // one into the same node. An edge is named by from x kMaxWayEdges + slot; kNoInEdge ends a
    // list. The order within a list is of no consequence: switching sets each flag on its own.
    int32_t firstInEdge[kMaxWayNodes];
    int32_t nextInEdge[kMaxWayNodes * kMaxWayEdges];
    // The point index: open addressing on the packed point, each slot node + 1 (0 empty).
    int32_t pointSlots[kPointIndexSize];

    TWayGraph() { ClearNodes(); }
    // No nodes, and empty indices.
    void ClearNodes();

    static int32_t Create();
    static int32_t GetGraphCount();
    // The new node's index; INT_MAX when the graph is full, a node has this point already, or a
    // coordinate lies outside int16 (stored, it would alias another point).
    static int32_t AddNode(const int32_t& graph, const int32_t& x, const int32_t& y);
    static void AddEdge(const int32_t& graph, const int32_t& from, const int32_t& to, const int32_t& cost);
    // The double square root of the exactly formed squared distance, times 1024, truncated.
    static int32_t EdgeCost(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    static uint32_t GetNodeCount(const int32_t& graph);
    static const TPackedPosition* GetNodePoint(const int32_t& graph, const int32_t& node);
    // The node's record, read-only (for loops over its slots); null when bad.
    static const TWayNode* GetNodeRecord(const int32_t& graph, const int32_t& node);
    static uint32_t GetEdgeCount(const int32_t& graph, const int32_t& node);
    static uint32_t GetEnabledEdgeCount(const int32_t& graph, const int32_t& node);
    // The slot of the (k+1)-th enabled edge in slot order.
    static int32_t GetEnabledEdge(const int32_t& graph, const int32_t& node, const int32_t& k);
    static int32_t GetEdgeTarget(const int32_t& graph, const int32_t& node, const int32_t& slot);
    static const TPackedPosition* GetEdgeTargetPoint(const int32_t& graph, const int32_t& node, const int32_t& slot);
    static int32_t GetEdgeCost(const int32_t& graph, const int32_t& node, const int32_t& slot);
    static uint8_t IsEdgeEnabled(const int32_t& graph, const int32_t& node, const int32_t& slot);
    static void SetEdgeEnabled(const int32_t& graph, const int32_t& node, const int32_t& slot, const uint8_t& flag);
    static int32_t FindEdge(const int32_t& graph, const int32_t& a, const int32_t& b);
    static void DisableEdgesInto(const int32_t& graph, const int32_t& node);
    static void EnableEdgesInto(const int32_t& graph, const int32_t& node);
    // As DisableEdgesInto, but the edges of node `except` keep their flags.
    static void DisableEdgesIntoExcept(const int32_t& graph, const int32_t& node, const int32_t& except);

    static int32_t SetTriangle(const int32_t& graph, const int32_t& node, const int16_t& x0, const int16_t& y0,
                               const int16_t& x1, const int16_t& y1, const int16_t& x2, const int16_t& y2);
    static uint32_t GetTriangleCount(const int32_t& graph, const int32_t& node);
    static const TWayTriangle* GetTriangle(const int32_t& graph, const int32_t& node, const int32_t& k);
    // 1 when the point lies strictly inside the node's triangle: for each side (a, b), taken
    // p0-p1, p1-p2, p2-p0, (b.x - a.x)(y - a.y) - (x - a.x)(b.y - a.y) > 0. Points on a side or
    // a corner are outside, and a triangle of the other winding contains nothing.
    static uint8_t TriangleContains(const int32_t& graph, const int32_t& node, const int32_t& x, const int32_t& y);

    // Graph count 0, TPathSearch::Clear, then BuildCampWayGraph: every edge enabled again.
    static void Rebuild();
    // Graph count 0 and nothing else (Rebuild's first step), so that Create makes a graph anew;
    // for tools and tests that build graphs of their own.
    static void DropGraphs();
};
