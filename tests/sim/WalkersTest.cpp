// The camp dog: its pool, the walking step, going to a node, the destination choice, the states
// with their edge cases (waiting and petting, finds clicked and ignored, levels, the meter), and
// the walkers' section. Also the two camp queries it asks.
#include "sim/Walkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/CharacterQueries.h"
#include "sim/DigSite.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;

// Dig site 23 (node 223) hides item 0 of group 0, a piece of puzzle building 4.
constexpr int32_t kSite = 23;
// The way node where the dog stands to survey or show the find of the site above.
constexpr int32_t kSiteNode = 223;

class WalkersTest : public SimTest {
protected:
    static TWalker* Spawn(int32_t node, int32_t meter) { return SpawnDog(node, meter); }
    // Enters a state directly, without running the exit hook of the state left. The switch has to
    // come before Enter, because Enter runs the hook of the current state.
    static void Force(TWalker* w, int32_t state) {
        w->SetNextState(state);
        w->SwitchState();
        w->Enter();
    }
    static void Tick(int32_t n = 1) {
        // Updates the walkers alone. Tests that need a dig site's survey to advance use TicksIn,
        // which ticks the whole world.
        for (int32_t i = 0; i < n; ++i) TWalkers::UpdateAll();
    }
    // World ticks until the dog leaves the state (at most `limit`); the ticks taken.
    int32_t TicksIn(const TWalker* w, int32_t state, int32_t limit) {
        int32_t n = 0;
        // The limit keeps a state that never ends from hanging the test. A result equal to it may
        // mean that the dog is still in the state.
        while (w->GetState() == state && n < limit) {
            Ticks(1);
            ++n;
        }
        return n;
    }
    // Looks the site up on each call, so the cases that start a new game do not hold on to an
    // earlier pointer.
    static TDigSite* Site() { return TMapObjects::Get(kSite)->GetDigSite(); }
};

TEST_F(WalkersTest, SpawnAndRemove) {
    TWalker* w = Spawn(7, 500000);
    EXPECT_EQ(TWalkers::Count(), 1);
    EXPECT_EQ(w->GetState(), kWalkerIdle);
    EXPECT_EQ(w->GetPrevState(), kWalkerIdle);
    EXPECT_EQ(w->GetPlace(), 7);
    const TPackedPosition* p = TWayGraph::GetNodePoint(0, 7);
    EXPECT_EQ(w->GetScreenPos(), *p);
    EXPECT_EQ(w->GetMeter(), 500000);
    EXPECT_EQ(TWalkers::FindById(kDogId), w);
    EXPECT_EQ(TWalkers::IndexOfId(kDogId), 0);
    EXPECT_EQ(TWalkers::IndexOfId(5), kNone);
    // An id of none counts as a scene walker too; the dog's id does not.
    EXPECT_EQ(IsSceneWalkerId(1), 1);
    EXPECT_EQ(IsSceneWalkerId(kNone), 1);
    EXPECT_EQ(IsSceneWalkerId(kDogId), 0);

    TWalker* outside = Spawn(-1, 0);
    EXPECT_EQ(outside->GetPlace(), kNone) << "a start node outside the graph is none";
    TWalker* third = Spawn(40, 0);
    // The three walkers sit at indices 0, 1 and 2. The count is the end of the used range and not
    // the number of active records, so a loop over the pool has to skip inactive ones.
    TWalkers::Remove(1);
    EXPECT_EQ(TWalkers::Count(), 3) << "a middle record leaves the count";
    EXPECT_EQ(outside->IsActive(), 0);
    // Clearing index 2 also uncovers the hole at 1, so the count drops from 3 straight to 1.
    TWalkers::Remove(2);
    EXPECT_EQ(TWalkers::Count(), 1) << "the count falls past every cleared record";
    EXPECT_EQ(third->GetId(), kNone);
    TWalkers::Remove(0);
    EXPECT_EQ(TWalkers::Count(), 0) << "removing the only walker";
    // Fills the pool to its capacity of five, so the next spawn finds no free record and returns
    // none instead of an index.
    for (int32_t i = 0; i < kMaxWalkers; ++i) Spawn(7, 0);
    EXPECT_EQ(TWalkers::Spawn(TWalkerSpec()), kNone) << "a sixth is refused";
}

