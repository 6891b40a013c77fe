// The camp actions of a character: targeting, placing it onto a work place and sending it off
// along a path (sim/CharacterQueries.h).
#include <algorithm>
#include <vector>

#include "map/NodeStates.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"
#include "platform/Random.h"
#include "sim/Character.h"
#include "sim/CharacterQueries.h"
#include "sim/CharacterTargets.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"

namespace {

// NearestOpenNode searches graph 0 as well; the two must agree, because its node number is used
// here as the start of a path.
constexpr int32_t kGraph = 0;

// The 1 moves the character onto the node; GoToNode passes 0 to leave it where it stands. The node
// is handed on untested, kNone included, so a caller must know beforehand that the place has a
// node to give.
void StandAt(TCharacter& c, int32_t node) { c.SetNode(node, 1); }

template <class TRecord>
void PlaceAtOneNode(TCharacter& c) {
    if (const TRecord* r = TargetAs<TRecord>(c)) StandAt(c, r->GetNode());
}

// The free node is looked up at the moment of placing, so an earlier query that found one does not
// reserve it.
template <class TRecord>
void PlaceAtFreeNode(TCharacter& c) {
    if (const TRecord* r = TargetAs<TRecord>(c)) StandAt(c, r->GetFreeNode());
}

template <class TRecord>
void PlaceAtBuildingFreeNode(TCharacter& c) {
    if (const TRecord* r = TargetBuildingAs<TRecord>(c)) StandAt(c, r->GetFreeNode());
}

// GoToNode to the node of map-object slot `slot` (one-node places), 0 when there is none.
int32_t GoToPlaceNode(TCharacter& c, int32_t slot) {
    const TMapObject* o = TMapObjects::Get(slot);
    return o == nullptr ? 0 : GoToNode(c, o->GetNode(0));
}

// Takes the building's node 0 whether or not somebody stands there, unlike GoToFoodStore, which
// asks for a free one.
int32_t GoToFirstBuildingNode(TCharacter& c, int32_t type) {
    const TBuilding* b = TBuildings::FindFirstOfType(type);
    return b == nullptr ? 0 : GoToNode(c, b->GetNode(0));
}

}  // namespace

void TargetMapObjectAtNode(TCharacter& c) { c.SetTargetMapObject(MapObjectAtNode(c.GetNode())); }

void TargetBuildingAtNode(TCharacter& c) {
    int32_t found = kNone;
    // A character on no node skips the loop and so loses its target building. The break leaves
    // only the inner loop; the test on found ends the outer one, keeping the lowest slot.
    for (int32_t i = 0; i < TBuildings::Count() && found == kNone && c.GetNode() != kNone; ++i) {
        const TBuilding* b = TBuildings::Get(i);
        for (int32_t k = 0; k < b->GetNodeCount(); ++k) {
            if (b->GetNode(k) == c.GetNode()) {
                found = i;
                break;
            }
        }
    }
    c.SetTargetBuilding(found);
}

void TargetNearestFind(TCharacter& c) {
    const TPackedPosition at = c.GetPos();
    int32_t best = kNone;
    int64_t bestD = 0;
    for (int32_t i = 0; i < kItemCount; ++i) {
        const TItem* item = TItems::Get(i);
        if (item->GetLocationKind() != kItemLying) continue;
        const TPackedPosition p = item->GetPosition(nullptr);
        const int64_t dx = p.x - at.x, dy = p.y - at.y;
        const int64_t d = dx * dx + dy * dy;
        // The limit is 100 squared, inclusive: an offset of (60, 80) gives 3600 + 6400 = 10000 and
        // counts, (61, 80) gives 10121 and does not. With nothing in range best stays kNone, which
        // clears the previous target item.
        if (d <= 10000 && (best == kNone || d < bestD)) {
            best = i;
            bestD = d;
        }
    }
    c.SetTargetItem(best);
}

void PickUpTargetItem(TCharacter& c) {
    TItem* item = TItems::Get(c.GetTargetItem());
    // Leaves before the hands are touched, so a missing target item does not replace what is
    // carried.
    if (item == nullptr) return;
    c.SetCarriedItem(c.GetTargetItem());
    item->MoveTo(kItemCarried, kNone);
    item->SetAnalysed(0);
}

