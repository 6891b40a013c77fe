/*
 * Checks a search that starts at one node and keeps one record for each node it reaches, with the
 * cheapest path found, the edge slots taken and the cost. Small graphs built by hand pin down
 * ties, odd starts, overflow and negative costs. On the camp graph the records are compared with a
 * Dijkstra for the costs, with a plain search made of the module's own steps, and with a separate
 * search in namespace literal for whole records. Slot order and record order are part of the
 * result, since the first of two equally cheap paths is kept. Graph and records are static, so a
 * test builds its graph first, then calls Run, and reads the records before the next Run replaces
 * them.
 */
#include "map/PathSearch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <queue>
#include <string>
#include <vector>

#include "map/CampLayout.h"
#include "map/CampWayGraph.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "platform/Random.h"

namespace {

const int32_t kGraph = 0;

struct Point { int32_t x, y; };
// a and b are positions in the list of points, which are also the node numbers.
struct Link { int32_t a, b; };

// Builds graph 0 from points and two-way links in the order given.
void BuildGraph(const std::vector<Point>& points, const std::vector<Link>& links) {
    // The old graph has to go first, because Create refuses to make another while one exists.
    TWayGraph::DropGraphs();
    TPathSearch::Clear();
    ASSERT_EQ(TWayGraph::Create(), 0);
    // Nodes are numbered from 0 in the order added. The points must differ: AddNode refuses a
    // duplicate, and the later nodes would then no longer match their positions in the list.
    for (const Point& p : points) TWayGraph::AddNode(kGraph, p.x, p.y);
    for (const Link& l : links) {
        const int32_t cost = TWayGraph::EdgeCost(points[l.a].x, points[l.a].y, points[l.b].x, points[l.b].y);
        // An edge takes the next slot of its source node, so the order of the links fixes the slot
        // order, and with it which of two equal paths is found first.
        TWayGraph::AddEdge(kGraph, l.a, l.b, cost);
        TWayGraph::AddEdge(kGraph, l.b, l.a, cost);
    }
}

// The start is not part of the path. An empty result therefore means the start's own record, and
// {-1} means that there is no record.
std::vector<int32_t> PathTo(int32_t node) {
    const TPathRecord* r = TPathSearch::FindRecordTo(node);
    if (r == nullptr) return {-1};
    return std::vector<int32_t>(r->nodes, r->nodes + r->length);
}

// Plain Dijkstra over the enabled edges, for comparison.
std::vector<int64_t> ReferenceCosts(int32_t start) {
    const int32_t n = static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph));
    // INT64_MAX marks nodes not reached yet. The sums are 64 bits wide, so adding int32 edge costs
    // along a path cannot wrap.
    std::vector<int64_t> dist(n, INT64_MAX);
    using Item = std::pair<int64_t, int32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    dist[start] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        auto [d, u] = queue.top();
        queue.pop();
        // A node is pushed again each time it gets cheaper, and the older entries stay in the
        // queue. Their cost no longer matches dist, so they are dropped here. Like any Dijkstra,
        // this relies on edge costs that are not negative.
        if (d != dist[u]) continue;
        for (int32_t j = 0; j < static_cast<int32_t>(TWayGraph::GetEdgeCount(kGraph, u)); ++j) {
            if (!TWayGraph::IsEdgeEnabled(kGraph, u, j)) continue;
            const int32_t v = TWayGraph::GetEdgeTarget(kGraph, u, j);
            const int64_t nd = d + TWayGraph::GetEdgeCost(kGraph, u, j);
            if (nd < dist[v]) {
                dist[v] = nd;
                queue.push({nd, v});
            }
        }
    }
    return dist;
}

