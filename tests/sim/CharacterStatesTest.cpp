// The behaviour states on the real camp: how long each lasts at both work speeds, the cook's
// quota, the walking step, work started without its skill, the status texts and the progress.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/PathWalk.h"
#include "tests/sim/CampFixture.h"

namespace {

using test::CampTest;

// Puts characters on chosen nodes, forces them into a state and counts ticks, or steps bare
// characters along hand-made paths, to pin down how states run and end. Standing supplies a
// character that stays put; a test then sets its meters and targets, calls ForceState, and
// measures with Ticks or TicksUntilLeft. The walking tests mostly skip the camp: they fill
// position and path, call StartWalking, and let Walk move one tick at a time. Targets have to be
// set before ForceState, because entering a state already uses them, for example to take the
// worker's place at a table.
class CharacterStatesTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        TCampState::OpenZone(8);
    }

    // A hired character standing on `node` that the camp leaves alone (no wandering), two ticks
    // on (state 0, then idle).
    TCharacter* Standing(int32_t node, int32_t skill = kSkillBrushing, int32_t level = 5) {
        TCharacter* c = Add(TCharacters::Count(), node, skill, level);
        c->SetNoWander(1);
        Ticks(2);
        return c;
    }

};

TEST_F(CharacterStatesTest, DurationsAtBothWorkSpeeds) {
    struct Case {
        const char* name;
        int32_t state, fast, node, targetBuilding, hunger, ticks;
    };
    // The tick counts follow from the work speed, 1 or 500. Surveying needs 750, which two ticks
    // reach at 500 a tick. Eating takes 999 a tick, so 990,000 needs 991 ticks; at 499,500 a tick,
    // 1,000,000 needs 3. Sleep ends once its count is above 1,500, not at it: 1,501 ticks at speed
    // 1 and 4 at speed 500, since three give exactly 1,500.
    const Case kCases[] = {
        {"surveying, 750 ticks", kStateSurveying, 0, 83, kNone, 500000, 750},
        {"surveying with fast work, 2 ticks", kStateSurveying, 1, 83, kNone, 500000, 2},
        {"eating 990,000 away at 999 a tick", kStateEating, 0, 105, kNone, 990000, 991},
        {"eating from starving with fast work, 499,500 a tick", kStateEating, 1, 105, kNone, kMeterFull, 3},
        {"sleeping, more than 1,500 ticks", kStateSleeping, 0, 102, 2, 500000, 1501},
        {"sleeping with fast work counts 500-fold", kStateSleeping, 1, 102, 2, 500000, 4},
        {"taking food, 25 ticks", kStateTakingFood, 0, 107, kNone, 500000, 25},
        {"taking food with fast work is no shorter", kStateTakingFood, 1, 107, kNone, 500000, 25},
        {"celebrating, 100 ticks", kStateCelebrating, 0, 83, kNone, 500000, 100},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        // Set in every case, 0 included, because a new game keeps the fast-work flag of the case
        // before.
        TCampState::SetFastWorkFlag(k.fast);
        TBuildings::Get(2)->SetLevel(1);
        TCharacter* c = Standing(k.node, kSkillSurveying, 5);
        // Written after Standing's two ticks, which could otherwise alter them. Energy is put
        // below full so that the check for full energy at the start of sleep means something.
        c->hunger = k.hunger;
        c->energy = 400000;
        c->SetTargetBuilding(k.targetBuilding);
        c->ForceState(k.state);
        if (k.state == kStateSleeping) {
            EXPECT_EQ(c->GetEnergy(), kMeterFull) << k.name << ": sleep starts from full energy";
        }
        EXPECT_EQ(TicksUntilLeft(c, 5000), k.ticks) << k.name;
    }
}

