// Conditions on the camp: its characters, items, map objects, buildings and camp state, read
// through the simulation's public getters. An id, index or kind that names nothing makes a
// condition answer 0 without indexing anything.
#include "core/None.h"
#include "script/ConditionHandlers.h"
#include "script/ScriptConditions.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptTables.h"
#include "script/WorkStates.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"

// Answers the script's questions about the camp by scanning the simulation's pools and testing
// what they hold. The templates in the unnamed namespace do the scanning and the small event
// functions supply the tests. One-shot conditions hand such an event to
// TScriptConditions::FireOnce, while the others read their arguments from the record and answer
// afresh on each call. Counting conditions end in CompareCount, which puts the count on the left
// of the operator: count 3, operator 4, n 2 asks 3 > 2 and gives 1. An operator outside 0 to 5
// gives 0.
int32_t CompareCount(int32_t count, int32_t op, int32_t n) {
    switch (op) {
        case 0: return count == n;
        case 1: return count != n;
        case 2: return count < n;
        case 3: return count <= n;
        case 4: return count > n;
        case 5: return count >= n;
        default: return 0;
    }
}

namespace {

// The characters in play: the pool's slots below its count that hold a character.
template <typename TTest>
int32_t AnyCharacter(TTest test) {
    // The scan stops at the first match, so a test must not rely on being run for every character.
    // An empty pool answers 0.
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c && c->GetId() != kNone && test(*c)) return 1;
    }
    return 0;
}

// Uses the same filter as AnyCharacter but walks the whole pool, so a character that passes adds
// exactly one however many ways it satisfies the test.
template <typename TTest>
int32_t CountCharacters(TTest test) {
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c && c->GetId() != kNone && test(*c)) ++n;
    }
    return n;
}

const TCharacter* FindCharacter(int32_t id) {
    // A slot without a character carries kNone as its id, so searching for kNone would otherwise
    // return such a slot as if it were a character.
    if (id == kNone) return nullptr;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c && c->GetId() == id) return c;
    }
    return nullptr;
}

// Unlike CountFinds, this leaves no item out: the picked-up item and the flower reach the test
// too, so a test that must ignore them has to say so itself.
template <typename TTest>
int32_t AnyItem(TTest test) {
    for (int32_t i = 0; i < TItems::Count(); ++i)
        if (const TItem* item = TItems::Get(i); item && test(*item)) return 1;
    return 0;
}

// The finds that count for the camp's progress: every item but the picked-up one and the flower.
template <typename TTest>
int32_t CountFinds(TTest test) {
    int32_t n = 0;
    for (int32_t i = 0; i < TItems::Count(); ++i) {
        const TItem* item = TItems::Get(i);
        // The two excluded ids are checked before the test, so the callers' tests deal with the
        // location alone.
        if (item && item->GetId() != kPickupItemId && item->GetId() != kFlowerItemId && test(*item)) ++n;
    }
    return n;
}

// Walker slots follow the rule of the character pool: a slot whose id is kNone is skipped before
// the test sees it.
template <typename TTest>
int32_t AnyWalker(TTest test) {
    for (int32_t i = 0; i < TWalkers::Count(); ++i) {
        const TWalker* w = TWalkers::Get(i);
        if (w && w->GetId() != kNone && test(*w)) return 1;
    }
    return 0;
}

// The buildings of a type that answer the test.
template <typename TRecord, typename TTest>
int32_t AnyBuilding(TTest test) {
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        const TBuilding* b = TBuildings::Get(i);
        // As yields null for a building of another type, so the cast also serves as the type
        // filter and the test only ever receives the record it was written for.
        const TRecord* r = b ? b->As<TRecord>() : nullptr;
        if (r && test(*r)) return 1;
    }
    return 0;
}

// The map-object twin of AnyBuilding: the record type picks the objects and the test then decides
// among them.
template <typename TRecord, typename TTest>
int32_t AnyMapObject(TTest test) {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TRecord* r = o ? o->As<TRecord>() : nullptr;
        if (r && test(*r)) return 1;
    }
    return 0;
}

// The puzzle building (type 0 or 4) with the id answers the test; another building or none: 0.
template <typename TTest>
int32_t PuzzleBuildingHas(int32_t id, TTest test) {
    const TBuilding* b = TBuildings::FindById(id);
    if (!b) return 0;
    // The two puzzle types are separate records, so the test is a generic lambda compiled once for
    // each. A field used in such a test must therefore exist under the same name in both records.
    if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) return test(*p) ? 1 : 0;
    if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) return test(*p) ? 1 : 0;
    return 0;
}

