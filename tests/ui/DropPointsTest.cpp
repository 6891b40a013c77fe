// Every place of the built camp a player orders characters to, with the game's own pictures and
// hit masks: each map object and each building offers a point where a character dropped there
// is given to it, that is where it is hit and nothing else hit there comes first in the order
// rules (sim/Character_order.cpp). A building's mask over a free-standing table would otherwise
// take every drop on the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnimationCache.h"
#include "sim/Buildings.h"
#include "sim/MapObjects.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/BuildingViews.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"

namespace {

using campui::CampUiTest;

// The order rules' priority of what a drop hits, lowest first, for a character with empty hands
// (a fortune flower in hand goes to the fortune teller before anything else). A place the rules
// never take has none.
constexpr int kNoRule = 1000;

int ObjectRank(int32_t type) {
    switch (type) {
        case kObjectPickupSpot: return 10;
        case kObjectDiningTable: return 40;  // taken (and refused) while not hungry
        case kObjectSingleSpot: return 50;
        case kObjectFlowerBed: return 51;
        case kObjectPlainSpot: return 52;
        case kObjectCookingStation: return 53;
        case kObjectBrushingTable: return 55;
        case kObjectAnalyzingTable: return 57;
        case kObjectDigSite: return 60;
        case kObjectCyclingProp: return 80;
        default: return kNoRule;
    }
}

int BuildingRank(int32_t type) {
    switch (type) {
        case kBuildingFortuneTeller: return 0;
        case kBuildingSleepingTent: return 20;
        case kBuildingFoodStore: return 30;
        case kBuildingCookingTent: return 54;
        case kBuildingBrushingTent: return 56;
        case kBuildingAnalyzingTent: return 58;
        case kBuildingPuzzle:
        case kBuildingPuzzle2: return 70;
        default: return kNoRule;  // the excavators' and surveyors' tents
    }
}

class DropPointsTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        // Everything stands: a place must be reachable whatever else the story has opened.
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) TMapObjects::Get(i)->SetEnabled(1);
        for (int32_t i = 0; i < TBuildings::Count(); ++i) TBuildings::Get(i)->SetEnabled(1);
        TMapObjectViews::Init();
        TBuildingViews::Init();
        TMapObjectViews::Update();
        TBuildingViews::Update();
    }
    void TearDown() override {
        TMapObjectViews::Clear();
        TBuildingViews::Clear();
        CampUiTest::TearDown();
    }

    // What a drop with the character's feet at (x, y) names of one kind: the hit at the feet, and
    // where that finds nothing, at the pointer (the carry holds the feet below and right of it).
    static int32_t Named(int32_t (*hit)(int32_t, int32_t), int32_t x, int32_t y) {
        const int32_t first = hit(x, y);
        return first != kNone ? first : hit(x - kCarryOffsetX, y - kCarryOffsetY);
    }

    // Whether a drop with the feet at (x, y) is given to the map object (building) of slot
    // `object` (`building`); the other stays kNone.
    static bool GivenTo(int32_t x, int32_t y, int32_t object, int32_t building) {
        const int32_t m = Named(TMapObjectViews::HitTest, x, y), b = Named(TBuildingViews::HitTest, x, y);
        const int mRank = m == kNone ? kNoRule + 1 : ObjectRank(TMapObjects::Get(m)->GetType());
        const int bRank = b == kNone ? kNoRule + 1 : BuildingRank(TBuildings::Get(b)->GetType());
        if (object != kNone) return m == object && mRank < bRank;
        // A building no rule takes is given the drop where nothing else is hit.
        return b == building && (bRank < mRank || (bRank == kNoRule && m == kNone));
    }

    // A point of the mask's box a drop with the feet there is given to the place; false when there
    // is none.
    static bool FindPoint(TSprite& mask, int32_t atX, int32_t atY, int32_t object, int32_t building, int32_t* x,
                          int32_t* y) {
        const TAnimInfo* info = GetAnimInfo(mask.GetAnimationId());
        if (!info) return false;
        const int32_t left = atX - info->hotX, top = atY - info->hotY;
        for (int32_t py = top; py < top + info->height; py += 2)
            for (int32_t px = left; px < left + info->width; px += 2)
                if (GivenTo(px, py, object, building)) {
                    *x = px;
                    *y = py;
                    return true;
                }
        return false;
    }
};

TEST_F(DropPointsTest, EveryPlaceOffersAPointTheOrderRulesGiveToIt) {
    std::vector<std::string> missing;
    int32_t x = 0, y = 0;
    for (int32_t i = 0; i < TMapObjectViews::GetCount(); ++i) {
        TMapObjectView* v = TMapObjectViews::Get(i);
        const TMapObject* o = TMapObjects::Get(i);
        if (!o || v->x == kNone || v->hitMask.GetAnimationId() == kNone || ObjectRank(o->GetType()) == kNoRule) continue;
        if (!FindPoint(v->hitMask, v->x, v->y, i, kNone, &x, &y))
            missing.push_back("map object " + std::to_string(i) + " (type " + std::to_string(o->GetType()) + ") at " +
                              std::to_string(v->x) + "," + std::to_string(v->y) + " under building " +
                              std::to_string(TBuildingViews::HitTest(v->x, v->y)));
    }
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        TBuildingView* v = TBuildingViews::Get(i);
        if (v->x == kNone || v->hitMask.GetAnimationId() == kNone) continue;
        if (!FindPoint(v->hitMask, v->x, v->y, kNone, i, &x, &y))
            missing.push_back("building " + std::to_string(i) + " (type " + std::to_string(TBuildings::Get(i)->GetType()) +
                              ") at " + std::to_string(v->x) + "," + std::to_string(v->y));
    }
    std::string all;
    for (const std::string& m : missing) all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "no point a drop is given to:" << all;
}

// The free-standing brushing table of the first zone lies under the sleeping tent's corner: a
// drop with the feet anywhere on the table names the table and not the tent, so a brusher
// dropped there brushes.
TEST_F(DropPointsTest, TheFirstZonesBrushingTableIsNotTakenByTheSleepingTent) {
    constexpr int32_t kTable = 1, kSleepingTent = 9;
    ASSERT_EQ(TMapObjects::Get(kTable)->GetType(), kObjectBrushingTable);
    ASSERT_EQ(TMapObjects::Get(kTable)->GetBuilding(), kNone);
    ASSERT_EQ(TBuildings::Get(kSleepingTent)->GetType(), kBuildingSleepingTent);
    TMapObjectView* v = TMapObjectViews::Get(kTable);
    const TAnimInfo* info = GetAnimInfo(v->hitMask.GetAnimationId());
    ASSERT_NE(info, nullptr);
    int32_t onTable = 0, onBoth = 0;
    for (int32_t py = v->y - info->hotY; py < v->y - info->hotY + info->height; ++py)
        for (int32_t px = v->x - info->hotX; px < v->x - info->hotX + info->width; ++px) {
            if (TMapObjectViews::HitTest(px, py) != kTable) continue;
            ++onTable;
            onBoth += Named(TBuildingViews::HitTest, px, py) == kSleepingTent;
        }
    EXPECT_GT(onTable, 1000);
    EXPECT_EQ(onBoth, 0);
}

}  // namespace
