/*
 * Checks the way graph from its parts up: edge costs, packed points, numbering of nodes, edge
 * slots and their enabled flags, triangles, and the answers to bad indices. The graph is static
 * and there is one at a time, so tests that build by hand drop the old graph, create graph 0, add
 * nodes and then the edges between them. Edges keep the slot they were added in, and the number of
 * enabled edges is kept beside the flags, so the tests check both after each switch. A refused
 * call answers INT_MAX, null or 0 and leaves the graph as it was.
 */
#include "map/WayGraph.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

const int32_t kGraph = 0;

// A fresh empty graph 0.
void NewGraph() {
    // Create refuses while a graph exists, so the drop has to come first.
    TWayGraph::DropGraphs();
    ASSERT_EQ(TWayGraph::Create(), 0);
}

// Returns the number of the new node, or INT_MAX when the graph refuses the point.
int32_t Node(int32_t x, int32_t y) { return TWayGraph::AddNode(kGraph, x, y); }

// Makes two one-way edges of equal cost, which takes one slot in each node. Both nodes must exist,
// as the points are read without a null check.
void Connect(int32_t a, int32_t b) {
    const TPackedPosition* pa = TWayGraph::GetNodePoint(kGraph, a);
    const TPackedPosition* pb = TWayGraph::GetNodePoint(kGraph, b);
    const int32_t cost = TWayGraph::EdgeCost(pa->x, pa->y, pb->x, pb->y);
    TWayGraph::AddEdge(kGraph, a, b, cost);
    TWayGraph::AddEdge(kGraph, b, a, cost);
}