// Takes a pool slot, where PuzzleBuildingHas takes a building id. An item's owner building is kept
// as a slot, so the two must not be swapped: the same number can name different buildings.
int32_t PuzzleBuildingSlotInState(int32_t slot, int32_t state) {
    const TBuilding* b = TBuildings::Get(slot);
    if (!b) return 0;
    if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) return p->GetState() == state;
    if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) return p->GetState() == state;
    return 0;
}

// The record's first value is used as a position in the item pool, not compared with item ids.
const TItem* ItemAt(const void* record) { return TItems::Get(RecordValue(record, 0)); }

// The character state of map-object work for condition 43 and 44's pair; false when the pair
// names no skill or type.
bool WorkState(const void* record, int32_t* state) {
    // The two record values are looked up together in the map-object work table. A successful
    // lookup can still leave kNone in state, which CondSomeoneInWorkState checks for.
    return FindWorkState(kWorkStateOfMapObject, RecordValue(record, 0), RecordValue(record, 1), state);
}

// A character stores its load as an item slot; this turns it into the item's id, because the
// pickup and the flower are recognised by id. Empty hands give kNone.
int32_t CarriedItemId(const TCharacter& c) {
    const TItem* item = TItems::Get(c.GetCarriedItem());
    return item ? item->GetId() : kNone;
}

// Less than 50 pixels between the character and its partner.
bool NearPartner(const TCharacter& c) {
    // The partner is held as a character slot. Without a partner there is no distance to measure,
    // so the answer is false.
    const TCharacter* partner = TCharacters::Get(c.GetPartner());
    if (!partner) return false;
    const TPackedPosition a = c.GetScreenPos(), b = partner->GetScreenPos();
    const int32_t dx = a.x - b.x, dy = a.y - b.y;
    // Compares squares and so needs no root: 50 * 50 is 2500. Offsets of 30 and 39 give 900 + 1521
    // = 2421 and count as near, while 30 and 40 give exactly 2500 and do not.
    return dx * dx + dy * dy < 2500;
}