TEST_F(WalkersTest, AFullDogGoesToItsWaitingPlaceAndWaitsToBePetted) {
    TWalker* w = Spawn(7, kDogMeterFull);
    Tick();
    ASSERT_EQ(w->GetState(), kWalkerWalking);
    // The last path point is the destination, so this checks where the dog is heading before it
    // gets there.
    EXPECT_EQ(w->path[w->pathLength - 1].node, kDogWaitingNode);
    TicksIn(w, kWalkerWalking, 5000);
    EXPECT_EQ(w->GetPlace(), kDogWaitingNode);
    EXPECT_EQ(w->GetState(), kWalkerNeedsAttention);
    Tick(300);
    EXPECT_EQ(w->GetState(), kWalkerNeedsAttention) << "it waits for the player";
    // The click only leaves a mark on the walker. The state changes in the next tick, which is why
    // the flag is read before ticking.
    w->OnClicked();
    EXPECT_EQ(w->WasClickedWhileWaiting(), 1);
    Tick();
    EXPECT_EQ(w->GetState(), kWalkerPetted);
    // Being petted is recorded when the state ends, not when it begins. The count of 1001 includes
    // the tick in which the dog leaves.
    EXPECT_EQ(w->HasBeenPetted(), 0);
    EXPECT_EQ(TicksIn(w, kWalkerPetted, 2000), 1001);
    EXPECT_EQ(w->GetMeter(), 0);
    EXPECT_EQ(w->HasBeenPetted(), 1);
    EXPECT_EQ(w->GetState(), kWalkerWalking) << "it walks off";
    EXPECT_EQ(w->IsWalking(), 1);
}

TEST_F(WalkersTest, TheMeterGrowsInItsStatesUpToFull) {
    TWalker* w = Spawn(7, 0);
    for (int32_t s = 0; s < kWalkerStateCount; ++s) {
        // Writes the state directly so that no enter or exit hook can touch the meter. Walking is
        // switched off below for the same reason: the update should do nothing but its state's own
        // work.
        w->machine.state = s;
        w->SetMeter(1000);
        w->walking = 0;
        w->Update();
        // Growth is 100 a tick in these five states, and the other states leave the meter as it
        // is.
        const bool grows = s == 1 || s == 2 || s == 3 || s == 5 || s == 8;
        EXPECT_EQ(w->GetMeter(), grows ? 1100 : 1000) << "state " << s;
    }
    w->machine.state = kWalkerSniffing;
    w->SetMeter(0);
    // 9,999 ticks of 100 give 999,900, one step short of full. The next update reaches the limit
    // exactly, and the one after it must not pass it.
    for (int32_t i = 0; i < 9999; ++i) w->Update();
    EXPECT_EQ(w->IsMeterFull(), 0);
    w->Update();
    EXPECT_EQ(w->GetMeter(), kDogMeterFull) << "full after 10,000 ticks";
    w->Update();
    EXPECT_EQ(w->GetMeter(), kDogMeterFull);
}

