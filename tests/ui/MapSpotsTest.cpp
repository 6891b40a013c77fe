// Map spots: the look-around scan over the camp's dig sites, the spots it adds, the capacity and
// the save section.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/SaveArchive.h"
#include "map/WayGraph.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "sim/World.h"
#include "ui/MapSpots.h"

namespace {

constexpr int32_t kSite = 30;  // two hidden items, at depths 150,000 and 350,000

// The world and the spot list are static and shared by all tests, so each test starts from a new
// game and a reset list and clears both afterwards.
class MapSpotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TWorld::NewGame();
        TMapSpots::Reset();
    }
    void TearDown() override {
        TMapSpots::Clear();
        TWorld::Clear();
    }
    static TDigSite* Site() { return TMapObjects::Get(kSite)->As<TDigSite>(); }
    static TPackedPosition SitePos() { return TMapObjects::Get(kSite)->GetPosition(nullptr); }
    // The squared radius of a round view centred on the site that reaches its first node, and
    // a little more.
    static int32_t ReachingRadius2() {
        // The site's position and its first node must exist, so a game has to be running when this
        // is called.
        const TPackedPosition s = SitePos();
        const TPackedPosition* n = TWayGraph::GetNodePoint(0, Site()->GetNode(0));
        const int32_t dx = n->x - s.x, dy = n->y - s.y;
        // The cast cuts the fraction off the root. Adding 3 makes up for that and puts the node
        // clearly inside the view: an offset of (30, 40) gives 50 + 3 = 53, and 2809 is returned.
        const int32_t r = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) + 3;
        return r * r;
    }
};

TEST_F(MapSpotsTest, TheScanCountsWhatIsLeftInTheSitesInView) {
    // Both values are copies taken once and used after each NewGame in the loop, which relies on a
    // new game laying the site in the same place.
    const TPackedPosition s = SitePos();
    const int32_t r2 = ReachingRadius2();
    // The table releases 0, 1 or 2 items, so its expected results hold only for a site that starts
    // with two entries.
    ASSERT_EQ(Site()->GetEntryCount(), 2);
    struct Case {
        const char* name;
        bool discovered;
        int32_t released;  // items released before the scan
        int32_t rx2, ry2;
        // The scan answers kNone when an undiscovered site in view still holds items, otherwise
        // the number of items left in view. A spot is expected for 0 and 1, not for 2 or kNone.
        int32_t result;
        bool spot;
    };
    const Case kCases[] = {
        {"undiscovered with items: there is more to find", false, 0, r2, r2, kNone, false},
        {"discovered, two items left", true, 0, r2, r2, 2, false},
        {"discovered, one item left", true, 1, r2, r2, 1, true},
        {"discovered, none left", true, 2, r2, r2, 0, true},
        {"undiscovered but emptied", false, 2, r2, r2, 0, true},
        {"a view of radius 0 sees nothing", false, 0, 0, r2, 0, true},
        {"a view of no height sees nothing", false, 0, r2, 0, 0, true},
    };
    for (const Case& c : kCases) {
        // Releasing items and discovering the site both change it, so each case needs a new world.
        TWorld::NewGame();
        TMapSpots::Reset();
        Site()->SetDiscovered(c.discovered ? 1 : 0, 0);
        for (int32_t k = 0; k < c.released; ++k) {
            // 1,000,000 is deeper than both items, yet one stop releases one item. The progress is
            // therefore set again before each stop.
            Site()->excavationProgress = 1000000;
            Site()->StopExcavation();
        }
        // The scan and LookAround get the same view, so the spot can be checked against the count
        // that decides it.
        EXPECT_EQ(ScanDigSitesInView(s.x, s.y, c.rx2, c.ry2), c.result) << c.name;
        TMapSpots::LookAround(s.x, s.y, c.rx2, c.ry2);
        EXPECT_EQ(TMapSpots::Count(), c.spot ? 1 : 0) << c.name;
        if (c.spot) {
            EXPECT_EQ(TMapSpots::Get(0).x, s.x) << c.name;
            EXPECT_EQ(TMapSpots::Get(0).y, s.y) << c.name;
        }
    }
}

