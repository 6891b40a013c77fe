// The deciders of a character's states (the SelectNext hooks), but the drop's, which is in
// sim/Character_order.cpp. Each runs its steps in order: a later step overrides the next state
// and the thought of an earlier one, and a later go-to replaces an earlier path.
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/CharacterDeciders.h"
#include "sim/CharacterQueries.h"
#include "sim/CharacterTargets.h"
#include "sim/Items.h"

namespace {

// --- The common steps ---

void Next(TCharacter& c, int32_t state) { c.SetNextState(state); }

// Sets the thought as well; the two-argument form leaves it alone. A thought from an earlier step
// therefore survives a later step that changes just the state.
void Next(TCharacter& c, int32_t state, int32_t thought) {
    c.SetNextState(state);
    c.SetThought(thought);
}

// Awaiting the order when the player holds the character, else idle.
void Default(TCharacter& c) { Next(c, c.IsOrderPending() == 1 ? kStateAwaitingOrder : kStateIdle); }

// Worn out: off wandering, sleepy then hungry.
void WornOut(TCharacter& c) {
    // The two tests are independent. With energy at 0 and hunger full, Wander runs twice and the
    // hungry thought is the one that stays.
    if (c.GetEnergy() == 0) {
        Wander(c);
        Next(c, kStateWalking, kThoughtSleepy);
    }
    if (c.GetHunger() == kMeterFull) {
        Wander(c);
        Next(c, kStateWalking, kThoughtHungry);
    }
}

// The work place closed or blocked: off to the nearest plain node.
void PlaceGone(TCharacter& c) {
    // The thought is not touched here, so a character that WornOut sent off sleepy and whose table
    // then closed walks to the plain node still thinking of sleep.
    if (TargetObjectClosed(c)) {
        GoToNearestPlainNode(c);
        Next(c, kStateWalking);
    }
    if (TargetBuildingBlocked(c)) {
        GoToNearestPlainNode(c);
        Next(c, kStateWalking);
    }
}

// For work places that are map objects and have no building to test: the dig site and the flower
// bed.
void ObjectGone(TCharacter& c) {
    if (TargetObjectClosed(c)) {
        GoToNearestPlainNode(c);
        Next(c, kStateWalking);
    }
}

// For the puzzle work and for the waiting state, where the target is a building.
void BuildingGone(TCharacter& c) {
    if (TargetBuildingBlocked(c)) {
        GoToNearestPlainNode(c);
        Next(c, kStateWalking);
    }
}

void WanderOff(TCharacter& c) {
    Wander(c);
    Next(c, kStateWalking);
}

void WanderOff(TCharacter& c, int32_t thought) {
    Wander(c);
    Next(c, kStateWalking, thought);
}

void ToPlainNode(TCharacter& c) {
    GoToNearestPlainNode(c);
    Next(c, kStateWalking);
}

void ToPlainNode(TCharacter& c, int32_t thought) {
    GoToNearestPlainNode(c);
    Next(c, kStateWalking, thought);
}

bool Tired(const TCharacter& c) { return c.IsTired() == 1; }

// --- Work at the puzzle buildings ---

const int32_t kSurveyBuildings[] = {7, 8, 11, 12, 13, 14, 15, 16};
// The ids are tried in this order and a lookup that stops at the first match depends on it. The
// lengths, 8 and 9, are written out again in kPuzzleTasks and in PuzzleBuildingOf, so a new id
// means changing those as well.
const int32_t kAllPuzzleBuildings[] = {4, 7, 8, 11, 12, 13, 14, 15, 16};
constexpr int32_t kPuzzleWithoutSurvey = 4;  // the first puzzle building: only excavation and brushing

// PuzzleTaskOfState indexes this table by state minus kStateSurveyingAtPuzzle, so the rows must
// stay in the order of the state values. Each row holds the state, its first and last building
// stage, the skill, the building ids and their count. Surveying covers a span of stages, from
// waiting for the survey to the survey itself; the other tasks have one stage each.
const TPuzzleTask kPuzzleTasks[4] = {
    {kStateSurveyingAtPuzzle, kPuzzleWaitingForSurvey, kPuzzleSurveying, kSkillSurveying, kSurveyBuildings, 8},
    {kStateExcavatingAtPuzzle, kPuzzleExcavating, kPuzzleExcavating, kSkillExcavation, kAllPuzzleBuildings, 9},
    {kStateBrushingAtPuzzle, kPuzzleBrushing, kPuzzleBrushing, kSkillBrushing, kAllPuzzleBuildings, 9},
    {kStateAnalyzingAtPuzzle, kPuzzleAnalyzing, kPuzzleAnalyzing, kSkillAnalyzing, kSurveyBuildings, 8},
};

// The building of that id the character is at, when it is not blocked.
const TBuilding* OpenPuzzleBuildingAt(const TCharacter& c, int32_t id) {
    // The id is checked against the character, but the slot returned is that of its current
    // target. The two agree as long as the target is the building it stands at, which is why
    // DecideWhileWaiting refreshes the target first.
    if (IsCharacterAtBuilding(&c, id) == 0 || TargetBuildingBlocked(c)) return nullptr;
    return TargetBuildingSlot(c);
}

}  // namespace

