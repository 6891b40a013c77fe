// The camp's level data, checked fact by fact on the committed tables and on the graph built
// from them.
#include "map/CampWayGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "map/CampLayout.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"

namespace {

// Pins the camp's committed tables to facts written out here by hand, so that an edit to the level
// data shows up as a failed number. The tests read the node, connection, zone and dig-site tables
// directly; one of them also has TWayGraph build its graph and compares that with the same tables.
// Small helpers give the shared terms: what a spot node is, what a connection costs, and how many
// nodes can be reached over a choice of rows. The only state the tests share is the graph, which
// is rebuilt before it is read, so they can run in any order. A deliberate change to the level
// data needs the matching counts and samples changed in several tests.
const int32_t kGraph = 0;
// Rows 0 to 1184 join walkway nodes only and are sorted; the 137 rows from 1185 on hold the
// connections of the spot nodes, plus one more walkway pair. A walkway row added to the first part
// moves this boundary.
constexpr int kWalkwayRows = 1185;

// The cost is worked out from the two end points. The expected numbers fit the distance in 1/1024
// pixel, cut to a whole number: row 0 spans 130 by 14 pixels, about 130.75, which gives 133889.
int32_t RowCost(const TCampConnectionRow& r) {
    return TWayGraph::EdgeCost(kCampNodes[r.a].x, kCampNodes[r.a].y, kCampNodes[r.b].x, kCampNodes[r.b].y);
}

bool IsSpot(int node) { return kCampNodes[node].ownerMark == 1; }

// The spot nodes listed by number, independently of the ownerMark column, so that the two can be
// checked against each other. Both ends of a range are included: 102 to 111 is ten nodes.
std::set<int> SpotNodes() {
    std::set<int> s;
    auto range = [&s](int a, int b) { for (int i = a; i <= b; ++i) s.insert(i); };
    range(100, 100); range(102, 111); range(160, 185); range(216, 233); range(235, 235);
    range(271, 272); range(437, 484); range(486, 488); range(490, 516);
    return s;
}

// Number of nodes reached from `start` over the rows [0, rowCount) among the allowed nodes.
int Reached(int start, int rowCount, const std::function<bool(int)>& allowed) {
    // A table row names its pair once, so it is entered at both ends to make the walk work in
    // either direction.
    std::vector<std::vector<int>> adjacent(kCampNodeCount);
    for (int r = 0; r < rowCount; ++r) {
        const TCampConnectionRow& c = kCampConnections[r];
        // A row counts only when both its ends are allowed. The start itself is not tested, so the
        // caller must pass an allowed node.
        if (!allowed(c.a) || !allowed(c.b)) continue;
        adjacent[c.a].push_back(c.b);
        adjacent[c.b].push_back(c.a);
    }
    std::vector<char> seen(kCampNodeCount, 0);
    std::vector<int> stack = {start};
    seen[start] = 1;
    int count = 0;
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        ++count;
        // Nodes are marked when pushed, not when popped; otherwise a node with two visited
        // neighbours could be stacked twice and counted twice.
        for (int m : adjacent[n]) if (!seen[m]) { seen[m] = 1; stack.push_back(m); }
    }
    return count;
}