TEST_F(MapSpotsTest, ASiteWhoseNodesAreOutOfViewCountsNothing) {
    // The view holds the site's position but none of its nodes.
    const TPackedPosition s = SitePos();
    // The arguments are squared radii. The site is undiscovered and full here, so a node in view
    // would have given kNone instead of 0.
    EXPECT_EQ(ScanDigSitesInView(s.x, s.y, 1, 1), 0);
    // Far from every site: nothing in view, a spot.
    TMapSpots::LookAround(10, 10, 50 * 50, 50 * 50);
    // The bare scan above adds no spot, so the one counted comes from LookAround.
    EXPECT_EQ(TMapSpots::Count(), 1);
}

TEST_F(MapSpotsTest, EveryCharacterThatLookedAroundInThisTickIsScanned) {
    const TPackedPosition s = SitePos();
    TCharacterSpec spec;
    spec.startNode = 107;
    // The three characters fill slots 0, 1 and 2 in the order they are created. The code below
    // addresses them by slot, not by id.
    for (int32_t id : {3, 4, 5}) {
        spec.id = id;
        TCharacters::Create(spec);
    }
    // Slot 0 looks around at the emptied site, slot 1 at the full undiscovered one, slot 2 does
    // not look around.
    for (int32_t k = 0; k < 2; ++k) {
        // Slot 0 needs the site emptied: with an item left, the undiscovered site would answer
        // kNone and bring no spot.
        Site()->excavationProgress = 1000000;
        Site()->StopExcavation();
    }
    TCharacters::Get(0)->SetPos(s.x, s.y);
    TCharacters::Get(0)->SetLookedAround(1);
    TCharacters::Get(1)->SetPos(10, 10);
    TCharacters::Get(1)->SetLookedAround(1);
    // Slot 2 stands where slot 0 does, so the missing look-around flag is what tells them apart.
    TCharacters::Get(2)->SetPos(s.x, s.y);
    TMapSpots::Update();
    ASSERT_EQ(TMapSpots::Count(), 2) << "slot 0 near an emptied site, slot 1 far from any site";
    // The spots come in slot order.
    EXPECT_EQ(TMapSpots::Get(0).x, s.x);
    EXPECT_EQ(TMapSpots::Get(1).x, 10);
}

TEST_F(MapSpotsTest, TheListHoldsTenThousandSpots) {
    // Five adds go past the end and are dropped. The last entry keeps x = kMaxMapSpots - 1 and is
    // not overwritten by a later one.
    for (int32_t i = 0; i < kMaxMapSpots + 5; ++i) TMapSpots::Add(i, -i);
    EXPECT_EQ(TMapSpots::Count(), kMaxMapSpots);
    EXPECT_EQ(TMapSpots::Get(kMaxMapSpots - 1).x, kMaxMapSpots - 1);
    EXPECT_EQ(TMapSpots::Get(kMaxMapSpots).x, 0) << "outside the list";
}

TEST_F(MapSpotsTest, TheSectionRoundTripsAndRefusesACountAboveTheList) {
    TMapSpots::Add(100, 200);
    TMapSpots::Add(-3, 3719);
    std::unique_ptr<TSaveArchive> a(new TSaveArchive()), b(new TSaveArchive());
    TMapSpots::Save(a.get());
    // Four bytes a number: two leading numbers, the second being the count, then x and y for each
    // of two spots, 4 * 6 = 24 bytes.
    EXPECT_EQ(a->GetSize(), 4 * (2 + 2 * 2));
    // The list is emptied first, so what is found after the load came from the archive.
    TMapSpots::Clear();
    TMapSpots::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    ASSERT_EQ(TMapSpots::Count(), 2);
    EXPECT_EQ(TMapSpots::Get(1).x, -3);
    EXPECT_EQ(TMapSpots::Get(1).y, 3719);
    // Saving again and comparing bytes covers the whole section, including the first spot, which
    // is not read back above.
    TMapSpots::Save(b.get());
    ASSERT_EQ(a->GetSize(), b->GetSize());
    EXPECT_EQ(0, memcmp(a->GetData(), b->GetData(), static_cast<size_t>(a->GetSize())));

    // One value just past each end of the allowed range.
    const int32_t kCounts[] = {kMaxMapSpots + 1, -1};
    for (int32_t count : kCounts) {
        std::unique_ptr<TSaveArchive> c(new TSaveArchive());
        c->WriteInt(1);
        c->WriteInt(count);
        // The two spots loaded earlier must survive, so the count has to be refused before the
        // list is touched.
        TMapSpots::Load(c.get());
        EXPECT_TRUE(c->IsDamaged()) << count;
        EXPECT_EQ(TMapSpots::Count(), 2) << count << ": the spots stay";
    }
}

}  // namespace
