// The camp queries of a character and its targets (sim/CharacterQueries.h).
#include "map/NodeStates.h"
#include "map/ZoneMask.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/CharacterQueries.h"
#include "sim/CharacterTargets.h"
#include "sim/Characters.h"
#include "sim/Items.h"

namespace {

// Turns a condition into exactly 1 or 0, the form in which the queries below answer. Callers rely
// on these two values: some test the result as a truth value, others compare it with == 1, as
// CelebratingFinished does with IsFreshFindNear.
int32_t B(bool v) { return v ? 1 : 0; }

// Compares the type tag of the targeted map object. An empty target slot gives 0, so a caller
// needs no separate check for a missing target.
int32_t TargetIsObjectType(const TCharacter& c, int32_t type) {
    const TMapObject* o = TargetSlot(c);
    return B(o != nullptr && o->GetType() == type);
}

int32_t TargetIsBuildingType(const TCharacter& c, int32_t type) {
    const TBuilding* b = TargetBuildingSlot(c);
    return B(b != nullptr && b->GetType() == type);
}

template <class TRecord>
int32_t TargetHasFreeNode(const TCharacter& c) {
    // A null record answers 0, the same as a record whose nodes are all taken, so a 0 from the
    // queries built on this does not say which of the two it was.
    const TRecord* r = TargetAs<TRecord>(c);
    return B(r != nullptr && r->GetFreeNode() != kNone);
}

template <class TRecord>
int32_t TargetBuildingHasFreeNode(const TCharacter& c) {
    const TRecord* r = TargetBuildingAs<TRecord>(c);
    return B(r != nullptr && r->GetFreeNode() != kNone);
}

// The level the character has in the skill, none when it has not got it.
int32_t SkillLevel(const TCharacter& c, int32_t skill) {
    // The found flag decides, not the level. A caller has to compare the result with kNone before
    // it uses it as a level.
    const TSkillLookup s = c.FindSkill(skill);
    return s.found ? s.level : kNone;
}

template <class TTable>
int32_t CanWorkTable(const TTable* t, const TCharacter& c) {
    // The table type brings its own skill constant, which lets one template serve both the
    // brushing and the analyzing tables.
    const int32_t level = SkillLevel(c, TTable::kSkill);
    int32_t index = kNone;
    // ChooseItem is asked last, because it needs a table and a real level. The index it fills in
    // is dropped: only whether there is an item for this level matters here.
    return B(t != nullptr && level != kNone && t->ChooseItem(level, &index) != kNone);
}

// An attached table of a tent the character could work at now.
template <class TTable>
bool IsWorkable(int32_t mapObjectSlot, const TCharacter& c) {
    const TMapObject* o = TMapObjects::Get(mapObjectSlot);
    const TTable* t = o ? o->As<TTable>() : nullptr;
    // Stricter than CanBrushAtTarget and CanAnalyzeAtTarget, which leave out the free node: here a
    // table with a suitable item but no place left to work at is passed over.
    return t != nullptr && t->GetItemCount() > 0 && CanWorkTable(t, c) && t->GetFreeNode() != kNone;
}

// The character is not used. The parameter is there so that the signature matches the function
// pointer FirstAttachedPlace takes, which IsWorkable needs it for.
bool IsFreeStation(int32_t mapObjectSlot, const TCharacter&) {
    const TMapObject* o = TMapObjects::Get(mapObjectSlot);
    const TCookingStation* s = o ? o->As<TCookingStation>() : nullptr;
    return s != nullptr && s->GetFreeNode() != kNone;
}

// The first attached place of the target tent that passes the test.
template <class TTent>
int32_t FirstAttachedPlace(const TCharacter& c, bool (*test)(int32_t, const TCharacter&)) {
    const TTent* tent = TargetBuildingAs<TTent>(c);
    if (tent == nullptr) return kNone;
    for (int32_t k = 0; k < tent->GetAttachedCount(); ++k) {
        // Attachment order decides, not distance. With slots 12, 15 and 18 attached and only 15
        // and 18 passing, the answer is 15. The result is a map-object slot, not the index k.
        if (test(tent->GetAttached(k), c)) return tent->GetAttached(k);
    }
    return kNone;
}

int32_t AtTentOfType(const TCharacter& c, int32_t type) {
    // A character at no node is at no tent. Without this line a kNone among a building's nodes
    // would compare equal to it.
    if (c.GetNode() == kNone) return 0;
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        const TBuilding* b = TBuildings::Get(i);
        if (b->GetType() != type) continue;
        for (int32_t k = 0; k < b->GetNodeCount(); ++k) {
            // Looks at where the character stands, whatever its target is: a node of any building
            // of the type will do.
            if (b->GetNode(k) == c.GetNode()) return 1;
        }
    }
    return 0;
}

