// The built-in camp as data: every fact the layout states, checked on the tables, on the camp a
// new game builds from them, and against the camp map's plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "map/CampLayout.h"
#include "map/CampWayGraph.h"
#include "map/NodeStates.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"
#include "sim/BuiltInLayout.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/DigSite.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using LayoutDataTest = SimTest;

// Keeps the group's own order, which the comparisons below rely on. A group without ids gives an
// empty list.
std::vector<int32_t> Group(int32_t g) {
    std::vector<int32_t> out;
    for (int32_t j = 0; j < TIdGroups::GetCount(g); ++j) out.push_back(TIdGroups::GetId(g, j));
    return out;
}

// The id must belong to an object, since the lookup result is used unchecked.
std::vector<int32_t> ObjectNodes(int32_t id) {
    const TMapObject* o = TMapObjects::FindById(id);
    std::vector<int32_t> out;
    for (int32_t k = 0; k < o->GetNodeCount(); ++k) out.push_back(o->GetNode(k));
    return out;
}

std::vector<int32_t> BuildingNodes(int32_t id) {
    const TBuilding* b = TBuildings::FindById(id);
    std::vector<int32_t> out;
    for (int32_t k = 0; k < b->GetNodeCount(); ++k) out.push_back(b->GetNode(k));
    return out;
}

// The zone whose id group first holds the node (the zone that opens it); none when none does.
int32_t ZoneOpening(int32_t node) {
    // Zone z opens with group z + 1. The groups nest, so a node of zone 1 is also in every later
    // zone's group; only the ascending search with its early return finds the zone that adds it.
    for (int32_t z = 0; z < kCampZoneCount; ++z) {
        const std::vector<int32_t> g = Group(z + 1);
        if (std::find(g.begin(), g.end(), node) != g.end()) return z;
    }
    return kNone;
}

TEST_F(LayoutDataTest, MapObjectsAsTheLayoutStatesThem) {
    std::map<int32_t, int32_t> byType;
    std::set<int32_t> digIds;
    for (int32_t id = 0; id < kBuiltInObjectCount; ++id) {
        const TMapObject* o = TMapObjects::FindById(id);
        ++byType[o->GetType()];
        if (o->GetType() == kObjectDigSite) {
            digIds.insert(id);
            EXPECT_EQ(o->GetNodeCount(), id == 30 ? 2 : 1) << "site " << id;
        }
        if (o->GetType() == kObjectPickupSpot) {
            EXPECT_EQ(o->GetNodeCount(), 0) << "pickup spot " << id;
        }
    }
    // The counts add up to 98, one for each id from 0 to 97. The 61 objects of type 2 are the dig
    // sites.
    EXPECT_EQ(byType, (std::map<int32_t, int32_t>{{2, 61}, {8, 11}, {9, 7}, {0, 4}, {1, 4}, {3, 4}, {5, 4}, {6, 3}}));
    std::set<int32_t> expected = {0};
    // Site 0 stands apart from the run 21 to 81, and 35 is skipped because it is an object of type
    // 5: 1 + 60 gives the 61 sites counted above.
    for (int32_t id = 21; id <= 81; ++id) {
        if (id != 35) expected.insert(id);
    }
    EXPECT_EQ(digIds, expected);
    struct Site { int32_t id; int16_t x, y; std::vector<int32_t> nodes; };
    const Site kSites[] = {{0, 852, 3269, {220}}, {30, 1043, 2056, {202, 231}}, {81, 452, 3562, {494}}};
    for (const Site& s : kSites) {
        EXPECT_EQ(TMapObjects::FindById(s.id)->GetPosition(nullptr), TPackedPosition(s.x, s.y)) << s.id;
        EXPECT_EQ(ObjectNodes(s.id), s.nodes) << s.id;
    }
    // A few of the other objects, from the printed table.
    struct Row { int32_t id, type; int16_t x, y; std::vector<int32_t> nodes; int32_t building; };
    const Row kRows[] = {
        {1, 1, 464, 2594, {103}, kNone},     {2, 0, 863, 3246, {100}, kNone},   {7, 3, 2648, 3484, {162, 163, 164}, kNone},
        {8, 1, 2908, 2129, {177}, 5},        {11, 0, 2835, 2736, {170}, 0},     {13, 0, 2938, 2783, {174}, 0},
        {16, 6, 2060, 3124, {168}, 6},       {20, 8, 1271, 1885, {}, kNone},    {35, 5, 752, 2937, {271}, kNone},
        {89, 8, 61, 1066, {}, kNone},        {90, 3, 1763, 3137, {509}, kNone}, {97, 9, 645, 930, {516}, kNone},
    };
    for (const Row& r : kRows) {
        const TMapObject* o = TMapObjects::FindById(r.id);
        EXPECT_EQ(o->GetType(), r.type) << r.id;
        EXPECT_EQ(o->GetPosition(nullptr), TPackedPosition(r.x, r.y)) << r.id;
        EXPECT_EQ(ObjectNodes(r.id), r.nodes) << r.id;
        EXPECT_EQ(o->GetBuilding(), r.building) << r.id;
    }
}