TEST(WayGraphTest, EdgeCostIsTruncatedDistanceTimes1024) {
    struct Case { const char* name; int32_t x1, y1, x2, y2, cost; };
    static const Case kCases[] = {
        {"3-4-5 step", 0, 0, 3, 4, 5120},
        {"unit diagonal is not rounded up", 0, 0, 1, 1, 1448},
        {"camp's first connection", 137, 3569, 267, 3583, 133889},
        {"same point", 7, 7, 7, 7, 0},
        {"direction does not matter", 267, 3583, 137, 3569, 133889},
        {"long vertical", 0, 0, 0, 3000, 3072000},
        {"largest cost below INT_MAX", 0, 0, 2097151, 0, 2147482624},
        {"too far for an int32 cost", 0, 0, 2097152, 0, INT_MAX},
        {"diagonal past the int32 cost", 0, 0, 1500000, 1500000, INT_MAX},
        {"opposite ends of int32", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    // The result is cut off, not rounded: sqrt(2) * 1024 is 1448.15 and gives 1448. The camp's
    // connection spans 130 by 14, so 130.75 * 1024 gives 133889. A length of 2097151 still fits,
    // while 2097152 * 1024 is 2^31, one more than INT_MAX, and is answered with INT_MAX. Between
    // the opposite ends of int32 even the difference of two coordinates needs more than 32 bits.
    for (const Case& c : kCases) EXPECT_EQ(TWayGraph::EdgeCost(c.x1, c.y1, c.x2, c.y2), c.cost) << c.name;
}

TEST(WayGraphTest, PackedPositionsHoldXLowAndYHigh) {
    const TPackedPosition p(-2, 3);
    // x takes the low 16 bits, where -2 is FFFE, and y the high 16 bits, where 3 is 0003. The sign
    // of x must not spill into the half that belongs to y.
    EXPECT_EQ(p.ToWord(), 0x0003FFFEu);
    EXPECT_EQ(TPackedPosition::FromWord(0x0003FFFEu), p);
    // Rounding down would give -2 for -1.9; the conversion gives -1.
    EXPECT_EQ(TPackedPosition(TFloatPoint(-1.9f, 2.9f)), TPackedPosition(-1, 2)) << "truncated toward zero";
    EXPECT_EQ(TPackedPosition(), TPackedPosition(0, 0));
    EXPECT_TRUE(TPackedPosition::None().IsNone());
    EXPECT_FALSE(TPackedPosition(3161, 3639).IsNone());
}

TEST(WayGraphTest, OnlyOneGraphIsMadeUntilDropped) {
    NewGraph();
    Node(1, 1);
    EXPECT_EQ(TWayGraph::Create(), INT_MAX);
    EXPECT_EQ(TWayGraph::GetGraphCount(), 1);
    EXPECT_EQ(TWayGraph::GetNodeCount(kGraph), 1u) << "a refused Create leaves the graph as it is";
    // Once dropped, the node is gone for lookups too: the count is 0 and the point is null, not
    // the old position.
    TWayGraph::DropGraphs();
    EXPECT_EQ(TWayGraph::GetNodeCount(kGraph), 0u);
    EXPECT_EQ(TWayGraph::GetNodePoint(kGraph, 0), nullptr);
    EXPECT_EQ(TWayGraph::Create(), 0);
    EXPECT_EQ(TWayGraph::GetNodeCount(kGraph), 0u) << "a new graph starts without nodes";
}

TEST(WayGraphTest, AddNodeRefusesDuplicatesAndThe537thNode) {
    NewGraph();
    EXPECT_EQ(Node(10, 20), 0);
    // Swapped coordinates make another point; a duplicate has to match in both x and y.
    EXPECT_EQ(Node(20, 10), 1);
    EXPECT_EQ(Node(10, 20), INT_MAX);
    EXPECT_EQ(TWayGraph::GetNodeCount(kGraph), 2u);
    // Coordinates that an int16 cannot hold would be stored as another point (70,000 as 4,464).
    EXPECT_EQ(Node(4464, 7), 2);
    EXPECT_EQ(Node(70000, 7), INT_MAX);
    EXPECT_EQ(Node(7, -32769), INT_MAX);
    EXPECT_EQ(Node(INT_MAX, INT_MAX), INT_MAX);
    // The number 3 shows that the refused points before it used up no node numbers.
    EXPECT_EQ(Node(-32768, 32767), 3) << "the int16 range itself is kept";
    EXPECT_EQ(TWayGraph::GetNodePoint(kGraph, 3)->x, -32768);
    EXPECT_EQ(TWayGraph::GetNodeCount(kGraph), 4u);
    // Fills numbers 4 to 535. The points all differ from those above, so none is refused as a
    // duplicate.
    for (int32_t i = 4; i < kMaxWayNodes; ++i) ASSERT_EQ(Node(i, 1000 + i), i);
    // This point is new and in range, so a full graph is the one reason left to refuse it.
    EXPECT_EQ(Node(5000, 5000), INT_MAX);
    EXPECT_EQ(TWayGraph::GetNodeCount(kGraph), static_cast<uint32_t>(kMaxWayNodes));
    const int32_t badGraph = 1;
    EXPECT_EQ(TWayGraph::AddNode(badGraph, 1, 1), INT_MAX);
}

TEST(WayGraphTest, EleventhEdgeOfANodeChangesNothing) {
    NewGraph();
    const int32_t hub = Node(0, 0);
    // The hub is node 0, so the node made in round i has number i. There is one more of them than
    // a node has slots.
    for (int32_t i = 1; i <= kMaxWayEdges + 1; ++i) Node(i * 10, 0);
    for (int32_t i = 1; i <= kMaxWayEdges; ++i) TWayGraph::AddEdge(kGraph, hub, i, i * 100);
    // The cost of 99 is below that of the other edges, which start at 100, so a cheaper edge does
    // not push out an older one either.
    TWayGraph::AddEdge(kGraph, hub, kMaxWayEdges + 1, 99);
    EXPECT_EQ(TWayGraph::GetEdgeCount(kGraph, hub), static_cast<uint32_t>(kMaxWayEdges));
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, hub), static_cast<uint32_t>(kMaxWayEdges));
    EXPECT_EQ(TWayGraph::FindEdge(kGraph, hub, kMaxWayEdges + 1), INT_MAX);
    for (int32_t j = 0; j < kMaxWayEdges; ++j) {
        EXPECT_EQ(TWayGraph::GetEdgeTarget(kGraph, hub, j), j + 1) << "slots keep the order edges were added";
        EXPECT_EQ(TWayGraph::GetEdgeCost(kGraph, hub, j), (j + 1) * 100);
    }
}