int64_t SquaredDistance(TPackedPosition a, TPackedPosition b) {
    // The differences are widened to 64 bits before they are squared. A difference of 60,000
    // squares to 3,600,000,000, which is more than an int32_t can hold.
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The mask of the open zone when it can be used: loaded, with points to snap to.
const TZoneMask* UsableZoneMask() {
    const TZoneMask* mask = GetZoneMask(TCampState::GetZone());
    // One null test by the caller covers all the cases: no mask, one not loaded, and one without
    // points, for which SnapIntoZone would have nothing to snap to.
    return mask != nullptr && mask->IsLoaded() == 1 && mask->GetPointCount() > 0 ? mask : nullptr;
}

// The open, not surveyed dig site of map-object slot i, with a pending item, in view.
bool IsSiteInReach(const TCharacter& c, int32_t i) {
    const TMapObject* o = TMapObjects::Get(i);
    // The slot has to be one below TMapObjects::Count(), as in the loops of both callers, since
    // the object is used here without a null test.
    const TDigSite* site = o->As<TDigSite>();
    return site != nullptr && o->IsClosed() == 0 && site->IsSurveying() == 0 && site->HasPendingItems() == 1 &&
           IsPointInView(c, o->GetPosition(nullptr));
}

// The look-around; with discover, the first site it finds is marked discovered.
int32_t LookAround(const TCharacter& c, int32_t level, bool discover) {
    // DiscoverDigSiteInView passes the character's own surveying level, which is kNone without the
    // skill; such a character discovers nothing.
    if (level == kNone) return 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TMapObject* o = TMapObjects::Get(i);
        TDigSite* site = o->As<TDigSite>();
        if (site == nullptr || o->IsClosed() != 0 || o->IsEnabled() != 1 || site->IsDiscovered() != 0 ||
            site->GetState() != kDigSiteIdle || IsPointInView(c, o->GetPosition(nullptr)) == 0) {
            continue;
        }
        // The site's own position being in view is not enough: at least one of its nodes must be
        // in view too.
        for (int32_t k = 0; k < site->GetNodeCount(); ++k) {
            const TPackedPosition* p = TWayGraph::GetNodePoint(0, site->GetNode(k));
            if (p == nullptr || IsPointInView(c, *p) == 0) continue;
            // The item depends on the level and the site, not on the node, so the site's other
            // nodes would give the same answer. The break moves on to the next site.
            if (site->FirstPendingItemFor(level, 0) == kNone) break;
            // The return right after this keeps it to one discovered site per call, the one with
            // the lowest slot that passes. Without discover the sites are left unchanged.
            if (discover) site->SetDiscovered(1, kDiscoveredByLooking);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int32_t IsTargetDigSite(const TCharacter& c) { return TargetIsObjectType(c, kObjectDigSite); }
int32_t IsTargetBrushingTable(const TCharacter& c) { return TargetIsObjectType(c, kObjectBrushingTable); }
int32_t IsTargetAnalyzingTable(const TCharacter& c) { return TargetIsObjectType(c, kObjectAnalyzingTable); }
int32_t IsTargetDiningTable(const TCharacter& c) { return TargetIsObjectType(c, kObjectDiningTable); }
int32_t IsTargetCyclingProp(const TCharacter& c) { return TargetIsObjectType(c, kObjectCyclingProp); }
int32_t IsTargetSingleSpot(const TCharacter& c) { return TargetIsObjectType(c, kObjectSingleSpot); }
int32_t IsTargetCookingStation(const TCharacter& c) { return TargetIsObjectType(c, kObjectCookingStation); }
int32_t IsTargetPlainSpot(const TCharacter& c) { return TargetIsObjectType(c, kObjectPlainSpot); }
int32_t IsTargetPickupSpot(const TCharacter& c) { return TargetIsObjectType(c, kObjectPickupSpot); }
int32_t IsTargetFlowerBed(const TCharacter& c) { return TargetIsObjectType(c, kObjectFlowerBed); }
int32_t IsTargetPuzzleBuilding(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingPuzzle); }
int32_t IsTargetFoodStore(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingFoodStore); }
int32_t IsTargetSleepingTent(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingSleepingTent); }
int32_t IsTargetFortuneTeller(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingFortuneTeller); }
int32_t IsTargetPuzzleBuilding2(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingPuzzle2); }
int32_t IsTargetCookingTent(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingCookingTent); }
int32_t IsTargetBrushingTent(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingBrushingTent); }
int32_t IsTargetAnalyzingTent(const TCharacter& c) { return TargetIsBuildingType(c, kBuildingAnalyzingTent); }
// Both slots have to be empty, since a character can target a map object or a building, and each
// is kept in its own slot.
int32_t HasNoTarget(const TCharacter& c) { return B(TargetSlot(c) == nullptr && TargetBuildingSlot(c) == nullptr); }

