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

bool Open(const TCharacter& c) { return TargetSlot(c) != nullptr && !TargetObjectClosed(c); }
bool OpenBuilding(const TCharacter& c) { return TargetBuildingSlot(c) != nullptr && !TargetBuildingBlocked(c); }
bool Food(const TCharacter& c) { return c.HasTakenFood() == 1; }
bool Skill(const TCharacter& c, int32_t s) { return c.HasSkill(s) == 1; }

// Rule 7: carrying a find; put on a brushing table, or off to the emptiest.
void CarryingFind(TCharacter& c) {
    if (IsTargetBrushingTable(c) && Open(c)) {
        PlaceAtBrushingTable(c);
        PutItemOnBrushingTable(c);
        GoToNearestPlainNode(c);
        return Next(c, kStateWalking, kThoughtItemBrought);
    }
    SnapIntoZone(c);
    GoToEmptiestBrushingTable(c);
    Next(c, kStateWalking, kThoughtCarryingItem);
}

// Rules 10.1 and 10.2: starving.
void Starving(TCharacter& c) {
    if (!Food(c)) {
        if (IsTargetFoodStore(c) && OpenBuilding(c)) {
            if (!HasFoodInStore(c)) return Leave(c, kThoughtNoFood);
            PlaceAtFoodStore(c);
            return Next(c, kStateTakingFood, kThoughtTakingFood);
        }
        if (IsTargetDiningTable(c) && Open(c)) return Leave(c, kThoughtGetFood);
        return Leave(c, kThoughtHungry);
    }
    if (IsTargetFoodStore(c) && OpenBuilding(c)) return Leave(c, kThoughtHasFood);
    if (IsTargetDiningTable(c) && Open(c) && IsDiningTableFree(c)) {
        PlaceAtDiningTable(c);
        return Next(c, kStateEating, kThoughtEat);
    }
    Leave(c);
}

// A table of the brushing or analyzing kind (rules 13.6 and 13.8).
void AtTable(TCharacter& c, int32_t skill, int32_t (*isFree)(const TCharacter&), int32_t (*hasItem)(const TCharacter&),
             int32_t (*canWork)(const TCharacter&), void (*place)(TCharacter&), int32_t workState) {
    if (!Skill(c, skill)) return Leave(c, kThoughtRejected);
    if (isFree(c) == 0 || hasItem(c) == 0) return Leave(c);
    if (canWork(c) == 0) return Leave(c, kThoughtLowSkill);
    place(c);
    Next(c, workState, kThoughtAccepted);
}