TEST_F(WalkersTest, AClickedFindDiscoversTheSiteAndAnIgnoredOneDisappoints) {
    // A clickAfter of none never equals the tick counter, which starts at 0, so that case runs
    // without a click.
    struct Case { const char* name; int32_t clickAfter; int32_t ticks, next, discoveredBy, ignored; };
    const Case kCases[] = {
        {"clicked", 10, 11, kWalkerReacting, kDiscoveredByDog, 0},
        {"left alone", kNone, 2251, kWalkerDisappointed, kNone, 1},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TWalker* w = Spawn(kSiteNode, 0);
        w->target = kSite;
        Force(w, kWalkerFound);
        EXPECT_EQ(Site()->GetDogFindFlag(), 1) << c.name;
        int32_t ticks = 0;
        while (w->GetState() == kWalkerFound && ticks < 5000) {
            // The click comes before the tick that handles it: clicked with 10 ticks done, the dog
            // leaves in the 11th. The loop's own limit ends the case if the state never does.
            if (ticks == c.clickAfter) w->OnClicked();
            Tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_EQ(w->GetState(), c.next) << c.name;
        EXPECT_EQ(Site()->GetDiscoveredBy(), c.discoveredBy) << c.name;
        EXPECT_EQ(w->WasFindIgnored(), c.ignored) << c.name;
        // The points are the same in both cases: the dog earns them for the find, whether or not
        // the player reacts to it.
        EXPECT_EQ(w->GetLevelPoints(), kDogFindPoints) << c.name;
        EXPECT_EQ(Site()->GetDogFindFlag(), 0) << c.name;
        // Leaving the state stamps the walker's own tick count, so the time since the last find
        // can be measured from it.
        EXPECT_EQ(w->restStamp, w->GetTotalTicks()) << c.name;
    }
}

TEST_F(WalkersTest, FindsRaiseTheLevelOneAtATimeUpToTen) {
    struct Case { int32_t finds, level; };
    // The find counts are running totals. Neighbouring pairs such as 39 and 40 pin the exact find
    // at which the level rises.
    const Case kCases[] = {{1, 0}, {2, 1}, {5, 2}, {8, 3}, {11, 4}, {15, 5}, {19, 6}, {24, 7}, {29, 8}, {34, 9}, {39, 9}, {40, 10}, {60, 10}};
    TWalker* w = Spawn(7, 0);
    int32_t done = 0;
    for (const Case& c : kCases) {
        // The counter carries over from case to case, so only the missing finds are added: from 5
        // to 8 that is three.
        for (; done < c.finds; ++done) w->AwardFind();
        EXPECT_EQ(w->GetLevel(), c.level) << c.finds << " finds";
    }
    // All 60 finds were awarded, yet the points stop at those of the first 40, the find that
    // reached level 10.
    EXPECT_EQ(w->GetLevelPoints(), 40 * kDogFindPoints) << "level 10 takes no more points";
    int32_t level = kNone;
    EXPECT_EQ(w->GetSurveyLevel(0, &level), 1);
    EXPECT_EQ(level, 10);
    EXPECT_EQ(w->GetSurveyLevel(1, &level), 0) << "it works with surveying only";
}

TEST_F(WalkersTest, TheStepCarriesOverPathPointsAndKeepsItsDirectionOnAnEmptyLeg) {
    TWalker* w = Spawn(7, 0);
    Force(w, kWalkerScriptWalking);
    // Each point is x, y and node. The second and third share a place, which makes a leg of length
    // zero in the middle of the walk.
    const TWalkerPathPoint path[] = {{0, 0, 1}, {4, 0, 2}, {4, 0, 3}, {4, 10, 4}};
    for (int32_t i = 0; i < 4; ++i) w->path[i] = path[i];
    w->pathLength = 4;
    w->pathIndex = 0;
    w->walking = 1;
    w->position = TFloatPoint(0, 0);
    // Needs the path, the index and the position in place, since it takes the first direction from
    // them.
    w->StartWalking();
    EXPECT_EQ(w->direction.x, 1.0f) << "towards the first point apart from the position";
    // One step covers 6 pixels: 4 to the corner at (4, 0), nothing on the empty leg, and the
    // remaining 2 down the last leg to (4, 2). The place is already node 4, the end of the leg
    // being walked.
    w->WalkStep();
    EXPECT_EQ(w->position.x, 4.0f);
    EXPECT_EQ(w->position.y, 2.0f) << "6 pixels: 4 to the corner, 2 on";
    EXPECT_EQ(w->pathIndex, 3);
    EXPECT_EQ(w->GetPlace(), 4);
    EXPECT_EQ(w->direction.y, 1.0f);
    // The target lies 100 pixels ahead along the direction: from (4, 2) facing down, that is (4,
    // 102).
    EXPECT_EQ(w->GetTargetScreenPos(), TPackedPosition(4, 102));
    w->WalkStep();
    EXPECT_EQ(w->IsWalking(), 1);
    // The second step ended at y 8, so the third has only 2 pixels left. It stops on the last
    // point instead of running on to 14.
    w->WalkStep();
    EXPECT_EQ(w->position.y, 10.0f);
    EXPECT_EQ(w->walking, 0);
    EXPECT_EQ(w->GetPlace(), 4) << "the last point's node";

    // Every point at the same place: no direction can be taken, none is lost.
    const TWalkerPathPoint same[] = {{7, 7, 1}, {7, 7, 2}, {7, 7, 3}};
    for (int32_t i = 0; i < 3; ++i) w->path[i] = same[i];
    w->pathLength = 3;
    w->pathIndex = 0;
    w->walking = 1;
    w->position = TFloatPoint(7, 7);
    w->StartWalking();
    EXPECT_EQ(w->direction.x, 0.0f);
    EXPECT_EQ(w->direction.y, 1.0f);
    w->WalkStep();
    // A NaN would not show up as a crash: it would spread into the position with the following
    // steps, so the test looks for it directly.
    EXPECT_FALSE(std::isnan(w->direction.x) || std::isnan(w->direction.y) || std::isnan(w->position.x));
    EXPECT_EQ(w->walking, 0);
    EXPECT_EQ(w->GetPlace(), 3);
}

TEST_F(WalkersTest, AWalkEndsAtItsLastNodeOrAtAClick) {
    TWalker* w = Spawn(7, 0);
    // The path is laid before the walking state is entered, so the dog follows this route and has
    // a known end node.
    ASSERT_EQ(WalkerGoTo(*w, 40), 1);
    Force(w, kWalkerWalking);
    Tick(20);
    ASSERT_EQ(w->GetState(), kWalkerWalking);
    const TFloatPoint before = w->GetPos();
    w->OnClicked();
    Tick();
    EXPECT_EQ(w->GetState(), kWalkerReacting);
    EXPECT_EQ(w->walking, 0);
    const TFloatPoint after = w->GetPos();
    // The click takes effect in the tick after it, which may still move the dog by one step of 6
    // pixels. The small margin allows for rounding in the float distance.
    EXPECT_LE(std::hypot(after.x - before.x, after.y - before.y), 6.0f + 1e-3f) << "one last step, then it stands";
    Tick(50);
    EXPECT_EQ(w->GetPos().x, after.x);
    EXPECT_EQ(w->GetPos().y, after.y);

    TWorld::NewGame();
    w = Spawn(7, 0);
    ASSERT_EQ(WalkerGoTo(*w, 40), 1);
    Force(w, kWalkerScriptWalking);
    // Stops as soon as the walk itself is over. The state cannot serve as the end condition,
    // because script walking is not left on arrival.
    for (int32_t i = 0; i < 5000 && w->IsWalking(); ++i) Tick();
    EXPECT_EQ(w->GetPlace(), 40);
    EXPECT_EQ(w->GetScreenPos(), *TWayGraph::GetNodePoint(0, 40));
    EXPECT_EQ(w->GetState(), kWalkerScriptWalking) << "a script's walk never ends on its own";
}

TEST_F(WalkersTest, AGoToWithNoPathChangesNothing) {
    TWalker* w = Spawn(7, 0);
    // The return value tells whether a path was laid. On 0 the walker keeps its old path and stays
    // as it was, so a caller can simply try another node.
    EXPECT_EQ(WalkerGoTo(*w, 143), 0) << "node 143 is blocked";
    EXPECT_EQ(w->pathLength, 0);
    EXPECT_EQ(w->walking, 0);
    TWalker* lost = Spawn(-1, 0);
    // A walker without a place has only its position to start from. This one is nearest to node 7,
    // which becomes its place while the position itself stays the same.
    lost->position = TFloatPoint(563, 3297);
    EXPECT_EQ(WalkerGoTo(*lost, 40), 1);
    EXPECT_EQ(lost->GetPlace(), 7) << "with no place it starts at the nearest open node";
    EXPECT_EQ(lost->GetScreenPos(), TPackedPosition(563, 3297)) << "without moving";
}

TEST_F(WalkersTest, TheDestinationChoiceFollowsTheZoneInterval) {
    // The counter is the number of choices made before this one. The cases fit a dig site on every
    // sixth choice in zone 0 (counters 5 and 11) and on every second one in zone 8 (counter 1).
    struct Case { const char* name; int32_t zone, counter; bool digSite; };
    const Case kCases[] = {
        {"zone 0, first choice: a roaming place", 0, 0, false},
        {"zone 0, fifth", 0, 4, false},
        {"zone 0, sixth: a dig site", 0, 5, true},
        {"zone 0, twelfth", 0, 11, true},
        {"zone 8, first", 8, 0, false},
        {"zone 8, second: a dig site", 8, 1, true},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        if (c.zone != 0) TCampState::OpenZone(c.zone);
        TCampState::SetDogDestinationCounter(c.counter);
        // Only sites 0 (node 220) and 23 (node 223), near the dog, stay open.
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            // Closed sites are no candidates. Closing all but two makes the list short and known,
            // so the drawn one can be predicted.
            if (TMapObjects::Get(i)->GetDigSite() && i != 0 && i != kSite) TMapObjects::Get(i)->SetClosed(1);
        }
        const std::vector<int32_t> sites = {220, kSiteNode};
        TWalker* w = Spawn(7, 0);
        std::vector<int32_t> roaming;
        // Rebuilds the candidates in the order of the id group, without the dog's own node and
        // without nodes that are not free. The order matters because the draw is an index into
        // this list.
        for (int32_t j = 0; j < TIdGroups::GetCount(kDogIdGroup); ++j) {
            const int32_t n = TIdGroups::GetId(kDogIdGroup, j);
            if (n != 7 && TNodeStates::GetState(n) == kNodeFree) roaming.push_back(n);
        }
        // Copies the random state before the choice is made. Taken afterwards, the reference would
        // be one draw ahead and predict the wrong node.
        test::TReferenceRandom r{GetGameRandomState()};
        ChooseDogDestination(*w);
        EXPECT_EQ(TCampState::GetDogDestinationCounter(), c.counter + 1) << c.name;
        ASSERT_GT(w->pathLength, 0) << c.name << " place " << w->GetPlace();
        const int32_t end = w->path[w->pathLength - 1].node;
        const std::vector<int32_t>& from = c.digSite ? sites : roaming;
        // Expects a single draw, reduced by the number of candidates. A second draw in the choice,
        // or candidates in another order, would break this.
        EXPECT_EQ(end, from[r.Next() % from.size()]) << c.name;
    }
}