TEST(CampWayGraphTest, TellingNodeRows) {
    struct Case { int node, x, y, mark; };
    // The sample takes in the first and last nodes, the outermost points of the map, and the
    // change of mark around 100, 101 and 102, where a shifted row would show.
    static const Case kCases[] = {
        {0, 137, 3569, 0}, {1, 267, 3583, 0}, {2, 191, 3493, 0}, {3, 315, 3460, 0}, {80, 1844, 3442, 0},
        {84, 1954, 3639, 0}, {100, 1002, 3464, 1}, {101, 801, 3011, 0}, {102, 424, 3166, 1},
        {309, 3161, 1447, 0}, {339, 63, 1070, 0}, {416, 2076, 157, 0}, {535, 528, 407, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(kCampNodes[c.node].x, c.x) << c.node;
        EXPECT_EQ(kCampNodes[c.node].y, c.y) << c.node;
        EXPECT_EQ(kCampNodes[c.node].ownerMark, c.mark) << c.node;
    }
}

TEST(CampWayGraphTest, TellingConnectionRows) {
    struct Case { int row, a, b, cost; };
    // Rows 1184 and 1185 sit on either side of the walkway boundary and 1321 is the last row. Row
    // 1311 joins 201 and 237, the one pair after the boundary with no spot node.
    static const Case kCases[] = {
        {0, 0, 1, 133889}, {1, 0, 2, 95468}, {2, 0, 3, 213731}, {3, 1, 2, 120623}, {1184, 534, 535, 121355},
        {1185, 19, 100, 61576}, {1186, 8, 102, 24340}, {1311, 201, 237, 257123}, {1321, 205, 216, 53611},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(kCampConnections[c.row].a, c.a) << "row " << c.row;
        EXPECT_EQ(kCampConnections[c.row].b, c.b) << "row " << c.row;
        EXPECT_EQ(RowCost(kCampConnections[c.row]), c.cost) << "row " << c.row;
    }
}

TEST(CampWayGraphTest, PointsStayOnTheMapAndNeverRepeat) {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    std::set<std::pair<int, int>> points;
    for (const TCampNodeRow& n : kCampNodes) {
        minX = std::min<int>(minX, n.x); maxX = std::max<int>(maxX, n.x);
        minY = std::min<int>(minY, n.y); maxY = std::max<int>(maxY, n.y);
        // insert answers false for a point already in the set, so two nodes on the same pixel fail
        // here.
        EXPECT_TRUE(points.insert({n.x, n.y}).second) << n.x << ", " << n.y;
    }
    // The four limits belong to nodes 339, 309, 416 and 84, whose rows TellingNodeRows also pins.
    EXPECT_EQ(minX, 63);
    EXPECT_EQ(maxX, 3161);
    EXPECT_EQ(minY, 157);
    EXPECT_EQ(maxY, 3639);
}

TEST(CampWayGraphTest, SpotNodesAndTheirRows) {
    const std::set<int> spots = SpotNodes();
    // The ranges add up to 136; a mistyped or overlapping range would change the size, so the list
    // is checked before it is used to judge the table.
    ASSERT_EQ(spots.size(), 136u);
    for (int k = 0; k < kCampNodeCount; ++k) EXPECT_EQ(IsSpot(k), spots.count(k) == 1) << k;

    std::set<std::pair<int, int>> seen;
    int spotToWalk = 0, spotToSpot = 0, walkToWalk = 0;
    for (int r = 0; r < kCampConnectionCount; ++r) {
        const TCampConnectionRow& c = kCampConnections[r];
        // With the smaller node first, a connection has one spelling, so the set below also
        // catches a pair entered the other way round, and no node can join itself. These three
        // checks stop the test before a bad number is used as an index.
        ASSERT_LT(c.a, c.b) << "row " << r;
        ASSERT_GE(c.a, 0);
        ASSERT_LT(c.b, kCampNodeCount);
        EXPECT_TRUE(seen.insert({c.a, c.b}).second) << "repeated row " << r;
        if (r < kWalkwayRows) {
            EXPECT_FALSE(IsSpot(c.a) || IsSpot(c.b)) << "row " << r;
            if (r > 0) {
                const TCampConnectionRow& p = kCampConnections[r - 1];
                EXPECT_TRUE(p.a < c.a || (p.a == c.a && p.b < c.b)) << "walkway rows ascend at " << r;
            }
            continue;
        }
        // Each answer adds 0 or 1, so the sum is the number of spot ends: 2, 1 or 0.
        const int spotEnds = IsSpot(c.a) + IsSpot(c.b);
        if (spotEnds == 2) ++spotToSpot;
        else if (spotEnds == 1) ++spotToWalk;
        else ++walkToWalk;
    }
    EXPECT_EQ(spotToWalk, 120);
    EXPECT_EQ(spotToSpot, 16);
    // This is row 1311, between 201 and 237. The three counts add up to 137, the rows from 1185 to
    // 1321.
    EXPECT_EQ(walkToWalk, 1);
    bool tailSorted = true;
    for (int r = kWalkwayRows + 1; r < kCampConnectionCount; ++r) {
        const TCampConnectionRow& p = kCampConnections[r - 1];
        const TCampConnectionRow& c = kCampConnections[r];
        // One step down is enough to clear the flag, and the first pair already does it: row 1185
        // starts at node 19, row 1186 at node 8.
        if (!(p.a < c.a || (p.a == c.a && p.b < c.b))) tailSorted = false;
    }
    EXPECT_FALSE(tailSorted) << "the spot rows keep an order of their own";
}

TEST(CampWayGraphTest, DegreesAndConnectivity) {
    std::vector<int> degree(kCampNodeCount, 0);
    for (const TCampConnectionRow& c : kCampConnections) { ++degree[c.a]; ++degree[c.b]; }
    int histogram[11] = {0};
    std::vector<int> leaves, tens;
    int spotLeaves = 0;
    for (int k = 0; k < kCampNodeCount; ++k) {
        // Both limits must hold before the degree is used as an index into the eleven counters.
        // They also mean that no node is left unconnected.
        ASSERT_GE(degree[k], 1);
        ASSERT_LE(degree[k], 10);
        ++histogram[degree[k]];
        if (degree[k] == 1) {
            if (IsSpot(k)) ++spotLeaves;
            else leaves.push_back(k);
        }
        if (degree[k] == 10) tens.push_back(k);
    }
    // Indexed by degree. The counts add up to 536 nodes, and weighted by degree to 2644, twice the
    // 1322 rows, so one added row changes several entries.
    const int kHistogram[11] = {0, 128, 12, 31, 42, 55, 70, 69, 110, 17, 2};
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(histogram[d], kHistogram[d]) << "degree " << d;
    // Together with the three walkway leaves below this makes the 128 nodes of degree 1.
    EXPECT_EQ(spotLeaves, 125);
    EXPECT_EQ(leaves, (std::vector<int>{214, 269, 435}));
    EXPECT_EQ(tens, (std::vector<int>{80, 322}));

    // 400 is the 536 nodes less the 136 spots, so people can cross the whole walkway without
    // passing through a spot node.
    EXPECT_EQ(Reached(0, kWalkwayRows, [](int n) { return !IsSpot(n); }), 400) << "walkway alone is connected";
    EXPECT_EQ(Reached(0, kCampConnectionCount, [](int) { return true; }), kCampNodeCount);
}

TEST(CampWayGraphTest, ShortestAndLongestConnections) {
    int shortest = 0, longest = 0;
    for (int r = 0; r < kCampConnectionCount; ++r) {
        // The strict comparison keeps the first row when two cost the same.
        if (RowCost(kCampConnections[r]) < RowCost(kCampConnections[shortest])) shortest = r;
        if (RowCost(kCampConnections[r]) > RowCost(kCampConnections[longest])) longest = r;
    }
    EXPECT_EQ(kCampConnections[shortest].a, 265);
    EXPECT_EQ(kCampConnections[shortest].b, 496);
    // 8192 is 8 times 1024, a connection 8 pixels long in the cost's unit.
    EXPECT_EQ(RowCost(kCampConnections[shortest]), 8192);
    EXPECT_EQ(kCampConnections[longest].a, 200);
    EXPECT_EQ(kCampConnections[longest].b, 310);
    EXPECT_EQ(RowCost(kCampConnections[longest]), 795368);
}

TEST(CampWayGraphTest, BuildMakesEveryNodeAndEdge) {
    // The graph is static state, so it is built afresh here before anything is read from it.
    TWayGraph::Rebuild();
    EXPECT_EQ(TWayGraph::GetGraphCount(), 1);
    ASSERT_EQ(TWayGraph::GetNodeCount(kGraph), 536u);
    uint32_t edges = 0;
    for (int32_t k = 0; k < kCampNodeCount; ++k) {
        edges += TWayGraph::GetEdgeCount(kGraph, k);
        EXPECT_EQ(TNodeStates::GetState(k), kNodeFree) << k;
        EXPECT_EQ(TNodeStates::GetOwnerMark(k), IsSpot(k) ? 1 : 0) << k;
    }
    // A connection is stored as an edge at each of its ends, so the sum is 2 times 1322, or 2644;
    // a refused edge would leave it short.
    EXPECT_EQ(edges, 2u * kCampConnectionCount) << "no AddEdge was refused";
    struct Case { int32_t node; std::vector<int32_t> targets; };
    // Slots follow the order of the table's rows: node 1 gets 0 from row 0, then 2 from row 3.
    // Reordering rows changes these lists even when the connections stay the same.
    const Case kCases[] = {{0, {1, 2, 3}}, {1, {0, 2, 3, 4, 6, 11, 12}}, {100, {19}}};
    for (const Case& c : kCases) {
        std::vector<int32_t> targets;
        for (int32_t j = 0; j < static_cast<int32_t>(TWayGraph::GetEdgeCount(kGraph, c.node)); ++j) {
            targets.push_back(TWayGraph::GetEdgeTarget(kGraph, c.node, j));
        }
        EXPECT_EQ(targets, c.targets) << "slot order of node " << c.node;
    }
    EXPECT_EQ(TWayGraph::GetEdgeCost(kGraph, 0, 0), 133889);
    // This is row 1185 read from its second node, so the cost is the same in both directions.
    EXPECT_EQ(TWayGraph::GetEdgeCost(kGraph, 100, 0), 61576);
    EXPECT_EQ(TWayGraph::GetEdgeCount(kGraph, 80), 10u);
    EXPECT_EQ(TWayGraph::GetEdgeCount(kGraph, 322), 10u);
}

TEST(CampWayGraphTest, ZoneGroupsAreNestedAndConnectedWithinTheZone) {
    const int kSizes[kCampZoneCount] = {123, 203, 243, 291, 345, 389, 428, 453, 519};
    std::set<int> all;
    for (int z = 0; z < kCampZoneCount; ++z) {
        EXPECT_EQ(kCampZoneGroupSizes[z], kSizes[z]) << z;
        // A zone's group is the first kCampZoneGroupSizes[z] entries of one shared list, so a
        // later zone contains the earlier ones as long as the sizes grow.
        std::set<int> group(kCampZoneNodeOrder, kCampZoneNodeOrder + kCampZoneGroupSizes[z]);
        ASSERT_EQ(group.size(), static_cast<size_t>(kCampZoneGroupSizes[z])) << "no repeats in zone " << z;
        const int first = *group.begin();
        // All rows are offered, but only those with both ends in the group count, so a zone cannot
        // depend on a path through ground that is still closed.
        EXPECT_EQ(Reached(first, kCampConnectionCount, [&group](int n) { return group.count(n) == 1; }),
                  kCampZoneGroupSizes[z]) << "zone " << z << " is connected within itself";
        // After the loop this holds the last and largest group, 519 nodes, which the check of
        // unopened nodes relies on.
        all = group;
    }
    // The zones open upward: every node of a zone lies below the camera's top limit for it,
    // and the limits only rise, from 2,400 for the first zone and 1,770 for the second.
    EXPECT_EQ(kCampZoneCameraTop[0], 2400);
    EXPECT_EQ(kCampZoneCameraTop[1], 1770);
    for (int z = 0; z < kCampZoneCount; ++z) {
        if (z > 0) {
            // y grows downward, so a camera that may go higher has a smaller limit.
            EXPECT_LE(kCampZoneCameraTop[z], kCampZoneCameraTop[z - 1]) << z;
        }
        for (int i = 0; i < kCampZoneGroupSizes[z]; ++i) {
            const int n = kCampZoneNodeOrder[i];
            EXPECT_GE(kCampNodes[n].y, kCampZoneCameraTop[z]) << "zone " << z << " node " << n;
        }
    }
    // The unopened nodes: the supply road's mouth and the ridge trail, walkway nodes at the map's
    // bottom and top edges, never a spot node.
    int unopened = 0;
    for (int k = 0; k < kCampNodeCount; ++k) {
        if (all.count(k)) continue;
        ++unopened;
        EXPECT_FALSE(IsSpot(k)) << k;
        EXPECT_TRUE(kCampNodes[k].y < 260 || kCampNodes[k].y >= 3560) << k;
    }
    // 536 nodes less the 519 of the last zone.
    EXPECT_EQ(unopened, 17);
    EXPECT_EQ(all.count(84), 0u);
    EXPECT_EQ(all.count(416), 0u);
}

TEST(CampWayGraphTest, DigSitesTakeTheirSpotNodes) {
    std::set<int> ids;
    for (const TCampDigSiteRow& s : kCampDigSites) {
        ids.insert(s.id);
        for (int i = 0; i < s.nodeCount; ++i) {
            const TCampNodeRow& n = kCampNodes[s.nodes[i]];
            const int dx = n.x - s.x, dy = n.y - s.y;
            // Squares are compared to avoid a root: 36 by 48 pixels gives 3600 and just passes.
            EXPECT_LE(dx * dx + dy * dy, 60 * 60) << "site " << s.id << " node " << s.nodes[i] << " stands beside it";
        }
    }
    std::set<int> expectedIds = {0};
    for (int id = 21; id <= 81; ++id) {
        if (id != 35) expectedIds.insert(id);
    }
    EXPECT_EQ(ids, expectedIds);
    // A site's nodes open with the zone that holds the site, not before: the storyline opens
    // sites 26-29, 32 and 68 together with zone 1.
    for (const TCampDigSiteRow& s : kCampDigSites) {
        ASSERT_GE(s.zone, 0);
        ASSERT_LT(s.zone, kCampZoneCount);
        // Only the nodes this zone adds, from the previous group's size up to its own: for zone 1,
        // entries 123 to 202. A node opened by an earlier zone is not found here and fails.
        const int16_t* zoneBegin = kCampZoneNodeOrder + (s.zone > 0 ? kCampZoneGroupSizes[s.zone - 1] : 0);
        const int16_t* zoneEnd = kCampZoneNodeOrder + kCampZoneGroupSizes[s.zone];
        for (int i = 0; i < s.nodeCount; ++i) {
            EXPECT_NE(std::find(zoneBegin, zoneEnd, s.nodes[i]), zoneEnd) << "site " << s.id << " node " << s.nodes[i];
        }
        const bool openedWithZone1 = s.id == 26 || s.id == 27 || s.id == 28 || s.id == 29 || s.id == 32 || s.id == 68;
        if (openedWithZone1) {
            EXPECT_EQ(s.zone, 1) << "site " << s.id;
        }
    }
    struct Case { int id, x, y; std::vector<int> nodes; };
    const Case kCases[] = {{0, 852, 3269, {220}}, {30, 1043, 2056, {202, 231}}, {81, 452, 3562, {494}}};
    for (const Case& c : kCases) {
        for (const TCampDigSiteRow& s : kCampDigSites) {
            if (s.id != c.id) continue;
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.y, c.y);
            // Comparing whole lists pins the order of a site's nodes as well as their numbers.
            EXPECT_EQ(std::vector<int>(s.nodes, s.nodes + s.nodeCount), c.nodes) << c.id;
        }
    }
    EXPECT_FALSE(IsSpot(202)) << "site 30 takes a walkway node beside its own";
}