// A tent of the brushing or analyzing kind (rules 13.7 and 13.9).
void AtTent(TCharacter& c, int32_t skill, int32_t (*hasWorkable)(const TCharacter&), void (*place)(TCharacter&),
            int32_t (*goToWorkable)(TCharacter&)) {
    Next(c, kStateWalking);
    place(c);
    if (!Skill(c, skill)) {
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

// Rule 13: the work places. True when one of them decided.
bool AtWorkPlace(TCharacter& c) {
    const bool freeHands = !Food(c);
    if (IsTargetSingleSpot(c) && Open(c) && freeHands) {
        if (IsSingleSpotFree(c) && c.GetEnergy() < 800000) {
            PlaceAtSingleSpot(c);
            Next(c, kStateNapping, kThoughtAccepted);
        } else {
            Leave(c);
        }
        return true;
    }
    if (IsTargetFlowerBed(c) && Open(c)) {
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
    if (IsTargetPlainSpot(c) && Open(c) && freeHands) {
        if (IsPlainSpotFree(c) && c.GetEnergy() < kMeterFull) {
            PlaceAtPlainSpot(c);
            Next(c, kStateResting, kThoughtAccepted);
        } else {
            Leave(c);
        }
        return true;
    }
    if (IsTargetCookingStation(c) && Open(c) && freeHands) {
        if (!IsCookingStationFree(c)) Leave(c);
        else if (!Skill(c, kSkillCooking)) Leave(c, kThoughtRejected);
        else {
            PlaceAtCookingStation(c);
            Next(c, kStateCooking, kThoughtAccepted);
        }
        return true;
    }
    if (IsTargetCookingTent(c) && OpenBuilding(c) && freeHands) {
        PlaceAtCookingTent(c);
        if (!HasFreeCookingStation(c)) {
            GoToNearestPlainNode(c);
            Next(c, kStateWalking);
        } else if (Skill(c, kSkillCooking)) {
            GoToFreeCookingStation(c);
            Next(c, kStateWalking, kThoughtAccepted);
        } else {
            GoToNearestPlainNode(c);
            Next(c, kStateWalking, kThoughtRejected);
        }
        return true;
    }
    if (IsTargetBrushingTable(c) && Open(c) && freeHands) {
        AtTable(c, kSkillBrushing, IsBrushingTableFree, TargetHasItemToBrush, CanBrushAtTarget, PlaceAtBrushingTable,
                kStateBrushing);
        return true;
    }
    if (IsTargetBrushingTent(c) && OpenBuilding(c) && freeHands) {
        AtTent(c, kSkillBrushing, HasWorkableBrushingTable, PlaceAtBrushingTent, GoToWorkableBrushingTable);
        return true;
    }
    if (IsTargetAnalyzingTable(c) && Open(c) && freeHands) {
        AtTable(c, kSkillAnalyzing, IsAnalyzingTableFree, TargetHasItemToAnalyze, CanAnalyzeAtTarget, PlaceAtAnalyzingTable,
                kStateAnalyzing);
        return true;
    }
    if (IsTargetAnalyzingTent(c) && OpenBuilding(c) && freeHands) {
        AtTent(c, kSkillAnalyzing, HasWorkableAnalyzingTable, PlaceAtAnalyzingTent, GoToWorkableAnalyzingTable);
        return true;
    }
    return false;
}

// Rule 14: an open dig site, no food in hand.
void AtDigSite(TCharacter& c) {
    if (HasDogFoundTarget(c)) {
        SnapIntoZone(c);
        DiscoverTarget(c, 1);
        return Next(c, kStateCelebrating);
    }
    if (Skill(c, kSkillExcavation)) {
        if (IsTargetBeingSurveyed(c) || IsTargetBeingExcavated(c) || !IsTargetDiscovered(c) || !TargetHasPendingItem(c)) {
            return Leave(c);
        }
        if (!CanExcavateTarget(c)) return Leave(c, kThoughtLowSkill);
        PlaceAtDigSite(c);
        return Next(c, kStateExcavating, kThoughtAccepted);
    }
    if (Skill(c, kSkillSurveying)) {
        if (IsOtherSurveyorInView(c) || IsTargetDiscovered(c) || IsTargetBeingSurveyed(c) || IsTargetBeingExcavated(c)) {
            return Leave(c);
        }
        // It surveys where it was dropped.
        SnapIntoZone(c);
        return Next(c, kStateSurveying, kThoughtAccepted);
    }
    Leave(c, kThoughtRejected);
}

// Rule 15.1: the first puzzle building the character is at, with a free node, open, no food in
// hand, decides by its stage. True when one decided.
bool AtPuzzleBuilding(TCharacter& c) {
    if (Food(c)) return false;
    const int32_t kIds[] = {4, 7, 8, 11, 12, 13, 14, 15, 16};
    for (int32_t id : kIds) {
        if (IsCharacterAtBuilding(&c, id) == 0) continue;
        const bool second = IsTargetPuzzleBuilding2(c) == 1;
        const bool free = second ? IsPuzzleBuilding2Free(c) == 1 : IsPuzzleBuildingFree(c) == 1;
        if (!free || !OpenBuilding(c)) continue;
        const int32_t task = TaskOfPuzzleStage(id, TargetBuildingSlot(c)->GetState());
        const TPuzzleTask* work = PuzzleTaskOfState(task);
        if (work == nullptr || !Skill(c, work->skill)) {
            Leave(c, kThoughtRejected);
            return true;
        }
        if (IsQualifiedForPuzzleTask(&c, task) == 0) {
            Leave(c, kThoughtLowSkill);
            return true;
        }
        if (second) PlaceAtPuzzleBuilding2(c);
        else PlaceAtPuzzleBuilding(c);
        if (HasEnoughPuzzleWorkers(id, task) == 1) Next(c, task, kThoughtAccepted);
        else Next(c, kStateWaiting, kThoughtEmpty);
        return true;
    }
    return false;
}

}  // namespace

void DecideAfterOrder(TCharacter& c) {
    Next(c, kStateIdle);
    // 1, 2: an unhired character, or one the storyline keeps in place, stays.
    if (c.IsHired() == 0) {
        SnapIntoZone(c);
        return Next(c, kStateIdle, kThoughtNotHired);
    }
    if (c.GetNoWander() == 1) {
        SnapIntoZone(c);
        return Next(c, kStateIdle);
    }
    // 3, 4: empty hands pick up a find on the ground, or the pickup spot's offer.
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
    // 5, 6, 7: what it carries goes where it belongs.
    if (IsCarryingPickupItem(c)) {
        SnapIntoZone(c);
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
        return Leave(c, HasNoTarget(c) ? kNone : kThoughtCarryingFlower);
    }
    if (IsCarrying(c)) return CarryingFind(c);
    // 8, 9: exhausted, or at a sleeping tent.
    if (c.GetEnergy() == 0) {
        if (Food(c)) return Leave(c);
        if (IsTargetSleepingTent(c) && OpenBuilding(c) && HasFreeBed(c)) {
            PlaceAtSleepingTent(c);
            return Next(c, kStateSleeping);
        }
        return Leave(c, kThoughtSleepy);
    }
    if (IsTargetSleepingTent(c)) {
        if (c.IsTired() == 0 || !OpenBuilding(c)) return Leave(c, kThoughtSlept);
        if (Food(c)) return Leave(c, kThoughtSlept);
        if (!HasFreeBed(c)) return Leave(c);
        PlaceAtSleepingTent(c);
        return Next(c, kStateSleeping);
    }
    // 10, 11, 12: starving; food places while not hungry.
    if (c.GetHunger() == kMeterFull) return Starving(c);
    if (IsTargetFoodStore(c) && c.IsHungry() == 0) return Leave(c);
    if (IsTargetDiningTable(c) && c.IsHungry() == 0) return Leave(c);
    // 13, 14: work places and dig sites.
    if (AtWorkPlace(c)) return;
    if (IsTargetDigSite(c) && Open(c) && !Food(c)) return AtDigSite(c);
    // 15: puzzle buildings, the cycling prop, open ground, food.
    if (AtPuzzleBuilding(c)) return;
    if (IsCyclingPropReady(c) && !Food(c)) {
        if (!IsCyclingPropFree(c)) return Leave(c, kThoughtNoVerticesEnjoy);
        PlaceAtCyclingProp(c);
        return Next(c, kStateEnjoying, kThoughtEnjoy);
    }
    if (HasNoTarget(c)) {
        if (Food(c) || !Skill(c, kSkillSurveying)) return Leave(c);
        if (IsOtherSurveyorInView(c)) return Leave(c, kThoughtSomebodyWorking);
        SnapIntoZone(c);
        return Next(c, kStateSurveying, kThoughtAccepted);
    }
    if (IsTargetFoodStore(c) && OpenBuilding(c)) {
        if (Food(c)) return Leave(c, kThoughtHasFood);
        if (!HasFoodInStore(c)) return Leave(c, kThoughtNoFood);
        PlaceAtFoodStore(c);
        return Next(c, kStateTakingFood, kThoughtTakingFood);
    }
    if (IsTargetDiningTable(c) && Open(c) && Food(c)) {
        if (!IsDiningTableFree(c)) return Leave(c);
        PlaceAtDiningTable(c);
        return Next(c, kStateEating, kThoughtEat);
    }
    Leave(c);
}