TEST_F(CharacterStatesTest, EatingLosesHungerByTheWorkSpeed) {
    TCampState::SetFastWorkFlag(1);
    TCharacter* c = Standing(105);
    c->hunger = kMeterFull;
    c->hasFood = 1;
    c->ForceState(kStateEating);
    Ticks(1);
    EXPECT_EQ(c->GetHunger(), kMeterFull - 499500);
    EXPECT_EQ(c->GetActivityTotal(), kMeterFull);
    EXPECT_EQ(c->GetActivityDone(), 499500);
    // Hunger goes from 1,000,000 to 500,500, then 1,000, then 0, so the third tick ends the meal.
    Ticks(2);
    EXPECT_EQ(c->GetState(), kStateCelebrating);
    EXPECT_EQ(c->GetThought(), kThoughtAte);
    EXPECT_EQ(c->HasTakenFood(), 0) << "the portion is eaten";
    EXPECT_EQ(TNodeStates::GetState(105), kNodeFree);
}

TEST_F(CharacterStatesTest, TheCooksQuotaByItsLevel) {
    struct Case { const char* name; int32_t type, level, cooked, done; };
    // The quota is 1 portion at level 0, 10 at level 9 and 20 at level 10. The rows stand on both
    // sides of it: at level 9, nine portions are too few and ten are enough.
    const Case kCases[] = {
        {"level 0, none yet", kSkillCooking, 0, 0, 0}, {"level 0, one", kSkillCooking, 0, 1, 1},
        {"level 9, nine", kSkillCooking, 9, 9, 0},     {"level 9, ten", kSkillCooking, 9, 10, 1},
        {"level 10, 19", kSkillCooking, 10, 19, 0},    {"level 10, twenty", kSkillCooking, 10, 20, 1},
        // A character without the skill (only scripts put one there) has level 0's quota.
        {"no cooking skill, one", kSkillSurveying, 10, 1, 1},
    };
    TCharacter* c = Standing(182, kSkillCooking, 0);
    c->SetTargetMapObject(14);
    TCookingStation* station = TMapObjects::Get(14)->As<TCookingStation>();
    for (const Case& k : kCases) {
        c->SetFirstSkill(k.type, k.level);
        station->portionsCooked = k.cooked;
        EXPECT_EQ(HasCookedQuota(*c), k.done) << k.name;
    }
    // At work, the quota is the one of the cook's level when it is reached: a level-0 cook
    // gains a level before its first portion and cooks two.
    struct Run { const char* name; int32_t level, fast, portions; };
    const Run kRuns[] = {{"level 10 with fast work", 10, 1, 20}, {"level 0 with fast work", 0, 1, 2}};
    for (const Run& k : kRuns) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TCampState::SetFastWorkFlag(k.fast);
        TCharacter* cook = Standing(182, kSkillCooking, k.level);
        cook->SetTargetMapObject(14);
        cook->ForceState(kStateCooking);
        const TCookingStation* s = TMapObjects::Get(14)->As<TCookingStation>();
        EXPECT_EQ(s->cook, cook->GetSlot()) << k.name;
        // A result below the limit of 200 means that the cook left the state by itself; at the
        // limit it would still be at work.
        ASSERT_LT(TicksUntilLeft(cook, 200), 200) << k.name;
        EXPECT_EQ(s->GetPortionsCooked(), k.portions) << k.name;
        // The level is read after the work, so the level-0 cook is measured at level 1, whose
        // quota is 2.
        EXPECT_EQ(s->GetPortionsCooked(), GetCookQuota(cook->GetFirstSkillLevel())) << k.name;
        EXPECT_EQ(cook->GetState(), kStateCelebrating) << k.name;
        EXPECT_EQ(cook->GetThought(), kThoughtDone) << k.name;
        EXPECT_EQ(s->cook, kNone) << k.name << ": the station is left";
        EXPECT_EQ(TNodeStates::GetState(182), kNodeFree) << k.name;
    }
}