void PutItemOnBrushingTable(TCharacter& c) {
    TMapObject* target = TargetSlot(c);
    TBrushingTable* table = target ? target->As<TBrushingTable>() : nullptr;
    // Both tests come before the hands are emptied; otherwise an item brought to a target that is
    // no brushing table would be lost.
    if (table == nullptr || c.GetCarriedItem() == kNone) return;
    const int32_t item = c.GetCarriedItem();
    c.ClearCarriedItem();
    // An empty target table, or one without a tent, takes the item directly. With 2 items on the
    // target, 1 on a second table and 0 on a third open one, the third gets it; if that one is
    // closed, the target goes to 3.
    if (table->GetItemCount() > 0 && target->GetBuilding() != kNone) {
        const TBuilding* tent = TBuildings::Get(target->GetBuilding());
        for (int32_t k = 0; tent != nullptr && k < tent->GetAttachedCount(); ++k) {
            TMapObject* o = TMapObjects::Get(tent->GetAttached(k));
            TBrushingTable* other = o ? o->As<TBrushingTable>() : nullptr;
            // The target table may be among the attached ones, but it holds items here and so
            // fails the last test.
            if (other != nullptr && o->IsEnabled() == 1 && o->IsClosed() == 0 && other->GetItemCount() == 0) {
                other->AddItem(item);
                return;
            }
        }
    }
    // No empty table beside it: the item goes onto the table it was brought to.
    table->AddItem(item);
}

void VisitFortuneTeller(TCharacter& c) {
    c.ClearCarriedItem();
    if (TFortuneTeller* teller = TargetBuildingAs<TFortuneTeller>(c)) teller->Visit();
}

void TakeFromPickupSpot(TCharacter& c) {
    if (TPickupSpot* spot = TargetAs<TPickupSpot>(c)) spot->SetTaken(1);
    c.SetCarriedItem(kPickupItemId);
}

void PickTargetFlower(TCharacter& c) {
    if (TFlowerBed* bed = TargetAs<TFlowerBed>(c)) bed->PickFlower();
    c.SetCarriedItem(kFlowerItemId);
}

void PlaceAtBrushingTable(TCharacter& c) { PlaceAtOneNode<TBrushingTable>(c); }
void PlaceAtAnalyzingTable(TCharacter& c) { PlaceAtOneNode<TAnalyzingTable>(c); }
void PlaceAtDigSite(TCharacter& c) { PlaceAtFreeNode<TDigSite>(c); }
void PlaceAtDiningTable(TCharacter& c) { PlaceAtFreeNode<TDiningTable>(c); }
void PlaceAtSingleSpot(TCharacter& c) { PlaceAtOneNode<TSingleSpot>(c); }
void PlaceAtCookingStation(TCharacter& c) { PlaceAtOneNode<TCookingStation>(c); }
void PlaceAtPlainSpot(TCharacter& c) { PlaceAtOneNode<TPlainSpot>(c); }
void PlaceAtFlowerBed(TCharacter& c) { PlaceAtOneNode<TFlowerBed>(c); }
void PlaceAtCyclingProp(TCharacter& c) { PlaceAtFreeNode<TCyclingProp>(c); }
void PlaceAtFoodStore(TCharacter& c) { PlaceAtBuildingFreeNode<TFoodStore>(c); }
void PlaceAtPuzzleBuilding(TCharacter& c) { PlaceAtBuildingFreeNode<TPuzzleBuilding>(c); }
void PlaceAtPuzzleBuilding2(TCharacter& c) { PlaceAtBuildingFreeNode<TPuzzleBuilding2>(c); }
void PlaceAtCookingTent(TCharacter& c) { PlaceAtBuildingFreeNode<TCookingTent>(c); }
void PlaceAtBrushingTent(TCharacter& c) { PlaceAtBuildingFreeNode<TBrushingTent>(c); }
void PlaceAtAnalyzingTent(TCharacter& c) { PlaceAtBuildingFreeNode<TAnalyzingTent>(c); }

// A sleeping tent is a building with a single node, so neither the one-node helper for map objects
// nor the free-node helper for buildings fits.
void PlaceAtSleepingTent(TCharacter& c) {
    if (const TSleepingTent* tent = TargetBuildingAs<TSleepingTent>(c)) StandAt(c, tent->GetNode());
}

int32_t GoToNode(TCharacter& c, int32_t node) {
    if (node == kNone) return 0;
    if (c.GetNode() == kNone) {
        const int32_t open = NearestOpenNode(c.GetPos());
        if (open == kNone) return 0;
        // This node stays set even when the search below finds no path, so a failed call can still
        // leave the character on a node.
        c.SetNode(open, 0);
    }
    // The search keeps its result in shared state that FindRecordTo reads, so no other search may
    // run between the two calls.
    TPathSearch::Run(kGraph, c.GetNode());
    const TPathRecord* record = TPathSearch::FindRecordTo(node);
    if (record == nullptr) return 0;
    c.SetPath(*record);
    return 1;
}

