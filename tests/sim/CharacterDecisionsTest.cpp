// The deciders on the real camp, over many ticks: hiring and wandering, arrivals at work places,
// the surveyor's stop, the waits of the starving and the exhausted, sleep, surveys, a find carried
// from the dig to a brushing table, and waiting for colleagues at a puzzle building.
#include <gtest/gtest.h>

#include <set>

#include "sim/IdGroups.h"
#include "tests/sim/CampFixture.h"
#include "tests/sim/WorldChecker.h"

namespace {

using test::CampTest;

class CharacterDecisionsTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        TCampState::OpenZone(8);
    }

    // A hired character at `node`, sent walking to `to` as a decider would.
    TCharacter* WalkingTo(int32_t node, int32_t to, int32_t skill, int32_t level) {
        TCharacter* c = Add(TCharacters::Count(), node, skill, level);
        c->SetNoWander(1);
        Ticks(2);
        c->SetNoWander(0);
        c->hunger = 0;  // made at 990,000, a walker starves within 500 ticks
        EXPECT_EQ(GoToNode(*c, to), 1);
        c->ForceState(kStateWalking);
        return c;
    }

    // Ticks until the character arrives (stands on `node` with its walk done), at most `limit`.
    bool ArriveAt(const TCharacter* c, int32_t node, int32_t limit) {
        for (int32_t i = 0; i < limit; ++i) {
            Ticks(1);
            const TPackedPosition p = NodePoint(node);
            if (c->GetNode() == node && c->position.x == p.x && c->position.y == p.y) return true;
        }
        return false;
    }

    static std::set<int32_t> WanderNodes() {
        std::set<int32_t> out;
        for (int32_t j = 0; j < TIdGroups::GetCount(kWanderIdGroup); ++j) out.insert(TIdGroups::GetId(kWanderIdGroup, j));
        return out;
    }
};

TEST_F(CharacterDecisionsTest, AHiredCharacterGoesToAPlainNodeAndWandersBetweenWanderNodes) {
    TCharacter* c = Add(0, 107, kSkillBrushing, 0);
    c->hunger = 0;
    c->SetHungerFrozen(1);
    Ticks(2);
    ASSERT_EQ(c->GetState(), kStateWalking);
    const int32_t first = c->path[c->pathLength - 1].node;
    EXPECT_EQ(TNodeStates::GetOwnerMark(first), 0) << "the nearest plain node";
    ASSERT_TRUE(ArriveAt(c, first, 500));
    const std::set<int32_t> wander = WanderNodes();
    std::set<int32_t> visited;
    for (int32_t t = 0; t < 6000; ++t) {
        const int32_t before = c->pathIndex;
        Ticks(1);
        if (c->pathIndex == 0 && before > 0) {
            // A new walk began where the last one ended: a wander node.
            EXPECT_TRUE(wander.count(c->GetNode())) << c->GetNode();
            EXPECT_TRUE(wander.count(c->path[c->pathLength - 1].node)) << "heading for a wander node";
            visited.insert(c->GetNode());
        }
        ASSERT_EQ(c->GetState(), kStateWalking) << t;
    }
    EXPECT_GE(visited.size(), 3u);
}