// Gives null for a state outside the four puzzle tasks. AtPuzzleBuilding in the order decider
// relies on that null to turn a character away.
const TPuzzleTask* PuzzleTaskOfState(int32_t state) {
    return state >= kStateSurveyingAtPuzzle && state <= kStateAnalyzingAtPuzzle ? &kPuzzleTasks[state - kStateSurveyingAtPuzzle]
                                                                                  : nullptr;
}

// A null task means any puzzle building, so all nine ids are tried; otherwise just those where
// that task is done. The first match is returned, and kNone when the character is at none of them.
int32_t PuzzleBuildingOf(const TCharacter& c, const TPuzzleTask* task) {
    const int32_t* ids = task ? task->ids : kAllPuzzleBuildings;
    const int32_t count = task ? task->idCount : 9;
    for (int32_t i = 0; i < count; ++i) {
        if (IsCharacterAtBuilding(&c, ids[i]) == 1) return ids[i];
    }
    return kNone;
}

// Both ends of the span count, and a null task owns no stage.
bool PuzzleStageIsTasks(int32_t stage, const TPuzzleTask* task) {
    return task != nullptr && stage >= task->firstStage && stage <= task->lastStage;
}

// Building 4 has just two tasks, so its other stages give kNone before the table is searched. The
// stage kPuzzleWaitingForSurvey, for example, gives kStateSurveyingAtPuzzle at building 7 but
// kNone at building 4.
int32_t TaskOfPuzzleStage(int32_t buildingId, int32_t stage) {
    if (buildingId == kPuzzleWithoutSurvey && stage != kPuzzleExcavating && stage != kPuzzleBrushing) return kNone;
    for (const TPuzzleTask& t : kPuzzleTasks) {
        if (PuzzleStageIsTasks(stage, &t)) return t.state;
    }
    return kNone;
}

void DecideAfterStart(TCharacter& c) { Next(c, kStateIdle); }

void DecideWhenIdle(TCharacter& c) {
    // A hired character does not linger in idle: unless an order is pending or wandering is
    // switched off, it sets out for a plain node. An unhired one stays idle, and when the player
    // holds it, it shows that it is not hired.
    if (c.IsHired() == 1) {
        if (c.IsOrderPending() == 1) Next(c, kStateAwaitingOrder);
        else if (c.GetNoWander() == 1) Next(c, kStateIdle);
        else ToPlainNode(c);
    } else if (c.IsOrderPending() == 1) {
        Next(c, kStateAwaitingOrder, kThoughtNotHired);
    } else {
        Next(c, kStateIdle);
    }
}

