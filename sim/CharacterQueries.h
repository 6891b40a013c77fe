#pragma once
// Queries on the camp that the characters' deciders and the dog ask, and the actions that put
// them on their way. Free functions over the pools; they change nothing unless they say so.
#include <cstdint>

#include "map/PackedPosition.h"

// The walk node not blocked (state 2) with the smallest squared distance to the point, the first
// on ties; none when every node is blocked.
int32_t NearestOpenNode(TPackedPosition point);
// The first map object in slot order one of whose spot nodes is the node (a table's node, a dig
// site's, dining table's or cycling prop's spot nodes, a single spot's, cooking station's, plain
// spot's or flower bed's node; pickup spots have none); none when no object has it.
int32_t MapObjectAtNode(int32_t node);

// --- A character and its targets ---
//
// The character's deciders (sim/Character_decisions.cpp, sim/Character_order.cpp) read the camp
// through these and act through the go-to, placing and targeting actions below. A target is the
// character's target map object or target building; a test on a target of another type, or on
// no target, answers 0 and an action on one does nothing. A character is "at" a place when the
// place is its target; only the IsAt...Tent queries look at the character's node instead.
// Queries change nothing; the actions say what they change.

struct TCharacter;

// The target's type.
int32_t IsTargetDigSite(const TCharacter& c);
int32_t IsTargetBrushingTable(const TCharacter& c);
int32_t IsTargetAnalyzingTable(const TCharacter& c);
int32_t IsTargetDiningTable(const TCharacter& c);
int32_t IsTargetCyclingProp(const TCharacter& c);
int32_t IsTargetSingleSpot(const TCharacter& c);
int32_t IsTargetCookingStation(const TCharacter& c);
int32_t IsTargetPlainSpot(const TCharacter& c);
int32_t IsTargetPickupSpot(const TCharacter& c);
int32_t IsTargetFlowerBed(const TCharacter& c);
int32_t IsTargetPuzzleBuilding(const TCharacter& c);
int32_t IsTargetFoodStore(const TCharacter& c);
int32_t IsTargetSleepingTent(const TCharacter& c);
int32_t IsTargetFortuneTeller(const TCharacter& c);
int32_t IsTargetPuzzleBuilding2(const TCharacter& c);
int32_t IsTargetCookingTent(const TCharacter& c);
int32_t IsTargetBrushingTent(const TCharacter& c);
int32_t IsTargetAnalyzingTent(const TCharacter& c);
// Neither a target map object nor a target building.
int32_t HasNoTarget(const TCharacter& c);

// The target's state.
int32_t IsTargetClosed(const TCharacter& c);           // the target map object is closed
int32_t IsTargetBuildingBlocked(const TCharacter& c);  // the target building is blocked
int32_t IsTargetPuzzleStage(const TCharacter& c, int32_t stage);   // puzzle building, first kind
int32_t IsTargetPuzzle2Stage(const TCharacter& c, int32_t stage);  // the second kind
int32_t IsTargetFlowerBedState(const TCharacter& c, int32_t state);
int32_t IsCyclingPropReady(const TCharacter& c);  // in its active state
int32_t IsPickupSpotReady(const TCharacter& c);   // offering its item, not yet taken
int32_t HasFoodInStore(const TCharacter& c);
int32_t HasFreeBed(const TCharacter& c);
// The cooking station has made the cook's quota since the cook started.
int32_t HasCookedQuota(const TCharacter& c);
int32_t IsBrushingDone(const TCharacter& c);  // the table's current item is brushed
int32_t IsAnalysisDone(const TCharacter& c);