TEST_F(CharacterDecisionsTest, ArrivalsRunTheWalksRulesAgainstTheNodeReached) {
    struct Case {
        const char* name;
        int32_t skill, level, energy, to;
        void (*setup)();
        int32_t state, thought;
    };
    const Case kCases[] = {
        {"a cook at a free station cooks", kSkillCooking, 3, kMeterFull, 182, nullptr, kStateCooking, kThoughtAccepted},
        {"no cook at a station wanders on", kSkillBrushing, 3, kMeterFull, 182, nullptr, kStateWalking, kNone},
        {"a tired character at a single spot naps", kSkillBrushing, 3, 200000, 110, nullptr, kStateNapping, kThoughtAccepted},
        {"a fresh one at a single spot wanders on", kSkillBrushing, 3, kMeterFull, 110, nullptr, kStateWalking, kNone},
        {"a brusher at a table with an item brushes", kSkillBrushing, 3, kMeterFull, 103,
         [] { TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(6); }, kStateBrushing, kThoughtAccepted},
        {"a brusher at a table of harder items", kSkillBrushing, 0, kMeterFull, 103,
         [] { TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(18); }, kStateWalking, kThoughtLowSkill},
        {"an analyst at a table with an item analyses", kSkillAnalyzing, 3, kMeterFull, 100,
         [] { TMapObjects::Get(2)->As<TAnalyzingTable>()->AddItem(6); }, kStateAnalyzing, kThoughtAccepted},
        {"a brusher at the brushing tent goes on to its table", kSkillBrushing, 3, kMeterFull, 176,
         [] { TMapObjects::Get(8)->As<TBrushingTable>()->AddItem(6); }, kStateWalking, kNone},
        {"an excavator at a discovered site digs", kSkillExcavation, 3, kMeterFull, 233,
         [] { TMapObjects::Get(32)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript); }, kStateExcavating, kThoughtAccepted},
        {"an excavator at an undiscovered site wanders on", kSkillExcavation, 3, kMeterFull, 233, nullptr, kStateWalking, kNone},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        if (k.setup) k.setup();
        TCharacter* c = WalkingTo(83, k.to, k.skill, k.level);
        c->energy = k.energy;
        c->SetEnergyFrozen(1);
        ASSERT_TRUE(ArriveAt(c, k.to, 3000)) << k.name;
        EXPECT_EQ(c->GetState(), k.state) << k.name;
        if (k.thought != kNone) EXPECT_EQ(c->GetThought(), k.thought) << k.name;
        else EXPECT_EQ(c->HasNewThought(), 0) << k.name;
    }
    // The tent's brusher walks on to the tent's table and starts there.
    TWorld::NewGame();
    TCampState::OpenZone(8);
    TMapObjects::Get(8)->As<TBrushingTable>()->AddItem(6);
    TCharacter* c = WalkingTo(83, 176, kSkillBrushing, 3);
    ASSERT_TRUE(ArriveAt(c, 176, 3000));
    EXPECT_EQ(c->path[c->pathLength - 1].node, 177);
    ASSERT_TRUE(TickUntilState(c, kStateBrushing, 500));
    EXPECT_EQ(c->GetNode(), 177);
}

TEST_F(CharacterDecisionsTest, ASurveyorStopsItsWalkAtASiteInReach) {
    // Walking from the brushing tent toward walkways among the dig sites, a surveyor notices
    // site 34 at (2076, 2065) and surveys. Its look-around then also wants one of the site's spot
    // nodes in view: stopped on the way to 146 it sees node 235 and discovers the site, on the way
    // to 152 it does not and finds nothing. (A walk to a site's own node never stops so: the
    // decision takes its targets from the node ahead, and a target rules out a site in reach.)
    struct Case { const char* name; int32_t to; int32_t thought; int32_t discovered; bool midWalk; };
    const Case kCases[] = {
        {"arrived at 146: discovered", 146, kThoughtDone, 1, false},
        {"stopped on the way to 152: the spot node out of view", 152, kThoughtNothingInteresting, 0, true},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TCharacter* c = WalkingTo(178, k.to, kSkillSurveying, 2);
        ASSERT_TRUE(TickUntilState(c, kStateSurveying, 3000)) << k.name;
        EXPECT_EQ(c->GetTargetMapObject(), 34) << k.name;
        EXPECT_EQ(c->GetThought(), kThoughtAccepted) << k.name;
        EXPECT_EQ(IsPointInView(*c, TMapObjects::Get(34)->GetPosition(nullptr)), 1) << k.name;
        EXPECT_EQ(c->pathIndex < c->pathLength, k.midWalk) << k.name;
        const int32_t t = TicksUntilLeft(c, 1000);
        EXPECT_EQ(t, 750) << k.name;
        EXPECT_EQ(c->GetThought(), k.thought) << k.name;
        EXPECT_EQ(TMapObjects::Get(34)->GetDigSite()->IsDiscovered(), k.discovered) << k.name;
        EXPECT_EQ(c->HasLookedAround(), 1) << k.name;
        // The survey's end starts the cooldown: 375 ticks without stopping for sites.
        EXPECT_EQ(c->surveyEndTick, c->GetTotalTicks()) << k.name;
        EXPECT_EQ(c->IsSurveyCooldownOver(), 0) << k.name;
    }
}