TEST(WayGraphTest, EnabledEdgesAreCountedInSlotOrder) {
    NewGraph();
    const int32_t a = Node(0, 0);
    // The new nodes get numbers 1 to 3 and their edges slots 0 to 2, so slot and target always
    // differ by one here.
    for (int32_t i = 1; i <= 3; ++i) TWayGraph::AddEdge(kGraph, a, Node(i, i), i);
    TWayGraph::SetEdgeEnabled(kGraph, a, 1, 0);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 2u);
    // The last argument counts enabled edges, while the answer is a slot. With slot 1 off, k = 0
    // gives slot 0 and k = 1 gives slot 2.
    EXPECT_EQ(TWayGraph::GetEnabledEdge(kGraph, a, 0), 0);
    EXPECT_EQ(TWayGraph::GetEnabledEdge(kGraph, a, 1), 2) << "k = 1 skips the disabled slot";
    EXPECT_EQ(TWayGraph::GetEnabledEdge(kGraph, a, 2), INT_MAX) << "k equal to the enabled count";

    // The count has to move with real changes of the flag alone. Adding or taking away one on each
    // call would drift from the flags when a caller repeats itself.
    TWayGraph::SetEdgeEnabled(kGraph, a, 0, 1);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 2u) << "enabling an enabled edge";
    TWayGraph::SetEdgeEnabled(kGraph, a, 0, 0);
    TWayGraph::SetEdgeEnabled(kGraph, a, 0, 0);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 1u) << "disabling twice drops the count once";
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, a, 0), 0);
    TWayGraph::SetEdgeEnabled(kGraph, a, 0, 1);
    TWayGraph::SetEdgeEnabled(kGraph, a, 1, 1);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 3u);

    // A byte other than 0 and 1 is stored as given and leaves the count; such a slot still
    // counts as enabled for GetEnabledEdge, and switching it off leaves the count too.
    TWayGraph::SetEdgeEnabled(kGraph, a, 1, 7);
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, a, 1), 7);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 3u);
    EXPECT_EQ(TWayGraph::GetEnabledEdge(kGraph, a, 1), 1);
    // Two slots are on now, 0 and 2, while the count says 3. A loop that runs up to the count can
    // therefore get INT_MAX from GetEnabledEdge and has to cope with it.
    TWayGraph::DisableEdgesInto(kGraph, TWayGraph::GetEdgeTarget(kGraph, a, 1));
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, a, 1), 0);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 3u);
}

TEST(WayGraphTest, SwitchingEdgesIntoANodeLeavesItsOwnEdges) {
    NewGraph();
    const int32_t centre = Node(50, 50);
    const int32_t n1 = Node(0, 0), n2 = Node(100, 0), n3 = Node(0, 100);
    Connect(centre, n1);
    Connect(centre, n2);
    Connect(centre, n3);
    // The one link that does not touch the centre. It is why n1 and n2 keep one enabled edge
    // below, while n3, linked to the centre alone, keeps none.
    Connect(n1, n2);

    TWayGraph::DisableEdgesInto(kGraph, centre);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, centre), 3u) << "edges out of the node stay";
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, n1), 1u);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, n2), 1u);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, n3), 0u);
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, n1, TWayGraph::FindEdge(kGraph, n1, n2)), 1);

    TWayGraph::EnableEdgesInto(kGraph, centre);
    for (int32_t n : {n1, n2, n3}) {
        EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, n), TWayGraph::GetEdgeCount(kGraph, n)) << n;
    }

    // All edges are enabled at this point, so the check on n2 shows that its edge is left on. It
    // does not show that a disabled edge would be turned on.
    TWayGraph::DisableEdgesIntoExcept(kGraph, centre, n2);
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, n1, TWayGraph::FindEdge(kGraph, n1, centre)), 0);
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, n2, TWayGraph::FindEdge(kGraph, n2, centre)), 1);
    EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, n3, TWayGraph::FindEdge(kGraph, n3, centre)), 0);
}