namespace {

// The end of a walk at a work place: the first of these places (or, last, skills) that the
// character is at decides; when that place's own test fails, the character wanders off.
void WorkAtArrival(TCharacter& c) {
    // The chain picks one branch by place, and a failed inner test does not try the next branch
    // but drops to the WanderOff at the end. An excavator at an open single spot who is not tired
    // therefore wanders off without its dig site being looked at. A closed object fails the outer
    // test, so the later branches still get their turn.
    if (IsTargetSingleSpot(c) && TargetObjectOpen(c)) {
        if (Tired(c) && IsSingleSpotFree(c)) return Next(c, kStateNapping, kThoughtAccepted);
    } else if (IsTargetCookingStation(c) && TargetObjectOpen(c)) {
        if (c.HasSkill(kSkillCooking) && IsCookingStationFree(c)) return Next(c, kStateCooking, kThoughtAccepted);
    } else if (IsAtCookingTent(c) && IsTargetCookingTent(c) && TargetBuildingOpen(c)) {
        // A tent is a halfway stop: the character walks on to a free station inside, and the end
        // of that second walk matches the station branch above, where the cooking starts. The
        // brushing and analyzing tents work the same way.
        if (c.HasSkill(kSkillCooking) && HasFreeCookingStation(c)) {
            GoToFreeCookingStation(c);
            return Next(c, kStateWalking);
        }
    } else if (IsTargetBrushingTable(c) && TargetObjectOpen(c)) {
        // The low-skill thought needs a free table with an item on it. A missing skill, a taken
        // table or an empty one ends in wandering off without a thought.
        if (c.HasSkill(kSkillBrushing) && IsBrushingTableFree(c) && TargetHasItemToBrush(c)) {
            if (CanBrushAtTarget(c)) return Next(c, kStateBrushing, kThoughtAccepted);
            return WanderOff(c, kThoughtLowSkill);
        }
    } else if (IsAtBrushingTent(c) && IsTargetBrushingTent(c) && TargetBuildingOpen(c)) {
        if (c.HasSkill(kSkillBrushing) && HasWorkableBrushingTable(c)) {
            GoToWorkableBrushingTable(c);
            return Next(c, kStateWalking);
        }
    } else if (IsTargetAnalyzingTable(c) && TargetObjectOpen(c)) {
        if (c.HasSkill(kSkillAnalyzing) && IsAnalyzingTableFree(c) && TargetHasItemToAnalyze(c)) {
            if (CanAnalyzeAtTarget(c)) return Next(c, kStateAnalyzing, kThoughtAccepted);
            return WanderOff(c, kThoughtLowSkill);
        }
    } else if (IsAtAnalyzingTent(c) && IsTargetAnalyzingTent(c) && TargetBuildingOpen(c)) {
        if (c.HasSkill(kSkillAnalyzing) && HasWorkableAnalyzingTable(c)) {
            GoToWorkableAnalyzingTable(c);
            return Next(c, kStateWalking);
        }
    } else if (c.HasSkill(kSkillExcavation)) {
        // Having the excavation skill claims this branch whatever the target is, so a character
        // with both skills does not begin a survey at the end of a walk.
        if (IsTargetDigSite(c)) {
            // While the site is being worked on or is closed, the excavator idles instead of
            // wandering off.
            if (IsTargetBeingSurveyed(c) || IsTargetBeingExcavated(c) || IsTargetClosed(c)) return Next(c, kStateIdle);
            if (IsTargetReadyToDig(c) && CanExcavateTarget(c)) return Next(c, kStateExcavating, kThoughtAccepted);
        }
    } else if (c.HasSkill(kSkillSurveying) && IsDigSiteInReach(c) && c.IsSurveyCooldownOver() == 1) {
        // Must come before the tests below, which all ask about the current target and would
        // otherwise judge the place the walk ended at.
        TargetNearestDigSiteInReach(c);
        if (!IsTargetClosed(c) && TargetHasPendingItem(c) && IsTargetItemFree(c) && CanSurveyTarget(c) &&
            !IsTargetBeingSurveyed(c) && !IsTargetBeingExcavated(c) && !IsTargetDiscovered(c)) {
            return Next(c, kStateSurveying, kThoughtAccepted);
        }
    }
    WanderOff(c);
}

}  // namespace