TEST_F(CharacterStatesTest, WorkEnteredWithoutItsSkillDoesNothing) {
    // Scripts can force any state: the work place is started, but no work is done.
    TCharacter* c = Standing(103, kSkillCooking, 5);
    TBrushingTable* table = TMapObjects::Get(1)->As<TBrushingTable>();
    table->AddItem(18);
    c->SetTargetMapObject(1);
    c->ForceState(kStateBrushing);
    EXPECT_EQ(table->GetWorker(), c->GetSlot());
    // Fifty ticks leave the worker at the table with nothing brushed: the missing skill stops the
    // work but not the state, unlike the digging below, where the next tick ends it.
    Ticks(50);
    EXPECT_EQ(c->GetState(), kStateBrushing);
    EXPECT_EQ(TItems::Get(18)->GetBrushingWork(), kWorkComplete);
    EXPECT_EQ(c->GetActivityDone(), 0);

    TCharacter* d = Standing(220, kSkillCooking, 5);
    TDigSite* site = TMapObjects::Get(0)->GetDigSite();
    // The site is discovered first, so that the digger's missing skill is what ends the state.
    site->SetDiscovered(1, kDiscoveredByScript);
    d->SetTargetMapObject(0);
    d->ForceState(kStateExcavating);
    Ticks(1);
    EXPECT_EQ(site->excavationProgress, 0);
    EXPECT_NE(d->GetState(), kStateExcavating) << "it cannot excavate the site, so the state ends";
}

TEST_F(CharacterStatesTest, PuzzleWorkEndsTheNextTickWithoutQualificationOrColleagues) {
    struct Case { const char* name; int32_t level; int32_t colleagues; bool stays; };
    // Building 8 surveys with two workers of level 3.
    const Case kCases[] = {
        {"qualified with a colleague", 3, 1, true},
        {"qualified alone", 3, 0, false},
        {"below the level with a colleague", 2, 1, false},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TCharacter* c = Standing(216, kSkillSurveying, k.level);
        c->SetTargetBuilding(8);
        if (k.colleagues > 0) {
            // The colleague is already at work before the character under test enters, so the
            // first tick finds two workers.
            TCharacter* other = Standing(217, kSkillSurveying, 6);
            other->SetTargetBuilding(8);
            other->ForceState(kStateSurveyingAtPuzzle);
        }
        c->ForceState(kStateSurveyingAtPuzzle);
        Ticks(1);
        EXPECT_EQ(c->GetState() == kStateSurveyingAtPuzzle, k.stays) << k.name;
    }
}

// --- The walking step ---

struct TPoint { float x, y; int32_t node; };

// Writes the state straight into the machine, so no entry code runs and StartWalking has to be
// called here. It comes last because it works out the direction from the position and the path.
// Setting the length and index back to 0 lets a test reuse one character for several walks.
void SetWalk(TCharacter& c, float x, float y, std::initializer_list<TPoint> points) {
    c.position = TFloatPoint(x, y);
    c.pathLength = 0;
    for (const TPoint& p : points) c.path[c.pathLength++] = TPathPoint{p.x, p.y, p.node};
    c.pathIndex = 0;
    c.walking = 1;
    c.machine.state = kStateWalking;
    c.StartWalking();
}