int32_t IsTargetClosed(const TCharacter& c) { return B(TargetObjectClosed(c)); }
int32_t IsTargetBuildingBlocked(const TCharacter& c) { return B(TargetBuildingBlocked(c)); }

// Answers for TPuzzleBuilding only. A target of the second kind gives 0 here at any stage and has
// to be asked about with IsTargetPuzzle2Stage.
int32_t IsTargetPuzzleStage(const TCharacter& c, int32_t stage) {
    const TPuzzleBuilding* p = TargetBuildingAs<TPuzzleBuilding>(c);
    return B(p != nullptr && p->GetState() == stage);
}

int32_t IsTargetPuzzle2Stage(const TCharacter& c, int32_t stage) {
    const TPuzzleBuilding2* p = TargetBuildingAs<TPuzzleBuilding2>(c);
    return B(p != nullptr && p->GetState() == stage);
}

int32_t IsTargetFlowerBedState(const TCharacter& c, int32_t state) {
    const TFlowerBed* bed = TargetAs<TFlowerBed>(c);
    return B(bed != nullptr && bed->GetState() == state);
}

int32_t IsCyclingPropReady(const TCharacter& c) {
    const TCyclingProp* prop = TargetAs<TCyclingProp>(c);
    return B(prop != nullptr && prop->GetState() == kPropActive);
}

int32_t IsPickupSpotReady(const TCharacter& c) {
    const TPickupSpot* spot = TargetAs<TPickupSpot>(c);
    return B(spot != nullptr && spot->IsOfferingUntaken() == 1);
}

int32_t HasFoodInStore(const TCharacter& c) {
    const TFoodStore* store = TargetBuildingAs<TFoodStore>(c);
    return B(store != nullptr && store->GetPortions() > 0);
}

int32_t HasFreeBed(const TCharacter& c) {
    const TSleepingTent* tent = TargetBuildingAs<TSleepingTent>(c);
    return B(tent != nullptr && tent->GetFreeBeds() > 0);
}

int32_t HasCookedQuota(const TCharacter& c) {
    const TCookingStation* station = TargetAs<TCookingStation>(c);
    // Reaching the quota exactly is enough. The count is the station's and the quota follows the
    // character's cooking level, so two cooks at the same station can get different answers.
    return B(station != nullptr && station->GetPortionsCooked() >= GetCookQuota(SkillLevel(c, kSkillCooking)));
}

int32_t IsBrushingDone(const TCharacter& c) {
    const TBrushingTable* t = TargetAs<TBrushingTable>(c);
    return B(t != nullptr && t->IsCurrentItemDone() == 1);
}

int32_t IsAnalysisDone(const TCharacter& c) {
    const TAnalyzingTable* t = TargetAs<TAnalyzingTable>(c);
    return B(t != nullptr && t->IsCurrentItemDone() == 1);
}

