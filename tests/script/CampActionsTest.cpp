// The actions on the camp, each case a small script run by the camp screen's frames on a new
// game's camp: the waits finish on their state and not before, the selection actions pick whom
// they name, characters and the dog are added from their specs, states are forced with their
// hooks, zones and node groups open and close walk nodes, buildings and map objects take their
// flags, levels and states, and money and collections move.
#include <gtest/gtest.h>

#include <functional>

#include "map/NodeStates.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptRegisters.h"
#include "sim/CampState.h"
#include "sim/Collections.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"
#include "tests/script/CampScriptFixture.h"
#include "ui/Selection.h"

namespace {

using script_test::CampScriptTest;
using script_test::TActions;

// Keeps the tables below readable. Its meaning depends on the place: no particular skill in a
// wait, no second skill in a spec, nobody in a selection.
constexpr int32_t N = kNone;

// Adds nothing to the fixture and serves to give these tests a suite name of their own.
class CampActions : public CampScriptTest {};

// ---- waits ----

struct WaitCase {
    // The number at the start is that of the action, with its values in braces where they matter
    // to the case.
    const char* name;
    std::function<void()> setup;   // the camp before: the wait must not finish on it
    script_test::TScriptAction wait;
    std::function<void()> event;   // then this makes it finish in the next frame
};

// Each case sets up a camp that comes close to the awaited state without meeting it, lets frames
// pass, then makes the one change that completes it.
TEST_F(CampActions, EachWaitFinishesOnItsStateAndNotBefore) {
    // Returns the character so that a state can be set in the same expression. N leaves that kind
    // of target as it was.
    auto aim = [](TCharacter* c, int32_t objectType, int32_t buildingType) {
        if (objectType != N) c->SetTargetMapObject(ObjectSlotOfType(objectType));
        if (buildingType != N) c->SetTargetBuilding(BuildingSlotOfType(buildingType));
        return c;
    };
    // Characters are fetched by slot when the event runs, because the setup that made them has its
    // own scope. The slot is the order of making, not the id.
    auto slot = [](int32_t s) { return TCharacters::Get(s); };
    const WaitCase kCases[] = {
        {"6 {none, 3}: someone at a dining table eats", [&] { aim(Make(0, 107), kObjectDiningTable, N)->JumpTo(1); },
         {kActionWaitWorkAtMapObject, {N, kObjectDiningTable}}, [&] { slot(0)->JumpTo(kStateEating); }},
        {"6 {1, 2}: a surveyor at a dig site does not count, an excavator does",
         [&] { aim(Make(0, 107, kSkillSurveying), kObjectDigSite, N)->JumpTo(kStateSurveying); },
         {kActionWaitWorkAtMapObject, {kSkillExcavation, kObjectDigSite}},
         [&] { aim(Make(1, 108, kSkillExcavation), kObjectDigSite, N)->JumpTo(kStateExcavating); }},
        {"6 {1, 2}: excavation as a hidden second skill counts",
         [&] {
             // The first skill is surveying, so just the second one, excavation at level 2 and
             // hidden, can satisfy the wait.
             TCharacter* c = aim(Make(0, 107, kSkillSurveying), kObjectDigSite, N);
             c->SetSecondSkill(kSkillExcavation, 2, 1);
             c->JumpTo(1);
         },
         {kActionWaitWorkAtMapObject, {kSkillExcavation, kObjectDigSite}}, [&] { slot(0)->JumpTo(kStateExcavating); }},
        {"6 {3, 3}: aimed at another type does not count",
         [&] { aim(Make(0, 107, kSkillAnalyzing), kObjectBrushingTable, N)->JumpTo(kStateEating); },
         {kActionWaitWorkAtMapObject, {kSkillAnalyzing, kObjectDiningTable}},
         [&] { aim(slot(0), kObjectDiningTable, N); }},
        {"7 {none, 2}: a sleeper in the sleeping tent", [&] { aim(Make(0, 107), N, kBuildingSleepingTent)->JumpTo(1); },
         {kActionWaitWorkAtBuilding, {N, kBuildingSleepingTent}}, [&] { slot(0)->JumpTo(kStateSleeping); }},
        {"7 {0, 0}: a surveyor at a puzzle building",
         [&] { aim(Make(0, 107, kSkillSurveying), N, kBuildingPuzzle)->JumpTo(kStateSurveyingAtPuzzle); },
         {kActionWaitWorkAtBuilding, {kSkillSurveying, kBuildingPuzzle}}, [&] { slot(0)->JumpTo(kStateSurveying); }},
        {"8 {none, 3}: the diner leaves the table", [&] { aim(Make(0, 107), kObjectDiningTable, N)->JumpTo(kStateEating); },
         {kActionWaitNotWorkingAtMapObject, {N, kObjectDiningTable}}, [&] { slot(0)->JumpTo(1); }},
        {"8 {1, 2}: a surveyor's leaving does not count",
         [&] {
             // The excavator is at work and keeps the wait from ending. The surveyor beside it is
             // already in another state, which would end a wait that ignored the skill.
             aim(Make(0, 107, kSkillExcavation), kObjectDigSite, N)->JumpTo(kStateExcavating);
             aim(Make(1, 108, kSkillSurveying), kObjectDigSite, N)->JumpTo(1);
         },
         {kActionWaitNotWorkingAtMapObject, {kSkillExcavation, kObjectDigSite}}, [&] { slot(0)->JumpTo(1); }},
        {"9 {none, 2}: the sleeper wakes", [&] { aim(Make(0, 107), N, kBuildingSleepingTent)->JumpTo(kStateSleeping); },
         {kActionWaitNotWorkingAtBuilding, {N, kBuildingSleepingTent}}, [&] { slot(0)->JumpTo(1); }},
        {"10: someone with surveying surveys",
         [&] {
             // Slot 0 is in the surveying state but has excavation as its skill, and slot 1 has
             // surveying as its second skill but is not at it. Neither meets both halves of the
             // test until slot 1 changes state.
             Make(0, 107, kSkillExcavation)->JumpTo(kStateSurveying);
             Make(1, 108, kSkillCooking, kSkillSurveying)->JumpTo(1);
         },
         {kActionWaitSkillTypeZeroInState4, {}}, [&] { slot(1)->JumpTo(kStateSurveying); }},
        {"71: the dog is clicked", [&] { MakeDog(); }, {kActionWaitWalkerClicked, {0}},
         [&] { TWalkers::Get(0)->OnClicked(); }},
        {"72: a tired character picked up",
         [&] {
             // Splits the condition over two characters: one is tired but not picked up, the other
             // is picked up but was not made tired. The wait must find both in the same character.
             Make(0, 107)->SetEnergy(100000);
             Make(1, 108)->JumpTo(kStateAwaitingOrder);
         },
         {kActionWaitTiredInState, {}}, [&] { slot(0)->JumpTo(kStateAwaitingOrder); }},
        {"73: an exhausted character picked up",
         [&] {
             // The picked up character has 100000 energy, which the case before counts as tired,
             // so this also shows that tired is not enough for exhausted.
             Make(0, 107)->SetEnergy(0);
             Make(1, 108)->SetEnergy(100000);
             slot(1)->JumpTo(kStateAwaitingOrder);
         },
         {kActionWaitExhaustedInState, {}}, [&] { slot(0)->JumpTo(kStateAwaitingOrder); }},
        {"75: a character at its hunger cap picked up",
         [&] {
             // The second character is one below the cap and picked up, so the comparison has to
             // be with the full value.
             Make(0, 107)->SetHunger(kMeterFull);
             Make(1, 108)->SetHunger(kMeterFull - 1);
             slot(1)->JumpTo(kStateAwaitingOrder);
         },
         {kActionWaitHungryInState, {}}, [&] { slot(0)->JumpTo(kStateAwaitingOrder); }},
        {"17: another character selected",
         [&] {
             // Slot 0 is selected before the script starts, and the wait must measure the change
             // from there: selecting slot 1 ends it, the standing selection does not.
             Make(0, 107, 1, N, false);
             Make(1, 108, 1, N, false);
             TSelection::SetSelected(0);
         },
         {kActionWaitSelectionChange, {}}, [&] { TSelection::SetSelected(1); }},
        {"17 with nobody selected: someone selected", [&] { Make(0, 107, 1, N, false); },
         {kActionWaitSelectionChange, {}}, [&] { TSelection::SetSelected(0); }},
        {"25: a pick begun before the wait, ended after it",
         [&] {
             // Picking is already on when the wait takes its first look, so the wait must accept a
             // pick whose beginning it did not see.
             Make(0, 107, 1, N, false);
             TSelection::SetSelected(0);
             TSelection::StartPicking();
         },
         {kActionWaitTargetPick, {}}, [&] { TSelection::OrderSelected(N, N, N); }},
        {"76 {4}: that character picked up, not another",
         [&] {
             // Id 4 is in slot 0 and id 2 in slot 1. The awaited value is an id, so the event on
             // slot 0 is the one that counts.
             Make(4, 107);
             Make(2, 108)->JumpTo(kStateAwaitingOrder);
         },
         {kActionWaitCharacterState, {4}}, [&] { slot(0)->JumpTo(kStateAwaitingOrder); }},
    };
    // A new camp for each case keeps the characters and targets of one from satisfying the next.
    for (const WaitCase& c : kCases) {
        NewCamp();
        c.setup();
        // The no-op behind the wait makes the script's progress visible: the current action stays
        // 0 as long as the wait holds.
        Run({c.wait, {kActionNoop119, {}}});
        // Three frames, so that a wait that ends late by itself is caught as well as one that ends
        // at once.
        Step(3);
        EXPECT_EQ(Finished(), 0) << c.name << ": finished before its event";
        EXPECT_EQ(Current(), 0) << c.name;
        c.event();
        // One frame has to be enough for the wait to see the event and for the no-op to run after
        // it.
        Step();
        EXPECT_EQ(Finished(), 1) << c.name << ": not finished after its event";
    }
    // The selection is static and would otherwise reach into the next test.
    TSelection::Reset();
}

// The wait for a pick needs to see the picking begin and end: a selection alone is not enough.
TEST_F(CampActions, TheWaitForAPickSeesItBeginAndEnd) {
    Make(0, 107, 1, N, false);
    // The script starts with nobody selected and no pick under way, unlike the case in the table
    // above, where the pick had begun before.
    Run({{kActionWaitTargetPick, {}}, {kActionNoop119, {}}});
    TSelection::SetSelected(0);
    Step(3);
    EXPECT_EQ(Finished(), 0) << "selected, not picking";
    TSelection::StartPicking();
    // These frames let the wait see the pick and set its latch, which is what later tells an ended
    // pick from one that has not begun.
    Step(2);
    EXPECT_EQ(Finished(), 0) << "still picking";
    EXPECT_EQ(TScriptRegisters::GetPickLatch(), 1);
    // Gives no target of any kind; the end of picking is enough for the wait.
    TSelection::OrderSelected(N, N, N);
    Step();
    EXPECT_EQ(Finished(), 1);
    TSelection::Reset();
}

// One character is exhausted, at its hunger cap and picked up at once, which would satisfy the
// waits for those states. The wait tested here still holds.
TEST_F(CampActions, TheWaitWhoseTestNobodyPassesNeverEnds) {
    TCharacter* c = Make(0, 107);
    c->SetEnergy(0);
    c->SetHunger(kMeterFull);
    c->JumpTo(kStateAwaitingOrder);
    Run({{kActionWaitTestEInState, {}}});
    Step(20);
    EXPECT_EQ(Finished(), 0);
}

// ---- the selection ----

struct SelectCase {
    // As in the waits, the name begins with the number of the action.
    const char* name;
    std::function<void()> setup;
    script_test::TScriptAction action;
    // Selected and followed are slots, with N for nobody; picking is 1 while the carry goes on.
    int32_t selected, followed, picking;
};

TEST_F(CampActions, EachSelectionActionPicksWhomItNames) {
    // Three characters in slots 0..2: 0 rested and fed, 1 and 2 set up by the case. In play, as
    // the camp drops the selection of a character taken out of it.
    auto three = [](std::function<void(TCharacter*, TCharacter*)> shape) {
        return [shape] {
            // The ids 5, 7 and 9 differ from the slots 0, 1 and 2 on purpose: an action that
            // confused the two would select the wrong character or none.
            TCharacter* a = Make(5, 107);
            TCharacter* b = Make(7, 108);
            TCharacter* c = Make(9, 82);
            shape(b, c);
            for (TCharacter* each : {a, b, c}) each->SetActive(1);
            // Starts from selected 0, followed 0 and picking 1. No case expects exactly that, so
            // an action that did nothing would fail in each of them.
            TSelection::SetSelected(0);
            TSelection::SetFollowed(0);
            TSelection::StartPicking();
        };
    };
    auto none = [](TCharacter*, TCharacter*) {};
    const SelectCase kCases[] = {
        {"11 nobody, the carry ends", three(none), {kActionClearSelection, {}}, N, N, 0},
        {"12 the first exhausted", three([](TCharacter* b, TCharacter* c) { b->SetEnergy(0), c->SetEnergy(0); }),
         {kActionSelectExhausted, {}}, 1, N, 0},
        {"12 with nobody exhausted: nobody", three(none), {kActionSelectExhausted, {}}, N, N, 0},
        {"13 nobody passes its test", three([](TCharacter* b, TCharacter*) { b->SetEnergy(0); }),
         {kActionSelectByTestE, {}}, N, N, 0},
        {"14 the first tired", three([](TCharacter*, TCharacter* c) { c->SetEnergy(200000); }), {kActionSelectTired, {}},
         2, N, 0},
        {"15 the first at its hunger cap", three([](TCharacter* b, TCharacter* c) { b->SetHunger(kMeterFull - 1), c->SetHunger(kMeterFull); }),
         {kActionSelectHungry, {}}, 2, N, 0},
        {"16 by id", three(none), {kActionSelectCharacter, {9}}, 2, N, 0},
        {"89 the first just hired",
         three([](TCharacter*, TCharacter* c) {
             c->machine.totalTicks = 10;
             c->Hire();
         }),
         {kActionSelectJustHired, {}}, 2, N, 0},
        {"142 the first thinking of someone",
         three([](TCharacter* b, TCharacter* c) {
             // Both characters are in the relation, but from opposite sides. Slot 1 comes first
             // and is the one thought of, so the expected slot 2 shows that the side matters.
             b->SetRelation(2, kRelationThoughtOf);
             c->SetRelation(1, kRelationThinkingOf);
         }),
         {kActionSelectInRelation, {}}, 2, N, 0},
        {"125 selects and follows by id, the carry goes on", three(none), {kActionSelectCharacterById, {7}}, 1, 1, 1},
        {"126 nobody, not followed", three(none), {kActionDeselect, {0}}, N, N, 1},
    };
    for (const SelectCase& c : kCases) {
        NewCamp();
        c.setup();
        Run({c.action});
        // A selection action is done at once, so a single frame has to finish the script.
        Step();
        EXPECT_EQ(Finished(), 1) << c.name;
        EXPECT_EQ(TSelection::GetSelected(), c.selected) << c.name;
        EXPECT_EQ(TSelection::GetFollowed(), c.followed) << c.name;
        EXPECT_EQ(TSelection::IsPicking(), c.picking) << c.name;
    }
    TSelection::Reset();
}

// ---- characters and the dog ----

TEST_F(CampActions, CharactersAndTheDogComeFromTheirSpecs) {
    // {id, energy, unused, hunger, node, first type, level, second type, level, hidden, hired}
    Run({{kActionAddCharacter, {3, 700000, 0, 20000, 108, kSkillBrushing, 4, kSkillCooking, 2, 1, 1}},
         {kActionAddCharacterOnce, {3, 5, 0, 5, 82, kSkillCooking, 1, N, 0, 0, 0}},
         {kActionAddCharacterOnce, {6, 1000000, 0, 0, 82, kSkillSurveying, 1, N, 0, 0, 0}},
         {kActionSpawnWalker, {kDogId, 0, 400000, 86}}});
    // Four actions run in this one frame, in the order of the script; the second depends on the
    // first having added id 3.
    Step();
    EXPECT_EQ(Finished(), 1);
    // Four actions leave two characters: id 3 is added, its second mention is skipped, id 6 is
    // added, and the dog is counted with the walkers.
    ASSERT_EQ(TCharacters::Count(), 2) << "39 with a present id adds nothing";
    const TCharacter* a = TCharacters::Get(0);
    EXPECT_EQ(a->GetId(), 3);
    // Brushing at level 4 also tells the two specs for id 3 apart, since the skipped one asks for
    // cooking at level 1.
    EXPECT_EQ(a->GetFirstSkillType(), kSkillBrushing);
    EXPECT_EQ(a->GetFirstSkillLevel(), 4);
    EXPECT_EQ(a->GetSecondSkillType(), kSkillCooking);
    EXPECT_EQ(a->GetSecondSkillLevel(), 2);
    EXPECT_EQ(a->IsSecondSkillHidden(), 1);
    EXPECT_EQ(a->IsHired(), 1);
    // Energy may have fallen within the frame that added the character, so the value is given a
    // span, 690001 to 700000, rather than one number.
    EXPECT_LT(a->GetEnergy(), 700000 + 1) << "from its spec record, then one tick";
    EXPECT_GT(a->GetEnergy(), 690000);
    const TCharacter* b = TCharacters::Get(1);
    EXPECT_EQ(b->GetId(), 6);
    EXPECT_EQ(b->IsHired(), 0);
    EXPECT_EQ(b->GetNode(), 82);
    ASSERT_EQ(TWalkers::Count(), 1);
    const TWalker* dog = TWalkers::Get(0);
    EXPECT_EQ(dog->GetId(), kDogId);
    EXPECT_EQ(dog->GetPlace(), 86);
    // The dog's meter is checked from the other side, from 400000 upwards, to leave room for the
    // tick after it was added.
    EXPECT_GE(dog->GetMeter(), 400000);
    EXPECT_LT(dog->GetMeter(), 410000);
}

// Uses the state of the character's walk node as the witness that the enter and exit hooks ran,
// because the character's own state would change without them too.
TEST_F(CampActions, ForcingAStateRunsItsHooks) {
    TCharacter* c = Make(0, 107);
    c->JumpTo(1);
    // Read after the jump to state 1, so it is the value that the forced change must leave alone.
    const int32_t previous = c->GetPrevState();
    // Waiting occupies the character's node on entering and frees it on leaving.
    Run({{kActionForceCharacterState, {0, kStateWaiting}}});
    Step();
    EXPECT_EQ(c->GetState(), kStateWaiting);
    EXPECT_EQ(c->GetPrevState(), previous) << "a forced state keeps the previous one";
    EXPECT_EQ(TNodeStates::GetState(107), kNodeOccupied) << "the enter hook ran";
    // State 26 serves as a state other than waiting, so that the exit hook of waiting has to run.
    Run({{kActionForceCharacterState, {0, 26}}});
    Step();
    EXPECT_EQ(c->GetState(), 26);
    EXPECT_EQ(TNodeStates::GetState(107), kNodeFree) << "the exit hook ran";
}

TEST_F(CampActions, CharacterSettersTakeTheirValues) {
    TCharacter* a = Make(0, 107, kSkillSurveying, kSkillBrushing);
    TCharacter* b = Make(1, 108);
    // Gives the first character a hidden second skill, as the action that hides or reveals it is
    // used below to reveal.
    a->SetSecondSkill(kSkillBrushing, 2, 1);
    Run({{kActionSetCharacterScriptFlag, {0, 7}},
         {kActionFreezeHunger, {0, 1}},
         {kActionFreezeEnergy, {1, 1}},
         {kActionSetHunger, {1, 2000000}},
         {kActionHideSecondSkill, {0, 0}},
         {kActionSetMayWander, {0, 0}},
         {kActionSetMayWander, {1, 3}},
         {kActionSetMayPair, {1, 0}},
         {kActionSetRelation, {1, 0, 0}},
         {kActionPauseRelation, {0, 1, 1}},
         {kActionSetCharacterParamA, {12345}},
         {kActionSetEnergyFloor, {-5}},
         {kActionSetHungerCap, {2000000}}});
    // The settings are made in a single frame by one script, so the checks see their joint result.
    // Values on characters 0 and 1 are kept different to show that each reached the one it names.
    Step();
    EXPECT_EQ(Finished(), 1);
    EXPECT_EQ(a->GetScriptFlag(), 7);
    EXPECT_EQ(a->hungerFrozen, 1);
    EXPECT_EQ(b->energyFrozen, 1);
    // 2000000 was asked for, which is above the full meter.
    EXPECT_EQ(b->GetHunger(), kMeterFull) << "clamped";
    EXPECT_EQ(a->IsSecondSkillHidden(), 0) << "revealed";
    EXPECT_EQ(a->WasLevelGranted(), 1) << "revealing grants the skill";
    // The flag is stored the other way round from the action: may wander 0 sets no-wander to 1,
    // and 3, like other nonzero values, would be expected to clear it.
    EXPECT_EQ(a->GetNoWander(), 1);
    EXPECT_EQ(b->GetNoWander(), 0);
    EXPECT_EQ(b->MayPair(), 0);
    // The relation names character 1 first and 0 as the partner, so 1 does the thinking and 0 is
    // the one thought of. The single action sets both sides.
    EXPECT_EQ(b->GetRelationState(), kRelationThinkingOf);
    EXPECT_EQ(b->GetPartner(), 0);
    EXPECT_EQ(a->GetRelationState(), kRelationThoughtOf);
    EXPECT_EQ(a->GetPartner(), 1);
    EXPECT_EQ(a->GetRelationCountdown(), kRelationCountdown);
    // Pausing is asked for the pair once and must be found on both characters.
    EXPECT_EQ(a->relationPaused, 1);
    EXPECT_EQ(b->relationPaused, 1);
    // The floor of -5 is raised to 0, and below it the cap of 2000000 is lowered to the full
    // meter.
    EXPECT_EQ(GetEnergyFloor(), 0);
    EXPECT_EQ(GetHungerCap(), kMeterFull);
}

// ---- zones, walk nodes, buildings and map objects ----

TEST_F(CampActions, ZonesAndNodeGroupsOpenAndCloseWalkNodes) {
    // Two walkway nodes that zone 1 opens and zone 0 does not.
    const int32_t group = kFirstZoneIdGroup + 1;
    // Collects nodes of zone 1 that are shut now, so that their opening can be seen.
    std::vector<int32_t> closed;
    for (int32_t j = 0; j < TIdGroups::GetCount(group); ++j) {
        const int32_t node = TIdGroups::GetId(group, j);
        // A node with an owner mark is left out, since the checks below are about nodes that
        // follow the zone and group actions alone.
        if (TNodeStates::GetState(node) == kNodeBlocked && TNodeStates::GetOwnerMark(node) == 0) closed.push_back(node);
    }
    // Has to be fatal, because the next lines index the first two entries.
    ASSERT_GE(closed.size(), 2u);
    const int32_t first = closed[0];
    const int32_t second = closed[1];
    Run({{kActionOpenZone, {1}}});
    Step();
    EXPECT_EQ(TCampState::GetZone(), 1);
    EXPECT_EQ(TNodeStates::GetState(first), kNodeFree);

    // Marks the second node as occupied by hand, without a character, to see that closing and
    // opening the group pass over it.
    TNodeStates::SetState(second, kNodeOccupied);
    Run({{kActionSetGroupNodes, {group, 0}}});
    Step();
    EXPECT_EQ(TNodeStates::GetState(first), kNodeBlocked);
    EXPECT_EQ(TNodeStates::GetState(second), kNodeOccupied) << "an occupied node stays occupied";

    // The first node is shut at this point, so a flag of 2 that was taken for open would show.
    Run({{kActionSetGroupNodes, {group, 2}}});
    Step();
    EXPECT_EQ(TNodeStates::GetState(first), kNodeBlocked) << "another flag changes nothing";

    // Opens the group again: the shut node becomes free, while the occupied one keeps its state in
    // this direction too.
    Run({{kActionSetGroupNodes, {group, 1}}});
    Step();
    EXPECT_EQ(TNodeStates::GetState(first), kNodeFree);
    EXPECT_EQ(TNodeStates::GetState(second), kNodeOccupied);
}

// Shuts a table and a food store with one script and opens them with a second, and checks their
// walk nodes along with their flags.
TEST_F(CampActions, BuildingAndMapObjectFlagsMoveTheirNodes) {
    const int32_t table = ObjectSlotOfType(kObjectDiningTable);
    TMapObject* o = TMapObjects::Get(table);
    const int32_t tableNode = o->GetNode(0);
    const int32_t store = BuildingSlotOfType(kBuildingFoodStore);
    TBuilding* b = TBuildings::Get(store);
    const int32_t storeNode = b->GetNode(0);
    // The nodes must be free at first, or finding them blocked afterwards would prove nothing.
    ASSERT_EQ(TNodeStates::GetState(tableNode), kNodeFree);
    ASSERT_EQ(TNodeStates::GetState(storeNode), kNodeFree);

    // The values do not all point the same way: closed and flag A shut with 1, while enabled, flag
    // B and the store's value shut with 0.
    Run({{kActionSetMapObjectClosed, {o->GetId(), 1}},
         {kActionSetBuildingFlagA, {b->GetId(), 1}},
         {kActionSetMapObjectEnabled, {o->GetId(), 0}},
         {kActionSetBuildingFlagB, {b->GetId(), 0}},
         {kActionSetBuildingObjectValue, {b->GetId(), 0}}});
    Step();
    EXPECT_EQ(o->IsClosed(), 1);
    EXPECT_EQ(TNodeStates::GetState(tableNode), kNodeBlocked);
    EXPECT_EQ(b->GetBlocked(), 1);
    EXPECT_EQ(TNodeStates::GetState(storeNode), kNodeBlocked);
    EXPECT_EQ(o->IsEnabled(), 0);
    EXPECT_EQ(b->GetEnabled(), 0);
    EXPECT_EQ(b->GetState(), kFoodStoreClosed);

    // The same five actions with the opposite values must bring back the starting state, nodes
    // included.
    Run({{kActionSetMapObjectClosed, {o->GetId(), 0}},
         {kActionSetBuildingFlagA, {b->GetId(), 0}},
         {kActionSetMapObjectEnabled, {o->GetId(), 1}},
         {kActionSetBuildingFlagB, {b->GetId(), 1}},
         {kActionSetBuildingObjectValue, {b->GetId(), 1}}});
    Step();
    EXPECT_EQ(TNodeStates::GetState(tableNode), kNodeFree);
    EXPECT_EQ(TNodeStates::GetState(storeNode), kNodeFree);
    EXPECT_EQ(o->IsEnabled(), 1);
    EXPECT_EQ(b->GetEnabled(), 1);
    EXPECT_EQ(b->GetState(), kFoodStoreOpen);
}

TEST_F(CampActions, LevelsDigSitesPickupSpotsAndFlags) {
    TBuilding* tent = TBuildings::Get(BuildingSlotOfType(kBuildingCookingTent));
    TMapObject* site = TMapObjects::Get(ObjectSlotOfType(kObjectDigSite));
    TMapObject* spot = TMapObjects::Get(ObjectSlotOfType(kObjectPickupSpot));
    // A site already discovered in a new camp would make the check on the discovery below pass
    // without the action.
    ASSERT_EQ(site->GetDigSite()->IsDiscovered(), 0);
    Run({{kActionSetBuildingLevel, {tent->GetId(), 2}},
         {kActionDiscoverDigSite, {site->GetId()}},
         {kActionTriggerPickupSpot, {spot->GetId()}},
         {kActionSetPickupSpotsActive, {0}},
         {kActionSetCyclingPropsActive, {0}}});
    Step();
    EXPECT_EQ(Finished(), 1);
    EXPECT_EQ(tent->GetLevel(), 2);
    // The level is read a second time by the skill of the tent, so that the building and the
    // camp's own record are seen to agree.
    EXPECT_EQ(TCampState::GetTentLevel(kSkillCooking), 2);
    EXPECT_EQ(site->GetDigSite()->IsDiscovered(), 1);
    // The site remembers who discovered it, and a discovery by script is kept apart from one made
    // by a character.
    EXPECT_EQ(site->GetDigSite()->GetDiscoveredBy(), kDiscoveredByScript);
    EXPECT_EQ(spot->GetState(), kPickupAppearing);
    EXPECT_EQ(GetPickupSpotsActive(), 0);
    EXPECT_EQ(GetCyclingPropsActive(), 0);
}

// Takes a puzzle building through two forced steps and checks that the states and work counters
// move while the score does not.
TEST_F(CampActions, PuzzleBuildingsAreForcedOnWithoutPoints) {
    const int32_t id = GetPuzzleBuildingByOrder(0);
    TBuilding* b = TBuildings::FindById(id);
    TPuzzleBuilding* p = b->As<TPuzzleBuilding>();
    ASSERT_NE(p, nullptr);
    // Read before the first action, so the comparison at the end covers both steps.
    const int32_t points = TCampState::GetPoints();
    // Phase B comes first here: it leads from waiting for the survey to excavating, and phase A
    // then leads to restored.
    Run({{kActionForcePuzzleBuildingPhaseB, {id}}});
    Step();
    EXPECT_EQ(p->GetState(), kPuzzleExcavating);
    EXPECT_EQ(p->GetPrevState(), kPuzzleWaitingForSurvey);
    EXPECT_EQ(p->surveyWork, 0);
    Run({{kActionForcePuzzleBuildingPhaseA, {id}}});
    Step();
    EXPECT_EQ(p->GetState(), kPuzzleRestored);
    EXPECT_EQ(p->analysisWork, 0);
    EXPECT_EQ(TCampState::GetPoints(), points) << "no points for a forced restoration";

    // Another type of building changes nothing.
    TBuilding* store = TBuildings::Get(BuildingSlotOfType(kBuildingFoodStore));
    // A food store is tried with both actions. They finish without an effect on its state, so a
    // script does not hang on an id of the wrong type.
    const int32_t before = store->GetState();
    Run({{kActionForcePuzzleBuildingPhaseA, {store->GetId()}}, {kActionForcePuzzleBuildingPhaseB, {store->GetId()}}});
    Step();
    EXPECT_EQ(Finished(), 1);
    EXPECT_EQ(store->GetState(), before);
}

TEST_F(CampActions, TheLastGrowingOrWiltedFlowerBedIsRemembered) {
    // Gathers the beds by slot in rising order, which makes beds[1] the higher of the first two.
    std::vector<int32_t> beds;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i)
        if (TMapObjects::Get(i)->GetType() == kObjectFlowerBed) beds.push_back(i);
    ASSERT_GE(beds.size(), 2u) << "the camp has flower beds";
    auto bed = [](int32_t slot) { return TMapObjects::Get(slot)->As<TFlowerBed>(); };
    // Held still: the world's ticks would move the beds on.
    TSession::SetWorldPaused(1);
    // Puts the beds in a state that does not count, so that the two set below are the only
    // candidates.
    for (int32_t s : beds) bed(s)->JumpTo(kBedBlossoming);
    Run({{kActionFindFlowerBed, {}}});
    Step();
    EXPECT_EQ(TScriptRegisters::Get(kRegFlowerBed), N) << "none qualifies: unchanged";