// Two histograms and a map from item to site are built in one pass and then checked against each
// other's totals.
TEST_F(LayoutDataTest, HiddenItems) {
    std::map<int32_t, int32_t> perSite, depths;
    std::map<int32_t, int32_t> siteOf;
    for (int32_t id = 0; id < kBuiltInObjectCount; ++id) {
        const TDigSite* site = TMapObjects::FindById(id)->GetDigSite();
        if (site == nullptr) continue;
        ++perSite[site->GetEntryCount()];
        std::set<int32_t> siteDepths;
        for (int32_t e = 0; e < site->GetEntryCount(); ++e) {
            ++depths[site->GetEntryDepth(e)];
            EXPECT_TRUE(siteDepths.insert(site->GetEntryDepth(e)).second) << "site " << id << ": depths differ";
            // emplace doesn't overwrite, so an item hidden at a second site shows up as a failed
            // insertion.
            EXPECT_TRUE(siteOf.emplace(site->GetEntryItem(e), id).second) << "item " << site->GetEntryItem(e) << " twice";
            if (e > 0) {
                // Depths must rise strictly from entry to entry, so a site's entries are in the
                // order in which digging reaches them.
                EXPECT_LT(site->GetEntryDepth(e - 1), site->GetEntryDepth(e)) << "site " << id;
            }
        }
    }
    // Keyed by entries per site: 44 + 3 + 11 + 3 is the 61 sites, and 44 × 1 + 3 × 2 + 11 × 3 + 3
    // × 4 is 95 items, the same total as the depth counts below.
    EXPECT_EQ(perSite, (std::map<int32_t, int32_t>{{1, 44}, {2, 3}, {3, 11}, {4, 3}}));
    EXPECT_EQ(depths, (std::map<int32_t, int32_t>{{150000, 58}, {150005, 1}, {200007, 1}, {250000, 1}, {300005, 14},
                                                  {350000, 2}, {450000, 12}, {600000, 5}, {750000, 1}}));
    // 95 is the 97 items less the pickup item and the flower, which no site holds. These checks
    // come before the lookups by index, since looking up an absent item would add it with site 0.
    EXPECT_EQ(siteOf.size(), 95u);
    EXPECT_EQ(siteOf.count(kPickupItemId), 0u);
    EXPECT_EQ(siteOf.count(kFlowerItemId), 0u);
    struct Case { int32_t item, site; };
    const Case kCases[] = {{14, 0}, {10, 26}, {49, 75}, {59, 30}, {96, 30}, {58, 32}, {53, 34}, {3, 69}, {88, 81}};
    for (const Case& c : kCases) EXPECT_EQ(siteOf[c.item], c.site) << c.item;
    // Site 34 releases item 15 first; 21 needs 450,000 and 53 750,000.
    const TDigSite* s34 = TMapObjects::FindById(34)->GetDigSite();
    EXPECT_EQ(s34->FirstPendingItem(), 15);
    EXPECT_EQ(s34->GetEntryDepth(1), 450000);
    EXPECT_EQ(s34->GetEntryItem(2), 53);
    EXPECT_EQ(s34->GetEntryDepth(2), 750000);
    // Every hidden item is defined where its site stands.
    for (const auto& [item, site] : siteOf) {
        EXPECT_EQ(TItems::Get(item)->GetPosition(nullptr), TMapObjects::FindById(site)->GetPosition(nullptr)) << item;
    }
    // Items hidden at no site start at the origin.
    EXPECT_EQ(TItems::Get(kFlowerItemId)->GetPosition(nullptr), TPackedPosition(0, 0));
    EXPECT_EQ(TItems::Get(kPickupItemId)->GetPosition(nullptr), TPackedPosition(0, 0));
}