int32_t IsBrushingTableFree(const TCharacter& c) { return TargetHasFreeNode<TBrushingTable>(c); }
int32_t IsAnalyzingTableFree(const TCharacter& c) { return TargetHasFreeNode<TAnalyzingTable>(c); }
int32_t IsDiningTableFree(const TCharacter& c) { return TargetHasFreeNode<TDiningTable>(c); }
int32_t IsCyclingPropFree(const TCharacter& c) { return TargetHasFreeNode<TCyclingProp>(c); }
int32_t IsSingleSpotFree(const TCharacter& c) { return TargetHasFreeNode<TSingleSpot>(c); }
int32_t IsCookingStationFree(const TCharacter& c) { return TargetHasFreeNode<TCookingStation>(c); }
int32_t IsPlainSpotFree(const TCharacter& c) { return TargetHasFreeNode<TPlainSpot>(c); }
int32_t IsPuzzleBuildingFree(const TCharacter& c) { return TargetBuildingHasFreeNode<TPuzzleBuilding>(c); }
int32_t IsPuzzleBuilding2Free(const TCharacter& c) { return TargetBuildingHasFreeNode<TPuzzleBuilding2>(c); }

int32_t IsFlowerBedFree(const TCharacter& c) {
    const TFlowerBed* bed = TargetAs<TFlowerBed>(c);
    // A flower bed is asked for one node without an index, so the state of that node is looked up
    // directly instead of going through GetFreeNode as the tables do.
    return B(bed != nullptr && TNodeStates::GetState(bed->GetNode()) == kNodeFree);
}

// Not tied to a target: it goes through the whole map-object pool and stops at the first dining
// table with a free node.
int32_t IsAnyDiningTableFree() {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TDiningTable* t = TMapObjects::Get(i)->As<TDiningTable>();
        if (t != nullptr && t->GetFreeNode() != kNone) return 1;
    }
    return 0;
}

int32_t IsOwnNodeFree(const TCharacter& c) { return B(TNodeStates::GetState(c.GetNode()) == kNodeFree); }

int32_t TargetHasItemToBrush(const TCharacter& c) {
    const TBrushingTable* t = TargetAs<TBrushingTable>(c);
    // Counts items of any difficulty. Whether this character's level is enough for one of them is
    // what CanBrushAtTarget answers.
    return B(t != nullptr && t->GetItemCount() > 0);
}

int32_t TargetHasItemToAnalyze(const TCharacter& c) {
    const TAnalyzingTable* t = TargetAs<TAnalyzingTable>(c);
    return B(t != nullptr && t->GetItemCount() > 0);
}

int32_t CanBrushAtTarget(const TCharacter& c) { return CanWorkTable(TargetAs<TBrushingTable>(c), c); }
int32_t CanAnalyzeAtTarget(const TCharacter& c) { return CanWorkTable(TargetAs<TAnalyzingTable>(c), c); }

int32_t IsTargetDiscovered(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    return B(site != nullptr && site->IsDiscovered() == 1);
}

int32_t IsTargetBeingSurveyed(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    return B(site != nullptr && site->GetState() == kDigSiteSurveying);
}

int32_t IsTargetBeingExcavated(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    return B(site != nullptr && site->GetState() == kDigSiteExcavating);
}

int32_t HasDogFoundTarget(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    return B(site != nullptr && site->GetDogFindFlag() == 1);
}

void DiscoverTarget(const TCharacter& c, int32_t flag) {
    // Does nothing when the target is not a dig site. The flag is passed on as given, so the
    // caller decides whether the site is marked or unmarked.
    if (TDigSite* site = TargetAs<TDigSite>(c)) site->SetDiscovered(flag, kDiscoveredByDog);
}

int32_t TargetHasPendingItem(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    return B(site != nullptr && site->HasPendingItems() == 1);
}

// Says nothing about skill: a discovered site with a pending item passes even for a character that
// cannot excavate. CanExcavateTarget adds the level.
int32_t IsTargetReadyToDig(const TCharacter& c) { return B(IsTargetDiscovered(c) && TargetHasPendingItem(c)); }

int32_t CanExcavateTarget(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    const int32_t level = SkillLevel(c, kSkillExcavation);
    return B(site != nullptr && level != kNone && site->FirstPendingItemIfReachable(level) != kNone);
}

