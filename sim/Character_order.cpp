// The decider of the awaiting-order state: the player has dropped the character on a map
// object, a building, an item or open ground (its targets), and the drop becomes behaviour at
// once. The rules are tried in order and the first that applies decides: their order is the
// priority of the player's orders.
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/CharacterDeciders.h"
#include "sim/CharacterQueries.h"
#include "sim/CharacterTargets.h"

namespace {

// With kNone the old thought is kept, so a plain Leave(c) refuses without changing what the
// character is thinking.
void Next(TCharacter& c, int32_t state, int32_t thought = kNone) {
    c.SetNextState(state);
    if (thought != kNone) c.SetThought(thought);
}

// The character refuses: back into the zone, off to the nearest plain node.
void Leave(TCharacter& c, int32_t thought = kNone) {
    SnapIntoZone(c);
    GoToNearestPlainNode(c);
    Next(c, kStateWalking, thought);
}

bool Food(const TCharacter& c) { return c.HasTakenFood() == 1; }

// Carrying a find: onto the brushing table it was dropped at, or off to the emptiest.
void CarryingFind(TCharacter& c) {
    // Neither the brushing skill nor a free table is asked for, because the character just
    // delivers the find and walks off. Dropped elsewhere it keeps the find and walks to a table,
    // where DecideAfterWalk puts it down.
    if (IsTargetBrushingTable(c) && TargetObjectOpen(c)) {
        PlaceAtBrushingTable(c);
        PutItemOnBrushingTable(c);
        GoToNearestPlainNode(c);
        return Next(c, kStateWalking, kThoughtItemBrought);
    }
    SnapIntoZone(c);
    GoToEmptiestBrushingTable(c);
    Next(c, kStateWalking, kThoughtCarryingItem);
}

// Starving, with or without food in hand.
void Starving(TCharacter& c) {
    // Every path returns a decision, so a starving character is not put to work. The store feeds
    // it if it has stock; a dining table without food in hand gives the thought of getting some
    // first.
    if (!Food(c)) {
        if (IsTargetFoodStore(c) && TargetBuildingOpen(c)) {
            if (!HasFoodInStore(c)) return Leave(c, kThoughtNoFood);
            PlaceAtFoodStore(c);
            return Next(c, kStateTakingFood, kThoughtTakingFood);
        }
        if (IsTargetDiningTable(c) && TargetObjectOpen(c)) return Leave(c, kThoughtGetFood);
        return Leave(c, kThoughtHungry);
    }
    if (IsTargetFoodStore(c) && TargetBuildingOpen(c)) return Leave(c, kThoughtHasFood);
    // At a table that is already taken it falls through to a plain Leave and still has its food.
    if (IsTargetDiningTable(c) && TargetObjectOpen(c) && IsDiningTableFree(c)) {
        PlaceAtDiningTable(c);
        return Next(c, kStateEating, kThoughtEat);
    }
    Leave(c);
}

// A table of the brushing or analyzing kind.
void AtTable(TCharacter& c, int32_t skill, int32_t (*isFree)(const TCharacter&), int32_t (*hasItem)(const TCharacter&),
             int32_t (*canWork)(const TCharacter&), void (*place)(TCharacter&), int32_t workState) {
    // The tests run from the general to the particular: no skill is rejected, a taken or empty
    // table refuses without a thought, and too low a level gets its own thought. Placing comes
    // last, so a refused character is not put at the table.
    if (!c.HasSkill(skill)) return Leave(c, kThoughtRejected);
    if (isFree(c) == 0 || hasItem(c) == 0) return Leave(c);
    if (canWork(c) == 0) return Leave(c, kThoughtLowSkill);
    place(c);
    Next(c, workState, kThoughtAccepted);
}

// A tent of the brushing or analyzing kind.
void AtTent(TCharacter& c, int32_t skill, int32_t (*hasWorkable)(const TCharacter&), void (*place)(TCharacter&),
            int32_t (*goToWorkable)(TCharacter&)) {
    // All three endings are a walk, so the state is set once at the top. The character is placed
    // at the tent before any go-to, even when it is then turned away.
    Next(c, kStateWalking);
    place(c);
    if (!c.HasSkill(skill)) {
        GoToNearestPlainNode(c);
        return c.SetThought(kThoughtRejected);
    }
    if (hasWorkable(c) == 0) {
        GoToNearestPlainNode(c);
        return;
    }
    goToWorkable(c);
    c.SetThought(kThoughtAccepted);
}

// The work places. True when one of them decided.
bool AtWorkPlace(TCharacter& c) {
    // With food in hand, all the places below but the flower bed are passed over and the result is
    // false, so the later rules of DecideAfterOrder still get their turn.
    const bool freeHands = !Food(c);
    if (IsTargetSingleSpot(c) && TargetObjectOpen(c) && freeHands) {
        if (IsSingleSpotFree(c) && c.GetEnergy() < 800000) {
            PlaceAtSingleSpot(c);
            Next(c, kStateNapping, kThoughtAccepted);
        } else {
            Leave(c);
        }
        return true;
    }
    if (IsTargetFlowerBed(c) && TargetObjectOpen(c)) {
        // The relation state decides what a bed is for. A character in kRelationThinkingOf can
        // just pick a blossoming flower; in any other state it can just tend a growing or wilted
        // bed that is free.
        if (c.GetRelationState() == kRelationThinkingOf) {
            if (IsTargetFlowerBedState(c, kBedBlossoming)) {
                SnapIntoZone(c);
                PickTargetFlower(c);
                Next(c, kStateCelebrating, kThoughtAccepted);
            } else {
                Leave(c);
            }
        } else if ((IsTargetFlowerBedState(c, kBedGrowing) || IsTargetFlowerBedState(c, kBedWilted)) && IsFlowerBedFree(c)) {
            PlaceAtFlowerBed(c);
            Next(c, kStateGrowingFlower, kThoughtAccepted);
        } else {
            Leave(c);
        }
        return true;
    }
    if (IsTargetPlainSpot(c) && TargetObjectOpen(c) && freeHands) {
        // Resting is refused at full energy, the value at which DecideAfterResting ends it. A nap
        // at a single spot has the lower limit of 800000 instead.
        if (IsPlainSpotFree(c) && c.GetEnergy() < kMeterFull) {
            PlaceAtPlainSpot(c);
            Next(c, kStateResting, kThoughtAccepted);
        } else {
            Leave(c);
        }
        return true;
    }
    if (IsTargetCookingStation(c) && TargetObjectOpen(c) && freeHands) {
        // A taken station is tested before the skill, so an unskilled character dropped there
        // leaves without the rejected thought. AtTable asks in the opposite order.
        if (!IsCookingStationFree(c)) Leave(c);
        else if (!c.HasSkill(kSkillCooking)) Leave(c, kThoughtRejected);
        else {
            PlaceAtCookingStation(c);
            Next(c, kStateCooking, kThoughtAccepted);
        }
        return true;
    }
    if (IsTargetCookingTent(c) && TargetBuildingOpen(c) && freeHands) {
        // Placed at the tent first, whatever the outcome; a skilled cook then walks on to a free
        // station, where the cooking starts at the end of the walk.
        PlaceAtCookingTent(c);
        if (!HasFreeCookingStation(c)) {
            GoToNearestPlainNode(c);
            Next(c, kStateWalking);
        } else if (c.HasSkill(kSkillCooking)) {
            GoToFreeCookingStation(c);
            Next(c, kStateWalking, kThoughtAccepted);
        } else {
            GoToNearestPlainNode(c);
            Next(c, kStateWalking, kThoughtRejected);
        }
        return true;
    }
    if (IsTargetBrushingTable(c) && TargetObjectOpen(c) && freeHands) {
        AtTable(c, kSkillBrushing, IsBrushingTableFree, TargetHasItemToBrush, CanBrushAtTarget, PlaceAtBrushingTable,
                kStateBrushing);
        return true;
    }
    if (IsTargetBrushingTent(c) && TargetBuildingOpen(c) && freeHands) {
        AtTent(c, kSkillBrushing, HasWorkableBrushingTable, PlaceAtBrushingTent, GoToWorkableBrushingTable);
        return true;
    }
    if (IsTargetAnalyzingTable(c) && TargetObjectOpen(c) && freeHands) {
        AtTable(c, kSkillAnalyzing, IsAnalyzingTableFree, TargetHasItemToAnalyze, CanAnalyzeAtTarget, PlaceAtAnalyzingTable,
                kStateAnalyzing);
        return true;
    }
    if (IsTargetAnalyzingTent(c) && TargetBuildingOpen(c) && freeHands) {
        AtTent(c, kSkillAnalyzing, HasWorkableAnalyzingTable, PlaceAtAnalyzingTent, GoToWorkableAnalyzingTable);
        return true;
    }
    return false;
}

// An open dig site, no food in hand.
void AtDigSite(TCharacter& c) {
    // Comes before the skills, so any hired character that gets this far can uncover a site the
    // dog has found.
    if (HasDogFoundTarget(c)) {
        SnapIntoZone(c);
        DiscoverTarget(c, 1);
        return Next(c, kStateCelebrating);
    }
    // Excavation is asked first, so a character with both skills acts as an excavator here. The
    // two need opposite sites: digging one that is discovered, surveying one that is not. Dropped
    // on an undiscovered site, such a character leaves.
    if (c.HasSkill(kSkillExcavation)) {
        if (IsTargetBeingSurveyed(c) || IsTargetBeingExcavated(c) || !IsTargetDiscovered(c) || !TargetHasPendingItem(c)) {
            return Leave(c);
        }
        if (!CanExcavateTarget(c)) return Leave(c, kThoughtLowSkill);
        PlaceAtDigSite(c);
        return Next(c, kStateExcavating, kThoughtAccepted);
    }
    if (c.HasSkill(kSkillSurveying)) {
        if (IsOtherSurveyorInView(c) || IsTargetDiscovered(c) || IsTargetBeingSurveyed(c) || IsTargetBeingExcavated(c)) {
            return Leave(c);
        }
        // It surveys where it was dropped.
        SnapIntoZone(c);
        return Next(c, kStateSurveying, kThoughtAccepted);
    }
    Leave(c, kThoughtRejected);
}

// The first puzzle building the character is at, with a free node, open, no food in
// hand, decides by its stage. True when one decided.
bool AtPuzzleBuilding(TCharacter& c) {
    // False is not a refusal: it hands the drop on to the rules after the puzzle buildings.
    if (Food(c)) return false;
    const int32_t kIds[] = {4, 7, 8, 11, 12, 13, 14, 15, 16};
    for (int32_t id : kIds) {
        if (IsCharacterAtBuilding(&c, id) == 0) continue;
        // The second kind of puzzle building has its own free test and its own placing, so the
        // choice made here must be used for both.
        const bool second = IsTargetPuzzleBuilding2(c) == 1;
        const bool free = second ? IsPuzzleBuilding2Free(c) == 1 : IsPuzzleBuildingFree(c) == 1;
        // A full or closed building is skipped, not refused. If no other id matches, the function
        // returns false and the later rules decide.
        if (!free || !TargetBuildingOpen(c)) continue;
        const int32_t task = TaskOfPuzzleStage(id, TargetBuildingSlot(c)->GetState());
        const TPuzzleTask* work = PuzzleTaskOfState(task);
        // The null test must come first: a stage without a task has no row to read the skill from.
        // The lack of the skill is rejected here, while a skilled character that does not qualify
        // gets the low-skill thought below.
        if (work == nullptr || !c.HasSkill(work->skill)) {
            Leave(c, kThoughtRejected);
            return true;
        }
        if (IsQualifiedForPuzzleTask(&c, task) == 0) {
            Leave(c, kThoughtLowSkill);
            return true;
        }
        if (second) PlaceAtPuzzleBuilding2(c);
        else PlaceAtPuzzleBuilding(c);
        // With too few workers the character is still placed but waits, and DecideWhileWaiting
        // starts the task once there are enough.
        if (HasEnoughPuzzleWorkers(id, task) == 1) Next(c, task, kThoughtAccepted);
        else Next(c, kStateWaiting, kThoughtEmpty);
        return true;
    }
    return false;
}

}  // namespace