    // One growing and one wilted bed show that both states count, and that the higher slot is
    // taken when there is a choice.
    bed(beds[0])->JumpTo(kBedGrowing);
    bed(beds[1])->JumpTo(kBedWilted);
    Run({{kActionFindFlowerBed, {}}});
    Step();
    EXPECT_EQ(TScriptRegisters::Get(kRegFlowerBed), beds[1]) << "the higher slot of two";

    TMapObjects::Get(beds[1])->SetClosed(1);
    // Clears the register, so that the slot found next comes from this run and not from the one
    // before.
    TScriptRegisters::Set(kRegFlowerBed, N);
    Run({{kActionFindFlowerBed, {}}});
    Step();
    EXPECT_EQ(TScriptRegisters::Get(kRegFlowerBed), beds[0]) << "a closed bed does not count";
}

TEST_F(CampActions, MoneyAndCollections) {
    // The starting sum is read from the camp, so the check does not depend on what a new game
    // gives.
    const int32_t money = TCampState::GetMoney();
    TCollection* c = TCollections::Get(3);
    Run({{kActionAddMoney, {250}}, {kActionStartCollection, {3}}, {kActionSetCollectionTracking, {0}}});
    Step();
    EXPECT_EQ(TCampState::GetMoney(), money + 250);
    EXPECT_EQ(c->IsStarted(), 1);
    EXPECT_EQ(TCollections::IsTracking(), 0);
    // Runs after the collection was started by the script above. Handing it in must take its items
    // along, which the loop checks one by one.
    Run({{kActionCollectionOp30, {3}}});
    Step();
    EXPECT_EQ(c->IsHandedIn(), 1);
    for (int32_t i = 0; i < c->GetItemCount(); ++i)
        EXPECT_EQ(TItems::Get(c->GetItem(i))->GetLocationKind(), kItemHandedIn) << "item " << i;
}

}  // namespace