TEST_F(CharacterDecisionsTest, SurveyResults) {
    struct Case { const char* name; int32_t level; void (*setup)(); int32_t state, thought; };
    const Case kCases[] = {
        {"a find within its level: discovered", 0, nullptr, kStateCelebrating, kThoughtDone},
        // The survey itself raises a level-0 surveyor to level 1: site 32's next find is of group 2.
        {"only finds above its level", 0,
         [] {
             TMapObjects::Get(32)->GetDigSite()->entries[0].item = kNone;
             TMapObjects::Get(32)->GetDigSite()->entries[1].item = kNone;
         },
         kStateWalking, kThoughtNoSkillSurveyor},
        {"nothing in view", 5, [] { TMapObjects::Get(32)->SetClosed(1); }, kStateWalking, kThoughtNothingInteresting},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TCampState::SetFastWorkFlag(1);
        if (k.setup) k.setup();
        TCharacter* c = Add(0, 83, kSkillSurveying, k.level);
        Drop(c, TPackedPosition(2486, 1900), kNone, kNone, kNone);
        ASSERT_EQ(c->GetState(), kStateSurveying) << k.name;
        Ticks(2);
        EXPECT_EQ(c->GetState(), k.state) << k.name;
        EXPECT_EQ(c->GetThought(), k.thought) << k.name;
        EXPECT_EQ(c->HasLookedAround(), 1) << k.name;
    }
}

TEST_F(CharacterDecisionsTest, TheStarvingWaitThenGoForFoodAndEat) {
    TCharacter* c = Add(0, 83, kSkillBrushing, 0);
    Ticks(2);
    c->hunger = kMeterFull;
    c->ticksAtFullHunger = 2700;
    // While the wait lasts, arrivals wander on with no thought.
    for (int32_t t = 0; t < 250; ++t) {
        Ticks(1);
        if (c->GetTicksAtFullHunger() <= 3000 && c->HasNewThought()) ADD_FAILURE() << "thought " << c->GetThought();
    }
    ASSERT_TRUE(TickUntilState(c, kStateTakingFood, 6000));
    EXPECT_GT(c->GetTicksAtFullHunger(), 3000);
    EXPECT_EQ(c->GetThought(), kThoughtTakingFood);
    EXPECT_EQ(c->GetNode(), 107);
    EXPECT_EQ(c->HasTakenFood(), 1);
    ASSERT_TRUE(TickUntilState(c, kStateWalking, 30));
    EXPECT_EQ(c->path[c->pathLength - 1].node, 105) << "to the first free seat";
    ASSERT_TRUE(TickUntilState(c, kStateEating, 2000));
    EXPECT_EQ(c->GetThought(), kThoughtEat);
    EXPECT_EQ(c->GetNode(), 105);
    ASSERT_TRUE(TickUntilState(c, kStateCelebrating, 1200));
    EXPECT_EQ(c->GetThought(), kThoughtAte);
    EXPECT_EQ(c->GetHunger(), 0);
    EXPECT_EQ(c->HasTakenFood(), 0);
}