// The events of the one-shot conditions.
int32_t SomeoneExhausted(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsExhausted(); });
}
int32_t SomeoneTired(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsTired(); });
}
int32_t SomeoneAtHungerCap(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsHungerMax(); });
}
// One occupied bed in one tent is enough. Whether the tent is enabled or blocked is not asked
// here, unlike in CondSleepingCapacity.
int32_t ABedTaken(TApplication*) {
    return AnyBuilding<TSleepingTent>([](const TSleepingTent& t) { return t.GetOccupiedBeds() > 0; });
}
int32_t AFortuneTold(TApplication*) {
    return AnyBuilding<TFortuneTeller>([](const TFortuneTeller& f) { return f.GetFortuneCount() > 0; });
}
// The state is a template argument so that each instance keeps the plain signature FireOnce is
// given, with nothing to capture. Only the current state is read, so a walker that enters and
// leaves it between two evaluations goes unnoticed.
template <int32_t kState>
int32_t AWalkerInState(TApplication*) {
    return AnyWalker([](const TWalker& w) { return w.GetState() == kState; });
}
int32_t AFindClicked(TApplication*) {
    return AnyWalker([](const TWalker& w) { return w.WasClickedWhileFound(); });
}
int32_t AFindIgnored(TApplication*) {
    // The flag alone is not enough: the walker must also have disappointment as its next state.
    return AnyWalker([](const TWalker& w) { return w.WasFindIgnored() && w.GetNextState() == kWalkerDisappointed; });
}
int32_t AWaitingWalkerClicked(TApplication*) {
    return AnyWalker([](const TWalker& w) { return w.WasClickedWhileWaiting(); });
}
int32_t AWalkerPetted(TApplication*) {
    return AnyWalker([](const TWalker& w) { return w.HasBeenPetted(); });
}
int32_t EnjoyingAProp(TApplication*) {
    return AnyCharacter([](const TCharacter& c) {
        const TMapObject* o = TMapObjects::Get(c.GetTargetMapObject());
        // The target may name no map object, so o is tested before its type is read. All of this
        // must hold for the same character at the same moment.
        return c.GetState() == 17 && o && o->GetType() == kObjectCyclingProp && c.GetEnjoyedFlag();
    });
}
int32_t SomeoneJustHired(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsHired() && c.WasJustHired(); });
}
// Just put down by the player near the one it thinks of, without a flower to give.
int32_t DroppedNearPartner(TApplication*) {
    return AnyCharacter([](const TCharacter& c) {
        // The pair of states catches the character after it has left state 3; the check on the
        // current state rules out one that went from 3 back into 3. Empty hands pass the flower
        // test, since kNone is not the flower's id. The distance comes last, so it is worked out
        // only for characters that meet the rest.
        return c.GetRelationState() == kRelationThinkingOf && c.GetPrevState() == 3 && c.GetState() != 3 &&
               CarriedItemId(c) != kFlowerItemId && NearPartner(c);
    });
}
int32_t HungryWithAnOrder(TApplication*) {
    // Both must be true of one character; a hungry one beside another with an order does not
    // count.
    return AnyCharacter([](const TCharacter& c) { return c.IsHungerMax() && c.IsOrderPending(); });
}
int32_t ExhaustedWithAnOrder(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsExhausted() && c.IsOrderPending(); });
}
int32_t SomeoneInState14(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.GetState() == 14; });
}
int32_t DigSiteFoundByLooking(TApplication*) {
    return AnyMapObject<TDigSite>([](const TDigSite& d) {
        // A site discovered in some other way does not count, even though it is discovered.
        return d.IsDiscovered() && d.GetDiscoveredBy() == kDiscoveredByLooking;
    });
}
// The location kind is fixed at compile time for the same reason as the walker state above. Any
// item in that place will do, the flower and the pickup included.
template <int32_t kKind>
int32_t ItemInKind(TApplication*) {
    return AnyItem([](const TItem& item) { return item.GetLocationKind() == kKind; });
}
int32_t OwnedItemStored(TApplication*) {
    // Being stored is not enough here: the item must also belong to a building.
    // CondFirstItemLocationD asks for the storage alone.
    return AnyItem([](const TItem& item) { return item.HasOwnerBuilding() && item.GetLocationKind() == kItemStored; });
}
int32_t CarriesAFind(TApplication*) {
    return AnyCharacter([](const TCharacter& c) {
        const int32_t id = CarriedItemId(c);
        // kNone has to be ruled out by name, because empty hands also differ from the two excluded
        // ids and would pass as carrying a find.
        return id != kNone && id != kPickupItemId && id != kFlowerItemId;
    });
}
int32_t CarriesThePickup(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return CarriedItemId(c) == kPickupItemId; });
}
int32_t StationCooked(TApplication*) {
    return AnyMapObject<TCookingStation>([](const TCookingStation& s) { return s.GetPortionsCooked() > 0; });
}
template <int32_t kRelation>
int32_t SomeoneInRelation(TApplication*) {
    return AnyCharacter([](const TCharacter& c) { return c.GetRelationState() == kRelation; });
}
int32_t FlowerTaken(TApplication*) {
    return AnyMapObject<TFlowerBed>([](const TFlowerBed& f) {
        // Reads the change from the previous and current states together: a bed that is growing
        // but did not blossom just before does not count.
        return f.GetPrevState() == kBedBlossoming && f.GetState() == kBedGrowing;
    });
}

}  // namespace

// The character test behind these two is passed by no character: "nobody passes it" always
// holds, and the one-shot "somebody passed it" never fires.
int32_t CondByTestE(int32_t, TApplication*, const void*) { return 1; }

static int32_t NobodyPassesTestE(TApplication*) { return 0; }

int32_t CondByTestE2(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondByTestE2, NobodyPassesTestE, app);
}