void DecideAfterOrder(TCharacter& c) {
    Next(c, kStateIdle);
    // An unhired character, or one the storyline keeps in place, stays.
    if (c.IsHired() == 0) {
        SnapIntoZone(c);
        return Next(c, kStateIdle, kThoughtNotHired);
    }
    if (c.GetNoWander() == 1) {
        SnapIntoZone(c);
        return Next(c, kStateIdle);
    }
    // Empty hands pick up a find on the ground, or the pickup spot's offer.
    if (IsTargetItemOnGround(c) && !IsCarrying(c) && !Food(c)) {
        PickUpTargetItem(c);
        SnapIntoZone(c);
        GoToEmptiestBrushingTable(c);
        return Next(c, kStateWalking, kThoughtAccepted);
    }
    if (IsTargetPickupSpot(c) && IsPickupSpotReady(c) && !IsCarrying(c) && !Food(c) && c.GetHunger() < kMeterFull &&
        c.GetEnergy() > 0) {
        TakeFromPickupSpot(c);
        SnapIntoZone(c);
        GoToFortuneTeller(c);
        return Next(c, kStateWalking, kThoughtAccepted);
    }
    // What it carries goes where it belongs.
    if (IsCarryingPickupItem(c)) {
        SnapIntoZone(c);
        // Dropped at the fortune teller it makes the visit at once; elsewhere it walks there and
        // DecideAfterWalk makes the visit on arrival.
        if (IsTargetFortuneTeller(c)) {
            VisitFortuneTeller(c);
            GoToNearestPlainNode(c);
            return Next(c, kStateWalking, kThoughtFortuneFlowerBrought);
        }
        GoToFortuneTeller(c);
        return Next(c, kStateWalking, kThoughtCarryingFortuneItem);
    }
    if (IsCarryingFlower(c)) {
        if (IsTargetFlowerBedState(c, kBedBlossoming)) return Leave(c, kThoughtAlreadyHasFlower);
        // On open ground the character leaves without a new thought; dropped on any other target
        // it shows that its hands hold a flower.
        return Leave(c, HasNoTarget(c) ? kNone : kThoughtCarryingFlower);
    }
    if (IsCarrying(c)) return CarryingFind(c);
    // Exhausted, or at a sleeping tent.
    if (c.GetEnergy() == 0) {
        if (Food(c)) return Leave(c);
        if (IsTargetSleepingTent(c) && TargetBuildingOpen(c) && HasFreeBed(c)) {
            PlaceAtSleepingTent(c);
            return Next(c, kStateSleeping);
        }
        return Leave(c, kThoughtSleepy);
    }
    if (IsTargetSleepingTent(c)) {
        // Some energy is left here, so a bed is given just to a tired character. Not being tired,
        // a closed tent and food in hand share one thought; a lack of beds adds none.
        if (c.IsTired() == 0 || !TargetBuildingOpen(c)) return Leave(c, kThoughtSlept);
        if (Food(c)) return Leave(c, kThoughtSlept);
        if (!HasFreeBed(c)) return Leave(c);
        PlaceAtSleepingTent(c);
        return Next(c, kStateSleeping);
    }
    // Starving; food places while not hungry.
    if (c.GetHunger() == kMeterFull) return Starving(c);
    // A hungry character passes this line and the next, and reaches the food rules at the end.
    if (IsTargetFoodStore(c) && c.IsHungry() == 0) return Leave(c);
    if (IsTargetDiningTable(c) && c.IsHungry() == 0) return Leave(c);
    // Work places and dig sites.
    if (AtWorkPlace(c)) return;
    if (IsTargetDigSite(c) && TargetObjectOpen(c) && !Food(c)) return AtDigSite(c);
    // Puzzle buildings, the cycling prop, open ground, food.
    if (AtPuzzleBuilding(c)) return;
    if (IsCyclingPropReady(c) && !Food(c)) {
        // A busy prop refuses with a thought of its own and does not try the later rules.
        if (!IsCyclingPropFree(c)) return Leave(c, kThoughtNoVerticesEnjoy);
        PlaceAtCyclingProp(c);
        return Next(c, kStateEnjoying, kThoughtEnjoy);
    }
    if (HasNoTarget(c)) {
        // Open ground is an order to survey on the spot. It needs the skill, no food in hand and
        // no other surveyor in view.
        if (Food(c) || !c.HasSkill(kSkillSurveying)) return Leave(c);
        if (IsOtherSurveyorInView(c)) return Leave(c, kThoughtSomebodyWorking);
        SnapIntoZone(c);
        return Next(c, kStateSurveying, kThoughtAccepted);
    }
    // Reached just by a hungry character that is not starving, since the others were dealt with
    // above.
    if (IsTargetFoodStore(c) && TargetBuildingOpen(c)) {
        if (Food(c)) return Leave(c, kThoughtHasFood);
        if (!HasFoodInStore(c)) return Leave(c, kThoughtNoFood);
        PlaceAtFoodStore(c);
        return Next(c, kStateTakingFood, kThoughtTakingFood);
    }
    // Without food in hand a dining table does not match, and the drop ends in the plain Leave
    // below.
    if (IsTargetDiningTable(c) && TargetObjectOpen(c) && Food(c)) {
        if (!IsDiningTableFree(c)) return Leave(c);
        PlaceAtDiningTable(c);
        return Next(c, kStateEating, kThoughtEat);
    }
    // The last resort for a drop that no rule claimed: the character walks off and keeps its
    // thought.
    Leave(c);
}