TEST(PathSearchTest, EqualCostKeepsTheFirstPathFound) {
    // A (0,0), B (3,4), C (6,8), D / C' variants: the cheapest path and its tie as built.
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<Link> links;
        int32_t target;
        std::vector<int32_t> path;
        int32_t cost;
    };
    // The ties are exact. The step (0,0) to (3,4) is 5 long and costs 5 * 1024 = 5120, so two such
    // steps cost 10240, the same as the direct edge of length 10 to (6,8). The last two cases
    // differ just in which of the links from node 0 is built first, and the path kept changes with
    // it.
    const Case kCases[] = {
        {"direct edge beats the equal detour found later", {{0, 0}, {3, 4}, {6, 8}}, {{0, 1}, {1, 2}, {0, 2}}, 2, {2}, 10240},
        {"A-B-D when A-B is built first", {{0, 0}, {3, 4}, {4, 3}, {7, 7}}, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, 3, {1, 3}, 10240},
        {"A-C-D when A-C is built first", {{0, 0}, {3, 4}, {4, 3}, {7, 7}}, {{0, 2}, {0, 1}, {1, 3}, {2, 3}}, 3, {2, 3}, 10240},
    };
    for (const Case& c : kCases) {
        BuildGraph(c.points, c.links);
        TPathSearch::Run(kGraph, 0);
        const TPathRecord* r = TPathSearch::FindRecordTo(c.target);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(PathTo(c.target), c.path) << c.name;
        EXPECT_EQ(r->cost, c.cost) << c.name;
        EXPECT_EQ(r->start, 0) << c.name;
    }
}

TEST(PathSearchTest, StartRecordAndUnreachableTargets) {
    BuildGraph({{0, 0}, {10, 0}, {20, 0}, {50, 50}}, {{0, 1}, {1, 2}});
    TPathSearch::Run(kGraph, 0);
    EXPECT_EQ(TPathSearch::GetRecordCount(), 3u) << "the start and the two nodes it reaches";
    const TPathRecord* start = TPathSearch::FindRecordTo(0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->length, 0);
    EXPECT_EQ(start->cost, 0);
    EXPECT_EQ(TPathSearch::FindRecordTo(3), nullptr) << "isolated node";
    // The path leaves out the start: from node 0 the steps are 1 and 2.
    EXPECT_EQ(PathTo(2), (std::vector<int32_t>{1, 2}));
    // edges[i] is a slot in the node before nodes[i]. Node 1 got its edge back to node 0 first, in
    // slot 0, so the edge to node 2 sits in slot 1.
    EXPECT_EQ(TPathSearch::FindRecordTo(2)->edges[1], 1) << "slot of the edge in node 1";

    TPathSearch::Run(kGraph, 3);
    EXPECT_EQ(TPathSearch::GetRecordCount(), 1u) << "a second run replaces the first";
    EXPECT_EQ(TPathSearch::FindRecordTo(0), nullptr);

    // A start whose edges are all disabled reaches only itself.
    TWayGraph::SetEdgeEnabled(kGraph, 1, 0, 0);
    TWayGraph::SetEdgeEnabled(kGraph, 1, 1, 0);
    TPathSearch::Run(kGraph, 1);
    EXPECT_EQ(TPathSearch::GetRecordCount(), 1u);
    EXPECT_EQ(TPathSearch::FindRecordTo(0), nullptr);
    ASSERT_NE(TPathSearch::FindRecordTo(1), nullptr);
}

TEST(PathSearchTest, StartsOutsideTheGraph) {
    BuildGraph({{0, 0}, {10, 0}}, {{0, 1}});
    struct Case { const char* name; int32_t graph, start; uint32_t records; };
    static const Case kCases[] = {
        {"node past the count", 0, 2, 0},
        {"node INT_MAX", 0, INT_MAX, 0},
        {"negative node", 0, -1, 0},
        {"bad graph keeps only the start's record", 1, 0, 1},
    };
    // A start that is no node leaves no record at all, not even its own. With graph 1 the start 0
    // is accepted but finds no edges, so its record stands alone. INT_MAX is looked up as well
    // because the graph gives it as the target of a missing edge, and it must not match a record.
    for (const Case& c : kCases) {
        TPathSearch::Run(c.graph, c.start);
        EXPECT_EQ(TPathSearch::GetRecordCount(), c.records) << c.name;
        EXPECT_EQ(TPathSearch::FindRecordTo(1), nullptr) << c.name;
        EXPECT_EQ(TPathSearch::FindRecordTo(INT_MAX), nullptr) << c.name;
    }
}

