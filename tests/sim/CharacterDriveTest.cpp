// The characters' per-tick drive on the real camp: the per-tick flags, a first-tick finish, the
// walking state kept through a new path, ForceState and the scripts' switch, states out of range,
// hiring in play and the relationship step after every character was driven.
#include <gtest/gtest.h>

#include "tests/sim/CampFixture.h"

namespace {

using test::CampTest;

class CharacterDriveTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        TCampState::OpenZone(8);
    }
};

TEST_F(CharacterDriveTest, CreationEntersStateZeroWhichLastsOneTick) {
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    EXPECT_EQ(c->GetState(), kStateStart);
    EXPECT_EQ(c->GetTicksInState(), 0);
    Ticks(1);
    EXPECT_EQ(c->GetState(), kStateIdle) << "state 0 finished in its first tick";
    EXPECT_EQ(c->GetPrevState(), kStateStart);
    EXPECT_EQ(c->GetTotalTicks(), 1);
    EXPECT_EQ(c->GetTicksInState(), 0) << "entered in the tick of the switch";
    Ticks(1);
    EXPECT_EQ(c->GetState(), kStateWalking) << "hired and idle: off to the nearest plain node";
    EXPECT_EQ(c->walking, 1);
}

TEST_F(CharacterDriveTest, AOneTickStateRunsItsEnterAndOneUpdateBeforeItIsLeft) {
    // Enjoying lasts one tick: its enter occupies the node and sets +100 energy a tick, its one
    // update applies it, its exit frees the node, all before the walk that follows.
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    c->SetNoWander(1);
    Ticks(3);
    c->energy = 500000;
    c->ForceState(kStateEnjoying);
    EXPECT_EQ(TNodeStates::GetState(107), kNodeOccupied);
    EXPECT_EQ(c->GetEnergy(), 500000);
    Ticks(1);
    EXPECT_EQ(c->GetEnergy(), 500100);
    EXPECT_EQ(c->GetState(), kStateWalking);
    EXPECT_EQ(c->GetPrevState(), kStateEnjoying);
    EXPECT_EQ(TNodeStates::GetState(107), kNodeFree);
}

TEST_F(CharacterDriveTest, PerTickFlagsHoldOnlyForTheTickThatRaisedThem) {
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    c->RequestOrder();
    Ticks(2);  // into state 1, then the order: state 3
    ASSERT_EQ(c->GetState(), kStateAwaitingOrder);
    c->hired = 0;
    c->GiveOrder(kNone, kNone, kNone);
    Ticks(1);
    EXPECT_EQ(c->GetThought(), kThoughtNotHired);
    EXPECT_EQ(c->HasNewThought(), 1);
    c->firstLevelledUp = 1;
    c->SetLookedAround(1);
    Ticks(1);
    EXPECT_EQ(c->HasNewThought(), 0);
    EXPECT_EQ(c->GetThought(), kThoughtNotHired) << "the thought itself stays";
    EXPECT_EQ(c->AnySkillLevelledUp(), 0);
    EXPECT_EQ(c->HasLookedAround(), 0);
}

TEST_F(CharacterDriveTest, TheStreaksOfAnEmptyAndAFullMeterCount) {
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    c->SetNoWander(1);
    c->SetEnergyFrozen(1);
    c->SetHungerFrozen(1);
    c->energy = 0;
    c->hunger = kMeterFull;
    Ticks(5);
    EXPECT_EQ(c->GetTicksAtZeroEnergy(), 5);
    EXPECT_EQ(c->GetTicksAtFullHunger(), 5);
    c->energy = 1;
    Ticks(1);
    EXPECT_EQ(c->GetTicksAtZeroEnergy(), 0);
    EXPECT_EQ(c->GetTicksAtFullHunger(), 6);
}

TEST_F(CharacterDriveTest, WalkingGivenANewPathStaysEntered) {
    TCharacter* c = Add(0, 107, kSkillBrushing, 0);  // no surveyor: it never stops to survey
    Ticks(2);
    ASSERT_EQ(c->GetState(), kStateWalking);
    // The first walk ends on a plain node: the decider picks a wander node, and walking goes on
    // without leaving the state, so the ticks in state keep counting across both walks.
    int32_t arrivals = 0;
    int32_t lastIndex = c->pathIndex;
    for (int32_t t = 0; t < 3000 && arrivals < 2; ++t) {
        Ticks(1);
        if (c->pathIndex < lastIndex) ++arrivals;
        lastIndex = c->pathIndex;
        ASSERT_EQ(c->GetState(), kStateWalking) << t;
    }
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(c->GetPrevState(), kStateIdle) << "never switched";
    EXPECT_EQ(c->GetTicksInState(), c->GetTotalTicks() - 2);
}

TEST_F(CharacterDriveTest, AnyOtherChosenStateIsLeftAndEnteredAgain) {
    // A hired character that must not wander re-selects idle each tick: exit, switch and enter.
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    c->SetNoWander(1);
    Ticks(5);
    EXPECT_EQ(c->GetState(), kStateIdle);
    EXPECT_EQ(c->GetPrevState(), kStateIdle);
    EXPECT_EQ(c->GetTicksInState(), 0);
    EXPECT_EQ(c->GetTotalTicks(), 5);
}