// The switch goes through the index of edges into each node: a node with more edges into it
// than a node has slots, and a graph made anew over an earlier one, switch exactly their own.
TEST(WayGraphTest, SwitchingFindsEveryEdgeIntoTheNodeThroughTheIndex) {
    struct Case { const char* name; int32_t spokes; bool buildTwice; };
    const Case kCases[] = {
        {"more edges into the centre than a node has slots", 20, false},
        {"a graph made again over an earlier one", 6, true},
    };
    for (const Case& c : kCases) {
        NewGraph();
        if (c.buildTwice) {
            // The earlier graph's edges all run into node 1, the new one's mostly into node 0.
            for (int32_t i = 0; i < 12; ++i) Node(i * 10, 500);
            for (int32_t i = 0; i < 12; ++i) {
                // Node 1 is skipped because its edge would lead to itself. That leaves eleven
                // edges into node 1, and an index that outlives its graph would still hold them.
                if (i != 1) TWayGraph::AddEdge(kGraph, i, 1, 10);
            }
            NewGraph();
        }
        // The centre becomes node 0 and the first spoke node 1, the same number that had the many
        // edges in the earlier graph.
        const int32_t centre = Node(1000, 1000);
        std::vector<int32_t> spokes;
        for (int32_t i = 0; i < c.spokes; ++i) spokes.push_back(Node(i * 10, 0));
        for (int32_t n : spokes) TWayGraph::AddEdge(kGraph, n, centre, 10);
        const int32_t other = spokes[0];
        // spokes[1] is the one spoke with two edges: slot 0 leads to the centre and slot 1 to the
        // first spoke. Its flags can thus show that the two switches do not mix.
        TWayGraph::AddEdge(kGraph, spokes[1], other, 10);

        TWayGraph::DisableEdgesInto(kGraph, centre);
        for (int32_t n : spokes) {
            EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, n, TWayGraph::FindEdge(kGraph, n, centre)), 0) << c.name << ", node " << n;
        }
        EXPECT_EQ(TWayGraph::IsEdgeEnabled(kGraph, spokes[1], TWayGraph::FindEdge(kGraph, spokes[1], other)), 1) << c.name;
        // Switching the edges into node 1 (the first spoke) touches no edge into the centre.
        TWayGraph::DisableEdgesInto(kGraph, other);
        // Both edges of spokes[1] are off now, one through each of the two calls.
        EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, spokes[1]), 0u) << c.name;
        TWayGraph::EnableEdgesInto(kGraph, other);
        EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, spokes[1]), 1u) << c.name;
        EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, spokes[2]), 0u) << c.name << ": its edge into the centre stays off";
        TWayGraph::EnableEdgesInto(kGraph, centre);
        for (int32_t n : spokes) {
            EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, n), TWayGraph::GetEdgeCount(kGraph, n)) << c.name << ", node " << n;
        }
    }
}

TEST(WayGraphTest, TriangleContainsOnlyStrictlyInnerPoints) {
    NewGraph();
    const int32_t ccw = Node(0, 0);
    const int32_t cw = Node(1, 0);
    // (0,0) -> (100,0) -> (0,100): every side's cross product is positive for inner points.
    EXPECT_EQ(TWayGraph::SetTriangle(kGraph, ccw, 0, 0, 100, 0, 0, 100), 0);
    EXPECT_EQ(TWayGraph::SetTriangle(kGraph, ccw, 0, 0, 1, 1, 2, 2), INT_MAX) << "one triangle a node";
    // The same corners in the other order, so the cross products of an inner point are all
    // negative. The triangle is still accepted and stored; it just contains nothing.
    EXPECT_EQ(TWayGraph::SetTriangle(kGraph, cw, 0, 0, 0, 100, 100, 0), 0);
    EXPECT_EQ(TWayGraph::GetTriangleCount(kGraph, ccw), 1u);
    struct Case { const char* name; int32_t node, x, y; uint8_t inside; };
    const Case kCases[] = {
        {"inner point", ccw, 10, 10, 1},
        {"corner", ccw, 0, 0, 0},
        {"on a side", ccw, 0, 50, 0},
        {"on the long side", ccw, 50, 50, 0},
        {"outside", ccw, 80, 80, 0},
        {"other winding contains nothing", cw, 10, 10, 0},
        {"node without a triangle", 5, 10, 10, 0},
    };
    // For (10,10) the three cross products are 1000, 8000 and 1000, all above 0, so the point is
    // inside. For (50,50) the one of the long side is 0, and a product of 0 counts as outside.
    // Node 5 does not exist in this graph, and the answer for it is 0 as well.
    for (const Case& c : kCases) EXPECT_EQ(TWayGraph::TriangleContains(kGraph, c.node, c.x, c.y), c.inside) << c.name;
}