TEST_F(CharacterStatesTest, TheWalkingStep) {
    struct Case {
        const char* name;
        float x, y;
        std::vector<TPoint> path;
        int32_t steps;
        float endX, endY;
        int32_t node, pathIndex, walking;
    };
    // A tick has 2 pixels to spend, and what one segment leaves goes into the next. In the corner
    // case 1 pixel reaches (1, 0) and the other goes on to (1, 1). In the case that reaches the
    // end the segment is 5 long, so three ticks could cover 6 but stop at (3, 4), with pathIndex
    // at the path's length and the flag cleared. Until then the node is that of the point ahead,
    // not of the point just passed.
    const Case kCases[] = {
        {"two pixels a tick along a segment", 100, 100, {{100, 100, 1}, {100, 110, 2}}, 3, 100, 106, 2, 1, 1},
        {"points at the position are passed without moving", 100, 100, {{100, 100, 1}, {100, 100, 1}, {110, 100, 2}}, 1,
         102, 100, 2, 2, 1},
        {"short segments passed in one tick; the node is the one ahead", 0, 0,
         {{0, 0, 1}, {0.5f, 0, 2}, {1, 0, 3}, {1.5f, 0, 4}, {10, 0, 5}}, 1, 2, 0, 5, 4, 1},
        {"the end: standing on the last point and its node", 0, 0, {{0, 0, 1}, {3, 4, 2}}, 3, 3, 4, 2, 2, 0},
        {"a budget carried round a corner", 0, 0, {{0, 0, 1}, {1, 0, 2}, {1, 10, 3}}, 1, 1, 1, 3, 2, 1},
    };
    for (const Case& k : kCases) {
        TCharacter c;
        c.Init(0);
        c.machine.state = kStateWalking;
        c.position = TFloatPoint(k.x, k.y);
        c.pathLength = 0;
        for (const TPoint& p : k.path) c.path[c.pathLength++] = TPathPoint{p.x, p.y, p.node};
        c.walking = 1;
        c.StartWalking();
        for (int32_t i = 0; i < k.steps; ++i) c.Walk();
        EXPECT_FLOAT_EQ(c.position.x, k.endX) << k.name;
        EXPECT_FLOAT_EQ(c.position.y, k.endY) << k.name;
        EXPECT_EQ(c.GetNode(), k.node) << k.name;
        EXPECT_EQ(c.pathIndex, k.pathIndex) << k.name;
        EXPECT_EQ(c.walking, k.walking) << k.name;
    }
}

// Carried and set down after its walk began, a walker's direction can point away from the
// point it walks to: it turns toward it rather than walking off the map.
TEST_F(CharacterStatesTest, AWalkWhoseDirectionPointsAwayStillReachesItsPoint) {
    TCharacter c;
    c.Init(0);
    c.machine.state = kStateWalking;
    c.position = TFloatPoint(100, 100);
    c.pathLength = 0;
    c.path[c.pathLength++] = TPathPoint{90, 90, 1};
    c.path[c.pathLength++] = TPathPoint{90, 50, 2};
    c.walking = 1;
    c.StartWalking();
    // Has to follow StartWalking, which sets the direction itself.
    c.direction = TFloatPoint(0.236f, 0.972f);  // away, as a walk begun before the carry left it
    // The way is about 14.1 pixels to (90, 90) and 40 more to (90, 50), some 28 ticks at 2 pixels
    // each. A limit of 40 leaves room for the turn and still ends a walk that never arrives.
    for (int32_t i = 0; i < 40 && c.walking; ++i) c.Walk();
    EXPECT_EQ(c.walking, 0);
    EXPECT_FLOAT_EQ(c.position.x, 90);
    EXPECT_FLOAT_EQ(c.position.y, 50);
    EXPECT_EQ(c.GetNode(), 2);
}