// A free node at the target (its first free spot node, or its one node free).
int32_t IsBrushingTableFree(const TCharacter& c);
int32_t IsAnalyzingTableFree(const TCharacter& c);
int32_t IsDiningTableFree(const TCharacter& c);
int32_t IsCyclingPropFree(const TCharacter& c);
int32_t IsSingleSpotFree(const TCharacter& c);
int32_t IsCookingStationFree(const TCharacter& c);
int32_t IsPlainSpotFree(const TCharacter& c);
int32_t IsPuzzleBuildingFree(const TCharacter& c);
int32_t IsPuzzleBuilding2Free(const TCharacter& c);
int32_t IsFlowerBedFree(const TCharacter& c);
// Some dining table of the camp, in slot order, has a free seat; a closed one counts too.
int32_t IsAnyDiningTableFree();
int32_t IsOwnNodeFree(const TCharacter& c);

// Items on the target table: its queue is not empty; it holds an item within the character's
// level of the table's skill.
int32_t TargetHasItemToBrush(const TCharacter& c);
int32_t TargetHasItemToAnalyze(const TCharacter& c);
int32_t CanBrushAtTarget(const TCharacter& c);
int32_t CanAnalyzeAtTarget(const TCharacter& c);

// The target dig site.
int32_t IsTargetDiscovered(const TCharacter& c);
int32_t IsTargetBeingSurveyed(const TCharacter& c);
int32_t IsTargetBeingExcavated(const TCharacter& c);
int32_t HasDogFoundTarget(const TCharacter& c);
// Marks the site discovered (or not) by the dog's find.
void DiscoverTarget(const TCharacter& c, int32_t flag);
int32_t TargetHasPendingItem(const TCharacter& c);
int32_t IsTargetReadyToDig(const TCharacter& c);  // discovered, with a pending item
// Discovered, and the first pending item's group is at most the character's excavation level.
int32_t CanExcavateTarget(const TCharacter& c);
// The first pending item's group is at most 10 / at most the character's survey level, and no
// building owns it.
int32_t IsTargetItemFree(const TCharacter& c);
int32_t CanSurveyTarget(const TCharacter& c);

// Carrying.
int32_t IsCarrying(const TCharacter& c);
int32_t IsCarryingPickupItem(const TCharacter& c);
int32_t IsCarryingFlower(const TCharacter& c);
int32_t IsTargetItemOnGround(const TCharacter& c);

// Enough qualified workers of the task (8..11) are at the puzzle building of that id; the
// character counts once its target is that building.
int32_t HasEnoughPuzzleWorkers(int32_t buildingId, int32_t task);

// Tents: the character's node belongs to a tent of that type; the target tent has an attached
// station with a free node, or an attached table with queued items, one within the character's
// level, and a free node.
int32_t IsAtCookingTent(const TCharacter& c);
int32_t IsAtBrushingTent(const TCharacter& c);
int32_t IsAtAnalyzingTent(const TCharacter& c);
int32_t HasFreeCookingStation(const TCharacter& c);
int32_t HasWorkableBrushingTable(const TCharacter& c);
int32_t HasWorkableAnalyzingTable(const TCharacter& c);

// The view ellipse: the offset (dx, dy) from the character's rounded position lies in view when
// dx² / rx² + dy² / ry² <= 1, in single precision.
float ViewEllipseValue(const TCharacter& c, TPackedPosition point);
int32_t IsPointInView(const TCharacter& c, TPackedPosition point);
// Another character in the surveying state has this one inside its view ellipse.
int32_t IsOtherSurveyorInView(const TCharacter& c);
// The previous state was excavating and an item lies on the ground within 100 pixels.
int32_t IsFreshFindNear(const TCharacter& c);
int32_t HasCelebratedEnough(const TCharacter& c);     // celebrating for at least 100 ticks
int32_t HasTakenFoodLongEnough(const TCharacter& c);  // taking food for at least 25 ticks
int32_t IsSated(const TCharacter& c);                 // hunger 0

// Zones: the point lies inside the open zone's mask. 0 with no zone open, or a mask not loaded
// or listing no point.
int32_t IsInCurrentZone(TPackedPosition point);
// A character outside the open zone's mask moves to the mask's nearest listed point; its node
// stays. Nothing without a usable mask.
void SnapIntoZone(TCharacter& c);

