// Writes the camp's walk graph and zone plan as source tables:
//   map/CampWayGraphData.cpp  (nodes with owner marks, connections in build order)
//   map/CampLayoutData.cpp    (zone node groups, dig sites, zone areas and places)
// Run by hand from the source folder: build/CampLayoutGenerator <source folder>. The output is
// committed; the build never runs this program.
//
// The plan: the work places and buildings of the camp stand where the camp layout puts them,
// each with its spot nodes beside it; the map is cut into nine zones that open from the bottom
// upward (plus a supply road and a ridge trail that never open); walkway nodes are scattered
// over each zone's area with a best-candidate sampler, and their connections are chosen from
// the near neighbours by simulated annealing until the node degrees take the wanted histogram,
// preferring short connections that cross no other. A spanning tree that is laid zone by zone
// first, and never removed, keeps every zone's nodes connected among themselves.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "map/WayGraph.h"

namespace {

constexpr int kMapWidth = 3263;
constexpr int kMapHeight = 3720;
constexpr int kNodes = 536;
constexpr int kRoad = 9;   // zone code of the supply road's mouth (never opened)
constexpr int kRidge = 10; // zone code of the ridge trail (never opened)

struct Rect { int zone, x0, y0, x1, y1; };

// New area of each zone; a zone's whole area is its own rectangles and those of the zones before.
const Rect kAreas[] = {
    {0, 0, 2450, 2450, 3560}, {0, 0, 3560, 1850, 3720}, {0, 2100, 3560, 2450, 3720},
    {1, 2450, 2450, 3263, 3720}, {1, 1900, 1770, 3263, 2450},
    {2, 0, 1700, 1450, 2450},
    {3, 1450, 1300, 1900, 2450}, {3, 1900, 1300, 2200, 1770},
    {4, 0, 1300, 1450, 1700}, {4, 1150, 1000, 2200, 1300},
    {5, 0, 800, 1150, 1300},
    {6, 0, 260, 1150, 800},
    {7, 1150, 260, 2200, 1000},
    {8, 2200, 260, 3263, 1770},
    {kRoad, 1850, 3560, 2100, 3720},
    {kRidge, 0, 150, 3263, 260},
};
const int kCameraTop[9] = {2400, 1770, 1400, 1250, 850, 750, 0, 0, 0};
// Zone group sizes (zones 0..8) and the walkway nodes of each zone and of the two closed areas.
const int kGroupSizes[9] = {123, 203, 243, 291, 345, 389, 428, 453, 519};

int ZoneAt(int x, int y) {
    for (const Rect& r : kAreas) {
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return r.zone;
    }
    return -1;
}

// Spot nodes of the work places and buildings (dig sites come later): node, point, zone and the
// spot node it hangs off (-1: a walkway node).
struct Spot { int node, x, y, zone, hub; };
const Spot kSpots[] = {
    {100, 1002, 3464, 0, -1},  // analyzing table 2
    {102, 424, 3166, 0, -1},   // sleeping tent 2
    {103, 464, 2639, 0, -1},   // brushing table 1
    {104, 245, 2760, 0, -1},   // fortune teller
    {105, 2178, 3555, 0, -1}, {106, 2258, 3555, 0, -1},  // dining table 3
    {107, 1900, 3370, 0, -1}, {108, 1980, 3370, 0, -1},  // food store
    {109, 273, 3338, 0, -1},   // single spot 5
    {110, 250, 3420, 0, -1},   // single spot 4
    {111, 1480, 2890, 0, -1},  // puzzle building 4
    {160, 2463, 3346, 1, -1}, {161, 2543, 3346, 1, -1},  // dining table 6
    {162, 2603, 3524, 1, -1}, {163, 2693, 3524, 1, -1}, {164, 2648, 3570, 1, -1},  // dining table 7
    // cooking tent: three doors, each leading to its station
    {165, 2216, 3275, 0, -1}, {166, 2136, 3250, 0, -1}, {167, 2050, 3235, 0, -1},
    {168, 2060, 3164, 0, 167}, {182, 2216, 3210, 0, 165}, {183, 2136, 3183, 0, 166},
    // analyzing tent: two doors with the tables behind them, table 12 on its own path
    {169, 2790, 2840, 1, -1}, {170, 2835, 2776, 1, 169}, {171, 2862, 2852, 1, 169},
    {172, 3000, 2862, 1, -1}, {173, 3062, 2800, 1, 172}, {174, 2938, 2823, 1, 172},
    {181, 2944, 2702, 1, -1},
    // brushing tent
    {176, 2850, 2282, 1, -1}, {175, 2840, 2215, 1, 176}, {177, 2908, 2169, 1, 176},
    {178, 2962, 2332, 1, -1}, {179, 2888, 2293, 1, 178}, {180, 3032, 2270, 1, 178},
    {184, 2484, 2170, 1, -1}, {185, 2564, 2170, 1, -1},  // puzzle building 7
    {216, 737, 2075, 2, -1}, {217, 817, 2075, 2, -1},    // puzzle building 8
    {218, 723, 2735, 0, -1},   // sleeping tent 9
    {219, 305, 2950, 0, -1},   // single spot 17
    {271, 752, 2982, 0, -1},   // single spot 35
    {272, 1020, 2937, 0, -1},  // sleeping tent 10
    {464, 1760, 2070, 3, -1}, {465, 1862, 2070, 3, -1}, {496, 1811, 2090, 3, -1},  // puzzle building 11
    {466, 1370, 1170, 4, -1}, {467, 1455, 1170, 4, -1}, {495, 1412, 1215, 4, -1},  // puzzle building 12
    {468, 1065, 1110, 5, -1}, {497, 1005, 1080, 5, 468}, {498, 1125, 1080, 5, 468}, {469, 1065, 1170, 5, -1},
    {470, 345, 360, 6, -1}, {499, 295, 330, 6, 470}, {471, 425, 365, 6, -1}, {500, 475, 330, 6, -1},
    {472, 1620, 940, 7, -1}, {501, 1575, 905, 7, 472}, {502, 1705, 940, 7, -1}, {503, 1750, 905, 7, -1},
    {473, 2365, 340, 8, -1}, {504, 2320, 305, 8, 473}, {474, 2450, 340, 8, -1}, {505, 2495, 305, 8, -1},
    {506, 2163, 2885, 0, -1},  // excavators' tent
    {507, 1993, 2342, 1, -1},  // surveyors' tent
    {509, 1763, 3177, 0, -1},  // dining table 90
    {510, 1111, 2075, 2, -1}, {511, 1300, 2169, 2, -1}, {512, 1430, 2249, 2, -1},  // flower beds 91, 93, 92
    {513, 2947, 1383, 8, -1}, {514, 774, 1266, 5, -1}, {515, 567, 1423, 4, -1}, {516, 645, 970, 5, -1},
};

// Work places and buildings for the masks: position (building: its focus point), zone, radius.
struct Place { int x, y, zone, radius; };
const Place kPlaces[] = {
    {464, 2594, 0, 80}, {863, 3246, 0, 80}, {2218, 3515, 0, 80}, {208, 3414, 0, 60}, {273, 3293, 0, 60},
    {2503, 3306, 1, 80}, {2648, 3484, 1, 80}, {2908, 2129, 1, 70}, {2840, 2175, 1, 70}, {2888, 2253, 1, 70},
    {2835, 2736, 1, 70}, {2944, 2662, 1, 70}, {2938, 2783, 1, 70}, {2216, 3170, 0, 60}, {2136, 3143, 0, 60},
    {2060, 3124, 0, 60}, {305, 2905, 0, 60}, {1727, 2924, 0, 70}, {1894, 3495, 0, 70}, {1271, 1885, 2, 70},
    {752, 2937, 0, 60}, {2396, 2847, 0, 70}, {2452, 2468, 1, 70}, {1015, 2362, 2, 70}, {1830, 1413, 3, 70},
    {1567, 1635, 3, 70}, {3018, 1307, 8, 70}, {2797, 1761, 8, 70}, {61, 1066, 5, 70}, {1763, 3137, 0, 80},
    {1111, 2035, 2, 70}, {1430, 2209, 2, 70}, {1300, 2129, 2, 70}, {2947, 1343, 8, 70}, {774, 1226, 5, 70},
    {567, 1383, 4, 70}, {645, 930, 5, 70},
    // buildings 0..18 at their focus points
    {2889, 2728, 1, 160}, {1939, 3302, 0, 140}, {385, 3136, 0, 150}, {245, 2695, 0, 110}, {1480, 2815, 0, 200},
    {2919, 2170, 1, 160}, {2104, 3173, 0, 150}, {2524, 2099, 1, 160}, {777, 2001, 2, 190}, {723, 2665, 0, 140},
    {1020, 2867, 0, 140}, {1811, 1996, 3, 180}, {1412, 1095, 4, 180}, {1065, 1030, 5, 170}, {385, 285, 6, 170},
    {1662, 863, 7, 180}, {2407, 265, 8, 170}, {2163, 2815, 0, 110}, {1993, 2272, 1, 100},
};

// Dig sites: id and zone; a position of 0 is drawn by the sampler. Site 30 takes walkway node 202
// beside its own spot node.
struct Site { int id, zone, x, y; };
const Site kSites[] = {
    {0, 0, 852, 3269}, {21, 0, 0, 0}, {22, 0, 0, 0}, {23, 0, 0, 0}, {24, 0, 0, 0}, {25, 0, 0, 0},
    {26, 1, 0, 0}, {27, 1, 0, 0}, {28, 1, 0, 0}, {29, 1, 0, 0}, {30, 2, 1043, 2056}, {31, 2, 0, 0},
    {32, 1, 0, 0}, {33, 1, 0, 0}, {34, 1, 0, 0},
    {36, 3, 0, 0}, {37, 3, 0, 0}, {38, 3, 0, 0}, {39, 3, 0, 0}, {40, 3, 0, 0}, {41, 2, 0, 0}, {42, 2, 0, 0},
    {43, 4, 0, 0}, {44, 4, 0, 0}, {45, 4, 0, 0}, {46, 4, 0, 0}, {47, 3, 0, 0}, {48, 4, 0, 0}, {49, 3, 0, 0},
    {50, 5, 0, 0}, {51, 5, 0, 0}, {52, 5, 0, 0}, {53, 5, 0, 0}, {54, 5, 0, 0}, {55, 4, 0, 0}, {56, 4, 0, 0},
    {57, 5, 0, 0}, {58, 6, 0, 0}, {59, 6, 0, 0}, {60, 5, 0, 0}, {61, 6, 0, 0}, {62, 6, 0, 0}, {63, 6, 0, 0},
    {64, 6, 0, 0}, {65, 2, 0, 0}, {66, 2, 0, 0}, {67, 7, 0, 0}, {68, 1, 0, 0}, {69, 8, 0, 0}, {70, 7, 0, 0},
    {71, 8, 0, 0}, {72, 8, 0, 0}, {73, 7, 0, 0}, {74, 7, 0, 0}, {75, 4, 0, 0}, {76, 8, 0, 0}, {77, 8, 0, 0},
    {78, 8, 0, 0}, {79, 7, 0, 0}, {80, 7, 0, 0}, {81, 0, 452, 3562},
};

int SiteNode(int id) {
    if (id == 0) return 220;
    if (id >= 21 && id <= 28) return 221 + (id - 21);
    if (id == 29) return 230;
    if (id == 30) return 231;
    if (id == 31 || id == 32) return 232 + (id - 31);
    if (id == 33) return 229;  // 234 is a walkway node of the opening scene
    if (id == 34) return 235;
    if (id >= 36 && id <= 62) return 437 + (id - 36);
    if (id >= 63 && id <= 72) return 475 + (id - 63);
    if (id >= 73 && id <= 75) return 486 + (id - 73);
    if (id >= 76 && id <= 79) return 490 + (id - 76);
    if (id == 80) return 508;
    return 494;  // site 81
}

// Walkway nodes at fixed points: the camp's corners and extremes, the dog's and the idlers'
// places, the dead ends and the long track. Derived ones (at an exact cost from another node)
// are added in code.
struct Pin { int node, x, y; const char* what; };
const Pin kPins[] = {
    {0, 137, 3569, "south-west corner"}, {1, 267, 3583, "south-west path"}, {2, 191, 3493, "south-west path"},
    {3, 315, 3460, "south-west path"}, {80, 1844, 3442, "crossing by the food store"},
    {84, 1954, 3639, "supply road"}, {101, 801, 3011, "sleeping tents' path"}, {309, 3161, 1447, "east cliff path"},
    {339, 63, 1070, "west pickup place"}, {416, 2076, 157, "ridge trail"}, {535, 528, 407, "old north path"},
    {7, 560, 3300, "dog: by the sleeping tent"}, {40, 1250, 3060, "dog: the well"},
    {86, 2300, 3380, "dog: behind the cooking tent"}, {143, 2700, 2350, "dog and idlers: by the brushing tent"},
    {150, 2660, 2930, "dog: by the analyzing tent"},
    {21, 620, 3460, "idlers: camp fire"}, {37, 380, 2720, "idlers: by the fortune teller"},
    {45, 1180, 3380, "idlers: notice board"}, {52, 1560, 3080, "idlers: shade tree"},
    {75, 2280, 2660, "idlers: by the excavators' tent"}, {79, 1700, 2620, "idlers: water tank"},
    {89, 2330, 3605, "idlers: south fence"}, {96, 1020, 2600, "idlers: bench"}, {99, 640, 2540, "idlers: washing place"},
    {122, 2620, 3100, "idlers: east dining place"}, {136, 3120, 2960, "idlers: east lookout"},
    {152, 2250, 2000, "idlers: by puzzle building 7"}, {159, 3060, 1880, "idlers: north-east corner"},
    {193, 560, 1880, "idlers: west ruins"}, {209, 1120, 1780, "idlers: old well"},
    {201, 1230, 2300, "idlers: footbridge, west end"}, {214, 80, 2150, "idlers: west lookout (dead end)"},
    {269, 1880, 1340, "dead end below the terrace"}, {435, 3120, 180, "ridge trail's end (dead end)"},
    {200, 3040, 1990, "east track, south end"},
    // The opening scene plays by the food store while only the first zone is open: a figure
    // stands on 234, a character walks from the store's node 107 to 82, and the camera's first
    // view is centred on 83, close enough to show all three.
    {82, 1640, 3300, "opening scene: the first walk's end"},
    {83, 1830, 3285, "opening scene: the first view's centre"},
    {234, 1700, 3400, "opening scene: a figure's place"},
};

struct Node {
    int x = 0, y = 0, zone = -1, spot = 0, hub = -1;
    bool placed = false;
};

std::mt19937 g_random(20261219);
int RandomInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g_random); }
double RandomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(g_random); }

