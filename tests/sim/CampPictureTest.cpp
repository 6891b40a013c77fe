// Draws the camp a new game builds into "camp.png" in the test's folder, for a person to look at
// (QUORVEL_KEEP_TEST_FOLDERS keeps it): the zones shaded by the order they open in, the walkways,
// the map objects and buildings with lines to their nodes, and the first camera view. A second
// picture, "dog.png", draws the dog's first walks over it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "map/CampLayout.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "sim/Buildings.h"
#include "sim/IdGroups.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "tests/sim/SimFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using test::SimTest;

constexpr int32_t kScale = 4;
constexpr int32_t kWidth = 3263 / kScale + 1;
constexpr int32_t kHeight = 3720 / kScale + 1;

struct TCanvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0xFF8A8A80u);

    void Set(int32_t x, int32_t y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels[y * kWidth + x] = c;
    }
    // Map coordinates from here on.
    void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
        for (int32_t y = y0 / kScale; y < y1 / kScale; ++y) {
            for (int32_t x = x0 / kScale; x < x1 / kScale; ++x) Set(x, y, c);
        }
    }
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
        Line(x0, y0, x1, y0, c);
        Line(x1, y0, x1, y1, c);
        Line(x1, y1, x0, y1, c);
        Line(x0, y1, x0, y0, c);
    }
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
        x0 /= kScale, y0 /= kScale, x1 /= kScale, y1 /= kScale;
        const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int32_t err = dx + dy;
        for (;;) {
            Set(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int32_t e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }
    void Dot(int32_t x, int32_t y, int32_t radius, uint32_t c) {
        for (int32_t v = -radius; v <= radius; ++v) {
            for (int32_t u = -radius; u <= radius; ++u) {
                if (u * u + v * v <= radius * radius) Set(x / kScale + u, y / kScale + v, c);
            }
        }
    }
};

// Zones from the first (light) to the last (dark).
const uint32_t kZoneColours[kCampZoneCount] = {0xFFE8E2C4u, 0xFFDCD5B2u, 0xFFD0C8A0u, 0xFFC4BB90u, 0xFFB8AE82u,
                                               0xFFACA175u, 0xFFA09469u, 0xFF94875Eu, 0xFF887A54u};
const uint32_t kObjectColours[kMapObjectTypeCount] = {
    0xFF2050C0u,  // analyzing table
    0xFF40A0E0u,  // brushing table
    0xFF7A3E10u,  // dig site
    0xFFE08020u,  // dining table
    0xFF000000u,  // cycling prop (none placed)
    0xFF30A040u,  // single spot
    0xFFD02020u,  // cooking station
    0xFF000000u,  // plain spot (none placed)
    0xFFF0D000u,  // pickup spot
    0xFFE040B0u,  // flower bed
};

void DrawCamp(TCanvas& canvas) {
    for (int32_t i = 0; i < kCampZoneAreaCount; ++i) {
        const TCampZoneArea& a = kCampZoneAreas[i];
        canvas.Rect(a.x0, a.y0, a.x1, a.y1, kZoneColours[a.zone]);
    }
    // Walkways, then the short rows from the spot nodes.
    const int32_t graph = 0;
    for (int32_t n = 0; n < static_cast<int32_t>(TWayGraph::GetNodeCount(graph)); ++n) {
        const TPackedPosition* a = TWayGraph::GetNodePoint(graph, n);
        for (int32_t e = 0; e < static_cast<int32_t>(TWayGraph::GetEdgeCount(graph, n)); ++e) {
            const int32_t m = TWayGraph::GetEdgeTarget(graph, n, e);
            if (m < n) continue;
            const TPackedPosition* b = TWayGraph::GetNodePoint(graph, m);
            const bool spot = TNodeStates::GetOwnerMark(n) == 1 || TNodeStates::GetOwnerMark(m) == 1;
            canvas.Line(a->x, a->y, b->x, b->y, spot ? 0xFFF8F8F0u : 0xFF6A5A48u);
        }
    }
    for (int32_t n = 0; n < static_cast<int32_t>(TWayGraph::GetNodeCount(graph)); ++n) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(graph, n);
        canvas.Dot(p->x, p->y, 1, TNodeStates::GetState(n) == kNodeBlocked ? 0xFF504030u : 0xFFFFFFFFu);
    }
    // Buildings at their focus points (the plan's places after the work places), linked to their
    // walk nodes.
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        const TCampZonePlace& place = kCampZonePlaces[37 + i];
        const TBuilding* b = TBuildings::Get(i);
        for (int32_t k = 0; k < b->GetNodeCount(); ++k) {
            const TPackedPosition* p = TWayGraph::GetNodePoint(graph, b->GetNode(k));
            canvas.Line(place.x, place.y, p->x, p->y, 0xFF303030u);
        }
        const bool puzzle = b->GetType() == kBuildingPuzzle || b->GetType() == kBuildingPuzzle2;
        const int32_t half = puzzle ? 56 : 40;
        canvas.Rect(place.x - half, place.y - half, place.x + half, place.y + half, puzzle ? 0xFF6040A0u : 0xFF806040u);
        canvas.Frame(place.x - half, place.y - half, place.x + half, place.y + half, 0xFF101010u);
    }
    // Map objects, linked to their spot nodes.
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TPackedPosition at = o->GetPosition(nullptr);
        for (int32_t k = 0; k < o->GetNodeCount(); ++k) {
            const TPackedPosition* p = TWayGraph::GetNodePoint(graph, o->GetNode(k));
            canvas.Line(at.x, at.y, p->x, p->y, 0xFF000000u);
        }
        canvas.Dot(at.x, at.y, o->GetType() == kObjectDigSite ? 4 : 5, kObjectColours[o->GetType()]);
    }
}