void DecideAfterWalk(TCharacter& c) {
    // Both targets are refreshed from the node the walk ended on before anything else, because
    // nearly every test below asks about the target. The order of the returns is the priority: a
    // pending order, things carried, exhaustion, food in hand, hunger, then work.
    TargetBuildingAtNode(c);
    TargetMapObjectAtNode(c);
    Next(c, kStateIdle);
    if (c.IsOrderPending() == 1) return Next(c, kStateAwaitingOrder);
    // Away from the fortune teller the item stays in hand and the character walks there; the next
    // end of a walk comes back here and makes the visit.
    if (IsCarryingPickupItem(c)) {
        if (IsTargetFortuneTeller(c)) {
            VisitFortuneTeller(c);
            GoToNearestPlainNode(c);
            c.SetThought(kThoughtFortuneFlowerBrought);
        } else {
            GoToFortuneTeller(c);
        }
        return Next(c, kStateWalking);
    }
    if (IsCarryingFlower(c)) return WanderOff(c);
    if (IsCarrying(c)) {
        if (IsTargetBrushingTable(c) && TargetObjectOpen(c)) {
            PutItemOnBrushingTable(c);
            Wander(c);
            c.SetThought(kThoughtItemBrought);
        } else {
            GoToEmptiestBrushingTable(c);
        }
        return Next(c, kStateWalking);
    }
    if (c.GetEnergy() == 0) {
        // Exhausted for long enough and no food in hand: to bed.
        if (c.GetTicksAtZeroEnergy() > 3000 && c.HasTakenFood() == 0) {
            const bool atTent = IsTargetSleepingTent(c) && TargetBuildingOpen(c);
            if (!atTent) {
                GoToSleepingTent(c);
                return Next(c, kStateWalking, kThoughtSleepy);
            }
            // With no free bed the character falls through to wandering off sleepy, and tries
            // again after its next walk.
            if (HasFreeBed(c)) return Next(c, kStateSleeping);
        }
        return WanderOff(c, kThoughtSleepy);
    }
    // Food in hand leads to a table whatever the hunger. If the table is free but the character's
    // own node is taken, it heads for a free table; with no free table anywhere it wanders and
    // keeps the food.
    if (c.HasTakenFood() == 1) {
        if (IsTargetDiningTable(c) && TargetObjectOpen(c) && IsDiningTableFree(c)) {
            if (IsOwnNodeFree(c)) return Next(c, kStateEating, kThoughtEat);
            GoToFreeDiningTable(c);
            return Next(c, kStateWalking);
        }
        if (IsAnyDiningTableFree()) {
            GoToFreeDiningTable(c);
            return Next(c, kStateWalking);
        }
        return WanderOff(c);
    }
    if (c.GetHunger() == kMeterFull) {
        // Up to and including 3000 ticks at full hunger the character just wanders; from 3001 it
        // heads for the store. At the store, no stock or a taken node also means wandering on.
        if (c.GetTicksAtFullHunger() > 3000) {
            const bool atStore = IsTargetFoodStore(c) && TargetBuildingOpen(c);
            if (!atStore) {
                GoToFoodStore(c);
                return Next(c, kStateWalking, kThoughtGetFood);
            }
            if (HasFoodInStore(c) && IsOwnNodeFree(c)) return Next(c, kStateTakingFood, kThoughtTakingFood);
        }
        return WanderOff(c);
    }
    WorkAtArrival(c);
}

void DecideAfterSurvey(TCharacter& c) {
    Default(c);
    // An exhausted or hungry surveyor goes to the nearest plain node instead of wandering as in
    // WornOut. With both, hunger gives the final thought.
    if (c.GetEnergy() == 0) ToPlainNode(c, kThoughtSleepy);
    if (c.GetHunger() == kMeterFull) ToPlainNode(c, kThoughtHungry);
    PlaceGone(c);
    // A finished survey outranks exhaustion, hunger and a pending order. The looked-around mark is
    // set whatever the survey finds. A site in view that DiscoverDigSiteInView does not uncover
    // sends the character off with the no-skill thought, and an empty view with the
    // nothing-interesting one.
    if (c.IsSurveyDone() == 1) {
        c.SetLookedAround(1);
        const bool inView = IsDigSiteInView(c) == 1;
        if (inView && DiscoverDigSiteInView(c) == 1) Next(c, kStateCelebrating, kThoughtDone);
        else if (inView) ToPlainNode(c, kThoughtNoSkillSurveyor);
        else ToPlainNode(c, kThoughtNothingInteresting);
    }
}

void DecideAfterExcavation(TCharacter& c) {
    Default(c);
    WornOut(c);
    ObjectGone(c);
    // The work counts as done once the character can no longer excavate its target. Being the last
    // step, this turns even an exhausted walk into a celebration.
    if (IsTargetDigSite(c) && !CanExcavateTarget(c)) Next(c, kStateCelebrating, kThoughtDone);
}