TEST_F(WalkersTest, WithNoCandidateTheDogDrawsNothingAndWalksNowhere) {
    TWalker* w = Spawn(7, 0);
    // Nodes 40 and 86 are taken out in two different ways, one blocked and one occupied. With the
    // dog's own node 7 excluded as well, no roaming place is left.
    TNodeStates::SetState(40, kNodeBlocked);
    TNodeStates::SetState(86, kNodeOccupied);
    // An unchanged state proves that no number was drawn, so an empty choice does not shift later
    // draws.
    const uint32_t before = GetGameRandomState();
    Tick();
    EXPECT_EQ(GetGameRandomState(), before);
    EXPECT_EQ(w->GetState(), kWalkerWalking);
    EXPECT_EQ(w->walking, 0);
    Tick();
    EXPECT_EQ(w->GetState(), kWalkerWalking) << "state 2 ends after one tick and chooses again";
    // The first tick enters walking with the count at 0 and the second adds one. A re-entry would
    // have set it back to 0, so walking chosen from walking keeps the state.
    EXPECT_EQ(w->GetTicksInState(), 1) << "the walking state stays entered";
    EXPECT_EQ(w->GetPlace(), 7);
}

TEST_F(WalkersTest, TheDogsSurveyUsesItsOwnLevelFromIndexZero) {
    // Site 52 (node 453) hides item 74 of group 3.
    struct Case { const char* name; int32_t level, parameter, progress; };
    // The index is the dog's level minus the item's group, never below 0: level 0 against group 3
    // gives index 0 and 2,000, level 5 gives index 2 and 2,222.
    const Case kCases[] = {
        {"below the group: index 0", 0, 0, 2000},
        {"two above", 5, 0, 2222},
        {"a walker that does not survey adds nothing", 5, 1, 0},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TWalker* w = Spawn(453, 0);
        w->level = c.level;
        w->parameter = c.parameter;
        TDigSite* site = TMapObjects::Get(52)->GetDigSite();
        site->StartSurvey(w->GetPoolIndex());
        // One update of the map object is one survey tick. The walker itself is not updated here.
        TMapObjects::Get(52)->Update();
        EXPECT_EQ(site->surveyProgress, c.progress) << c.name;
    }
}