TEST(WayGraphTest, BadIndicesAreAnsweredWithoutIndexing) {
    NewGraph();
    const int32_t a = Node(0, 0);
    const int32_t b = Node(10, 0);
    // Gives each node a single edge in slot 0, so slot 1 is the first bad one.
    Connect(a, b);
    struct Case { const char* name; int32_t graph, node, slot; };
    static const Case kCases[] = {
        {"graph 1", 1, 0, 0},
        {"negative graph", -1, 0, 0},
        {"node past the count", 0, 2, 0},
        {"node INT_MAX", 0, INT_MAX, 0},
        {"negative node", 0, -1, 0},
        {"slot past the count", 0, 0, 1},
        {"slot INT_MAX", 0, 0, INT_MAX},
    };
    for (const Case& c : kCases) {
        // In these rows graph and node are valid and just the slot is bad, so the calls further
        // down, which take no slot from the table, would give real answers.
        const bool slotOnly = c.graph == 0 && c.node == 0;
        EXPECT_EQ(TWayGraph::GetEdgeTarget(c.graph, c.node, c.slot), INT_MAX) << c.name;
        EXPECT_EQ(TWayGraph::GetEdgeTargetPoint(c.graph, c.node, c.slot), nullptr) << c.name;
        // A missing edge costs 0, which is also the cost between two equal points. The target,
        // INT_MAX, is what tells that there is no edge.
        EXPECT_EQ(TWayGraph::GetEdgeCost(c.graph, c.node, c.slot), 0) << c.name;
        EXPECT_EQ(TWayGraph::IsEdgeEnabled(c.graph, c.node, c.slot), 0) << c.name;
        TWayGraph::SetEdgeEnabled(c.graph, c.node, c.slot, 0);
        if (slotOnly) continue;
        EXPECT_EQ(TWayGraph::GetNodePoint(c.graph, c.node), nullptr) << c.name;
        EXPECT_EQ(TWayGraph::GetEdgeCount(c.graph, c.node), 0u) << c.name;
        EXPECT_EQ(TWayGraph::GetEnabledEdge(c.graph, c.node, 0), INT_MAX) << c.name;
        EXPECT_EQ(TWayGraph::FindEdge(c.graph, c.node, 1), INT_MAX) << c.name;
        EXPECT_EQ(TWayGraph::GetTriangle(c.graph, c.node, 0), nullptr) << c.name;
        // Neither this call nor the next may touch anything; the counts after the loop show
        // whether one of them reached a valid node.
        TWayGraph::AddEdge(c.graph, c.node, 1, 5);
        TWayGraph::DisableEdgesInto(c.graph, c.node);
    }
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, a), 1u);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, b), 1u);
    EXPECT_EQ(TWayGraph::GetEdgeCount(kGraph, a), 1u);
}

TEST(WayGraphTest, NodePointsStayPutAcrossARebuild) {
    TWayGraph::Rebuild();
    const TPackedPosition* p = TWayGraph::GetNodePoint(kGraph, 0);
    ASSERT_NE(p, nullptr);
    const int32_t node = 0;
    // Turns some edges off first, so that the loop below fails if Rebuild keeps the old flags.
    TWayGraph::DisableEdgesInto(kGraph, node);
    TWayGraph::Rebuild();
    // The same address, not just the same position: the storage of the nodes must not move on a
    // rebuild, or pointers held elsewhere would dangle.
    EXPECT_EQ(TWayGraph::GetNodePoint(kGraph, 0), p) << "callers keep node point pointers";
    for (int32_t k = 0; k < static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph)); ++k) {
        ASSERT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, k), TWayGraph::GetEdgeCount(kGraph, k)) << "node " << k;
    }
}

}  // namespace