int32_t IsTargetItemFree(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    // Asks with the highest level instead of the character's own, so the answer is about the site
    // alone. CanSurveyTarget makes the same call with the character's level and can say 0 where
    // this says 1.
    return B(site != nullptr && site->FirstPendingItemFor(kMaxSkillLevel, 0) != kNone);
}

int32_t CanSurveyTarget(const TCharacter& c) {
    const TDigSite* site = TargetAs<TDigSite>(c);
    const int32_t level = SkillLevel(c, kSkillSurveying);
    return B(site != nullptr && level != kNone && site->FirstPendingItemFor(level, 0) != kNone);
}

int32_t IsCarrying(const TCharacter& c) { return B(c.GetCarriedItem() != kNone); }
int32_t IsCarryingPickupItem(const TCharacter& c) { return B(c.GetCarriedItem() == kPickupItemId); }
int32_t IsCarryingFlower(const TCharacter& c) { return B(c.GetCarriedItem() == kFlowerItemId); }

int32_t IsTargetItemOnGround(const TCharacter& c) {
    const TItem* item = TItems::Get(c.GetTargetItem());
    return B(item != nullptr && item->GetLocationKind() == kItemLying);
}

int32_t HasEnoughPuzzleWorkers(int32_t buildingId, int32_t task) {
    // Meeting the number needed exactly is enough. PuzzleWorkFinished ends the work when this
    // turns 0, and WaitingFinished ends the wait when it turns 1.
    return B(CountQualifiedPuzzleWorkers(buildingId, task) >= GetPuzzleTaskWorkersNeeded(buildingId, task));
}

int32_t IsAtCookingTent(const TCharacter& c) { return AtTentOfType(c, kBuildingCookingTent); }
int32_t IsAtBrushingTent(const TCharacter& c) { return AtTentOfType(c, kBuildingBrushingTent); }
int32_t IsAtAnalyzingTent(const TCharacter& c) { return AtTentOfType(c, kBuildingAnalyzingTent); }

int32_t FreeCookingStationOfTarget(const TCharacter& c) { return FirstAttachedPlace<TCookingTent>(c, IsFreeStation); }
int32_t WorkableBrushingTableOfTarget(const TCharacter& c) {
    return FirstAttachedPlace<TBrushingTent>(c, IsWorkable<TBrushingTable>);
}
int32_t WorkableAnalyzingTableOfTarget(const TCharacter& c) {
    return FirstAttachedPlace<TAnalyzingTent>(c, IsWorkable<TAnalyzingTable>);
}

// Repeats the search of the slot query instead of testing on its own, so the yes-or-no answer and
// the slot follow the same rules.
int32_t HasFreeCookingStation(const TCharacter& c) { return B(FreeCookingStationOfTarget(c) != kNone); }
int32_t HasWorkableBrushingTable(const TCharacter& c) { return B(WorkableBrushingTableOfTarget(c) != kNone); }
int32_t HasWorkableAnalyzingTable(const TCharacter& c) { return B(WorkableAnalyzingTableOfTarget(c) != kNone); }

float ViewEllipseValue(const TCharacter& c, TPackedPosition point) {
    const TPackedPosition at = c.GetPos();
    const float dx = static_cast<float>(point.x - at.x);
    const float dy = static_cast<float>(point.y - at.y);
    // The value is 0 at the character, 1 on the edge of its view and more outside. With squared
    // radii of 10,000 and 2,500, a point 60 across and 40 down gives 0.36 + 0.64 = 1. The division
    // is done in float, as integers would drop the fractions; neither radius may be 0.
    return dx * dx / static_cast<float>(c.GetViewRadiusXSq()) + dy * dy / static_cast<float>(c.GetViewRadiusYSq());
}

// The edge itself counts as in view.
int32_t IsPointInView(const TCharacter& c, TPackedPosition point) { return B(ViewEllipseValue(c, point) <= 1.0f); }

