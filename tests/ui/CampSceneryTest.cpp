// Camp scenery: which pictures each zone shows in each layer, the extra picture, and the layers'
// order and points.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/RenderList.h"
#include "sim/CampState.h"
#include "sim/World.h"
#include "tests/engine/ArchiveFixture.h"
#include "ui/CampScenery.h"

namespace {

// Tests the scenery table twice, first as plain data and then through the layers drawn from it.
// The row checks need no world, because they find a row by its picture and ask whether it shows
// for a given zone and extra flag. The layer tests need the fixture, which writes an archive with
// a picture for each row, opens it, starts a new world and then initialises the scenery. From
// there the open zone in TCampState and the extra flag in TCampScenery decide what a draw call
// puts in a render list, and the tests read that list back.
const TSceneryRow* Row(int32_t animation) {
    for (const TSceneryRow& r : kSceneryRows)
        if (r.animation == animation) return &r;
    // A picture missing from the table gives null, so callers assert on the result before they
    // dereference it.
    return nullptr;
}

TEST(CampSceneryRows, EachPictureShowsInItsZones) {
    struct Case {
        const char* name;
        int32_t animation;
        int32_t zone;
        bool shown;
    };
    const Case kCases[] = {
        {"881 up to zone 4", 881, 4, true},
        {"881 gives way in zone 5", 881, 5, false},
        {"882 only in zone 5", 882, 5, true},
        {"882 not in zone 6", 882, 6, false},
        {"883 from zone 6", 883, 6, true},
        {"883 not in zone 5", 883, 5, false},
        {"213 up to zone 3", 213, 3, true},
        {"213 gone in zone 4", 213, 4, false},
        {"212 from zone 4 at 213's point", 212, 4, true},
        {"212 not in zone 3", 212, 3, false},
        {"210 up to zone 6", 210, 6, true},
        {"210 gone from zone 7", 210, 7, false},
        {"1271 not before zone 8", 1271, 7, false},
        {"1271 from zone 8", 1271, 8, true},
        {"1277 up to zone 1", 1277, 1, true},
        {"1277 gone in zone 2", 1277, 2, false},
        {"1278 from zone 2", 1278, 2, true},
        {"873 in zone 2 only", 873, 2, true},
        {"872 not in zone 2", 872, 2, false},
        {"1272 in zone 0", 1272, 0, true},
        // A camp without an open zone holds none, above every bound.
        {"no zone: 883 (above 5)", 883, kNone, true},
        {"no zone: 881 (below 5) hidden", 881, kNone, false},
        {"no zone: 1271 (from 8)", 1271, kNone, true},
        {"no zone: 1277 (at most 1) hidden", 1277, kNone, false},
        {"no zone: always shown 1276", 1276, kNone, true},
    };
    for (const Case& c : kCases) {
        const TSceneryRow* r = Row(c.animation);
        ASSERT_NE(r, nullptr) << c.name;
        // The extra flag stays 0 here, so the zone alone decides these cases.
        EXPECT_EQ(IsSceneryShown(*r, c.zone, 0), c.shown) << c.name;
    }
    // For the extra picture the flag decides: zone 3 gives both answers as the flag goes from 0 to
    // 1, and a camp without a zone still shows it.
    const TSceneryRow* extra = Row(kSceneryExtraAnimation);
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(IsSceneryShown(*extra, 3, 0));
    EXPECT_TRUE(IsSceneryShown(*extra, 3, 1));
    EXPECT_TRUE(IsSceneryShown(*extra, kNone, 1));
}

class CampSceneryTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        std::map<int, TArchiveAnimation> pictures;
        // The pictures come from the same table the scenery draws from, so a row added there gets
        // its picture here without another edit.
        for (const TSceneryRow& r : kSceneryRows) pictures[r.animation] = test::Solid(4, 4, {0xFF112233u}, {1});
        // The archive has to be written before it is opened, and the scenery is initialised last,
        // once pictures and world exist.
        test::WriteArchive(pictures);
        OpenAnimationPak();
        TWorld::NewGame();
        TCampScenery::Init();
    }
    void TearDown() override {
        TCampScenery::Clear();
        TWorld::Clear();
        test::ArchiveTest::TearDown();
    }
    static std::vector<int32_t> Drawn(void (*draw)(TRenderList*)) {
        static TRenderList list;
        // The list is static and outlives the call, so without the reset the ids of an earlier
        // pass would come first in the result.
        list.Reset();
        draw(&list);
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetEntry(i).animationId);
        return ids;
    }
};