TEST_F(CharacterDecisionsTest, TheExhaustedWaitThenSleepInALevelledTentAndWake) {
    struct Case { const char* name; int32_t tentLevel; bool sleeps; };
    const Case kCases[] = {{"a level-0 tent has no bed", 0, false}, {"a level-1 tent has three", 1, true}};
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TBuildings::Get(2)->SetLevel(k.tentLevel);
        TCharacter* c = Add(0, 83, kSkillBrushing, 0);
        Ticks(2);
        c->energy = 0;
        c->ticksAtZeroEnergy = 2800;
        bool sawSleepy = false;
        for (int32_t t = 0; t < 150; ++t) {
            Ticks(1);
            if (c->HasNewThought() && c->GetThought() == kThoughtSleepy) sawSleepy = true;
        }
        const bool slept = TickUntilState(c, kStateSleeping, 8000);
        EXPECT_EQ(slept, k.sleeps) << k.name;
        EXPECT_TRUE(sawSleepy || slept) << k.name << ": arrivals while exhausted show thought 1";
        if (!slept) {
            EXPECT_EQ(c->GetEnergy(), 0) << k.name;
            continue;
        }
        EXPECT_EQ(c->GetNode(), 102) << k.name;
        EXPECT_EQ(c->GetEnergy(), kMeterFull) << k.name;
        EXPECT_EQ(TBuildings::Get(2)->As<TSleepingTent>()->GetOccupiedBeds(), 1) << k.name;
        EXPECT_EQ(TicksUntilLeft(c, 5000), 1501) << k.name;
        EXPECT_EQ(c->GetState(), kStateCelebrating) << k.name;
        EXPECT_EQ(TBuildings::Get(2)->As<TSleepingTent>()->GetOccupiedBeds(), 0) << k.name;
    }
}

TEST_F(CharacterDecisionsTest, AFindGoesFromTheDigToTheEmptiestBrushingTable) {
    TMapObjects::Get(32)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript);
    TMapObjects::Get(32)->GetDigSite()->entries[2].item = kNone;
    TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(25);  // the free-standing table is busier
    TCharacter* c = Add(0, 83, kSkillExcavation, 5);
    c->hunger = 0;
    Drop(c, TMapObjects::Get(32)->GetPosition(nullptr), 32, kNone, kNone);
    ASSERT_EQ(c->GetState(), kStateExcavating);
    ASSERT_TRUE(TickUntilState(c, kStateCelebrating, 400));
    EXPECT_EQ(c->GetThought(), kThoughtDone);
    EXPECT_EQ(TItems::Get(6)->GetLocationKind(), kItemLying) << "released when the digger stopped";
    Ticks(1);
    EXPECT_EQ(c->GetState(), kStateWalking) << "it celebrates one tick: the find lies beside it";
    EXPECT_EQ(c->GetCarriedItem(), 6);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 177) << "the tent's table, emptier than table 1";
    for (int32_t t = 0; t < 3000 && c->GetCarriedItem() != kNone; ++t) {
        Ticks(1);
        const std::vector<std::string> problems = test::CheckWorld();
        ASSERT_TRUE(problems.empty()) << t << test::Problems(problems);
    }
    EXPECT_EQ(TMapObjects::Get(8)->As<TBrushingTable>()->FirstItem(), 6);
    EXPECT_EQ(TItems::Get(6)->GetLocationKind(), kItemBrushing);
    EXPECT_EQ(c->GetThought(), kThoughtItemBrought);
}

// A scene suspends the camp's characters where they are: a digger at work keeps its site, its
// node and its state through it (the world holds as it is), and digs on to the find once resumed.
TEST_F(CharacterDecisionsTest, ADiggerSuspendedByASceneKeepsItsSiteAndDigsOnAfter) {
    TDigSite* site = TMapObjects::Get(32)->GetDigSite();
    site->SetDiscovered(1, kDiscoveredByScript);
    TCharacter* c = Add(0, 83, kSkillExcavation, 5);
    c->hunger = 0;
    Drop(c, TMapObjects::Get(32)->GetPosition(nullptr), 32, kNone, kNone);
    ASSERT_EQ(c->GetState(), kStateExcavating);
    Ticks(20);
    c->SetActive(0);
    Ticks(50);
    EXPECT_EQ(c->GetState(), kStateExcavating);
    EXPECT_EQ(site->digger, c->GetSlot());
    const std::vector<std::string> problems = test::CheckWorld();
    EXPECT_TRUE(problems.empty()) << "a suspended digger is still in the world:" << test::Problems(problems);
    c->SetActive(1);
    EXPECT_TRUE(TickUntilState(c, kStateCelebrating, 400));
}