// The pattern of the one-shot handlers: each passes its own opcode constant, its event and the
// application. The event itself keeps no memory of having happened; limiting it to one firing is
// left to FireOnce.
int32_t CondFirstExhausted(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstExhausted, SomeoneExhausted, app);
}
int32_t CondFirstTired(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstTired, SomeoneTired, app);
}
int32_t CondFirstHungry(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstHungry, SomeoneAtHungerCap, app);
}
// The event is a bed being taken, so a sleeping tent that stands empty does not fire this.
int32_t CondFirstBuildingType2Ready(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstBuildingType2Ready, ABedTaken, app);
}
int32_t CondFirstWalkerState7(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstWalkerState7, AWalkerInState<kWalkerNeedsAttention>, app);
}
int32_t CondFirstWalkerStateB(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstWalkerStateB, AWalkerInState<kWalkerFound>, app);
}
int32_t CondFirstWalkerStateC(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstWalkerStateC, AWalkerInState<kWalkerReacting>, app);
}
int32_t CondWalkerTest35(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondWalkerTest35, AFindClicked, app);
}
int32_t CondWalkerTest36(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondWalkerTest36, AFindIgnored, app);
}
int32_t CondWalkerTest37(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondWalkerTest37, AWaitingWalkerClicked, app);
}
int32_t CondWalkerTest38(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondWalkerTest38, AWalkerPetted, app);
}
int32_t CondFirstFortuneVisit(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstFortuneVisit, AFortuneTold, app);
}
// Fires for a character enjoying a cycling prop; work at other kinds of map object does not count.
int32_t CondWorkingAtMapObject(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondWorkingAtMapObject, EnjoyingAProp, app);
}
int32_t CondAnyJustHired(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondAnyJustHired, SomeoneJustHired, app);
}
int32_t CondFirstNearPartner(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstNearPartner, DroppedNearPartner, app);
}
int32_t CondFirstHungryOrdered(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstHungryOrdered, HungryWithAnOrder, app);
}
int32_t CondFirstExhaustedOrdered(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstExhaustedOrdered, ExhaustedWithAnOrder, app);
}

int32_t CondFirstCharacterState14(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstCharacterState14, SomeoneInState14, app);
}
// What counts is how the site was discovered; its excavation state plays no part.
int32_t CondFirstDigSiteReady(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstDigSiteReady, DigSiteFoundByLooking, app);
}
int32_t CondFirstItemLocation1(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstItemLocation1, ItemInKind<kItemLying>, app);
}
int32_t CondFirstItemLocation3(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstItemLocation3, ItemInKind<kItemBrushing>, app);
}
int32_t CondFirstItemLocationC(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstItemLocationC, ItemInKind<kItemAnalyzing>, app);
}
int32_t CondFirstItemLocationD(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstItemLocationD, ItemInKind<kItemStored>, app);
}
int32_t CondFirstOwnedItemLocation5(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstOwnedItemLocation5, OwnedItemStored, app);
}
// This and CondCarryingItemB split what is carried: a find fires this one, the pickup fires the
// other, and the flower fires neither.
int32_t CondCarryingItemA(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondCarryingItemA, CarriesAFind, app);
}
int32_t CondCarryingItemB(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondCarryingItemB, CarriesThePickup, app);
}
int32_t CondFirstCookingStationUse(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstCookingStationUse, StationCooked, app);
}
int32_t CondRelationStateA(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondRelationStateA, SomeoneInRelation<kRelationThinkingOf>, app);
}
int32_t CondRelationStateB(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondRelationStateB, SomeoneInRelation<kRelationInLove>, app);
}
int32_t CondRelationStateC(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondRelationStateC, SomeoneInRelation<kRelationBrokenhearted>, app);
}
int32_t CondFirstFlowerBedState1To0(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondFirstFlowerBedState1To0, FlowerTaken, app);
}

int32_t CondBuildingLevel(int32_t, TApplication*, const void* record) {
    const TBuilding* b = TBuildings::FindById(RecordValue(record, 0));
    // The null test must stay first, as the rest reads through b. The level is a minimum: a level
    // 3 building meets a required level of 2, but not while it is disabled.
    return b && b->GetType() != kNone && b->GetEnabled() && b->GetLevel() >= RecordValue(record, 1);
}

// {skill type or none, level, operator, n}: hired characters with the skill in either slot at
// the level or above (with none: every hired character), compared with n.
int32_t CondCountSkilled(int32_t, TApplication*, const void* record) {
    const int32_t type = RecordValue(record, 0);
    const int32_t level = RecordValue(record, 1);
    const int32_t count = CountCharacters([type, level](const TCharacter& c) {
        if (!c.IsHired()) return false;
        // With no skill type given the level is ignored too. For {kNone, 5, 5, 3} and four hired
        // characters the count is 4, and operator 5 asks 4 >= 3, so the answer is 1.
        if (type == kNone) return true;
        // Type and level must match within one slot. A character with the wanted skill at level 1
        // and another skill at level 4 fails a required level of 3, because the 4 belongs to the
        // other skill.
        return (c.GetFirstSkillType() == type && c.GetFirstSkillLevel() >= level) ||
               (c.GetSecondSkillType() == type && c.GetSecondSkillLevel() >= level);
    });
    return CompareCount(count, RecordValue(record, 2), RecordValue(record, 3));
}