TEST_F(WalkersTest, ADogAtAnAttractiveSiteSniffsThenShowsItsFind) {
    TWalker* w = Spawn(kSiteNode, 0);
    // Puts the last rest well before the new dog's own tick count, so it does not look as if it
    // had just finished with a find.
    w->restStamp = -1000;
    // The walk ends on the site's node.
    w->walking = 0;
    w->SetNextState(kWalkerWalking);
    // Switches without Enter and with walking at 0, so the next tick sees a walk that has just
    // ended on this node.
    w->SwitchState();
    Tick();
    ASSERT_EQ(w->GetState(), kWalkerSniffing);
    EXPECT_EQ(w->GetTarget(), kSite);
    EXPECT_EQ(Site()->IsSurveying(), 1);
    // Must run world ticks, because the survey advances in the site's update: 500 ticks of 2,000
    // make 1,000,000.
    const int32_t ticks = TicksIn(w, kWalkerSniffing, 5000);
    EXPECT_EQ(ticks, 500) << "2,000 a tick to 1,000,000";
    EXPECT_EQ(w->GetState(), kWalkerFound);
    EXPECT_EQ(Site()->IsSurveying(), 0);
    EXPECT_EQ(Site()->IsSurveyComplete(), 1);

    // A site whose next find lies above the dog's level disappoints it.
    TWorld::NewGame();
    w = Spawn(453, 0);
    w->target = 52;
    Force(w, kWalkerSniffing);
    // The survey still runs to its end, and only then does the level decide: a dog of level 0
    // cannot show an item of group 3.
    TicksIn(w, kWalkerSniffing, 5000);
    EXPECT_EQ(w->GetState(), kWalkerDisappointed);
    EXPECT_EQ(TicksIn(w, kWalkerDisappointed, 1000), 251);
}

