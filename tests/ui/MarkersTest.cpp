// The markers: references counted per kind, key and tag, the list's order after a removal, the
// points they follow, the ones with nothing to point at, the list's capacity and its save section.
#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderList.h"
#include "sim/Items.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/MarkerTables.h"
#include "ui/Markers.h"

namespace {

using campui::CampUiTest;

// The markers are set up on top of the shared camp fixture and released before it is torn down, in
// reverse order.
class MarkersTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        TMarkers::Init();
    }
    void TearDown() override {
        TMarkers::Release();
        CampUiTest::TearDown();
    }
    // The drawn points, in list order.
    std::vector<std::pair<int32_t, int32_t>> Drawn() {
        // The same list serves each call, so entries of an earlier call would be counted again
        // without the Clear. Tick runs before Draw so that targets moved since the last call are
        // drawn at their new place.
        list_.Clear();
        TMarkers::Tick();
        TMarkers::Draw(&list_);
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 0; i < list_.GetCount(); ++i) out.push_back({list_.GetEntry(i).x, list_.GetEntry(i).y});
        return out;
    }
    // Reads the marker list itself, so unlike Drawn it also shows markers that have nothing to
    // point at.
    static std::vector<int32_t> Keys() {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < TMarkers::Count(); ++i) out.push_back(TMarkers::Get(i)->key);
        return out;
    }
    TRenderList list_;
};

TEST_F(MarkersTest, AMarkerGoesWithItsLastReference) {
    // Kind, key and tag are equal in both calls, so this makes one entry with two references. The
    // removals below take it from 2 to 1 and then to 0, where the entry goes.
    TMarkers::Add(kMarkBuilding, 1, 0);
    TMarkers::Add(kMarkBuilding, 1, 0);
    TMarkers::Remove(kMarkBuilding, 1, 0);
    EXPECT_EQ(Drawn().size(), 1u) << "added twice, removed once: still shown";
    TMarkers::Remove(kMarkBuilding, 1, 0);
    EXPECT_TRUE(Drawn().empty());
    TMarkers::Remove(kMarkBuilding, 1, 0);
    EXPECT_EQ(TMarkers::Count(), 0) << "removing what is not there changes nothing";

    // Two tags on the same target: two entries drawn at the same point.
    TMarkers::Add(kMarkMapObject, 2, 0);
    // The tag is part of what identifies a marker, so tag 7 makes a second entry instead of a
    // second reference.
    TMarkers::Add(kMarkMapObject, 2, 7);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], drawn[1]);
    const TMapPoint p = GetMapObjectMarkerPoint(2);
    EXPECT_EQ(drawn[0], std::make_pair(p.x, p.y));
}

