// The skill tents' upgrades: caps, work speeds, points, the hired characters' levels, the work
// places a level opens, the rebalancing after it, and the queue count.
#include <gtest/gtest.h>

#include "map/NodeStates.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using SkillTentsTest = SimTest;

// Building 5 is the brushing tent (tables 8, 9, 10 from levels 0, 1, 2), 18 the surveyors' tent.
TEST_F(SkillTentsTest, AnUpgradeRaisesCapSpeedPointsAndTheHiredCharactersOfItsSkill) {
    // Four characters cover the cases of an upgrade to skill 2: one that gains, one with the skill
    // in both places and the first already at 10, one with another skill, and one with the right
    // skill who is not hired.
    TCharacter* brusher = Stage(0, 3, 2, 4);
    TCharacter* both = Stage(1, 4, 2, 10, 2, 3);
    TCharacter* other = Stage(2, 5, 3, 4);
    TCharacter* unhired = Stage(3, 6, 2, 4);
    // Stage marks the character as hired, so the flag has to be taken back afterwards.
    unhired->hired = 0;
    const int32_t start = TCampState::GetPoints();
    struct Step { const char* name; int32_t level; int32_t cap; float speed; int32_t points, brusherLevel, secondLevel; };
    // Each row continues from the one before. Every rise adds one level to the hired, so going
    // down to 0 and back to 1 pays points and raises the brusher again, from 6 to 7. The speed
    // follows the current level, while the cap keeps the highest value reached: 10 remains at
    // level 1, where a first upgrade gave 6.
    const Step kSteps[] = {
        {"0 to 1", 1, 6, 1.2f, kTentUpgradePoints, 5, 4},
        {"1 again changes nothing", 1, 6, 1.2f, 0, 5, 4},
        {"1 to 2", 2, 10, 1.5f, kTentUpgradePoints, 6, 5},
        {"down to 0: no level, the cap stays", 0, 10, 1.0f, 0, 6, 5},
        {"4 is refused", 4, 10, 1.0f, 0, 6, 5},
        {"back to 1", 1, 10, 1.2f, kTentUpgradePoints, 7, 6},
    };
    int32_t points = start;
    for (const Step& s : kSteps) {
        TBuildings::Get(5)->SetLevel(s.level);
        points += s.points;
        EXPECT_EQ(TCampState::GetSkillCap(2), s.cap) << s.name;
        EXPECT_EQ(TCampState::GetWorkSpeed(2), s.speed) << s.name;
        EXPECT_EQ(TCampState::GetPoints(), points) << s.name;
        EXPECT_EQ(brusher->GetFirstSkillLevel(), s.brusherLevel) << s.name;
        EXPECT_EQ(both->GetFirstSkillLevel(), 10) << s.name << ": not above 10";
        EXPECT_EQ(both->GetSecondSkillLevel(), s.secondLevel) << s.name;
        EXPECT_EQ(other->GetFirstSkillLevel(), 4) << s.name;
        EXPECT_EQ(unhired->GetFirstSkillLevel(), 4) << s.name;
    }
    EXPECT_EQ(TBuildings::Get(5)->GetLevel(), 1);
}

// A jump from 0 straight to 2 gives the speed and cap of level 2 but pays the upgrade points only
// once.
TEST_F(SkillTentsTest, ATentWithoutPlacesUpgradesItsSkill) {
    TBuildings::Get(18)->SetLevel(2);
    EXPECT_EQ(TCampState::GetTentLevel(0), 2);
    EXPECT_EQ(TCampState::GetWorkSpeed(0), 1.5f);
    EXPECT_EQ(TCampState::GetSkillCap(0), 10);
    EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + kTentUpgradePoints);
}

// Level 1 opens table 9 beside table 8, and the four items waiting at table 8 are split two and
// two. The tent's count adds up its tables' queues, so it stays 4 whichever table holds an item.
TEST_F(SkillTentsTest, TheUpgradeOpensTheNextTableAndRebalancesTheQueues) {
    TBrushingTable* a = TMapObjects::Get(8)->As<TBrushingTable>();
    // Queued before the upgrade, so all four items wait at table 8 and the even split can only
    // come from the rebalancing.
    for (int32_t i = 30; i < 34; ++i) a->AddItem(i);
    TBuildings::Get(5)->SetLevel(1);
    const TBrushingTable* b = TMapObjects::Get(9)->As<TBrushingTable>();
    EXPECT_EQ(b->IsEnabled(), 1);
    EXPECT_EQ(b->IsClosed(), 0);
    EXPECT_EQ(a->GetItemCount(), 2);
    EXPECT_EQ(b->GetItemCount(), 2);
    EXPECT_EQ(TBuildings::Get(5)->As<TBrushingTent>()->CountQueuedItems(), 4);
    // Opening the zone frees the node of a table only if the tent's level has opened that table,
    // so at level 1 the two nodes must come out differently.
    TCampState::OpenZone(2);
    EXPECT_EQ(TNodeStates::GetState(179), kNodeBlocked) << "table 10, open only from level 2, stays locked";
    EXPECT_EQ(TNodeStates::GetState(175), kNodeFree) << "table 9 is open now";
}

// Rebalancing queues that hold no items must leave the analyzing tent's count at 0.
TEST_F(SkillTentsTest, TheCookingTentCountsNoQueue) {
    EXPECT_EQ(TBuildings::Get(6)->As<TCookingTent>()->CountQueuedItems(), 0);
    TBuildings::Get(0)->As<TAnalyzingTent>()->Rebalance();
    EXPECT_EQ(TBuildings::Get(0)->As<TAnalyzingTent>()->CountQueuedItems(), 0);
}

}  // namespace