TEST_F(CharacterStatesTest, StartingAWalkAndTheLookAheadPoint) {
    TCharacter c;
    c.Init(0);
    c.targetMapObject = 4;
    c.targetBuilding = 2;
    c.targetItem = 9;
    // The first point is the position itself and gives no direction; the next is 3 across and 4
    // down, 5 away, hence 0.6 and 0.8. The three targets set above are there to show that
    // StartWalking clears them.
    SetWalk(c, 10, 20, {{10, 20, 1}, {13, 24, 2}});
    EXPECT_FLOAT_EQ(c.direction.x, 0.6f) << "toward the first point that differs";
    EXPECT_FLOAT_EQ(c.direction.y, 0.8f);
    EXPECT_EQ(c.GetTargetMapObject(), kNone);
    EXPECT_EQ(c.GetTargetBuilding(), kNone);
    EXPECT_EQ(c.GetTargetItem(), kNone);
    SetWalk(c, 10, 20, {{10, 20, 1}});
    EXPECT_EQ(c.direction.x, 0.0f) << "no point differs: straight down";
    EXPECT_EQ(c.direction.y, 1.0f);

    // Ahead: the integer part of the position plus direction x 100, in float, cut to int16.
    SetWalk(c, 10.75f, 20.5f, {{10.75f, 20.5f, 1}, {310.75f, 420.5f, 2}});
    // One tick moves 2 pixels along (0.6, 0.8), to (11.95, 22.1). The integer parts are 11 and 22;
    // rounding to the nearest would give 12 and so 72 instead of 71.
    c.Walk();
    const TFloatPoint ahead = LookAheadPoint(c.position, c.direction);
    EXPECT_EQ(c.lookAt.x, ahead.x);
    EXPECT_EQ(c.lookAt.y, ahead.y);
    EXPECT_EQ(c.lookAt.x, 71.0f) << "11 + 60";
    EXPECT_EQ(c.lookAt.y, 102.0f) << "22 + 80";
    // Negative coordinates are cut toward zero: -5.9 becomes -5 and the result -55, where rounding
    // down would give -56.
    EXPECT_EQ(LookAheadPoint(TFloatPoint(5.9f, -5.9f), TFloatPoint(0.5f, -0.5f)).x, 55.0f);
    EXPECT_EQ(LookAheadPoint(TFloatPoint(5.9f, -5.9f), TFloatPoint(0.5f, -0.5f)).y, -55.0f);
    EXPECT_EQ(c.GetLookAtPos(), TPackedPosition(71, 102));
}

TEST_F(CharacterStatesTest, TheWalkRunsWithItsFlagClearOnlyInTheWalkingState) {
    TCharacter c;
    c.Init(0);
    SetWalk(c, 0, 0, {{0, 0, 1}, {0, 10, 7}});
    c.walking = 0;
    c.Walk();
    EXPECT_FLOAT_EQ(c.position.y, 2.0f) << "state 2 walks whatever its flag";
    EXPECT_EQ(c.IsWalking(), 0);
    SetWalk(c, 0, 0, {{0, 0, 1}, {0, 10, 7}});
    // Set after SetWalk, which leaves the character in kStateWalking. IsWalking reports the flag
    // in both states; they differ in whether Walk moves without it.
    c.machine.state = kStateScriptWalk;
    EXPECT_EQ(c.IsWalking(), 1);
    c.walking = 0;
    c.Walk();
    EXPECT_FLOAT_EQ(c.position.y, 0.0f) << "the script's walk stops with its flag";
    c.pathLength = 0;
    c.machine.state = kStateWalking;
    c.node = 3;
    c.Walk();
    EXPECT_EQ(c.GetNode(), 3) << "an empty path keeps the node";
}

TEST_F(CharacterStatesTest, AWalkAlongARealPathFollowsItsNodes) {
    TCharacter* c = Add(0, 107, kSkillBrushing, 0);
    // GoToNode fills the path, starting with the node the character stands on; the walk begins
    // only once the state is switched by hand below.
    ASSERT_EQ(GoToNode(*c, 82), 1);
    EXPECT_EQ(c->pathLength, 3);
    EXPECT_EQ(c->path[0].node, 107);
    EXPECT_EQ(c->path[1].node, 83);
    EXPECT_EQ(c->path[2].node, 82);
    EXPECT_EQ(c->path[2].x, NodePoint(82).x);
    c->SetNextState(kStateWalking);
    c->SwitchState();
    c->Enter();
    bool sawAhead = false;
    int32_t t = 0;
    for (; t < 400 && c->GetPos() != NodePoint(82); ++t) {
        Ticks(1);
        if (c->GetNode() == 83 && c->GetPos() != NodePoint(83)) sawAhead = true;
    }
    EXPECT_LT(t, 400);
    EXPECT_TRUE(sawAhead) << "while walking to 83 its node is 83";
    EXPECT_EQ(c->GetNode(), 82) << "at the end, the last point's node";
}