TEST_F(WalkersTest, ANameKeepsThirtyOneUnitsAndWholeSurrogatePairs) {
    // A name holds 31 UTF-16 units and a terminator. The dog sign takes two units: after 30
    // letters the cut falls between them and both go, after 29 they fill units 30 and 31 exactly.
    struct Case { const char* name; std::u16string in, out; };
    std::u16string thirty(30, u'a');
    const Case kCases[] = {
        {"short", u"Rex", u"Rex"},
        {"cut at 31", std::u16string(40, u'b'), std::u16string(31, u'b')},
        {"a pair across the cut is dropped", thirty + u"\U0001F415", thirty},
        {"a pair before the cut is kept", std::u16string(29, u'a') + u"\U0001F415" + u"zz", std::u16string(29, u'a') + u"\U0001F415"},
    };
    TWalker* w = Spawn(7, 0);
    for (const Case& c : kCases) {
        w->SetName(c.in.c_str());
        EXPECT_EQ(std::u16string(w->GetName()), c.out) << c.name;
        EXPECT_EQ(w->name[kWalkerNameUnits - 1], 0) << c.name;
    }
    // A saved name of 32 units without a terminator, its last pair split by the cut, loads cut.
    auto a = test::NewArchive();
    TWalkers::Save(a.get());
    // The name is the last thing in the section and has two bytes per unit, so it starts 64 bytes
    // before the end.
    uint8_t* name = a->GetData() + a->GetSize() - 2 * kWalkerNameUnits;
    for (int32_t i = 0; i < kWalkerNameUnits; ++i) {
        // Units 30 and 31 are the halves of one pair. Cutting at 31 units leaves the first half
        // alone, and it has to be dropped too, which leaves 30 letters.
        const char16_t unit = i == 30 ? 0xD83D : (i == 31 ? 0xDC15 : u'n');
        // Units are stored low byte first, whatever the byte order of the machine running the
        // test.
        name[2 * i] = static_cast<uint8_t>(unit);
        name[2 * i + 1] = static_cast<uint8_t>(unit >> 8);
    }
    TWalkers::Load(a.get());
    // An overlong name is shortened on loading and does not count as damage, unlike the bad counts
    // tested further down.
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(std::u16string(TWalkers::Get(0)->GetName()), std::u16string(30, u'n'));
}