TEST_F(LayoutDataTest, ItemDefinitionsByRun) {
    struct Run { int32_t first, last, category, group, owner; };
    const Run kRuns[] = {
        {0, 0, kNone, 0, 4},     {1, 1, kNone, 0, kNone}, {2, 3, 0, 0, kNone},     {4, 6, 1, 0, kNone},
        {7, 7, 2, 0, kNone},     {8, 11, kNone, 0, 7},    {12, 14, kNone, 0, 4},   {15, 16, 2, 1, kNone},
        {17, 19, 3, 1, kNone},   {20, 20, 4, 2, kNone},   {21, 23, 4, 3, kNone},   {24, 27, 2, 2, kNone},
        {28, 28, 3, 2, kNone},   {29, 31, 3, 4, kNone},   {32, 35, 1, 5, kNone},   {36, 39, 4, 6, kNone},
        {40, 43, 0, 7, kNone},   {44, 47, 3, 8, kNone},   {48, 52, 2, 9, kNone},   {53, 58, 1, 10, kNone},
        {59, 59, kNone, 0, 8},   {60, 62, kNone, 1, 8},   {63, 63, kNone, 1, 11},  {64, 64, kNone, 2, 11},
        {65, 67, kNone, 1, 11},  {68, 72, kNone, 2, 12},  {73, 73, kNone, 3, 14},  {74, 74, kNone, 3, 13},
        {75, 75, kNone, 2, 13},  {76, 76, kNone, 3, 13},  {77, 77, kNone, 1, 13},  {78, 78, kNone, 3, 13},
        {79, 82, kNone, 3, 14},  {83, 87, kNone, 4, 15},  {88, 93, kNone, 5, 16},  {94, 94, kNone, 0, kNone},
        {95, 96, kNone, 0, 8},
    };
    int32_t next = 0;
    for (const Run& r : kRuns) {
        // Each run must begin where the last one ended, so a gap or an overlap stops the test.
        // Together with the final check that next is 97, this proves that items 0 to 96 are each
        // covered once.
        ASSERT_EQ(r.first, next);
        for (int32_t i = r.first; i <= r.last; ++i) {
            const TItem* item = TItems::Get(i);
            EXPECT_EQ(item->GetCategory(), r.category) << i;
            EXPECT_EQ(item->GetGroup(), r.group) << i;
            EXPECT_EQ(item->GetOwnerBuilding(), r.owner) << i;
            EXPECT_EQ(item->ownerPoint, TPackedPosition()) << i;
        }
        next = r.last + 1;
    }
    EXPECT_EQ(next, 97);
    // Each owned item is one of its building's puzzle items, and every puzzle item is owned by it.
    for (int32_t b = 0; b < TBuildings::Count(); ++b) {
        std::vector<int32_t> items;
        // The two puzzle types are tried in turn and at most one matches. Any other building
        // leaves the list empty and must then own no item.
        if (const TPuzzleBuilding* p = TBuildings::Get(b)->As<TPuzzleBuilding>()) items.assign(p->items, p->items + p->itemCount);
        if (const TPuzzleBuilding2* p = TBuildings::Get(b)->As<TPuzzleBuilding2>()) items.assign(p->items, p->items + p->itemCount);
        std::vector<int32_t> owned;
        for (int32_t i = 0; i < kItemCount; ++i) {
            if (TItems::Get(i)->GetOwnerBuilding() == b) owned.push_back(i);
        }
        // The building keeps its items in an order of its own, while the owned list is gathered by
        // ascending id, so a sorted copy is compared. An item listed twice would fail here as
        // well.
        std::vector<int32_t> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, owned) << "building " << b;
    }
}