// The remaining excavation work is still whole: the excavation has not begun.
int32_t CondExcavationDone(int32_t, TApplication*, const void* record) {
    return PuzzleBuildingHas(RecordValue(record, 0), [](const auto& p) { return p.excavationWork == kWorkComplete; });
}
// The work fields hold what remains, so 0 means that the excavation is finished. While it is under
// way, neither this nor CondExcavationDone holds. An id that names no puzzle building answers 0
// rather than counting as finished.
int32_t CondPuzzleBuildingTestA(int32_t, TApplication*, const void* record) {
    return PuzzleBuildingHas(RecordValue(record, 0), [](const auto& p) { return p.excavationWork == 0; });
}
int32_t CondPuzzleBuildingTestB(int32_t, TApplication*, const void* record) {
    return PuzzleBuildingHas(RecordValue(record, 0), [](const auto& p) { return p.brushingWork == 0; });
}
int32_t CondPuzzleBuildingTestC(int32_t, TApplication*, const void* record) {
    return PuzzleBuildingHas(RecordValue(record, 0), [](const auto& p) { return p.analysisWork == 0; });
}
int32_t CondPuzzleBuildingState(int32_t, TApplication*, const void* record) {
    return PuzzleBuildingHas(RecordValue(record, 0), [](const auto& p) { return p.GetState() == kPuzzleWaitingForSurvey; });
}

int32_t CondItemPlacedSolvable(int32_t, TApplication*, const void* record) {
    const TItem* item = ItemAt(record);
    // The comparison relies on the order of the location kinds: those after kItemAnalyzing are
    // past the work on the item. A new kind inserted among them changes the answer here and in
    // CondItemLocation. The owner is looked up by slot, and only once the item has got that far.
    return item && item->GetLocationKind() > kItemAnalyzing &&
           PuzzleBuildingSlotInState(item->GetOwnerBuilding(), kPuzzleRestored);
}

// The first half of CondItemPlacedSolvable on its own: the state of the owner building does not
// matter.
int32_t CondItemLocation(int32_t, TApplication*, const void* record) {
    const TItem* item = ItemAt(record);
    return item && item->GetLocationKind() > kItemAnalyzing;
}

int32_t CondNobodyInWorkState(int32_t, TApplication*, const void* record) {
    int32_t state = kNone;
    // A pair that cannot be resolved answers 0 here as well, so this is not the exact opposite of
    // CondSomeoneInWorkState: for such a pair both answer 0.
    if (!WorkState(record, &state)) return 0;
    // With a valid pair, an empty camp answers 1, since there is nobody to be found in the state.
    return !AnyCharacter([state](const TCharacter& c) { return c.GetState() == state; });
}

int32_t CondSomeoneInWorkState(int32_t, TApplication*, const void* record) {
    int32_t state = kNone;
    // A pair can resolve to kNone, meaning no work state. It is refused here so that a character
    // whose state happens to be kNone is not taken for someone at work.
    if (!WorkState(record, &state) || state == kNone) return 0;
    return AnyCharacter([state](const TCharacter& c) { return c.GetState() == state; });
}

int32_t CondCharacterState4To3(int32_t, TApplication*, const void*) {
    // Looks at the state before and the state to come, and leaves the current state out of it.
    return AnyCharacter([](const TCharacter& c) { return c.GetPrevState() == 4 && c.GetNextState() == 3; });
}

int32_t CondHasPoints(int32_t, TApplication*, const void* record) { return TCampState::HasPoints(RecordValue(record, 0)); }
// Having exactly the amount is enough: 100 against a required 100 holds.
int32_t CondHasMoney(int32_t, TApplication*, const void* record) { return TCampState::GetMoney() >= RecordValue(record, 0); }

// The character is named by id, and one that is in the pool but not hired answers 0 just like an
// unknown id.
int32_t CondCharacterHired(int32_t, TApplication*, const void* record) {
    const TCharacter* c = FindCharacter(RecordValue(record, 0));
    return c && c->IsHired();
}