TEST_F(WalkersTest, TheSectionsBytesFollowTheLayout) {
    TWalker* w = Spawn(7, 123);
    w->SetName(u"Rex");
    ASSERT_EQ(WalkerGoTo(*w, 40), 1);
    Force(w, kWalkerWalking);
    Tick(3);
    auto a = test::NewArchive();
    TWalkers::Save(a.get());
    const std::vector<int32_t> words = test::Words(*a);
    const int32_t n = w->pathLength;
    // The sum follows the blocks in the order they are written. Only the path varies, with three
    // words a point; the final 16 words are the 64 bytes of the name and the 1 before them is its
    // length.
    ASSERT_EQ(static_cast<int32_t>(words.size()), 2 + 12 + 4 + 1 + 3 * n + 1 + 4 + 1 + 2 + 2 + 9 + 1 + 16);
    EXPECT_EQ((std::vector<int32_t>(words.begin(), words.begin() + 6)), (std::vector<int32_t>{1, 1, 2, 0, kWalkerIdle, kWalkerWalking}))
        << "section version, count, record version, pool index, states";
    EXPECT_EQ(words[7], kDogId);
    // Three ticks in the walking state add 100 each to the 123 the dog was spawned with.
    EXPECT_EQ(words[10], 123 + 3 * 100) << "the meter";
    EXPECT_EQ((std::vector<int32_t>(words.begin() + 14, words.begin() + 18)), (std::vector<int32_t>{1, 0, 0, 0}))
        << "sub-record: version, parameter, level, level points";
    EXPECT_EQ(words[18], n);
    EXPECT_EQ(words[19], 7) << "a path point: node first";
    float x = 0;
    // Copies the bits instead of converting the integer, because the word holds a float's raw
    // pattern.
    std::memcpy(&x, &words[20], 4);
    EXPECT_EQ(x, static_cast<float>(TWayGraph::GetNodePoint(0, 7)->x)) << "then x as raw IEEE-754";
    EXPECT_EQ(words[words.size() - 17], 64);
    const uint8_t* name = a->GetData() + a->GetSize() - 64;
    EXPECT_EQ(name[0], 'R');
    EXPECT_EQ(name[1], 0) << "UTF-16LE";
    EXPECT_EQ(name[2], 'e');
    EXPECT_EQ(name[6], 0);
}