// Each work place's and building's spot nodes stand beside it: a work place's within 80 pixels
// of its position, a building's within 200 pixels of its focus point (position plus the focus
// offset of its id). Analyzing table 2's node stands farther off, in front of the table's
// long side.
TEST(CampWayGraphTest, SpotNodesStandBesideTheirPlaces) {
    struct Case { const char* name; int x, y, reach; std::vector<int> nodes; };
    // Buildings are written as position plus focus offset, so each part can be compared with its
    // source. Analyzing table 2 needs its reach of 270: node 100 lies 139 by 218 pixels away,
    // about 259.
    const Case kCases[] = {
        {"brushing table 1", 464, 2594, 80, {103}}, {"analyzing table 2", 863, 3246, 270, {100}},
        {"dining table 3", 2218, 3515, 80, {105, 106}}, {"single spot 4", 208, 3414, 80, {110}},
        {"single spot 5", 273, 3293, 80, {109}}, {"dining table 6", 2503, 3306, 80, {160, 161}},
        {"dining table 7", 2648, 3484, 90, {162, 163, 164}}, {"brushing table 8", 2908, 2129, 80, {177}},
        {"brushing table 9", 2840, 2175, 80, {175}}, {"brushing table 10", 2888, 2253, 80, {179}},
        {"analyzing table 11", 2835, 2736, 80, {170}}, {"analyzing table 12", 2944, 2662, 80, {181}},
        {"analyzing table 13", 2938, 2783, 80, {174}}, {"cooking station 14", 2216, 3170, 80, {182}},
        {"cooking station 15", 2136, 3143, 80, {183}}, {"cooking station 16", 2060, 3124, 80, {168}},
        {"single spot 17", 305, 2905, 80, {219}}, {"single spot 35", 752, 2937, 80, {271}},
        {"dining table 90", 1763, 3137, 80, {509}}, {"flower bed 91", 1111, 2035, 80, {510}},
        {"flower bed 92", 1430, 2209, 80, {512}}, {"flower bed 93", 1300, 2129, 80, {511}},
        {"flower bed 94", 2947, 1343, 80, {513}}, {"flower bed 95", 774, 1226, 80, {514}},
        {"flower bed 96", 567, 1383, 80, {515}}, {"flower bed 97", 645, 930, 80, {516}},
        {"analyzing tent 0", 2684 + 205, 2533 + 195, 200, {169, 170, 171, 172, 173, 174, 181}},
        {"food store 1", 1764 + 175, 3137 + 165, 200, {107, 108}},
        {"sleeping tent 2", 110 + 275, 2951 + 185, 200, {102}},
        {"fortune teller 3", 160 + 85, 2590 + 105, 200, {104}},
        {"puzzle building 4", 915 + 565, 2400 + 415, 200, {111}},
        {"brushing tent 5", 2674 + 245, 1975 + 195, 200, {175, 176, 177, 178, 179, 180}},
        {"cooking tent 6", 1859 + 245, 2988 + 185, 200, {165, 166, 167, 168, 182, 183}},
        {"puzzle building 7", 2279 + 245, 1834 + 265, 200, {184, 185}},
        {"puzzle building 8", 132 + 645, 1556 + 445, 200, {216, 217}},
        {"sleeping tent 9", 448 + 275, 2480 + 185, 200, {218}},
        {"sleeping tent 10", 745 + 275, 2682 + 185, 200, {272}},
        {"puzzle building 11", 971 + 840, 1561 + 435, 200, {464, 465, 496}},
        {"puzzle building 12", 1097 + 315, 855 + 240, 200, {466, 467, 495}},
        {"puzzle building 13", 810 + 255, 780 + 250, 200, {468, 469, 497, 498}},
        {"puzzle building 14", 0 + 385, 0 + 285, 200, {470, 471, 499, 500}},
        {"puzzle building 15", 1137 + 525, 348 + 515, 200, {472, 501, 502, 503}},
        {"puzzle building 16", 1732 + 675, 0 + 265, 200, {473, 474, 504, 505}},
        {"excavators' tent 17", 2038 + 125, 2700 + 115, 200, {506}},
        {"surveyors' tent 18", 1898 + 95, 2187 + 85, 200, {507}},
    };
    for (const Case& c : kCases) {
        for (int n : c.nodes) {
            EXPECT_TRUE(IsSpot(n)) << c.name << " node " << n;
            const int dx = kCampNodes[n].x - c.x, dy = kCampNodes[n].y - c.y;
            EXPECT_LE(dx * dx + dy * dy, c.reach * c.reach) << c.name << " node " << n;
        }
    }
}