TEST_F(MarkersTest, RemovingTheFirstMovesTheLastIntoItsPlace) {
    // The packed word carries x in its high 16 bits and y in its low 16, so (10, 20) becomes 10 *
    // 65536 + 20 = 655380. That word is the marker's key.
    TMarkers::AddAtPoint(TPackedPosition(10, 20).ToWord(), 0);
    TMarkers::AddAtPoint(TPackedPosition(30, 40).ToWord(), 0);
    TMarkers::AddAtPoint(TPackedPosition(50, 60).ToWord(), 0);
    TMarkers::RemoveAtPoint(TPackedPosition(10, 20).ToWord(), 0);
    // The last entry fills the gap, turning 10, 30, 50 into 50, 30. The order isn't kept, so an
    // index held across a removal may point at another marker.
    EXPECT_EQ(Keys(), std::vector<int32_t>({50 << 16 | 60, 30 << 16 | 40}));
    EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(MarkersTest, EachKindPointsAtWhatItMarks) {
    // The first argument is the slot, which is the key the character's marker uses below.
    TCharacter* c = Stage(1, 3, 0, 2);
    c->SetPos(1200, 1400);
    TWalker* dog = SpawnDog(u"Rex", 107);
    const TPackedPosition dogAt = dog->GetScreenPos();
    TItem* item = TItems::Get(20);
    item->position = TPackedPosition(700, 800);
    // These expected points come from the tables, whose own values are checked in
    // MarkerTablesTest. Here it matters that the markers use them.
    const TMapPoint building = GetBuildingMarkerPoint(2), object = GetMapObjectMarkerPoint(5);
    struct Case {
        const char* name;
        int32_t kind, key;
        bool drawn;
        int32_t x, y;
    };
    // The character row expects 7 to the right of and 126 above the position: 1200 + 7 = 1207 and
    // 1400 - 126 = 1274. The rows marked false must add no entry to the render list, whether the
    // key is none, empty or out of range.
    const Case kCases[] = {
        {"an item at its position", kMarkItem, 20, true, 700, 800},
        {"the dog, 30 above", kMarkWalker, 0, true, dogAt.x, dogAt.y - 30},
        {"a character above its head", kMarkCharacter, 1, true, 1207, 1400 - 126},
        {"a building's marker point", kMarkBuilding, 2, true, building.x, building.y},
        {"a map object's marker point", kMarkMapObject, 5, true, object.x, object.y},
        {"a point: x high, y low", kMarkPoint, (100 << 16) | 200, true, 100, 200},
        {"a key of none", kMarkCharacter, kNone, false, 0, 0},
        {"a point key of none", kMarkPoint, kNone, false, 0, 0},
        {"a character slot nobody is in", kMarkCharacter, 9, false, 0, 0},
        {"a walker slot beyond the pool", kMarkWalker, 3, false, 0, 0},
        {"an item index beyond the items", kMarkItem, 97, false, 0, 0},
        {"an empty building slot", kMarkBuilding, 25, false, 0, 0},
        {"a map-object slot beyond the camp", kMarkMapObject, 99, false, 0, 0},
    };
    for (const Case& k : kCases) {
        // Init drops the marker of the case before, so at most one can be drawn.
        TMarkers::Init();
        TMarkers::Add(k.kind, k.key, 0);
        const auto drawn = Drawn();
        // This has to be an assertion, because drawn[0] is read next.
        ASSERT_EQ(drawn.size(), k.drawn ? 1u : 0u) << k.name;
        if (k.drawn) {
            EXPECT_EQ(drawn[0], std::make_pair(k.x, k.y)) << k.name;
        }
    }
    // A walking character takes its marker along.
    TMarkers::Init();
    TMarkers::Add(kMarkCharacter, 1, 0);
    // The character moves after its marker was added. The marker holds the slot and not a point,
    // so x becomes 1250 + 7 = 1257.
    c->SetPos(1250, 1400);
    EXPECT_EQ(Drawn()[0].first, 1257);
}

TEST_F(MarkersTest, ASeventySixthMarkerIsDropped) {
    // Each x differs, so each call makes its own entry. Equal points would only raise one entry's
    // references and never fill the list.
    for (int32_t i = 0; i < kMaxMarkers; ++i) TMarkers::AddAtPoint(TPackedPosition(static_cast<int16_t>(i), 5).ToWord(), 0);
    TMarkers::AddAtPoint(TPackedPosition(999, 5).ToWord(), 0);
    EXPECT_EQ(TMarkers::Count(), kMaxMarkers);
    EXPECT_EQ(TMarkers::Get(kMaxMarkers - 1)->key, (kMaxMarkers - 1) << 16 | 5);
    // The lookup for an existing marker comes before the capacity check, so a full list still
    // takes further references. Nothing was removed, so the point with x = 3 is still at index 3.
    TMarkers::AddAtPoint(TPackedPosition(3, 5).ToWord(), 0);
    EXPECT_EQ(TMarkers::Get(3)->references, 2) << "one already there still counts";
}

TEST_F(MarkersTest, SaveLoadSaveKeepsTheListAndRefusesABadCount) {
    TMarkers::Add(kMarkBuilding, 3, 1);
    TMarkers::Add(kMarkBuilding, 3, 1);
    // A marker with no target draws nothing but must still be saved and loaded.
    TMarkers::Add(kMarkItem, kNone, 0);
    TMarkers::AddAtPoint(TPackedPosition(100, 200).ToWord(), 4);
    // Two saves of the same state: the bytes to compare with later, and an archive to load from.
    const std::vector<uint8_t> first = campui::SavedBytes(TMarkers::Save);
    std::unique_ptr<TSaveArchive> a = campui::Saved(TMarkers::Save);
    TMarkers::Init();
    TMarkers::Load(a.get());
    EXPECT_EQ(campui::SavedBytes(TMarkers::Save), first);
    // Loading keeps the saved order, including the entry without a target.
    EXPECT_EQ(Keys(), std::vector<int32_t>({3, kNone, 100 << 16 | 200}));
    EXPECT_EQ(TMarkers::Get(0)->references, 2);

    for (int32_t count : {-1, kMaxMarkers + 1}) {
        // Values follow the count, and the three markers loaded above must remain, so a bad count
        // is refused before the list changes.
        std::unique_ptr<TSaveArchive> b = campui::ArchiveOf({1, count, 3, 0, 1, 1});
        TMarkers::Load(b.get());
        EXPECT_TRUE(b->IsDamaged()) << count;
        EXPECT_EQ(TMarkers::Count(), 3) << count;
    }
}

}  // namespace