TEST_F(LayoutDataTest, AttachedWorkPlacesAndTheirLevels) {
    struct Case { int32_t building; std::vector<int32_t> places, levels; };
    const Case kCases[] = {{0, {11, 12, 13}, {0, 1, 2}}, {5, {8, 9, 10}, {0, 1, 2}}, {6, {14, 15, 16}, {0, 1, 2}}};
    for (const Case& c : kCases) {
        const TBuilding* b = TBuildings::Get(c.building);
        ASSERT_EQ(b->GetAttachedCount(), 3);
        for (int32_t j = 0; j < 3; ++j) {
            EXPECT_EQ(b->GetAttached(j), c.places[j]);
            // Only the place at level 0 starts open: in building 0 that is 11, while 12 and 13
            // start closed.
            EXPECT_EQ(TMapObjects::FindById(c.places[j])->IsClosed(), c.levels[j] > 0 ? 1 : 0) << c.places[j];
            const std::vector<int32_t> tentNodes = BuildingNodes(c.building);
            for (int32_t n : ObjectNodes(c.places[j])) {
                EXPECT_NE(std::find(tentNodes.begin(), tentNodes.end(), n), tentNodes.end()) << "the tent's nodes hold its places'";
            }
        }
    }
    for (int32_t free : {1, 2}) EXPECT_EQ(TMapObjects::FindById(free)->GetBuilding(), kNone);
}

TEST_F(LayoutDataTest, IdGroups) {
    EXPECT_EQ(Group(0), (std::vector<int32_t>{100}));
    // The sizes are running totals because each zone's group includes the one before: zone 1 adds
    // 203 - 123 = 80 nodes.
    const int32_t kSizes[9] = {123, 203, 243, 291, 345, 389, 428, 453, 519};
    for (int32_t z = 0; z < 9; ++z) EXPECT_EQ(TIdGroups::GetCount(z + 1), kSizes[z]) << z;
    EXPECT_EQ(TIdGroups::GetCount(117), 0);
    EXPECT_EQ(TIdGroups::GetCount(9), 519);
    EXPECT_EQ(TIdGroups::GetCount(118), 0);
    // Group 0 holds one id, so position 1 is past its end and gives kNone.
    EXPECT_EQ(TIdGroups::GetId(0, 1), kNone);
    std::vector<int32_t> wander = {0, 21, 37, 45, 52, 75, 79, 89, 96, 99, 122, 136, 143, 152, 159, 193, 201, 209, 214, 220, 221};
    // The ranges include both ends. They add 55 nodes to the 21 single ones, which makes the 76
    // checked below.
    for (auto [a, b] : std::vector<std::pair<int32_t, int32_t>>{{223, 228}, {230, 233}, {235, 235}, {437, 463}, {476, 479},
                                                                  {481, 484}, {486, 488}, {490, 494}, {508, 508}}) {
        for (int32_t n = a; n <= b; ++n) wander.push_back(n);
    }
    EXPECT_EQ(Group(kWanderIdGroup), wander);
    EXPECT_EQ(wander.size(), 76u);
    EXPECT_EQ(Group(kDogIdGroup), (std::vector<int32_t>{7, 40, 86, 143, 150}));
    // The object groups, in the printed order; each holds its object's or building's list.
    struct Source { bool building; int32_t id; };
    // These sources fill groups 10 to 35 in order, so group 10 is building 2's node list and group
    // 11 is object 1's. Object 2 is in neither list; its one node, 100, is group 0.
    std::vector<Source> order = {{true, 2}, {false, 1}, {true, 3}, {false, 3}, {true, 1}, {false, 5}, {false, 4},
                                 {true, 4}, {false, 6}, {false, 7}, {true, 6}, {true, 0}, {true, 5}};
    for (int32_t id = 8; id <= 16; ++id) order.push_back({false, id});
    for (int32_t id : {7, 8, 9}) order.push_back({true, id});
    order.push_back({false, 17});
    ASSERT_EQ(order.size(), 26u);
    // The second run fills groups 38 to 116: group 38 is site 0's list, {220}, and group 116 is
    // object 97's, {516}. Group 117 is the first one after it and is empty, as checked above.
    std::vector<Source> later = {{false, 0}};
    for (int32_t id = 21; id <= 35; ++id) later.push_back({false, id});
    later.push_back({true, 10});
    for (int32_t id = 36; id <= 63; ++id) later.push_back({false, id});
    for (int32_t id = 11; id <= 16; ++id) later.push_back({true, id});
    for (int32_t id : {64, 65, 66, 67, 68, 69, 70, 80, 79, 73, 74, 75, 76, 77, 78, 72, 71, 81}) later.push_back({false, id});
    for (int32_t id : {17, 18}) later.push_back({true, id});
    for (int32_t id : {90, 91, 93, 92, 94, 95, 96, 97}) later.push_back({false, id});
    ASSERT_EQ(later.size(), 79u);
    for (size_t k = 0; k < order.size(); ++k) {
        const Source& s = order[k];
        // The whole list is compared, so a group must match its source in order as well as in
        // content.
        EXPECT_EQ(Group(10 + static_cast<int32_t>(k)), s.building ? BuildingNodes(s.id) : ObjectNodes(s.id)) << "group " << 10 + k;
    }
    for (size_t k = 0; k < later.size(); ++k) {
        const Source& s = later[k];
        EXPECT_EQ(Group(38 + static_cast<int32_t>(k)), s.building ? BuildingNodes(s.id) : ObjectNodes(s.id)) << "group " << 38 + k;
    }
}