// Dig sites in view. In reach (only without targets): open, not being surveyed, in view, with a
// pending item; the nearest by the ellipse becomes the target (none when none).
int32_t IsDigSiteInReach(const TCharacter& c);
void TargetNearestDigSiteInReach(TCharacter& c);
// The look-around over open, enabled, undiscovered sites that nobody surveys or digs, whose
// position and one of whose spot nodes lie in view, and whose first pending item, owned by no
// building, is within level 10 / within the character's survey level, which discovers it (found
// by looking). A character without the survey skill discovers nothing.
int32_t IsDigSiteInView(const TCharacter& c);
int32_t DiscoverDigSiteInView(const TCharacter& c);

// Targeting actions.
void TargetMapObjectAtNode(TCharacter& c);
// The first building in slot order one of whose walk nodes is the character's node, or none.
void TargetBuildingAtNode(TCharacter& c);
// Among the items on the ground within 100 pixels, the nearest (the first on a tie).
void TargetNearestFind(TCharacter& c);
// The target item into the character's hands (location 2, not drawn).
void PickUpTargetItem(TCharacter& c);
// The carried item onto the target table; when that table holds items and a tent owns it, onto
// the tent's first enabled, open, empty table instead (the target table when there is none).
void PutItemOnBrushingTable(TCharacter& c);
// The pickup item goes to the target fortune teller, which tells a fortune.
void VisitFortuneTeller(TCharacter& c);
void TakeFromPickupSpot(TCharacter& c);
void PickTargetFlower(TCharacter& c);

// Placing actions: the character stands at once on the target's node (a table's, spot's,
// station's, flower bed's or sleeping tent's one node; the first free node of a dig site,
// dining table, cycling prop, food store, puzzle building or tent).
void PlaceAtBrushingTable(TCharacter& c);
void PlaceAtAnalyzingTable(TCharacter& c);
void PlaceAtDigSite(TCharacter& c);
void PlaceAtSleepingTent(TCharacter& c);
void PlaceAtFoodStore(TCharacter& c);
void PlaceAtDiningTable(TCharacter& c);
void PlaceAtSingleSpot(TCharacter& c);
void PlaceAtCookingStation(TCharacter& c);
void PlaceAtPlainSpot(TCharacter& c);
void PlaceAtFlowerBed(TCharacter& c);
void PlaceAtCyclingProp(TCharacter& c);
void PlaceAtPuzzleBuilding(TCharacter& c);
void PlaceAtPuzzleBuilding2(TCharacter& c);
void PlaceAtCookingTent(TCharacter& c);
void PlaceAtBrushingTent(TCharacter& c);
void PlaceAtAnalyzingTent(TCharacter& c);

// Go-to actions: a path for the next walking state. GoToNode: a character on no node first
// takes the nearest open node (without moving); the path search from its node; 1 and the path
// set when it reaches the node, else 0 and nothing set (none, or no open node: 0).
int32_t GoToNode(TCharacter& c, int32_t node);
// The nearest node, by the float position, that is no spot node and not blocked.
int32_t GoToNearestPlainNode(TCharacter& c);
// A free wander node other than its own, drawn with rand() % count; nothing when none.
int32_t Wander(TCharacter& c);
int32_t GoToFoodStore(TCharacter& c);       // the first food store's first free node
int32_t GoToFreeDiningTable(TCharacter& c);  // the first free seat of the camp
// The enabled, open brushing table with the fewest queued items that the character can walk to
// (the first on a tie).
int32_t GoToEmptiestBrushingTable(TCharacter& c);
int32_t GoToSleepingTent(TCharacter& c);   // the first sleeping tent's node
int32_t GoToFortuneTeller(TCharacter& c);  // the first fortune teller's node
// The first attached place of the target tent that HasFreeCookingStation, HasWorkable... test.
int32_t GoToFreeCookingStation(TCharacter& c);
int32_t GoToWorkableBrushingTable(TCharacter& c);
int32_t GoToWorkableAnalyzingTable(TCharacter& c);

// The beds of all sleeping tents together (the journal's hiring limit).
int32_t CountBeds();