// With only the first zone open the brushing tent's table lies beyond it: emptier, but out of
// reach. The find goes to the busier free-standing table instead of being carried round for good.
TEST_F(CharacterDecisionsTest, AFindGoesToTheEmptiestBrushingTableThatCanBeReached) {
    TCampState::OpenZone(0);
    ASSERT_EQ(TMapObjects::Get(8)->IsClosed(), 0) << "the tent's table is open, only its node is beyond the zone";
    TBrushingTable* table1 = TMapObjects::Get(1)->As<TBrushingTable>();
    table1->AddItem(25);
    TCharacter* c = Add(0, TMapObjects::Get(1)->GetNode(0), kSkillExcavation, 5);
    c->hunger = 0;
    c->SetNoWander(1);
    Ticks(2);
    c->SetNoWander(0);
    TItems::Get(6)->MoveTo(kItemCarried, kNone);
    c->SetCarriedItem(6);
    ASSERT_EQ(GoToEmptiestBrushingTable(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, TMapObjects::Get(1)->GetNode(0)) << "table 1, the one within reach";
    c->ForceState(kStateWalking);
    for (int32_t t = 0; t < 3000 && c->GetCarriedItem() != kNone; ++t) Ticks(1);
    EXPECT_EQ(c->GetCarriedItem(), kNone) << "the find is set down";
    EXPECT_EQ(table1->GetItemCount(), 2);
    EXPECT_EQ(TItems::Get(6)->GetLocationKind(), kItemBrushing);

    // Nothing within reach: no walk, and the find stays in hand.
    TMapObjects::Get(1)->SetEnabled(0);
    TCharacter* d = Add(1, 83, kSkillExcavation, 5);
    EXPECT_EQ(GoToEmptiestBrushingTable(*d), 0);
}

TEST_F(CharacterDecisionsTest, WaitingAtAPuzzleBuildingForColleagues) {
    // Building 8 surveys with two workers of level 3.
    TCharacter* a = Add(0, 83, kSkillSurveying, 3);
    Drop(a, TBuildings::Get(8)->GetPosition(), kNone, 8, kNone);
    ASSERT_EQ(a->GetState(), kStateWaiting);
    Ticks(50);
    EXPECT_EQ(a->GetState(), kStateWaiting) << "the wait goes on";
    TCharacter* b = Add(1, 83, kSkillSurveying, 4);
    Drop(b, TBuildings::Get(8)->GetPosition(), kNone, 8, kNone);
    EXPECT_EQ(b->GetState(), kStateSurveyingAtPuzzle) << "two are there: straight to work";
    EXPECT_EQ(b->GetNode(), 217);
    EXPECT_EQ(a->GetState(), kStateSurveyingAtPuzzle) << "the colleague came: the wait ends in the same decision";
    EXPECT_EQ(a->GetThought(), kThoughtAccepted);
    Ticks(20);
    EXPECT_LT(TBuildings::Get(8)->As<TPuzzleBuilding>()->GetSurveyWork(), kWorkComplete);
    EXPECT_EQ(TBuildings::Get(8)->As<TPuzzleBuilding>()->GetWorkerCount(), 2);
    // A waiting character that loses its qualification leaves with thought 3.
    b->ForceState(kStateIdle);
    b->SetTargetBuilding(kNone);
    Ticks(2);
    ASSERT_EQ(a->GetState(), kStateWaiting);
    a->SetFirstSkillLevel(2);
    Ticks(1);
    EXPECT_EQ(a->GetState(), kStateWalking);
    EXPECT_EQ(a->GetThought(), kThoughtRejected);
    EXPECT_EQ(TBuildings::Get(8)->As<TPuzzleBuilding>()->GetWorkerCount(), 0);
}

}  // namespace