TEST_F(CharacterStatesTest, StatusTexts) {
    struct Case { int32_t state; int32_t carried; const char* key; };
    // A carried item changes the text in walking and in awaiting an order; without one, walking
    // has the empty text. Held and sleeping give "Unknown" like the start state, while the script
    // walk and 30 give "Empty".
    const Case kCases[] = {
        {kStateStart, kNone, "Unknown"},           {kStateIdle, kNone, "Empty"},
        {kStateWalking, kNone, "Empty"},           {kStateWalking, 18, "State.CarryingItem"},
        {kStateAwaitingOrder, 94, "State.CarryingItem"}, {kStateSurveying, kNone, "State.Surveying"},
        {kStateSurveyingAtPuzzle, kNone, "State.Surveying"}, {kStateAnalyzingAtPuzzle, kNone, "State.Analyzing"},
        {kStateWaiting, kNone, "State.Waiting"},   {kStateTakingFood, kNone, "State.TakingFood"},
        {kStateHeld, kNone, "Unknown"},            {kStateSleeping, kNone, "Unknown"},
        {kStateNapping, kNone, "State.Napping"},   {kStateGrowingFlower, kNone, "State.GrowingFlower"},
        {kStateScriptWalk, kNone, "Empty"},        {30, kNone, "Empty"},
    };
    for (const Case& k : kCases) {
        TCharacter c;
        c.machine.state = k.state;
        c.carriedItem = k.carried;
        EXPECT_STREQ(c.GetStatusKey(), k.key) << k.state;
    }
}

TEST_F(CharacterStatesTest, ActivityProgress) {
    TCharacter* c = Standing(233, kSkillExcavation, 5);
    // Excavating: the segment toward the site's next item.
    TDigSite* site = TMapObjects::Get(32)->GetDigSite();
    site->SetDiscovered(1, kDiscoveredByScript);
    c->SetTargetMapObject(32);
    c->ForceState(kStateExcavating);
    Ticks(10);
    int32_t index = 0;
    EXPECT_EQ(c->GetActivityTotal(), site->GetSegmentLength(&index));
    EXPECT_EQ(c->GetActivityDone(), site->GetSegmentProgress());
    EXPECT_GT(c->GetActivityDone(), 0);
    // Surveying at work speed 1 and sleeping at fast work.
    c->ForceState(kStateSurveying);
    // ForceState starts the state's tick count anew, so after 7 ticks 7 of 750 are done.
    Ticks(7);
    EXPECT_EQ(c->GetActivityTotal(), 750);
    EXPECT_EQ(c->GetActivityDone(), 7);
    TCampState::SetFastWorkFlag(1);
    c->ForceState(kStateSleeping);
    EXPECT_EQ(c->GetActivityTotal(), 3) << "1500 / 500 + 0.5, truncated";
    // The flag changes while the character sleeps, and the total follows at once: it is worked out
    // at each call, not stored on entry.
    TCampState::SetFastWorkFlag(0);
    EXPECT_EQ(c->GetActivityTotal(), 1500);
    // Puzzle work: what is done of the phase.
    c->SetTargetBuilding(7);
    // surveyWork holds what is left: 1,000,000 - 600,000 gives 400,000 done.
    TBuildings::Get(7)->As<TPuzzleBuilding2>()->surveyWork = 600000;
    c->ForceState(kStateSurveyingAtPuzzle);
    EXPECT_EQ(c->GetActivityTotal(), kMeterFull);
    EXPECT_EQ(c->GetActivityDone(), 400000);
    // Targets missing or of another kind give nothing.
    c->SetTargetBuilding(2);
    EXPECT_EQ(c->GetActivityTotal(), 0);
    EXPECT_EQ(c->GetActivityDone(), 0);
    // Map object 0 is a dig site, not a brushing table. The total stays at the full scale here and
    // only the done part falls to 0.
    c->SetTargetMapObject(0);
    c->ForceState(kStateBrushing);
    EXPECT_EQ(c->GetActivityTotal(), kMeterFull);
    EXPECT_EQ(c->GetActivityDone(), 0);
    c->ForceState(kStateGrowingFlower);
    EXPECT_EQ(c->GetActivityDone(), 0);
}

}  // namespace