int32_t CondCountCollectedItems(int32_t, TApplication*, const void* record) {
    const int32_t count = CountFinds([](const TItem& item) { return item.GetLocationKind() != kItemHidden; });
    // The record order differs from CondCountSkilled: n is the first value and the operator the
    // third, and the second is not read here. With n 5, operator 5 and six finds no longer hidden,
    // 6 >= 5 gives 1.
    return CompareCount(count, RecordValue(record, 2), RecordValue(record, 0));
}

int32_t CondCountItemsB(int32_t, TApplication*, const void* record) {
    // Strictly greater leaves out a find that is still being carried. Like the other comparisons
    // by rank, it depends on the order of the location kinds.
    const int32_t count = CountFinds([](const TItem& item) { return item.GetLocationKind() > kItemCarried; });
    return CompareCount(count, RecordValue(record, 2), RecordValue(record, 0));
}

int32_t CondCountItemsC(int32_t, TApplication*, const void* record) {
    const int32_t kind = RecordValue(record, 1);
    // Without this check an impossible kind would count no finds and still go on to the
    // comparison: kind -1 with operator 0 and n 0 would ask 0 == 0 and answer 1.
    if (kind < 0 || kind >= kItemLocationCount) return 0;
    const int32_t count = CountFinds([kind](const TItem& item) { return item.GetLocationKind() == kind; });
    return CompareCount(count, RecordValue(record, 2), RecordValue(record, 0));
}

// {character id, skill type, level}: the skill as the character knows it (a hidden second skill
// does not count) at the level or above.
int32_t CondSkillLevel(int32_t, TApplication*, const void* record) {
    const TCharacter* c = FindCharacter(RecordValue(record, 0));
    if (!c) return 0;
    const TSkillLookup skill = c->FindSkill(RecordValue(record, 1));
    // found is asked first, so a required level of 0 does not pass for a skill that the character
    // lacks.
    return skill.found && skill.level >= RecordValue(record, 2);
}

// Only the value 1 counts; another nonzero story flag answers 0.
int32_t CondCampFlag(int32_t, TApplication*, const void*) { return TCampState::GetStoryFlag() == 1; }

int32_t CondDiscoveredDigSiteActive(int32_t, TApplication*, const void*) {
    // One discovered site that is not being excavated is enough, even if others are under
    // excavation.
    return AnyMapObject<TDigSite>([](const TDigSite& d) { return d.IsDiscovered() && d.GetState() != kDigSiteExcavating; });
}

int32_t CondCollectionTest(int32_t, TApplication*, const void* record) {
    const TCollection* c = TCollections::Get(RecordValue(record, 0));
    return c && c->IsCompleted();
}

// Asks about one named character, in contrast to the one-shots above, which look for anyone with
// an order.
int32_t CondCharacterOrderPending(int32_t, TApplication*, const void* record) {
    const TCharacter* c = FindCharacter(RecordValue(record, 0));
    return c && c->IsOrderPending();
}

// {operator, n}: the beds of the enabled, unblocked sleeping tents, compared with n.
int32_t CondSleepingCapacity(int32_t, TApplication*, const void* record) {
    // The sum needs its own loop, because AnyBuilding stops at the first match. With no usable
    // tent it stays 0 and is still compared, so {0, 0} holds in a camp without beds.
    int32_t beds = 0;
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        const TBuilding* b = TBuildings::Get(i);
        const TSleepingTent* t = b ? b->As<TSleepingTent>() : nullptr;
        // Adds the whole capacity, taken beds included. With a usable tent of 2 beds and a blocked
        // one of 4 the sum is 2, so {5, 3} asks 2 >= 3 and answers 0.
        if (t && t->GetEnabled() && !t->GetBlocked()) beds += t->GetCapacity();
    }
    return CompareCount(beds, RecordValue(record, 0), RecordValue(record, 1));
}

// Left state 4 (surveying) thinking that there was nothing of interest, or that it lacks the
// surveyor's skill.
int32_t CondLeftState4WithThought(int32_t, TApplication*, const void*) {
    return AnyCharacter([](const TCharacter& c) {
        const int32_t t = c.GetThought();
        // This is not a one-shot: it keeps answering 1 while the previous state, the current state
        // and the thought stay as they are, and stops once the thought is replaced by a different
        // one.
        return c.GetPrevState() == 4 && c.GetState() != 4 && (t == kThoughtNoSkillSurveyor || t == kThoughtNothingInteresting);
    });
}