TEST(PathSearchTest, RelaxKeepsAnEquallyDearRecord) {
    BuildGraph({{0, 0}, {3, 4}, {6, 8}}, {{0, 1}, {1, 2}});
    TPathSearch::Run(kGraph, 0);
    TPathRecord* to2 = TPathSearch::FindRecordTo(2);
    TPathRecord* start = TPathSearch::FindRecordTo(0);
    ASSERT_NE(to2, nullptr);
    // The start costs 0, so the offer is 0 + 10240 against a stored 5120 + 5120 = 10240. An equal
    // offer is refused with 1; the next one, cheaper by 1, is taken with 0. Relax uses slot,
    // target and cost as given: node 0 has no edge to node 2 in this graph.
    EXPECT_EQ(TPathSearch::Relax(start, 0, 2, 10240), 1);
    EXPECT_EQ(PathTo(2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(TPathSearch::Relax(start, 0, 2, 10239), 0);
    EXPECT_EQ(PathTo(2), (std::vector<int32_t>{2}));
    // to2 was fetched before the change and still shows the new cost, so the path was overwritten
    // in place and not added as another record.
    EXPECT_EQ(to2->cost, 10239) << "the record keeps its place";
}

TEST(PathSearchTest, CampPathsAreCheapestAndWalkable) {
    TWayGraph::Rebuild();
    const int32_t n = static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph));
    for (int32_t start : {0, 100, 265, 322, 535}) {
        TPathSearch::Run(kGraph, start);
        const std::vector<int64_t> expected = ReferenceCosts(start);
        EXPECT_EQ(TPathSearch::GetRecordCount(), static_cast<uint32_t>(n)) << "the camp is connected";
        for (int32_t target = 0; target < n; ++target) {
            const TPathRecord* r = TPathSearch::FindRecordTo(target);
            ASSERT_NE(r, nullptr);
            // Costs are compared and not paths, since Dijkstra may settle a tie in another way.
            ASSERT_EQ(r->cost, expected[target]) << start << " -> " << target;
            // Walks the path from the start, using the stored slots. This catches a record whose
            // nodes and slots come from different paths, or whose cost is not the sum of its
            // edges, even when the cost alone looks right.
            int32_t at = start;
            int64_t sum = 0;
            for (int32_t i = 0; i < r->length; ++i) {
                ASSERT_EQ(TWayGraph::GetEdgeTarget(kGraph, at, r->edges[i]), r->nodes[i]);
                sum += TWayGraph::GetEdgeCost(kGraph, at, r->edges[i]);
                at = r->nodes[i];
            }
            EXPECT_EQ(at, target);
            EXPECT_EQ(sum, r->cost);
        }
    }
}

// A copy of one record, cut to its length. The copy is needed because the next search overwrites
// the static records. Entries past the length are left out and so are not compared here.
struct Found {
    int32_t cost, length;
    std::vector<int32_t> nodes, edges;
    bool operator==(const Found& o) const { return cost == o.cost && length == o.length && nodes == o.nodes && edges == o.edges; }
};

// Keeps the records in their own order, so comparing two snapshots also compares the order in
// which nodes were first reached.
std::vector<Found> Snapshot() {
    std::vector<Found> out;
    for (uint32_t r = 0; r < TPathSearch::GetRecordCount(); ++r) {
        const TPathRecord* p = TPathSearch::GetRecord(r);
        out.push_back({p->cost, p->length, std::vector<int32_t>(p->nodes, p->nodes + p->length),
                       std::vector<int32_t>(p->edges, p->edges + p->length)});
    }
    return out;
}

// The search in its plainest form, through the public steps: passes over the records in order,
// each relaxing its end node's enabled edges through Relax, which copies whole paths.
void PlainSearch(int32_t start) {
    TPathSearch::Begin(start);
    uint32_t changes;
    do {
        changes = 0;
        // The count is taken before the pass, so records added during it wait for the next pass.
        // Reading it anew in the loop would change the order of relaxing and with it the ties.
        const uint32_t n = TPathSearch::GetRecordCount();
        for (uint32_t r = 0; r < n; ++r) {
            TPathRecord* record = TPathSearch::GetRecord(r);
            if (record->done) continue;
            const int32_t end = record->EndNode();
            const int32_t m = static_cast<int32_t>(TWayGraph::GetEnabledEdgeCount(kGraph, end));
            for (int32_t k = 0; k < m; ++k) {
                const int32_t slot = TWayGraph::GetEnabledEdge(kGraph, end, k);
                // A slot of INT_MAX means that there is no k-th enabled edge. The cost is then 0
                // and the target INT_MAX, the same answers the graph gives for a bad slot.
                const int32_t cost = slot == INT_MAX ? 0 : TWayGraph::GetEdgeCost(kGraph, end, slot);
                if (TPathSearch::Relax(record, slot, TWayGraph::GetEdgeTarget(kGraph, end, slot), cost) == 0) ++changes;
            }
            record->done = 1;
        }
    } while (changes > 0);
}