TEST_F(SimTest, TheCampDrawnForAPerson) {
    TCanvas canvas;
    DrawCamp(canvas);
    const int32_t graph = 0;
    // The first camera view, centred on node 83 within the first zone's limits.
    const TPackedPosition* centre = TWayGraph::GetNodePoint(graph, 83);
    const int32_t cx = std::min(std::max<int32_t>(centre->x, 512), 3263 - 512);
    const int32_t cy = std::min(std::max<int32_t>(centre->y, 2400 + 384), 3720 - 384);
    canvas.Frame(cx - 512, cy - 384, cx + 511, cy + 383, 0xFFFF2020u);
    for (int32_t n : {82, 107, 234}) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(graph, n);
        canvas.Dot(p->x, p->y, 3, 0xFFFF2020u);
    }

    const std::string path = test::TestFolder() + "/camp.png";
    ASSERT_TRUE(test::WritePng(path, canvas.pixels.data(), kWidth, kHeight, false));
    EXPECT_TRUE(test::Exists(path));
}

// The dog's first walks from its first roaming place, its finds clicked and itself petted when
// it waits: every leg of its paths
// is a walkway of the graph, every point it passes lies on the leg it walks, and every walk ends
// at one of its roaming places or at a dig site's spot node.
TEST_F(SimTest, TheDogsFirstWalksDrawnForAPerson) {
    // As the storyline does, the dig sites beyond the first zone are closed.
    std::set<int32_t> zoneNodes;
    for (int32_t j = 0; j < TIdGroups::GetCount(kFirstZoneIdGroup); ++j) zoneNodes.insert(TIdGroups::GetId(kFirstZoneIdGroup, j));
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TMapObject* o = TMapObjects::Get(i);
        if (o->GetType() == kObjectDigSite && zoneNodes.count(o->GetNode(0)) == 0) o->SetClosed(1);
    }
    TCanvas canvas;
    DrawCamp(canvas);
    TWalker* dog = SpawnDog(7, 0);
    std::set<int32_t> places;
    for (int32_t j = 0; j < TIdGroups::GetCount(kDogIdGroup); ++j) places.insert(TIdGroups::GetId(kDogIdGroup, j));
    std::set<int32_t> siteNodes;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (o->GetType() != kObjectDigSite) continue;
        for (int32_t k = 0; k < o->GetNodeCount(); ++k) siteNodes.insert(o->GetNode(k));
    }
    const int32_t graph = 0;
    int32_t walks = 0, atSites = 0, sniffs = 0;
    int32_t lastPathStart = kNone;
    for (int32_t t = 0; t < 30000 && walks < 40; ++t) {
        const bool walking = dog->IsWalking() == 1;
        const int32_t pathIndex = dog->pathIndex;
        const int32_t end = dog->pathLength > 0 ? dog->path[dog->pathLength - 1].node : kNone;
        Ticks(1);
        if (dog->GetState() == kWalkerFound || dog->GetState() == kWalkerNeedsAttention) dog->OnClicked();
        if (dog->GetState() == kWalkerSniffing && dog->GetTicksInState() == 0) ++sniffs;
        const TFloatPoint p = dog->GetPos();
        canvas.Dot(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), 1, 0xFFFF30FFu);
        if (dog->IsWalking() == 1 && dog->pathIndex > 0) {
            const TWalkerPathPoint& a = dog->path[dog->pathIndex - 1];
            const TWalkerPathPoint& b = dog->path[dog->pathIndex];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            ASSERT_LE(std::fabs(cross), 0.01f * length + 0.01f) << "tick " << t << ": off the leg " << a.node << "-" << b.node;
            if (dog->path[0].node != lastPathStart || dog->pathIndex == 1) {
                for (int32_t k = 1; k < dog->pathLength; ++k) {
                    ASSERT_NE(TWayGraph::FindEdge(graph, dog->path[k - 1].node, dog->path[k].node), INT_MAX)
                        << "tick " << t << ": no walkway " << dog->path[k - 1].node << "-" << dog->path[k].node;
                }
                lastPathStart = dog->path[0].node;
            }
        }
        // A walk ended: the flag cleared, or a new path begun in the same tick.
        if (walking && (dog->walking == 0 || dog->pathIndex < pathIndex)) {
            ++walks;
            const int32_t at = dog->GetPlace();
            EXPECT_EQ(at, end) << "walk " << walks << " stops at its last node";
            const bool site = siteNodes.count(at) == 1;
            atSites += site ? 1 : 0;
            EXPECT_TRUE(places.count(at) == 1 || site) << "walk " << walks << " ended at node " << at;
            const TPackedPosition* n = TWayGraph::GetNodePoint(graph, at);
            canvas.Dot(n->x, n->y, 6, site ? 0xFFFF8000u : 0xFF00C0FFu);
        }
    }
    EXPECT_GE(walks, 20) << "the dog roams";
    EXPECT_GE(atSites, 1) << "and heads for dig sites";
    EXPECT_GE(sniffs, 1) << "and sniffs at them";
    const std::string path = test::TestFolder() + "/dog.png";
    ASSERT_TRUE(test::WritePng(path, canvas.pixels.data(), kWidth, kHeight, false));
}

}  // namespace