void DecideAfterBrushing(TCharacter& c) {
    Default(c);
    WornOut(c);
    PlaceGone(c);
    // A finished item is celebrated even by a worn-out character; the done thought replaces the
    // sleepy or hungry one.
    if (IsTargetBrushingTable(c) && IsBrushingDone(c)) Next(c, kStateCelebrating, kThoughtDone);
}

void DecideAfterAnalysis(TCharacter& c) {
    Default(c);
    WornOut(c);
    PlaceGone(c);
    if (IsTargetAnalyzingTable(c) && IsAnalysisDone(c)) Next(c, kStateCelebrating, kThoughtDone);
}

template <int32_t kState>
void DecideAfterPuzzleWork(TCharacter& c) {
    Default(c);
    WornOut(c);
    BuildingGone(c);
    // Never null here, since the template is instantiated for just the four states in the table.
    const TPuzzleTask* task = PuzzleTaskOfState(kState);
    for (int32_t i = 0; i < task->idCount; ++i) {
        const int32_t id = task->ids[i];
        const TBuilding* b = OpenPuzzleBuildingAt(c, id);
        if (b == nullptr) continue;
        const bool qualified = IsQualifiedForPuzzleTask(&c, kState) == 1;
        // With enough workers and a qualified character nothing is set, so the result of the
        // common steps stands. With too few, a qualified character waits, which also overrides a
        // walk that WornOut chose, and an unqualified one leaves.
        if (PuzzleStageIsTasks(b->GetState(), task)) {
            if (HasEnoughPuzzleWorkers(id, kState) == 0) {
                if (qualified) Next(c, kStateWaiting, kThoughtEmpty);
                else ToPlainNode(c);
            } else if (!qualified) {
                ToPlainNode(c);
            }
        } else {
            // The building has moved on to a stage of another task, so this worker leaves. At
            // building 4 the end of excavation also earns the done thought.
            ToPlainNode(c);
            if (id == kPuzzleWithoutSurvey && kState == kStateExcavatingAtPuzzle) c.SetThought(kThoughtDone);
        }
    }
}

// The template's body is in this source file, so other files can link just to the instances named
// here. A further puzzle state needs its own line as well as its row in kPuzzleTasks.
template void DecideAfterPuzzleWork<kStateSurveyingAtPuzzle>(TCharacter& c);
template void DecideAfterPuzzleWork<kStateExcavatingAtPuzzle>(TCharacter& c);
template void DecideAfterPuzzleWork<kStateBrushingAtPuzzle>(TCharacter& c);
template void DecideAfterPuzzleWork<kStateAnalyzingAtPuzzle>(TCharacter& c);

void DecideWhileWaiting(TCharacter& c) {
    // Has to run before BuildingGone and OpenPuzzleBuildingAt, which both read the target
    // building.
    TargetBuildingAtNode(c);
    Default(c);
    WornOut(c);
    BuildingGone(c);
    // A worn-out character keeps what the steps above chose and is not drawn into the work.
    if (c.IsWornOut() == 1) return;
    for (int32_t id : kAllPuzzleBuildings) {
        const TBuilding* b = OpenPuzzleBuildingAt(c, id);
        if (b == nullptr) continue;
        const int32_t task = TaskOfPuzzleStage(id, b->GetState());
        // The first open building decides. The stage may have changed during the wait, so the task
        // is looked up afresh, and a character that no longer fits it is sent away.
        if (task == kNone || IsQualifiedForPuzzleTask(&c, task) == 0) return ToPlainNode(c, kThoughtRejected);
        // Tested before the pending order: once enough workers are there, the work starts even if
        // an order is pending.
        if (HasEnoughPuzzleWorkers(id, task) == 1) return Next(c, task, kThoughtAccepted);
        if (c.IsOrderPending() == 1) return Next(c, kStateAwaitingOrder);
        return Next(c, kStateWaiting, kThoughtEmpty);
    }
}

void DecideAfterCooking(TCharacter& c) {
    Default(c);
    WornOut(c);
    PlaceGone(c);
    if (HasCookedQuota(c)) Next(c, kStateCelebrating, kThoughtDone);
}