// The zone groups: each holds the one before and is connected over the walk graph on its own.
TEST_F(LayoutDataTest, ZoneGroupsNestAndEachIsConnected) {
    std::vector<int32_t> before;
    for (int32_t z = 0; z < 9; ++z) {
        const std::vector<int32_t> g = Group(z + 1);
        // The earlier group has to be the exact beginning of this one, in the same order, which is
        // stricter than containing it. Zone 0 has nothing before it and passes.
        ASSERT_TRUE(std::equal(before.begin(), before.end(), g.begin())) << "zone " << z << " holds zone " << z - 1;
        std::set<int32_t> in(g.begin(), g.end());
        // A repeated node would make the set smaller than the list. The connection check below
        // needs this, since it compares a set's size with the list's.
        EXPECT_EQ(in.size(), g.size()) << "zone " << z;
        std::set<int32_t> seen = {g[0]};
        std::vector<int32_t> stack = {g[0]};
        while (!stack.empty()) {
            const int32_t n = stack.back();
            stack.pop_back();
            for (uint32_t e = 0; e < TWayGraph::GetEdgeCount(0, n); ++e) {
                const int32_t to = TWayGraph::GetEdgeTarget(0, n, static_cast<int32_t>(e));
                // The flood from the group's first node steps only onto nodes of the same group,
                // so a link that runs through a later zone doesn't count. A node is pushed only
                // when first seen, which ends the loop even on cycles.
                if (in.count(to) && seen.insert(to).second) stack.push_back(to);
            }
        }
        EXPECT_EQ(seen.size(), g.size()) << "zone " << z << " is connected on its own";
        before = g;
    }
}

TEST_F(LayoutDataTest, PuzzleBuildingsStandInTheZoneOfTheirOrder) {
    // The building at place n of the puzzle order must have all its nodes opened by zone n. A node
    // that an earlier zone already opens fails just like one that opens later.
    for (int32_t order = 0; order < kPuzzleCount; ++order) {
        const int32_t id = GetPuzzleBuildingByOrder(order);
        const TBuilding* b = TBuildings::FindById(id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->GetType() == kBuildingPuzzle || b->GetType() == kBuildingPuzzle2) << id;
        for (int32_t n : BuildingNodes(id)) EXPECT_EQ(ZoneOpening(n), order) << "building " << id << " node " << n;
    }
}

TEST_F(LayoutDataTest, DigSitesStandBesideTheirNodesInsideTheirZone) {
    for (const TCampDigSiteRow& s : kCampDigSites) {
        bool inside = false;
        // A zone may be made of several rectangles, and lying in one of them is enough. The lower
        // edges belong to a rectangle and the upper ones don't, so a site exactly on x1 is
        // outside.
        for (int32_t i = 0; i < kCampZoneAreaCount; ++i) {
            const TCampZoneArea& a = kCampZoneAreas[i];
            if (a.zone == s.zone && s.x >= a.x0 && s.x < a.x1 && s.y >= a.y0 && s.y < a.y1) inside = true;
        }
        EXPECT_TRUE(inside) << "site " << s.id << " lies in zone " << s.zone << "'s area";
        for (int32_t k = 0; k < s.nodeCount; ++k) {
            const TPackedPosition* p = TWayGraph::GetNodePoint(0, s.nodes[k]);
            const int32_t dx = p->x - s.x, dy = p->y - s.y;
            // Squares are compared, so no root is needed: offsets of 36 and 48 give 1296 + 2304 =
            // 3600 and just pass at a distance of 60.
            EXPECT_LE(dx * dx + dy * dy, 60 * 60) << "site " << s.id << " node " << s.nodes[k];
            EXPECT_EQ(ZoneOpening(s.nodes[k]), s.zone) << "site " << s.id;
        }
        EXPECT_EQ(TMapObjects::FindById(s.id)->GetPosition(nullptr), TPackedPosition(s.x, s.y));
    }
}