// Run must keep exactly the records, paths and ties of the plain search, blocked nodes included.
TEST(PathSearchTest, RunKeepsThePlainSearchsRecordsAndTies) {
    TWayGraph::Rebuild();
    for (int32_t blocked : {40, 201, 322}) TNodeStates::SetState(blocked, kNodeBlocked);
    // Steps of 13 from 0 to 533 give 42 starts, none of them one of the three blocked nodes.
    for (int32_t start = 0; start < kMaxWayNodes; start += 13) {
        PlainSearch(start);
        const std::vector<Found> expected = Snapshot();
        TPathSearch::Run(kGraph, start);
        ASSERT_EQ(TPathSearch::GetRecordCount(), expected.size()) << start;
        ASSERT_TRUE(Snapshot() == expected) << "records differ from start " << start;
    }
}

TEST(PathSearchTest, BlockedNodeIsCutOutOfEveryPath) {
    TWayGraph::Rebuild();
    const int32_t blocked = 80;  // a ten-way crossing
    TNodeStates::SetState(blocked, kNodeBlocked);
    for (int32_t start : {0, 84, 107}) {
        TPathSearch::Run(kGraph, start);
        EXPECT_EQ(TPathSearch::FindRecordTo(blocked), nullptr) << start;
        for (uint32_t t = 0; t < TWayGraph::GetNodeCount(kGraph); ++t) {
            const TPathRecord* r = TPathSearch::FindRecordTo(static_cast<int32_t>(t));
            // A node can be out of reach while the crossing is blocked; it has no path to check.
            if (r == nullptr) continue;
            for (int32_t i = 0; i < r->length; ++i) ASSERT_NE(r->nodes[i], blocked) << start << " -> " << t;
        }
    }
    // Blocking turns off the edges into the node, not those out of it. The search can leave the
    // node, and its own record is there from the start, so the count still covers the whole graph.
    TPathSearch::Run(kGraph, blocked);
    EXPECT_EQ(TPathSearch::GetRecordCount(), TWayGraph::GetNodeCount(kGraph)) << "a blocked start walks off";
    TNodeStates::SetState(blocked, kNodeFree);
    // The records are not updated when an edge is switched; it takes a new Run to see the freed
    // node.
    TPathSearch::Run(kGraph, 0);
    EXPECT_NE(TPathSearch::FindRecordTo(blocked), nullptr);
}

TEST(PathSearchTest, CostsThatWouldOverflowMakeNoPath) {
    TWayGraph::DropGraphs();
    ASSERT_EQ(TWayGraph::Create(), 0);
    for (int32_t i = 0; i < 3; ++i) TWayGraph::AddNode(kGraph, i, 0);
    // Going on to node 2 would cost (INT_MAX - 5) + 10, which is 5 more than an int32 holds.
    // Wrapped around, the sum would be negative and look like the cheapest path of all, so node 2
    // must get no record.
    TWayGraph::AddEdge(kGraph, 0, 1, INT_MAX - 5);
    TWayGraph::AddEdge(kGraph, 1, 2, 10);
    TPathSearch::Run(kGraph, 0);
    ASSERT_NE(TPathSearch::FindRecordTo(1), nullptr);
    EXPECT_EQ(TPathSearch::FindRecordTo(1)->cost, INT_MAX - 5);
    EXPECT_EQ(TPathSearch::FindRecordTo(2), nullptr);
}

TEST(PathSearchTest, NegativeCycleEndsWithinTheRecords) {
    TWayGraph::DropGraphs();
    ASSERT_EQ(TWayGraph::Create(), 0);
    for (int32_t i = 0; i < 3; ++i) TWayGraph::AddNode(kGraph, i, 0);
    TWayGraph::AddEdge(kGraph, 0, 1, 5);
    // One round 1 -> 2 -> 1 costs -20 + 3 = -17, so each further round makes the path cheaper. A
    // search that stops just when nothing improves would never end here and would write past the
    // path arrays.
    TWayGraph::AddEdge(kGraph, 1, 2, -20);
    TWayGraph::AddEdge(kGraph, 2, 1, 3);
    TPathSearch::Run(kGraph, 0);
    EXPECT_LE(TPathSearch::GetRecordCount(), 3u);
    for (uint32_t r = 0; r < TPathSearch::GetRecordCount(); ++r) {
        EXPECT_GE(TPathSearch::GetRecord(r)->length, 0);
        // A path that visits no node twice has at most kMaxWayNodes - 1 steps, since the start is
        // not stored.
        EXPECT_LT(TPathSearch::GetRecord(r)->length, kMaxWayNodes);
    }
}