// ---- ids that name nothing and values out of range ----

struct RefusedCase {
    const char* name;
    script_test::TScriptAction action;
    // Just the part of the message that tells this case from the others; the log is searched for
    // it.
    std::string logged;
};

// Each action runs once in a script that goes on to a no-op: one log line, nothing of the
// world or the selection changed, the script finished.
TEST_F(CampActions, AnAbsentIdOrAValueOutOfRangeIsLoggedOnceAndChangesNothing) {
    // Ids 0 and 2 exist and 9 does not. The dog and the characters are there so that an action
    // that hit the wrong one would change something.
    Make(0, 107);
    Make(2, 108);
    MakeDog();
    const int32_t table = ObjectIdOfType(kObjectDiningTable);
    const int32_t tent = BuildingIdOfType(kBuildingSleepingTent);
    const std::string none = "no character with id 9; nothing is changed";
    // A spec that would be accepted as it stands, so that a case which spoils one value is refused
    // for that value alone.
    const std::vector<int32_t> spec = {3, 1000000, 0, 0, 107, 1, 2, N, 0, 0, 1};
    // Works on a copy: with(4, 536) has a bad start node and leaves the shared spec intact for the
    // next case.
    auto with = [&spec](int32_t i, int32_t v) {
        std::vector<int32_t> s = spec;
        s[i] = v;
        return s;
    };
    // Two kinds of refusal are mixed here. The first cases name something that is absent or of the
    // wrong type, which is found when the action looks it up; the rest hold a value outside its
    // range. In the relation case character 0 exists and partner 9 does not, so nothing may be set
    // on character 0 either.
    const RefusedCase kCases[] = {
        {"16 select an absent character", {kActionSelectCharacter, {9}}, none},
        {"76 wait for an absent character", {kActionWaitCharacterState, {9}}, none},
        {"77 script flag", {kActionSetCharacterScriptFlag, {9, 1}}, none},
        {"78 hunger frozen", {kActionFreezeHunger, {9, 1}}, none},
        {"79 energy frozen", {kActionFreezeEnergy, {9, 1}}, none},
        {"80 hunger", {kActionSetHunger, {9, 5}}, none},
        {"96 second skill", {kActionHideSecondSkill, {9, 0}}, none},
        {"125 select and follow", {kActionSelectCharacterById, {9}}, none},
        {"147 force a state", {kActionForceCharacterState, {9, 3}}, none},
        {"148 may wander", {kActionSetMayWander, {9, 0}}, none},
        {"151 may pair", {kActionSetMayPair, {9, 0}}, none},
        {"152 relation with an absent partner", {kActionSetRelation, {0, 9, 0}}, none},
        {"153 pause an absent pair", {kActionPauseRelation, {9, 0, 1}}, none},
        {"41 no such map object", {kActionTriggerPickupSpot, {999}}, "no pickup spot with id 999"},
        {"41 a map object that is no pickup spot", {kActionTriggerPickupSpot, {table}},
         "no pickup spot with id " + std::to_string(table)},
        {"42 the camp has no cycling prop", {kActionTriggerCyclingProp, {table}},
         "no cycling prop with id " + std::to_string(table)},
        {"48 blocked", {kActionSetBuildingFlagA, {999, 1}}, "no building with id 999"},
        {"49 closed", {kActionSetMapObjectClosed, {999, 1}}, "no map object with id 999"},
        {"50 enabled", {kActionSetBuildingFlagB, {999, 0}}, "no building with id 999"},
        {"51 a building that is no food store", {kActionSetBuildingObjectValue, {tent, 0}},
         "no food store with id " + std::to_string(tent)},
        {"52 enabled", {kActionSetMapObjectEnabled, {999, 0}}, "no map object with id 999"},
        {"97 a map object that is no dig site", {kActionDiscoverDigSite, {table}},
         "no dig site with id " + std::to_string(table)},
        {"137 level", {kActionSetBuildingLevel, {999, 2}}, "no building with id 999"},
        {"138 restored", {kActionForcePuzzleBuildingPhaseA, {999}}, "no building with id 999"},
        {"139 surveyed", {kActionForcePuzzleBuildingPhaseB, {999}}, "no building with id 999"},
        {"6 skill 5", {kActionWaitWorkAtMapObject, {5, kObjectDigSite}}, "value 0 is 5, outside skill type 0..4 or none"},
        {"6 map-object type 10", {kActionWaitWorkAtMapObject, {N, 10}}, "value 1 is 10, outside map-object type 0..9"},
        {"9 building type -1", {kActionWaitNotWorkingAtBuilding, {N, -1}}, "value 1 is -1, outside building type 0..9"},
        {"29 collection 13", {kActionStartCollection, {13}}, "value 0 is 13, outside collection 0..12"},
        {"30 collection -1", {kActionCollectionOp30, {-1}}, "value 0 is -1, outside collection 0..12"},
        {"36 group 118", {kActionSetGroupNodes, {118, 1}}, "value 0 is 118, outside node group 0..117"},
        {"37 zone 9", {kActionOpenZone, {9}}, "value 0 is 9, outside zone 0..8"},
        {"38 character type 30", {kActionAddCharacter, with(0, 30)}, "value 0 is 30, outside character type 0..29"},
        {"38 start node 536", {kActionAddCharacter, with(4, 536)}, "value 4 is 536, outside walk node 0..535"},
        {"39 skill 7", {kActionAddCharacterOnce, with(5, 7)}, "value 5 is 7, outside skill type 0..4 or none"},
        {"39 level 11", {kActionAddCharacterOnce, with(8, 11)}, "value 8 is 11, outside skill level 0..10"},
        {"40 start node none", {kActionSpawnWalker, {1, 0, 0, N}}, "value 3 is 2147483647, outside walk node 0..535"},
        {"40 skill 9", {kActionSpawnWalker, {1, 9, 0, 86}}, "value 1 is 9, outside skill type 0..4 or none"},
        {"147 state 31", {kActionForceCharacterState, {0, 31}}, "value 1 is 31, outside character state 0..30"},
    };
    // With someone selected, a refused selection action that cleared the selection would be
    // noticed.
    TSelection::SetSelected(0);
    for (const RefusedCase& c : kCases) {
        // Begins the log anew for each case, since the counts below must be of this case alone.
        OpenLog();
        // Taken before the script is set up and compared as a whole, so a change in any of the
        // recorded words counts, not just in the field the action is about.
        const std::vector<int32_t> world = WorldWords();
        const int32_t selected = TSelection::GetSelected();
        Run({c.action, {kActionNoop119, {}}});
        // Runs the scripts alone instead of a full frame, whose ticks would change the camp by
        // themselves and spoil the comparison.
        TScriptStore::RunAll(0, &g_application);
        EXPECT_EQ(Finished(), 1) << c.name;
        // The current action is the no-op at index 1, which shows that the refused action was
        // passed within the same run.
        EXPECT_EQ(Current(), 1) << c.name << ": the script went on";
        EXPECT_EQ(WorldWords(), world) << c.name << ": the camp changed";
        EXPECT_EQ(TSelection::GetSelected(), selected) << c.name;
        const std::string log = test::ReadFile(GetLogPath());
        EXPECT_EQ(script_test::Occurrences(log, c.logged), 1) << c.name << "\n" << log;
        // Counts lines that name the script rather than the message, so a second complaint in
        // other words would be found too.
        EXPECT_EQ(script_test::Occurrences(log, "in script key 200"), 1) << c.name << "\n" << log;
    }
    TSelection::Reset();
}