double Distance(const Node& a, const Node& b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// The offset (dx, dy) whose edge cost is exactly `cost`, nearest in direction to (ux, uy).
void OffsetForCost(int cost, double ux, double uy, int* dx, int* dy) {
    double len = cost / 1024.0;
    double bestScore = 1e18;
    int r = int(len) + 2;
    for (int x = -r; x <= r; ++x) {
        for (int y = -r; y <= r; ++y) {
            if (TWayGraph::EdgeCost(0, 0, x, y) != cost) continue;
            double score = std::hypot(x / len - ux, y / len - uy);
            if (score < bestScore) { bestScore = score; *dx = x; *dy = y; }
        }
    }
    if (bestScore > 1e17) { fprintf(stderr, "no offset for cost %d\n", cost); exit(1); }
}

void Fail(const char* what) { fprintf(stderr, "layout check failed: %s\n", what); exit(1); }

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : ".";
    std::vector<Node> nodes(kNodes);
    std::set<int> spotSet;
    auto place = [&](int k, int x, int y, int zone, int spot, int hub) {
        if (nodes[k].placed) { fprintf(stderr, "node %d placed twice\n", k); exit(1); }
        nodes[k].x = x; nodes[k].y = y; nodes[k].zone = zone; nodes[k].spot = spot; nodes[k].hub = hub;
        nodes[k].placed = true;
        if (spot) spotSet.insert(k);
    };
    for (const Spot& s : kSpots) place(s.node, s.x, s.y, s.zone, 1, s.hub);
    for (const Pin& p : kPins) place(p.node, p.x, p.y, ZoneAt(p.x, p.y), 0, -1);
    int dx = 0, dy = 0;
    OffsetForCost(24340, 1.0, 0.3, &dx, &dy);  place(8, 424 + dx, 3166 + dy, 0, 0, -1);
    OffsetForCost(61576, -1.0, 0.0, &dx, &dy); place(19, 1002 + dx, 3464 + dy, 0, 0, -1);
    OffsetForCost(121355, 1.0, 0.25, &dx, &dy); place(534, 528 + dx, 407 + dy, 6, 0, -1);
    OffsetForCost(53611, -0.6, 0.8, &dx, &dy); place(205, 737 + dx, 2075 + dy, 2, 0, -1);
    place(265, 1811, 2098, 3, 0, -1);
    OffsetForCost(795368, 0.1, -1.0, &dx, &dy); place(310, 3040 + dx, 1990 + dy, 8, 0, -1);
    OffsetForCost(257123, 1.0, 0.0, &dx, &dy); place(237, 1230 + dx, 2300 + dy, 3, 0, -1);
    for (int k : {8, 19, 534, 205, 265, 310, 237}) nodes[k].zone = ZoneAt(nodes[k].x, nodes[k].y);

    // Dig sites: drawn positions keep clear of the places, the other sites and the nodes.
    std::vector<Site> sites(std::begin(kSites), std::end(kSites));
    std::vector<std::pair<int, int>> occupied;
    for (const Place& p : kPlaces) occupied.push_back({p.x, p.y});
    for (const Site& s : sites) if (s.x != 0) occupied.push_back({s.x, s.y});
    for (Site& s : sites) {
        if (s.x == 0) {
            double bestScore = -1;
            int bx = 0, by = 0;
            for (int attempt = 0; attempt < 4000; ++attempt) {
                const Rect* r = nullptr;
                std::vector<const Rect*> own;
                for (const Rect& a : kAreas) if (a.zone == s.zone) own.push_back(&a);
                r = own[RandomInt(0, int(own.size()) - 1)];
                if (r->x1 - r->x0 < 200 || r->y1 - r->y0 < 200) continue;
                int x = RandomInt(r->x0 + 90, r->x1 - 90), y = RandomInt(r->y0 + 70, r->y1 - 110);
                if (x < 120 || x > kMapWidth - 160 || y < 200 || y > 3560) continue;
                double nearest = 1e9;
                for (auto& o : occupied) nearest = std::min(nearest, std::hypot(double(x - o.first), double(y - o.second)));
                for (const Node& n : nodes) if (n.placed) nearest = std::min(nearest, std::hypot(double(x - n.x), double(y - n.y + 40)));
                if (nearest > bestScore) { bestScore = nearest; bx = x; by = y; }
                if (attempt > 60 && bestScore > 150) break;
            }
            s.x = bx; s.y = by;
            occupied.push_back({bx, by});
        }
        if (s.id == 30) {
            place(202, s.x - 30, s.y + 40, s.zone, 0, -1);
            place(231, s.x + 30, s.y + 40, s.zone, 1, 202);
        } else {
            place(SiteNode(s.id), s.x, s.y + 40, s.zone, 1, -1);
        }
    }
    if (spotSet.size() != 136) Fail("136 spot nodes");

    // Walkway nodes by zone: the group sizes less the spot nodes of each zone; the road's mouth
    // holds 3 and the ridge trail 14.
    int need[11] = {0};
    for (int z = 0; z < 9; ++z) need[z] = kGroupSizes[z] - (z > 0 ? kGroupSizes[z - 1] : 0);
    need[kRoad] = 3;
    need[kRidge] = 14;
    for (const Node& n : nodes) {
        if (!n.placed) continue;
        if (n.zone < 0) { fprintf(stderr, "node at (%d, %d) lies in no area\n", n.x, n.y); exit(1); }
        --need[n.zone];
    }
    std::vector<int> freeIndices;
    for (int k = 0; k < kNodes; ++k) if (!nodes[k].placed) freeIndices.push_back(k);
    std::vector<Node> sampled;
    for (int z = 0; z < 11; ++z) {
        if (need[z] < 0) { fprintf(stderr, "zone %d over-full by %d\n", z, -need[z]); exit(1); }
        std::vector<const Rect*> own;
        long total = 0;
        for (const Rect& a : kAreas) if (a.zone == z) { own.push_back(&a); total += long(a.x1 - a.x0) * (a.y1 - a.y0); }
        for (int i = 0; i < need[z]; ++i) {
            double bestScore = -1;
            Node best;
            for (int c = 0; c < 40; ++c) {
                long pick = std::uniform_int_distribution<long>(0, total - 1)(g_random);
                const Rect* r = own[0];
                for (const Rect* a : own) { long s = long(a->x1 - a->x0) * (a->y1 - a->y0); if (pick < s) { r = a; break; } pick -= s; }
                Node n;
                n.x = RandomInt(std::max(r->x0 + 15, 90), std::min(r->x1 - 15, 3130));
                n.y = RandomInt(std::max(r->y0 + 15, 165), std::min(r->y1 - 15, 3625));
                n.zone = z;
                double nearest = 1e9;
                for (const Node& m : nodes) if (m.placed) nearest = std::min(nearest, Distance(n, m));
                for (const Node& m : sampled) nearest = std::min(nearest, Distance(n, m));
                if (nearest > bestScore) { bestScore = nearest; best = n; }
            }
            best.placed = true;
            sampled.push_back(best);
        }
    }
    if (sampled.size() != freeIndices.size()) Fail("walkway count");

    // Nodes 4, 6, 11 and 12 are node 1's nearest neighbours to the east and north; the other
    // walkway nodes take the free indices zone by zone, in rows from the bottom of the map up.
    auto takeNearest = [&](int k, const Node& to) {
        int best = -1;
        for (int i = 0; i < int(sampled.size()); ++i) {
            if (sampled[i].zone != 0) continue;
            if (best < 0 || Distance(sampled[i], to) < Distance(sampled[best], to)) best = i;
        }
        nodes[k] = sampled[best];
        sampled.erase(sampled.begin() + best);
        freeIndices.erase(std::find(freeIndices.begin(), freeIndices.end(), k));
    };
    for (int k : {4, 6, 11, 12}) takeNearest(k, nodes[1]);
    std::sort(sampled.begin(), sampled.end(), [](const Node& a, const Node& b) {
        if (a.zone != b.zone) return a.zone < b.zone;
        int ra = (kMapHeight - a.y) / 320, rb = (kMapHeight - b.y) / 320;
        if (ra != rb) return ra < rb;
        return (ra % 2 == 0) ? a.x < b.x : a.x > b.x;
    });
    for (size_t i = 0; i < sampled.size(); ++i) nodes[freeIndices[i]] = sampled[i];

    // Node 322, the second ten-way crossing, is the walkway node of zones 2..8 with the most
    // close neighbours; it trades places with whichever node held that index.
    {
        int best = -1, bestCount = -1;
        for (int k = 0; k < kNodes; ++k) {
            const Node& n = nodes[k];
            if (n.spot || n.zone < 2 || n.zone > 8) continue;
            bool pinned = false;
            for (const Pin& p : kPins) if (p.node == k) pinned = true;
            if (pinned || k == 534 || k == 205 || k == 265 || k == 310 || k == 237 || k == 202) continue;
            int count = 0;
            for (const Node& m : nodes) if (!m.spot && &m != &n && Distance(n, m) < 330) ++count;
            if (count > bestCount) { bestCount = count; best = k; }
        }
        std::swap(nodes[best], nodes[322]);
    }

    // Checks on the points.
    for (int i = 0; i < kNodes; ++i) {
        for (int j = i + 1; j < kNodes; ++j) {
            double d = Distance(nodes[i], nodes[j]);
            bool pair = (i == 265 && j == 496);
            if (!pair && d < 22) { fprintf(stderr, "nodes %d and %d only %.1f apart\n", i, j, d); exit(1); }
        }
        const Node& n = nodes[i];
        if (n.x < 63 || n.x > 3161 || n.y < 157 || n.y > 3639) { fprintf(stderr, "node %d off range\n", i); exit(1); }
    }

    // Walkway connections. Candidates: each walkway node's 13 nearest walkway nodes within
    // 560 pixels. Fixed: node 0's and node 1's edges, the long east track, the footbridge, the
    // north pair, and the opening scene's short walk by the food store. The dead ends 214, 269 and 435 take only their tree edge.
    std::vector<int> walk;
    for (int k = 0; k < kNodes; ++k) if (!nodes[k].spot) walk.push_back(k);
    auto key = [](int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); };
    std::set<std::pair<int, int>> fixed = {key(0, 1), key(0, 2), key(0, 3), key(1, 2), key(1, 3), key(1, 4), key(1, 6),
                                           key(1, 11), key(1, 12), key(534, 535), key(200, 310), key(201, 237),
                                           key(82, 83)};
    const std::set<int> closedNodes = {0, 1, 214, 269, 435};
    std::set<std::pair<int, int>> candidates;
    for (int a : walk) {
        if (closedNodes.count(a)) continue;
        std::vector<std::pair<double, int>> near;
        for (int b : walk) if (b != a && !closedNodes.count(b)) near.push_back({Distance(nodes[a], nodes[b]), b});
        std::sort(near.begin(), near.end());
        for (int i = 0; i < 13 && i < int(near.size()); ++i) {
            if (near[i].first > 560) break;
            candidates.insert(key(a, near[i].second));
        }
    }
    for (auto& f : fixed) candidates.erase(f);

    // Spot attachments: each spot node to its hub, or to the nearest walkway node of its zone or
    // an earlier one (not the corner nodes, the dead ends or the closed areas).
    std::vector<std::pair<int, int>> spotRows;  // (spot, other end)
    std::vector<int> attach(kNodes, 0);
    for (int s : spotSet) {
        const Node& n = nodes[s];
        int other = n.hub;
        if (s == 100) other = 19;
        if (s == 102) other = 8;
        if (s == 216) other = 205;
        if (s == 496) other = 265;
        if (other < 0) {
            double best = 1e18;
            for (int w : walk) {
                const Node& m = nodes[w];
                if (closedNodes.count(w) || m.zone > n.zone || w == 80 || attach[w] >= 2) continue;
                double d = Distance(n, m);
                if (d < best) { best = d; other = w; }
            }
        }
        spotRows.push_back({s, other});
        if (!nodes[other].spot) ++attach[other];
    }

    // The tree, zone by zone: Kruskal over the candidates and fixed edges with both ends in the
    // zones opened so far, so that each zone's walkway nodes are connected among themselves.
    std::vector<int> parent(kNodes);
    for (int k = 0; k < kNodes; ++k) parent[k] = k;
    std::function<int(int)> findRoot = [&](int k) { return parent[k] == k ? k : parent[k] = findRoot(parent[k]); };
    std::set<std::pair<int, int>> tree;
    auto zoneOrder = [](int z) { return z == kRoad || z == kRidge ? 9 : z; };
    for (auto& f : fixed) {
        if (f == key(201, 237)) continue;
        parent[findRoot(f.first)] = findRoot(f.second);
    }
    std::vector<std::pair<double, std::pair<int, int>>> sortedCandidates;
    for (auto& c : candidates) sortedCandidates.push_back({Distance(nodes[c.first], nodes[c.second]), c});
    for (auto& f : fixed) sortedCandidates.push_back({Distance(nodes[f.first], nodes[f.second]), f});
    std::sort(sortedCandidates.begin(), sortedCandidates.end());
    for (int stage = 0; stage <= 9; ++stage) {
        for (auto& c : sortedCandidates) {
            int a = c.second.first, b = c.second.second;
            if (c.second == key(201, 237)) continue;
            if (zoneOrder(nodes[a].zone) > stage || zoneOrder(nodes[b].zone) > stage) continue;
            if (findRoot(a) == findRoot(b)) continue;
            parent[findRoot(a)] = findRoot(b);
            if (!fixed.count(c.second)) tree.insert(c.second);
        }
        // The dead ends join their nearest node once their zone is open.
        for (int d : {214, 269, 435}) {
            if (zoneOrder(nodes[d].zone) != stage) continue;
            int best = -1;
            for (int w : walk) {
                if (closedNodes.count(w) || zoneOrder(nodes[w].zone) > stage) continue;
                if (best < 0 || Distance(nodes[d], nodes[w]) < Distance(nodes[d], nodes[best])) best = w;
            }
            tree.insert(key(d, best));
            parent[findRoot(d)] = findRoot(best);
        }
        int root = -1;
        for (int w : walk) {
            if (zoneOrder(nodes[w].zone) > stage) continue;
            if (root < 0) root = findRoot(w);
            else if (findRoot(w) != root) { fprintf(stderr, "zone stage %d not connected at node %d\n", stage, w); exit(1); }
        }
    }
    for (auto& t : tree) candidates.erase(t);

    // Annealing over the free candidates toward the degree histogram of the walkway nodes.
    const int targetAll[11] = {0, 3, 6, 26, 42, 55, 70, 69, 110, 17, 2};  // by degree, walkway nodes
    std::map<int, int> pinnedDegree = {{0, 3}, {1, 7}, {214, 1}, {269, 1}, {435, 1}, {80, 10}, {322, 10}};
    int targetFree[11];
    for (int d = 0; d <= 10; ++d) targetFree[d] = targetAll[d];
    for (auto& p : pinnedDegree) --targetFree[p.second];
    std::vector<int> degree(kNodes, 0);
    for (int w : walk) degree[w] = attach[w];
    std::set<std::pair<int, int>> chosen;
    for (auto& f : fixed) { chosen.insert(f); ++degree[f.first]; ++degree[f.second]; }
    for (auto& t : tree) { chosen.insert(t); ++degree[t.first]; ++degree[t.second]; }
    std::vector<std::pair<int, int>> freeEdges(candidates.begin(), candidates.end());
    std::vector<char> on(freeEdges.size(), 0);
    int countFree[12] = {0};
    auto isFree = [&](int k) { return !pinnedDegree.count(k); };
    for (int w : walk) if (isFree(w)) ++countFree[std::min(degree[w], 11)];
    auto nodeCost = [&](int k, int deg) { return isFree(k) ? 0.0 : 10.0 * std::abs(deg - pinnedDegree[k]); };
    auto histCost = [&]() {
        double c = 0;
        for (int d = 0; d <= 11; ++d) c += std::abs(countFree[d] - (d <= 10 ? targetFree[d] : 0));
        return c;
    };
    double pinnedCost = 0;
    for (auto& p : pinnedDegree) pinnedCost += nodeCost(p.first, degree[p.first]);
    double cost = histCost() + pinnedCost;
    const double lengthWeight = 0.004;  // per 100 pixels of a chosen edge
    // Crossing walkways read badly on the map: each crossing of two chosen connections costs.
    const double crossingWeight = 3.0;
    const double kDegreeWeight = 3.0;  // a degree off the histogram weighs more than a crossing
    auto crosses = [&nodes](std::pair<int, int> e, std::pair<int, int> f) {
        if (e.first == f.first || e.first == f.second || e.second == f.first || e.second == f.second) return false;
        auto side = [&nodes](int a, int b, int c) {
            const long v = long(nodes[b].x - nodes[a].x) * (nodes[c].y - nodes[a].y) -
                           long(nodes[b].y - nodes[a].y) * (nodes[c].x - nodes[a].x);
            return (v > 0) - (v < 0);
        };
        return side(e.first, e.second, f.first) * side(e.first, e.second, f.second) < 0 &&
               side(f.first, f.second, e.first) * side(f.first, f.second, e.second) < 0;
    };
    std::vector<std::pair<int, int>> alwaysOn(fixed.begin(), fixed.end());
    alwaysOn.insert(alwaysOn.end(), tree.begin(), tree.end());
    std::vector<std::vector<int>> crossFree(freeEdges.size());  // free edges each free edge crosses
    std::vector<int> crossAlways(freeEdges.size(), 0);          // always-on edges it crosses
    for (size_t i = 0; i < freeEdges.size(); ++i) {
        for (size_t k = i + 1; k < freeEdges.size(); ++k) {
            if (crosses(freeEdges[i], freeEdges[k])) { crossFree[i].push_back(int(k)); crossFree[k].push_back(int(i)); }
        }
        for (auto& e : alwaysOn) crossAlways[i] += crosses(freeEdges[i], e);
    }
    const long steps = 12000000;
    for (long step = 0; step < steps; ++step) {
        double t = 1.5 * std::pow(0.002, double(step) / steps);
        size_t i = size_t(RandomInt(0, int(freeEdges.size()) - 1));
        int a = freeEdges[i].first, b = freeEdges[i].second;
        int delta = on[i] ? -1 : 1;
        if (delta > 0 && (degree[a] >= 10 || degree[b] >= 10)) continue;
        double before = cost;
        for (int k : {a, b}) {
            if (isFree(k)) { --countFree[std::min(degree[k], 11)]; ++countFree[std::min(degree[k] + delta, 11)]; }
            else pinnedCost += nodeCost(k, degree[k] + delta) - nodeCost(k, degree[k]);
            degree[k] += delta;
        }
        double after = histCost() + pinnedCost;
        int crossings = crossAlways[i];
        for (int k : crossFree[i]) crossings += on[size_t(k)];
        double change = kDegreeWeight * (after - before) + delta * (lengthWeight * Distance(nodes[a], nodes[b]) / 100.0 + crossingWeight * crossings);
        if (change <= 0 || RandomReal() < std::exp(-change / t)) {
            on[i] = char(!on[i]);
            cost = after;
        } else {
            for (int k : {a, b}) {
                degree[k] -= delta;
                if (isFree(k)) { --countFree[std::min(degree[k] + delta, 11)]; ++countFree[std::min(degree[k], 11)]; }
                else pinnedCost -= nodeCost(k, degree[k] + delta) - nodeCost(k, degree[k]);
            }
        }
    }
    if (cost != 0) { fprintf(stderr, "annealing ended at cost %.0f\n", cost); exit(1); }
    for (size_t i = 0; i < freeEdges.size(); ++i) if (on[i]) chosen.insert(freeEdges[i]);
    int crossingCount = 0;
    {
        std::vector<std::pair<int, int>> all(chosen.begin(), chosen.end());
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t k = i + 1; k < all.size(); ++k) crossingCount += crosses(all[i], all[k]);
        }
    }

    // Build order: the walkway connections sorted (the footbridge held back), then the spot
    // rows by spot node, with the footbridge as row 1311 and building 8's door last.
    std::vector<std::pair<int, int>> rows;
    for (auto& c : chosen) if (c != key(201, 237)) rows.push_back(c);
    if (rows.size() != 1185) { fprintf(stderr, "%zu walkway rows\n", rows.size()); exit(1); }
    std::vector<std::pair<int, int>> tail;
    for (auto& sr : spotRows) if (sr.first != 216) tail.push_back(key(sr.first, sr.second));
    tail.insert(tail.begin() + (1311 - 1185), key(201, 237));
    tail.push_back(key(205, 216));
    rows.insert(rows.end(), tail.begin(), tail.end());
    if (rows.size() != 1322) Fail("1322 rows");

    // Graph source.
    std::string path = root + "/map/CampWayGraphData.cpp";
    FILE* out = fopen(path.c_str(), "w");
    if (!out) { perror(path.c_str()); return 1; }
    fprintf(out, "// Written by tools/generators/CampLayoutGenerator.cpp; do not edit by hand.\n");
    fprintf(out, "#include \"map/CampWayGraph.h\"\n\n");
    fprintf(out, "// x, y, owner mark\nconst TCampNodeRow kCampNodes[kCampNodeCount] = {\n");
    for (int k = 0; k < kNodes; ++k) {
        fprintf(out, "    /* %3d */ {%d, %d, %d},\n", k, nodes[k].x, nodes[k].y, nodes[k].spot);
    }
    fprintf(out, "};\n\n// lower index, higher index\nconst TCampConnectionRow kCampConnections[kCampConnectionCount] = {\n");
    for (size_t r = 0; r < rows.size(); r += 8) {
        fprintf(out, "    /* %4zu */", r);
        for (size_t c = r; c < r + 8 && c < rows.size(); ++c) fprintf(out, " {%d, %d},", rows[c].first, rows[c].second);
        fprintf(out, "\n");
    }
    fprintf(out, "};\n");
    fclose(out);

    // Plan source: the zone node order (zone by zone, walkway nodes before spot nodes, each by
    // index), dig sites, areas, places.
    path = root + "/map/CampLayoutData.cpp";
    out = fopen(path.c_str(), "w");
    if (!out) { perror(path.c_str()); return 1; }
    fprintf(out, "// Written by tools/generators/CampLayoutGenerator.cpp; do not edit by hand.\n");
    fprintf(out, "#include \"map/CampLayout.h\"\n\n");
    fprintf(out, "const int32_t kCampZoneGroupSizes[kCampZoneCount] = {");
    for (int z = 0; z < 9; ++z) fprintf(out, "%s%d", z ? ", " : "", kGroupSizes[z]);
    fprintf(out, "};\n\nconst int32_t kCampZoneCameraTop[kCampZoneCount] = {");
    for (int z = 0; z < 9; ++z) fprintf(out, "%s%d", z ? ", " : "", kCameraTop[z]);
    fprintf(out, "};\n\nconst int16_t kCampZoneNodeOrder[kCampZoneNodeCount] = {\n");
    int written = 0;
    for (int z = 0; z < 9; ++z) {
        fprintf(out, "    // zone %d\n   ", z);
        int inRow = 0;
        for (int spot = 0; spot <= 1; ++spot) {
            for (int k = 0; k < kNodes; ++k) {
                if (nodes[k].zone != z || nodes[k].spot != spot) continue;
                fprintf(out, " %d,", k);
                ++written;
                if (++inRow % 16 == 0) fprintf(out, "\n   ");
            }
        }
        fprintf(out, "\n");
        if (written != kGroupSizes[z]) { fprintf(stderr, "zone %d holds %d nodes\n", z, written); exit(1); }
    }
    fprintf(out, "};\n\n// id, x, y, zone, node count, nodes\nconst TCampDigSiteRow kCampDigSites[kCampDigSiteCount] = {\n");
    for (const Site& s : sites) {
        if (s.id == 30) fprintf(out, "    {%d, %d, %d, %d, 2, {202, 231}},\n", s.id, s.x, s.y, s.zone);
        else fprintf(out, "    {%d, %d, %d, %d, 1, {%d, %d}},\n", s.id, s.x, s.y, s.zone, SiteNode(s.id), SiteNode(s.id));
    }
    fprintf(out, "};\n\n// zone, x0, y0, x1, y1\nconst TCampZoneArea kCampZoneAreas[] = {\n");
    int areaCount = 0;
    for (const Rect& r : kAreas) {
        if (r.zone > 8) continue;
        fprintf(out, "    {%d, %d, %d, %d, %d},\n", r.zone, r.x0, r.y0, r.x1, r.y1);
        ++areaCount;
    }
    fprintf(out, "};\nconst int32_t kCampZoneAreaCount = %d;\n\n", areaCount);
    fprintf(out, "// zone, x, y, radius: work places and buildings (at their focus points), then dig sites\n");
    fprintf(out, "const TCampZonePlace kCampZonePlaces[] = {\n");
    int placeCount = 0;
    for (const Place& p : kPlaces) { fprintf(out, "    {%d, %d, %d, %d},\n", p.zone, p.x, p.y, p.radius); ++placeCount; }
    for (const Site& s : sites) { fprintf(out, "    {%d, %d, %d, 70},\n", s.zone, s.x, s.y); ++placeCount; }
    fprintf(out, "};\nconst int32_t kCampZonePlaceCount = %d;\n", placeCount);
    fclose(out);
    printf("written; walkway edges %zu, candidates %zu, tree %zu, crossings %d\n", chosen.size(), freeEdges.size(), tree.size(),
           crossingCount);
    return 0;
}