int32_t GoToNearestPlainNode(TCharacter& c) {
    const TFloatPoint at = c.GetFloatPos();
    int32_t best = kNone;
    float bestD = 0.0f;
    const int32_t count = static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph));
    for (int32_t n = 0; n < count; ++n) {
        // Nodes with an owner mark belong to a work place; stopping on one would occupy a spot.
        if (TNodeStates::GetOwnerMark(n) != 0 || TNodeStates::GetState(n) == kNodeBlocked) continue;
        const TPackedPosition* p = TWayGraph::GetNodePoint(kGraph, n);
        const float dx = static_cast<float>(p->x) - at.x;
        const float dy = static_cast<float>(p->y) - at.y;
        const float d = dx * dx + dy * dy;
        if (best == kNone || d < bestD) {
            best = n;
            bestD = d;
        }
    }
    // Only the nearest node is tried: if it has no path the answer is 0, even when a farther one
    // could be reached.
    return GoToNode(c, best);
}

int32_t Wander(TCharacter& c) {
    int32_t candidates[kMaxWayNodes];
    int32_t count = 0;
    for (int32_t j = 0; j < TIdGroups::GetCount(kWanderIdGroup) && count < kMaxWayNodes; ++j) {
        const int32_t n = TIdGroups::GetId(kWanderIdGroup, j);
        // The count test in the loop keeps this write inside the array. With group nodes 4, 7 and
        // 9, the character on 7 and 9 taken, only 4 is left and any draw modulo 1 picks it.
        if (n != c.GetNode() && TNodeStates::GetState(n) == kNodeFree) candidates[count++] = n;
    }
    // Must precede the draw, since a remainder by zero is undefined; it also leaves the random
    // sequence untouched when there is no choice.
    if (count == 0) return 0;
    return GoToNode(c, candidates[GameRandom() % count]);
}

int32_t GoToFoodStore(TCharacter& c) {
    const TBuilding* store = TBuildings::FindFirstOfType(kBuildingFoodStore);
    // A full store yields kNone, which GoToNode turns into 0; no second store is tried.
    return store == nullptr ? 0 : GoToNode(c, store->GetFreeNode());
}

int32_t GoToFreeDiningTable(TCharacter& c) {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TDiningTable* t = TMapObjects::Get(i)->As<TDiningTable>();
        // The first table with a free seat settles the result: if it cannot be reached, later
        // tables are not tried.
        if (t != nullptr && t->GetFreeNode() != kNone) return GoToNode(c, t->GetFreeNode());
    }
    return 0;
}

// The emptiest table the character can walk to (the first of those as full): a table beyond the
// open zone has no path, and choosing it would leave the find carried round and round until the
// tables the character can reach are as empty.
int32_t GoToEmptiestBrushingTable(TCharacter& c) {
    std::vector<int32_t> tables;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (o->As<TBrushingTable>() != nullptr && o->IsEnabled() == 1 && o->IsClosed() == 0) tables.push_back(i);
    }
    // The stable sort keeps slot order among equals. Slots 3, 5 and 8 with 2, 0 and 0 items become
    // 5, 8, 3, so 8 is tried next when 5 has no path. The filter above guarantees that As is not
    // null here.
    std::stable_sort(tables.begin(), tables.end(), [](int32_t a, int32_t b) {
        return TMapObjects::Get(a)->As<TBrushingTable>()->GetItemCount() <
               TMapObjects::Get(b)->As<TBrushingTable>()->GetItemCount();
    });
    // GoToNode sets a path only on success, so failed tries leave the character's path alone, and
    // the first success ends the search.
    for (int32_t slot : tables)
        if (GoToPlaceNode(c, slot) == 1) return 1;
    return 0;
}

int32_t GoToSleepingTent(TCharacter& c) { return GoToFirstBuildingNode(c, kBuildingSleepingTent); }
int32_t GoToFortuneTeller(TCharacter& c) { return GoToFirstBuildingNode(c, kBuildingFortuneTeller); }

// These three depend on the target building being the tent, so it must be set before the call. The
// finder runs afresh each time, and the place it returns becomes only the goal of the walk, not
// the target map object.
int32_t GoToFreeCookingStation(TCharacter& c) { return GoToPlaceNode(c, FreeCookingStationOfTarget(c)); }
int32_t GoToWorkableBrushingTable(TCharacter& c) { return GoToPlaceNode(c, WorkableBrushingTableOfTarget(c)); }
int32_t GoToWorkableAnalyzingTable(TCharacter& c) { return GoToPlaceNode(c, WorkableAnalyzingTableOfTarget(c)); }