int32_t IsOtherSurveyorInView(const TCharacter& c) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* other = TCharacters::Get(i);
        // The character itself has to be skipped: it stands at the centre of its own view, where
        // the value is 0, and would otherwise count as the other surveyor.
        if (other == &c || other->GetState() != kStateSurveying) continue;
        // The view tested is the other character's, not this one's. As each has its own radii, one
        // may see the other without being seen.
        if (IsPointInView(*other, c.GetPos()) == 1) return 1;
    }
    return 0;
}

int32_t IsFreshFindNear(const TCharacter& c) {
    // Only right after excavating does a lying item count as a fresh find; later the same item is
    // ignored.
    if (c.GetPrevState() != kStateExcavating) return 0;
    for (int32_t i = 0; i < kItemCount; ++i) {
        const TItem* item = TItems::Get(i);
        // With whole numbers, below 10001 means up to 100 units away, inclusive. Offsets of 60 and
        // 80 give 10,000 and count as near; 61 and 80 give 10,121 and do not.
        if (item->GetLocationKind() == kItemLying && SquaredDistance(item->GetPosition(nullptr), c.GetPos()) < 10001) return 1;
    }
    return 0;
}

int32_t HasCelebratedEnough(const TCharacter& c) {
    // The division drops the remainder, so this turns 1 at tick 100: 99 / 25 is 3 and 100 / 25 is
    // 4. CelebratingFinished uses the same limit of 100 ticks.
    return B(c.GetState() == kStateCelebrating && c.GetTicksInState() / 25 > 3);
}

int32_t HasTakenFoodLongEnough(const TCharacter& c) {
    // The whole-number division comes before the comparison with 0.5, so the answer changes at
    // tick 25, not at 13: 24 / 25 is 0. TakingFoodFinished ends the state at the same tick.
    return B(c.GetState() == kStateTakingFood && c.GetTicksInState() / 25 > 0.5);
}

int32_t IsSated(const TCharacter& c) { return B(c.GetHunger() == 0); }

int32_t IsInCurrentZone(TPackedPosition point) {
    const TZoneMask* mask = UsableZoneMask();
    return B(mask != nullptr && mask->Contains(point) == 1);
}

void SnapIntoZone(TCharacter& c) {
    const TZoneMask* mask = UsableZoneMask();
    // Without a usable mask the character stays where it is, although IsInCurrentZone answers 0 in
    // that case.
    if (mask == nullptr || mask->Contains(c.GetPos()) == 1) return;
    const TPackedPosition to = mask->NearestPoint(c.GetPos());
    if (!to.IsNone()) c.SetPos(to.x, to.y);
}

int32_t IsDigSiteInReach(const TCharacter& c) {
    // A character that already has somewhere to go is not offered a site, which keeps
    // SurveyInterrupt from replacing its destination.
    if (TargetSlot(c) != nullptr || TargetBuildingSlot(c) != nullptr) return 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        if (IsSiteInReach(c, i)) return 1;
    }
    return 0;
}

void TargetNearestDigSiteInReach(TCharacter& c) {
    int32_t best = kNone;
    float bestValue = 0.0f;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        if (!IsSiteInReach(c, i)) continue;
        const float value = ViewEllipseValue(c, TMapObjects::Get(i)->GetPosition(nullptr));
        // Nearest is measured by the view ellipse, not by distance. With radii of 100 and 50, a
        // site 60 to the side (0.36) beats one 40 below (0.64). On a tie the lower slot stays.
        if (best == kNone || value < bestValue) {
            best = i;
            bestValue = value;
        }
    }
    // When no site is in reach this sets kNone, and a map-object target the character had before
    // is lost.
    c.SetTargetMapObject(best);
}

// Uses the highest level, so a site counts even if this character could not survey it, and nothing
// is marked.
int32_t IsDigSiteInView(const TCharacter& c) { return LookAround(c, kMaxSkillLevel, false); }
int32_t DiscoverDigSiteInView(const TCharacter& c) { return LookAround(c, SkillLevel(c, kSkillSurveying), true); }

int32_t CountBeds() {
    int32_t beds = 0;
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        // Adds up capacities, so beds in use are counted too; the free ones of the target tent are
        // what HasFreeBed looks at.
        if (const TSleepingTent* tent = TBuildings::Get(i)->As<TSleepingTent>()) beds += tent->GetCapacity();
    }
    return beds;
}