TEST(PathSearchTest, RunsAreCounted) {
    BuildGraph({{0, 0}}, {});
    // The counter is static and holds the runs of earlier tests, so it has to be reset before
    // counting.
    TPathSearch::ResetSearchCount();
    TPathSearch::Run(kGraph, 0);
    TPathSearch::Run(kGraph, 0);
    EXPECT_EQ(TPathSearch::GetSearchCount(), 2);
}

}  // namespace

// An independent search that follows the procedure step by step with records of its own: a
// pass over the records in order, each relaxing its end node's enabled edges in slot order, a
// relaxation finding its target's record by a linear scan and copying whole records. It shares
// nothing with the module but the graph it reads. Its scans are what a test run spends its time
// on, so they are compiled optimised even in a debug build, and the scan itself (which reads
// only records below the count) unchecked by the address sanitizer.
#pragma GCC push_options
#pragma GCC optimize("O2")
namespace literal {

// nodes[i] is the node reached by step i and edges[i] the slot taken in the node before it. The
// path 0 -> 1 -> 2 has start 0, nodes 1 and 2, and length 2. done is 0 while the record's end node
// still has to be relaxed.
struct TRecord {
    int32_t nodes[kMaxWayNodes];
    int32_t edges[kMaxWayNodes];
    int32_t start, cost, length, done;
};

// One record per end node is enough, because Relax reuses the record of a target it already knows.
// Records below g_count are in use.
TRecord g_records[kMaxWayNodes];
uint32_t g_count = 0;

// An empty path ends where it starts; without the check it would read nodes[-1].
__attribute__((no_sanitize_address)) inline int32_t EndNode(const TRecord& r) { return r.length > 0 ? r.nodes[r.length - 1] : r.start; }

// Clears the whole arrays, not just the used part, because the comparison below also looks at
// entries and records that no path uses. done is 1 so that an unused record counts as finished.
void ClearRecord(TRecord& r) {
    memset(r.nodes, 0, sizeof r.nodes);
    memset(r.edges, 0, sizeof r.edges);
    r.start = r.cost = r.length = 0;
    r.done = 1;
}

// At most one record ends in a given node, so the first hit is the only one. The start's empty
// record is found too, which keeps a path from coming back to the start unless it would cost less
// than 0.
__attribute__((no_sanitize_address)) TRecord* FindRecordTo(int32_t node) {
    for (uint32_t i = 0; i < g_count; ++i)
        if (g_records[i].length >= 0 && EndNode(g_records[i]) == node) return &g_records[i];
    return nullptr;
}

// Returns 1 when the target keeps its record and 0 when the path through s is written. The caller
// counts the zeros as changes.
int32_t Relax(const TRecord& s, int32_t slot, int32_t target, int32_t cost) {
    TRecord* d = FindRecordTo(target);
    if (d != nullptr) {
        // With > in place of >= an equal path found later would replace the first one. For 5120 +
        // 5120 against a stored 10240 the stored path stays.
        if (s.cost + cost >= d->cost) return 1;
    } else {
        // New records go to the end, so their order is the order in which nodes were first
        // reached.
        d = &g_records[g_count++];
    }
    *d = s;
    // The whole record of s has been copied, its unused entries included. These are 0 from
    // ClearRecord on, so the entries past the length stay 0 even when a short path replaces a
    // longer one.
    d->cost += cost;
    d->nodes[d->length] = target;
    d->edges[d->length] = slot;
    ++d->length;
    // Puts the target back in line even if it was finished before, since its neighbours may now be
    // reached more cheaply through it.
    d->done = 0;
    return 0;
}

void Run(int32_t graph, int32_t start) {
    for (TRecord& r : g_records) ClearRecord(r);
    g_count = 0;
    g_records[0].start = start;
    g_records[0].done = 0;
    g_count = 1;
    int32_t changes;
    do {
        changes = 0;
        // Records appended in this pass wait for the next one. A record below n that gets cheaper
        // is taken up in this pass if it lies after r, and otherwise in the next.
        const uint32_t n = g_count;
        for (uint32_t r = 0; r < n; ++r) {
            if (g_records[r].done) continue;
            const int32_t e = EndNode(g_records[r]);
            const int32_t m = static_cast<int32_t>(TWayGraph::GetEnabledEdgeCount(graph, e));
            for (int32_t k = 0; k < m; ++k) {
                const int32_t j = TWayGraph::GetEnabledEdge(graph, e, k);
                const int32_t c = j == INT_MAX ? 0 : TWayGraph::GetEdgeCost(graph, e, j);
                const int32_t t = TWayGraph::GetEdgeTarget(graph, e, j);
                if (Relax(g_records[r], j, t, c) == 0) ++changes;
            }
            g_records[r].done = 1;
        }
    } while (changes > 0);
}

}  // namespace literal
#pragma GCC pop_options