TEST_F(LayoutDataTest, OwnerMarksAreExactlyTheNodesOfObjectsAndBuildings) {
    // A set, because a tent's node list repeats the nodes of its work places and each should count
    // once.
    std::set<int32_t> held;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        for (int32_t n : ObjectNodes(TMapObjects::Get(i)->GetId())) held.insert(n);
    }
    // The slot number is passed on as a building id, so the ids must run from 0 without gaps, like
    // the slots.
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        for (int32_t n : BuildingNodes(i)) held.insert(n);
    }
    std::set<int32_t> marked;
    for (int32_t n = 0; n < kMaxWayNodes; ++n) {
        if (TNodeStates::GetOwnerMark(n) == 1) marked.insert(n);
    }
    // Equality works both ways: a held node without a mark fails, and so does a mark on a node
    // that nothing holds. Every possible node number was scanned to find such strays.
    EXPECT_EQ(marked, held);
    EXPECT_EQ(marked.size(), 137u) << "the 136 spot nodes of the plan and walkway node 202, which site 30 takes";
}

// The plan draws the zone masks around the work places: they stand where the objects stand, in
// the zone that opens their nodes.
TEST_F(LayoutDataTest, ThePlansWorkPlacesAreTheObjects) {
    // Places and rows are paired by index, so the plan must list the objects first and in the same
    // order. The assertion stops the test before the loop could read past the plan's table;
    // further places aren't compared.
    ASSERT_GE(kCampZonePlaceCount, kLayoutObjectRowCount);
    for (int32_t i = 0; i < kLayoutObjectRowCount; ++i) {
        const TLayoutObjectRow& row = kLayoutObjectRows[i];
        const TCampZonePlace& place = kCampZonePlaces[i];
        EXPECT_EQ(place.x, row.x) << "object " << row.id;
        EXPECT_EQ(place.y, row.y) << "object " << row.id;
        for (int32_t n : ObjectNodes(row.id)) EXPECT_EQ(ZoneOpening(n), place.zone) << "object " << row.id << " node " << n;
    }
}

// The opening scene: a figure on 234, a walk from 107 to 82 and the camera on 83, all in the
// first zone, the walk short and the three in the first view.
TEST_F(LayoutDataTest, TheOpeningSceneIsShortAndFramed) {
    for (int32_t n : {82, 83, 107, 234}) EXPECT_EQ(ZoneOpening(n), 0) << n;
    // The search starts at 107 and spreads over what a new game leaves open, so a missing record
    // for 82 means that no open way leads there.
    TPathSearch::Run(0, 107);
    const TPathRecord* walk = TPathSearch::FindRecordTo(82);
    ASSERT_NE(walk, nullptr) << "82 is reached with only zone 0 open";
    // The cost is divided by 1024 to get pixels. The division drops the remainder, so any cost
    // below 512,000 passes.
    EXPECT_LT(walk->cost / 1024, 500) << "the walk is a few hundred pixels";
    // The view centred on 83, clamped to the first zone's camera limits (top 2400, right 3263).
    const TPackedPosition* centre = TWayGraph::GetNodePoint(0, 83);
    // The view is 1024 by 768, so its centre stays half a view away from each limit: x between 512
    // and 2751, y between 2784 and 3336.
    const int32_t cx = std::min(std::max<int32_t>(centre->x, 512), 3263 - 512);
    const int32_t cy = std::min(std::max<int32_t>(centre->y, 2400 + 384), 3720 - 384);
    // The margin keeps the nodes clear of the edges: each must lie within 452 pixels of the centre
    // across and 324 down.
    const int32_t margin = 60;
    for (int32_t n : {82, 107, 234}) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(0, n);
        EXPECT_GE(p->x, cx - 512 + margin) << n;
        EXPECT_LE(p->x, cx + 512 - margin) << n;
        EXPECT_GE(p->y, cy - 384 + margin) << n;
        EXPECT_LE(p->y, cy + 384 - margin) << n;
    }
    // Ties the 2400 written into the clamp above to the camera table; if the table changes, this
    // fails and the clamp has to follow.
    EXPECT_EQ(kCampZoneCameraTop[0], 2400);
}

}  // namespace