TEST_F(WalkersTest, DamagedCountsAreRefused) {
    TWalker* w = Spawn(7, 0);
    // Gives the saved walker a path, so that word 19 really is the node of a path point.
    ASSERT_EQ(WalkerGoTo(*w, 40), 1);
    auto a = test::NewArchive();
    TWalkers::Save(a.get());
    const std::vector<int32_t> good = test::Words(*a);
    // The position is a word index into the saved section, as laid out in the test above. Word 4,
    // for example, is the previous state and word 16 the level. A new field in the record shifts
    // these numbers.
    struct Case { const char* name; int32_t at, value; };
    const Case kCases[] = {
        {"six walkers", 1, 6},
        {"a negative count", 1, -1},
        {"a path longer than its capacity", 18, kWalkerPathCapacity + 1},
        {"a state of no kind", 4, 17},
        {"a level above 10", 16, 11},
        {"a path node outside the graph", 19, 536},
    };
    for (const Case& c : kCases) {
        // Starts from the good words again, so exactly one word is wrong in each case and the
        // refusal can be traced to it.
        std::vector<int32_t> bad = good;
        bad[c.at] = c.value;
        auto in = test::ArchiveOf(bad);
        TWalkers::Load(in.get());
        EXPECT_TRUE(in->IsDamaged()) << c.name;
        // Even after a refused load the count must stay within the pool, because loops over the
        // walkers rely on it.
        EXPECT_LE(TWalkers::Count(), kMaxWalkers) << c.name;
    }
    // The unchanged words must still load and be read to the very end, which shows that the
    // refusals came from the altered word and not from the way the archive was built.
    auto in = test::ArchiveOf(good);
    TWalkers::Load(in.get());
    EXPECT_FALSE(in->IsDamaged());
    EXPECT_EQ(in->GetReadPos(), in->GetSize());
}

TEST(CharacterQueriesTest, NearestOpenNodeAndMapObjectAtNode) {
    // This test does without the fixture, so it seeds the random numbers before creating the world
    // and clears the world at the end.
    SeedGameRandom(1);
    TWorld::NewGame();
    const TPackedPosition at7 = *TWayGraph::GetNodePoint(0, 7);
    EXPECT_EQ(NearestOpenNode(at7), 7);
    TNodeStates::SetState(7, kNodeBlocked);
    const int32_t next = NearestOpenNode(at7);
    EXPECT_NE(next, 7) << "a blocked node is passed over";
    EXPECT_NE(TNodeStates::GetState(next), kNodeBlocked);
    // Open here means not blocked: an occupied node is still accepted, while the dog's roaming
    // choice takes free nodes only.
    TNodeStates::SetState(7, kNodeOccupied);
    EXPECT_EQ(NearestOpenNode(at7), 7) << "an occupied node is open";
    for (int32_t n = 0; n < kMaxWayNodes; ++n) TNodeStates::SetState(n, kNodeBlocked);
    EXPECT_EQ(NearestOpenNode(at7), kNone);

    struct Case { const char* name; int32_t node, object; };
    const Case kCases[] = {
        {"a brushing table's node", 103, 1},
        {"a dig site's spot node", 220, 0},
        {"the second spot node of a dig site", 231, 30},
        {"a dining table's seat", 106, 3},
        {"a walkway node", 7, kNone},
        {"none", kNone, kNone},
    };
    // Starts over, since the loop above has blocked all nodes of the world.
    TWorld::NewGame();
    for (const Case& c : kCases) EXPECT_EQ(MapObjectAtNode(c.node), c.object) << c.name;
    TWorld::Clear();
}

}  // namespace
