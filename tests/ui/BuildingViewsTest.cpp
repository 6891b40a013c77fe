// Building views: bodies by state or level, the tents' see-through test by its three probe
// points, parts (a tent's work places from their levels, beds, restoration stages), disabled
// buildings, the mask's colour rule and slots without a point.
#include <gtest/gtest.h>

#include "sim/Buildings.h"
#include "sim/BuiltInLayout.h"
#include "sim/Characters.h"
#include "tests/ui/ViewFixture.h"
#include "ui/BuildingViews.h"
#include "ui/MarkerTables.h"

namespace {

using views::Entries;
using views::TEntry;

// Changes buildings and places characters, then checks what TBuildingViews makes of them: the
// picture of the body, its parts, and what a point hits. TBuildingViews::Init sets the views up,
// and TBuildingViews::Update must follow each change of level, state, enabling or character before
// the views show it. Bodies are drawn in two passes, see-through and opaque, and parts in passes
// of their own. Places are computed from the building tables, so the tests compare whole list
// entries against those points.
constexpr int32_t kAnalyzingTent = 0;  // at (2684, 2533), tables 11, 12, 13 from levels 0, 1, 2
constexpr int32_t kSleepingTent = 2;   // at (110, 2951)
constexpr int32_t kGate = 4;           // a puzzle building

class BuildingViewsTest : public views::ViewTest {
protected:
    std::set<int32_t> MaskIds() const override { return {217, 249, 246, 1205}; }
    void TearDown() override {
        // Characters left in the static pool would make tents see-through in later tests.
        TBuildingViews::Clear();
        TCharacters::ClearAll();
        ViewTest::TearDown();
    }
    static TCharacter* Stage(int32_t slot, float x, float y) {
        TCharacter* c = TCharacters::Get(slot);
        c->Init(slot);
        c->id = 3;
        c->position = TFloatPoint(x, y);
        // Slot 0 is reused throughout, so each call moves the same character and earlier places
        // leave nobody behind.
        if (TCharacters::Count() <= slot) TCharacters::SetCount(slot + 1);
        return c;
    }
    // A body goes into one of the two passes, so both are drawn and the entries at the analyzing
    // tent's base point are kept. One entry tells which picture was used; an empty result means
    // that neither pass drew it.
    std::vector<TEntry> Bodies() {
        list_.Clear();
        TBuildingViews::DrawSeeThrough(&list_);
        TBuildingViews::DrawOpaque(&list_);
        std::vector<TEntry> out;
        const TMapPoint tent = GetBuildingBasePoint(kAnalyzingTent);
        for (const TEntry& e : Entries(list_))
            if (e.x == tent.x && e.y == tent.y) out.push_back(e);
        return out;
    }
};

TEST_F(BuildingViewsTest, ATentTurnsSeeThroughWhileSomeoneIsInside) {
    const TMapPoint tent = GetBuildingBasePoint(kAnalyzingTent);
    TBuildingViews::Init();
    TBuildingViews::Update();
    EXPECT_EQ(Bodies(), (std::vector<TEntry>{{221, tent.x, tent.y, 3}}));
    // The mask counts left of and below the view point; each probe finds it.
    struct Case {
        const char* name;
        int32_t dx, dy;
        int32_t seeThrough;
    };
    // Offsets are from the tent's base point to the feet. (20, 90) lies to the right, where the
    // mask does not count, so a probe away from the feet has to find it; from (40, 10) no probe
    // does. Pixels of colour 1 count as outside, although they are part of the mask's picture.
    const Case kCases[] = {
        {"the feet on the mask", -10, 10, 1},
        {"the body over it, to the right", 20, 90, 1},
        {"the body over it, to the left", -40, 90, 1},
        {"beside it", 40, 10, 0},
        {"on its pixels of colour 1", 5, 10, 0},
    };
    for (const Case& c : kCases) {
        Stage(0, static_cast<float>(tent.x + c.dx), static_cast<float>(tent.y + c.dy));
        TBuildingViews::Update();
        // Cases that end opaque follow ones that end see-through, so the way back is tested too.
        EXPECT_EQ(TBuildingViews::Get(kAnalyzingTent)->opaque, 1 - c.seeThrough) << c.name;
        EXPECT_EQ(Bodies(), (std::vector<TEntry>{{c.seeThrough ? 224 : 221, tent.x, tent.y, 3}})) << c.name;
    }
    // A tent without work places never turns see-through.
    const TMapPoint sleeping = GetBuildingBasePoint(kSleepingTent);
    Stage(0, static_cast<float>(sleeping.x - 10), static_cast<float>(sleeping.y + 10));
    TBuildingViews::Update();
    // The same spot does hit the tent's mask, so its staying opaque is not for want of a hit.
    EXPECT_EQ(TBuildingViews::HitTest(sleeping.x - 10, sleeping.y + 10), kSleepingTent);
    EXPECT_EQ(TBuildingViews::Get(kSleepingTent)->opaque, 1);
    // A level whose see-through picture is none: nothing drawn while someone is inside.
    TBuildings::Get(kAnalyzingTent)->SetLevel(3);
    // The character returns to the spot that made the tent see-through at level 0, so the level is
    // what differs.
    Stage(0, static_cast<float>(tent.x - 10), static_cast<float>(tent.y + 10));
    TBuildingViews::Update();
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(BuildingViewsTest, PartsFollowTheLevelAndTheState) {
    TBuilding* tent = TBuildings::Get(kAnalyzingTent);
    TBuildingViews::Init();
    TBuildingViews::Update();
    const TMapPoint at = GetBuildingBasePoint(kAnalyzingTent);
    // Pass 1 draws the parts of all buildings, so entries are kept when they lie where some part
    // of this building belongs at its present state and level. The break keeps an entry from being
    // added twice when two parts share a place. The views must have been updated first.
    auto parts = [&](int32_t building) {
        list_.Clear();
        TBuildingViews::DrawParts(1, &list_);
        std::vector<TEntry> out;
        const TMapPoint b = GetBuildingBasePoint(building);
        const int32_t id = TBuildings::Get(building)->GetId();
        for (const TEntry& e : Entries(list_))
            for (int32_t p = 0; p < kBuildingParts; ++p)
                if (e.x == b.x + GetBuildingPartDx(id, p, TBuildings::Get(building)->GetState(), TBuildings::Get(building)->GetLevel()) &&
                    e.y == b.y + GetBuildingPartDy(id, p, TBuildings::Get(building)->GetState(), TBuildings::Get(building)->GetLevel())) {
                    out.push_back(e);
                    break;
                }
        return out;
    };
    const TPackedPosition t11 = GetBuiltInObjectSpec(11).position, t12 = GetBuiltInObjectSpec(12).position;
    // Part offsets count from the base point, so a work place's offset is its object's position
    // less that point.
    EXPECT_EQ(GetBuildingPartDx(kAnalyzingTent, 0, 0, 0), t11.x - at.x) << "a work place at its own place";
    std::vector<TEntry> level0 = parts(kAnalyzingTent);
    EXPECT_NE(std::find(level0.begin(), level0.end(), TEntry{913, t11.x, t11.y, 0}), level0.end());
    EXPECT_EQ(std::find(level0.begin(), level0.end(), TEntry{913, t12.x, t12.y, 0}), level0.end()) << "table 12 from level 1";
    tent->SetLevel(1);
    // Until this update the parts still follow level 0.
    TBuildingViews::Update();
    std::vector<TEntry> level1 = parts(kAnalyzingTent);
    EXPECT_NE(std::find(level1.begin(), level1.end(), TEntry{913, t12.x, t12.y, 0}), level1.end());

    // The gate by its state: the ruin, then the brushed walls with the brushing stage beside.
    TBuilding* gate = TBuildings::Get(kGate);
    EXPECT_EQ(TBuildingViews::Get(kGate)->body.GetAnimationId(), 1202);
    // The state is set directly in the puzzle building, skipping the stages before it. std::get
    // throws if the gate holds another kind of object.
    std::get<TPuzzleBuilding>(gate->GetObject()).machine.state = 3;
    TBuildingViews::Update();
    EXPECT_EQ(TBuildingViews::Get(kGate)->body.GetAnimationId(), 1203);
    EXPECT_EQ(TBuildingViews::Get(kGate)->parts[0].GetAnimationId(), 1260);
    // Beds: none at level 0, three at level 1.
    EXPECT_EQ(GetBuildingPartAnimation(kSleepingTent, 0, 0, 0), kNone);
    // The arguments are building, part, state and level. At level 1 part 2 is the last bed and
    // part 3 is none; by level 3 part 5 is a bed as well.
    EXPECT_EQ(GetBuildingPartAnimation(kSleepingTent, 2, 0, 1), 229);
    EXPECT_EQ(GetBuildingPartAnimation(kSleepingTent, 3, 0, 1), kNone);
    EXPECT_EQ(GetBuildingPartAnimation(kSleepingTent, 5, 0, 3), 229);
    EXPECT_EQ(GetBuildingPartPass(19, 9), 1);
    EXPECT_EQ(GetBuildingPartPass(20, 0), kNone);
}

TEST_F(BuildingViewsTest, DisabledBuildingsAndSlotsWithoutAPoint) {
    // A twentieth building: its slot has no point, so it is never drawn or hit.
    TBuildingSpec spec = GetBuiltInBuildingSpec(kSleepingTent);
    // Everything else is copied from a real tent, so the new building has pictures and a mask but
    // no way node.
    spec.nodeCount = 0;
    const int32_t extra = TBuildings::Create(spec);
    // The slot number must be 19, the first after the built-in buildings, for the checks below to
    // look at the right one.
    ASSERT_EQ(extra, 19);
    TBuildingViews::Init();
    TBuildingViews::Update();
    EXPECT_EQ(TBuildingViews::Get(extra)->x, kNone);
    // It has a mask all the same, so what keeps it from being drawn is the missing point.
    EXPECT_NE(TBuildingViews::Get(extra)->hitMask.GetAnimationId(), kNone);
    list_.Clear();
    TBuildingViews::DrawOpaque(&list_);
    // Twenty buildings exist, and 19 bodies are drawn.
    const int32_t all = list_.GetCount();
    EXPECT_EQ(all, 19);

    const TMapPoint gate = GetBuildingBasePoint(kGate);
    // The gate is hit here first, so the kNone at the same spot later comes from disabling it.
    EXPECT_EQ(TBuildingViews::HitTest(gate.x - 5, gate.y + 5), kGate);
    TBuildings::Get(kGate)->SetEnabled(0);
    TBuildingViews::Update();
    EXPECT_EQ(TBuildingViews::HitTest(gate.x - 5, gate.y + 5), kNone);
    list_.Clear();
    TBuildingViews::DrawOpaque(&list_);
    TBuildingViews::DrawParts(1, &list_);
    for (const TEntry& e : Entries(list_)) EXPECT_FALSE(e.x == gate.x && e.y == gate.y) << e;
    // The expected ids are looked up by key, so renumbering the texts does not upset the test.
    EXPECT_EQ(GetBuildingNameTextId(0), TLocalization::FindKey("BuildingAnalyzingTent"));
    EXPECT_EQ(GetBuildingNameTextId(10), TLocalization::FindKey("BuildingSleepingTent"));
    EXPECT_EQ(GetBuildingNameTextId(19), kNone);
}

}  // namespace