// Runs both searches from every start and compares every record whole, the entries past each
// length and the records past the count included. Returns the first difference, or "".
std::string CompareWithLiteralSearch(const char* scenario) {
    for (int32_t start = 0; start < static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph)); ++start) {
        // Both searches only read the graph, so running one does not disturb the other.
        literal::Run(kGraph, start);
        TPathSearch::Run(kGraph, start);
        const std::string at = std::string(scenario) + ", start " + std::to_string(start);
        if (TPathSearch::GetRecordCount() != literal::g_count) return at + ": record count";
        // The records are one static array; past the count GetRecord answers null, so they are
        // reached from record 0.
        const TPathRecord* records = TPathSearch::GetRecord(0);
        if (records == nullptr) return at + ": no start record";
        // Goes past the count on purpose: there both sides must hold cleared records, with zeros
        // and done set to 1.
        for (uint32_t r = 0; r < static_cast<uint32_t>(kMaxWayNodes); ++r) {
            const TPathRecord& got = records[r];
            const literal::TRecord& want = literal::g_records[r];
            const std::string which = at + ", record " + std::to_string(r);
            if (got.start != want.start || got.cost != want.cost || got.length != want.length || got.done != want.done)
                return which + ": start, cost, length or done";
            if (memcmp(got.nodes, want.nodes, sizeof want.nodes) == 0 && memcmp(got.edges, want.edges, sizeof want.edges) == 0)
                continue;
            // Runs just when memcmp has found a difference, to name the entry where it starts.
            for (int32_t i = 0; i < kMaxWayNodes; ++i)
                if (got.nodes[i] != want.nodes[i] || got.edges[i] != want.edges[i])
                    return which + ", entry " + std::to_string(i) + (i >= want.length ? " (past the length)" : "");
        }
    }
    return "";
}

TEST(PathSearchTest, CampRecordsEqualTheLiteralSearchWithEveryNodeFree) {
    TWayGraph::Rebuild();
    EXPECT_EQ(CompareWithLiteralSearch("every node free"), "");
}

TEST(PathSearchTest, CampRecordsEqualTheLiteralSearchWithEachZoneOpened) {
    for (int32_t zone = 0; zone < kCampZoneCount; ++zone) {
        TWayGraph::Rebuild();
        for (int32_t node = 0; node < kCampNodeCount; ++node) TNodeStates::SetState(node, kNodeBlocked);
        // i starts at 0 for each zone, so a zone opens the first kCampZoneGroupSizes[zone] nodes
        // of the order, and a larger zone contains the smaller ones. Blocked nodes keep their own
        // edges, so starts outside the zone can still walk into it.
        for (int32_t i = 0; i < kCampZoneGroupSizes[zone]; ++i) TNodeStates::SetState(kCampZoneNodeOrder[i], kNodeFree);
        const std::string scenario = "zone " + std::to_string(zone) + " opened";
        EXPECT_EQ(CompareWithLiteralSearch(scenario.c_str()), "");
    }
}

TEST(PathSearchTest, CampRecordsEqualTheLiteralSearchUnderRandomBlockings) {
    struct Case { const char* name; uint32_t seed; int blockedPerThousand; };
    static const Case kCases[] = {
        {"a few nodes blocked", 17, 30},
        {"a fifth blocked", 4242, 200},
        {"half blocked, the camp in pieces", 99, 500},
    };
    for (const Case& c : kCases) {
        TWayGraph::Rebuild();
        // The fixed seed gives the same blocked nodes on each run, so a reported difference can be
        // repeated.
        SeedGameRandom(c.seed);
        // The remainder is compared with a share per thousand: 30 blocks about 16 of 536 nodes,
        // 200 about 107 and 500 about 268.
        for (int32_t node = 0; node < kCampNodeCount; ++node)
            if (GameRandom() % 1000 < c.blockedPerThousand) TNodeStates::SetState(node, kNodeBlocked);
        EXPECT_EQ(CompareWithLiteralSearch(c.name), "");
    }
}