TEST_F(CampSceneryTest, LayersDrawTheirShownPicturesInTableOrder) {
    struct Case {
        const char* name;
        int32_t zone;
        void (*draw)(TRenderList*);
        std::vector<int32_t> ids;
    };
    const std::vector<Case> kCases = {
        {"back, zone 0", 0, TCampScenery::DrawBack, {881}},
        {"back, zone 5", 5, TCampScenery::DrawBack, {882}},
        {"back, zone 8", 8, TCampScenery::DrawBack, {883}},
        {"sorted, zone 0", 0, TCampScenery::DrawSorted, {211, 216, 213, 214, 215, 210}},
        {"sorted, zone 4", 4, TCampScenery::DrawSorted, {871, 212, 215, 210}},
        {"sorted, zone 8", 8, TCampScenery::DrawSorted, {871, 212}},
        {"front, zone 0", 0, TCampScenery::DrawFront, {1277, 1272, 1273, 1274, 1275, 1276}},
        {"front, zone 8", 8, TCampScenery::DrawFront, {1270, 1278, 1271, 1272, 1273, 1274, 1275, 1276}},
    };
    for (const Case& c : kCases) {
        // The cases go from zone 8 back to zone 0, so they rely on OpenZone being able to lower
        // the zone as well as raise it.
        TCampState::OpenZone(c.zone);
        // Whole vectors are compared, so a missing picture, a surplus one or a swapped pair each
        // fails the case.
        EXPECT_EQ(Drawn(c.draw), c.ids) << c.name;
    }
}

TEST_F(CampSceneryTest, TheExtraPictureComesLastInTheFrontWhileShown) {
    TCampState::OpenZone(1);
    TCampScenery::ShowExtra();
    std::vector<int32_t> front = Drawn(TCampScenery::DrawFront);
    // Calling back() on an empty vector is undefined, so the test stops here if the layer drew
    // nothing.
    ASSERT_FALSE(front.empty());
    EXPECT_EQ(front.back(), kSceneryExtraAnimation);
    // Drawn returns ids alone, so the picture's point has to be read from a list of the test's
    // own.
    static TRenderList list;
    list.Reset();
    TCampScenery::DrawFront(&list);
    const TRenderEntry& last = list.GetEntry(list.GetCount() - 1);
    EXPECT_EQ(last.x, 1242);
    EXPECT_EQ(last.y, 1423);
    TCampScenery::HideExtra();
    front = Drawn(TCampScenery::DrawFront);
    EXPECT_EQ(std::count(front.begin(), front.end(), kSceneryExtraAnimation), 0);
    // A new scene starts with it hidden, and so does one after leaving the game.
    TCampScenery::ShowExtra();
    // The flag is raised before Clear and again before Init, so each of the two has to lower it by
    // itself.
    TCampScenery::Clear();
    EXPECT_EQ(TCampScenery::IsExtraShown(), 0);
    TCampScenery::ShowExtra();
    TCampScenery::Init();
    EXPECT_EQ(TCampScenery::IsExtraShown(), 0);
}

TEST_F(CampSceneryTest, UpdateStartsEveryPictureTheHiddenOnesToo) {
    TCampState::OpenZone(0);
    static TRenderList list;
    list.Reset();
    TCampScenery::DrawBack(&list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetEntry(0).surface, nullptr) << "bound from frame 0, not shown before the first tick";
    // The single tick happens while zone 0 is open and 883 is hidden. If Update passed over hidden
    // rows, 883 would still have no surface in the first frame drawn after zone 8 opens.
    TCampScenery::Update();
    TCampState::OpenZone(8);
    list.Reset();
    TCampScenery::DrawBack(&list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetEntry(0).animationId, 883);
    EXPECT_NE(list.GetEntry(0).surface, nullptr) << "883 was ticked while zone 0 hid it";
    EXPECT_EQ(list.GetEntry(0).x, 634);
    EXPECT_EQ(list.GetEntry(0).y, 1065);
}

}  // namespace