void DecideAfterTakingFood(TCharacter& c) {
    // Until the time is up the default is chosen. Then the character walks to a free table, or to
    // a plain node when none is free; at the end of that walk DecideAfterWalk sees the food in
    // hand and looks for a table again.
    if (HasTakenFoodLongEnough(c) == 0) return Default(c);
    if (IsAnyDiningTableFree()) GoToFreeDiningTable(c);
    else GoToNearestPlainNode(c);
    Next(c, kStateWalking);
}

void DecideAfterEating(TCharacter& c) {
    if (IsSated(c)) Next(c, kStateCelebrating, kThoughtAte);
    else Default(c);
}

void DecideByDefault(TCharacter& c) { Default(c); }

void DecideAfterEnjoying(TCharacter& c) {
    Wander(c);
    // The wander path comes first so that this one can replace it when the place is gone.
    if (TargetPlaceGone(c)) GoToNearestPlainNode(c);
    Next(c, kStateWalking);
}

void DecideAfterResting(TCharacter& c) {
    if (c.GetHunger() == kMeterFull) WanderOff(c, kThoughtHungry);
    else Default(c);
    // Full energy outranks hunger for the state but leaves the thought, so a rested character with
    // full hunger celebrates while thinking of food.
    if (c.GetEnergy() == kMeterFull) Next(c, kStateCelebrating);
}

void DecideAfterNapping(TCharacter& c) {
    if (c.GetHunger() == kMeterFull) WanderOff(c, kThoughtHungry);
    else Default(c);
    // A nap ends at 800000, the same limit below which AtWorkPlace lets one begin, so a nap
    // ordered there does not start already finished. Resting runs to kMeterFull instead.
    if (c.GetEnergy() >= 800000) Next(c, kStateCelebrating);
}

void DecideAfterSleeping(TCharacter& c) {
    // The snap back into the zone waits for the waking; before that the position is left alone.
    if (HasSleptEnough(&c) == 0) return Default(c);
    SnapIntoZone(c);
    Next(c, kStateCelebrating);
}

void DecideAfterCelebrating(TCharacter& c) {
    Default(c);
    if (HasCelebratedEnough(c) == 1) {
        // Fit for more work means not tired, some energy left and hunger below full. After a
        // celebration the character may go straight on to the next item at its table if this
        // holds.
        const bool fit = !Tired(c) && c.GetEnergy() > 0 && c.GetHunger() < kMeterFull;
        if (IsTargetBrushingTable(c) && TargetObjectOpen(c) && !c.HasSkill(kSkillBrushing)) {
            // Nothing to do here: the default stands.
        } else if (IsTargetBrushingTable(c) && TargetObjectOpen(c)) {
            // A taken table, a table without an item to brush, or an unfit character ends in
            // wandering off without a new thought.
            if (IsBrushingTableFree(c) && TargetHasItemToBrush(c) && fit) {
                if (CanBrushAtTarget(c)) Next(c, kStateBrushing, kThoughtAccepted);
                else WanderOff(c, kThoughtLowSkill);
            } else {
                WanderOff(c);
            }
        } else if (IsTargetAnalyzingTable(c) && TargetObjectOpen(c) && c.HasSkill(kSkillAnalyzing) && IsAnalyzingTableFree(c) &&
                   TargetHasItemToAnalyze(c)) {
            // The level is tested before the meters here, after them at the brushing table.
            if (!CanAnalyzeAtTarget(c)) WanderOff(c, kThoughtLowSkill);
            else if (fit) Next(c, kStateAnalyzing, kThoughtAccepted);
            else WanderOff(c);
        } else {
            WanderOff(c);
        }
    }
    // An excavator's find lies beside it: it carries it to the emptiest brushing table.
    if (IsCarrying(c) == 0 && IsFreshFindNear(c) == 1) {
        TargetNearestFind(c);
        PickUpTargetItem(c);
        GoToEmptiestBrushingTable(c);
        Next(c, kStateWalking);
    }
}

void DecideAfterGrowingFlower(TCharacter& c) {
    Default(c);
    WornOut(c);
    ObjectGone(c);
    // Blossoming is the goal of the tending and outranks exhaustion and a closed bed.
    if (IsTargetFlowerBedState(c, kBedBlossoming)) Next(c, kStateCelebrating, kThoughtDone);
}