// The idlers' wander places and the dog's roaming places are open places of the camp: walkway
// nodes or dig sites' nodes that some zone opens, the dog's first three from the start.
TEST(CampWayGraphTest, WanderAndDogPlacesAreOpenPlaces) {
    std::vector<int> wander = {0, 21, 37, 45, 52, 75, 79, 89, 96, 99, 122, 136, 143, 152, 159, 193, 201, 209, 214,
                               220, 221};
    auto range = [&wander](int a, int b) { for (int i = a; i <= b; ++i) wander.push_back(i); };
    range(223, 228); range(230, 233); range(235, 235); range(437, 463); range(476, 479); range(481, 484);
    range(486, 488); range(490, 494); range(508, 508);
    // 21 single nodes and 55 from the ranges.
    ASSERT_EQ(wander.size(), 76u);
    std::set<int> digNodes;
    for (const TCampDigSiteRow& s : kCampDigSites) digNodes.insert(s.nodes, s.nodes + s.nodeCount);
    const std::set<int> everyZone(kCampZoneNodeOrder, kCampZoneNodeOrder + kCampZoneNodeCount);
    for (int n : wander) {
        EXPECT_TRUE(everyZone.count(n)) << n;
        // A spot node is accepted only when a dig site lists it, such as 220 of site 0; the spots
        // of work places and buildings are kept out.
        EXPECT_TRUE(!IsSpot(n) || digNodes.count(n)) << n;
    }
    const std::set<int> firstZone(kCampZoneNodeOrder, kCampZoneNodeOrder + kCampZoneGroupSizes[0]);
    // This group includes the first zone's nodes, so the check says the place is open by zone 1,
    // not that zone 1 is what opens it.
    const std::set<int> secondZone(kCampZoneNodeOrder, kCampZoneNodeOrder + kCampZoneGroupSizes[1]);
    for (int n : {7, 40, 86}) EXPECT_TRUE(firstZone.count(n) && !IsSpot(n)) << n;
    for (int n : {143, 150}) EXPECT_TRUE(secondZone.count(n) && !IsSpot(n)) << n;
}

}  // namespace