TEST_F(CharacterDriveTest, ForceStateRunsExitAndEnterButNotForTheSameState) {
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    c->SetNoWander(1);
    Ticks(2);
    c->ForceState(kStateEating);
    EXPECT_EQ(c->GetState(), kStateEating);
    EXPECT_EQ(c->GetPrevState(), kStateIdle) << "previous and next are not touched";
    EXPECT_EQ(c->GetNextState(), kStateIdle);
    EXPECT_EQ(TNodeStates::GetState(107), kNodeOccupied) << "eating's enter";
    Ticks(3);
    const int32_t ticks = c->GetTicksInState();
    const int32_t saved = c->savedHunger;
    c->ForceState(kStateEating);
    EXPECT_EQ(c->GetTicksInState(), ticks) << "the same state: nothing at all";
    EXPECT_EQ(c->savedHunger, saved);
    c->ForceState(kStateIdle);
    EXPECT_EQ(TNodeStates::GetState(107), kNodeFree) << "eating's exit";
    EXPECT_EQ(c->HasTakenFood(), 0);
    EXPECT_EQ(c->GetTicksInState(), 0);
}

TEST_F(CharacterDriveTest, ScriptsPoseCharactersInStatesTwentySixToThirty) {
    struct Case { const char* name; bool forced; int32_t state; };
    const Case kCases[] = {
        {"next state and switch into 26", false, 26}, {"next state and switch into 30", false, 30},
        {"ForceState into 27", true, 27},            {"ForceState into 29", true, 29},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TCharacter* c = Add(0, 107, kSkillSurveying, 0);
        Ticks(2);
        c->SetDeltas(-100, 100);
        const int32_t energy = c->GetEnergy(), hunger = c->GetHunger();
        const int32_t ticks = c->GetTicksInState();
        if (k.forced) {
            c->ForceState(k.state);
        } else {
            c->SetNextState(k.state);
            c->SwitchState();
        }
        EXPECT_EQ(c->GetTicksInState(), k.forced ? 0 : ticks) << k.name << ": the plain switch keeps the counters";
        Ticks(300);
        EXPECT_EQ(c->GetState(), k.state) << k.name << ": never finished";
        EXPECT_EQ(c->GetEnergy(), energy) << k.name << ": no hook runs";
        EXPECT_EQ(c->GetHunger(), hunger) << k.name;
        EXPECT_STREQ(c->GetStatusKey(), "Empty") << k.name;
        EXPECT_EQ(c->GetActivityTotal(), 0) << k.name;
    }
}

TEST_F(CharacterDriveTest, AStateOutOfRangeIsNeverDriven) {
    for (int32_t bad : {31, 1000, -2, kNone}) {
        TWorld::NewGame();
        TCharacter* c = Add(0, 107, kSkillSurveying, 0);
        c->machine.state = bad;
        c->ForceState(kNone - 1);
        EXPECT_EQ(c->GetState(), bad) << bad;
        Ticks(3);
        EXPECT_EQ(c->GetTotalTicks(), 0) << bad << ": not driven";
        EXPECT_STREQ(c->GetStatusKey(), "Unknown") << bad;
        EXPECT_EQ(c->GetActivityTotal(), 0) << bad;
        EXPECT_EQ(c->GetActivityDone(), 0) << bad;
        // A script can bring it back: there is no exit of its state to run, only the enter.
        c->ForceState(kStateIdle);
        Ticks(1);
        EXPECT_EQ(c->GetTotalTicks(), 1) << bad;
        // Forcing a state outside the table does nothing.
        TCharacter* d = Add(1, 83, kSkillSurveying, 0);
        d->ForceState(bad);
        EXPECT_EQ(d->GetState(), kStateStart) << bad;
    }
}

TEST_F(CharacterDriveTest, HiringInPlayStampsTheTick) {
    TCharacter* c = Add(3, 107, kSkillSurveying, 0, kNone, 0, 0);
    Ticks(40);
    EXPECT_EQ(c->GetState(), kStateIdle) << "an unhired character waits";
    EXPECT_EQ(c->GetHunger(), 990000) << "and its meters stand still";
    c->Hire();
    EXPECT_EQ(c->hireTick, 40);
    EXPECT_EQ(c->WasJustHired(), 1);
    Ticks(1);
    EXPECT_EQ(c->WasJustHired(), 1);
    Ticks(1);
    EXPECT_EQ(c->WasJustHired(), 0);
    EXPECT_EQ(c->GetState(), kStateWalking) << "hired: off it goes";
}

TEST_F(CharacterDriveTest, ARelationshipChangeIsSeenTheNextTick) {
    // In love, energy losses are halved. The love ends in the relationship step of a tick, after
    // every character was driven: that tick's loss is still halved, the next one's is not.
    TCharacter* c = Add(0, 107, kSkillSurveying, 0);
    c->SetNoWander(1);
    Ticks(2);
    c->ForceState(kStateHeld);
    c->SetDeltas(-101, 0);
    c->SetRelation(kNone, kRelationInLove);
    c->relationCountdown = 2;
    Ticks(1);
    EXPECT_EQ(c->GetEnergy(), kMeterFull - 50);
    EXPECT_EQ(c->GetRelationState(), kRelationInLove);
    Ticks(1);
    EXPECT_EQ(c->GetEnergy(), kMeterFull - 100) << "still halved in the tick the love ended";
    EXPECT_EQ(c->GetRelationState(), kRelationSingle);
    Ticks(1);
    EXPECT_EQ(c->GetEnergy(), kMeterFull - 201);
}

}  // namespace
