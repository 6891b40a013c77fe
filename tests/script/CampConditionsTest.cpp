// The conditions on the camp, a row each, on a new game's camp changed through the simulation's
// own operations: the answer before and after its event, and each one-shot holding once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "script/ConditionHandlers.h"
#include "script/ScriptConditions.h"
#include "script/ScriptTables.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "tests/sim/SimFixture.h"
#include "ui/Selection.h"

namespace {

// Each test starts on the camp the base fixture sets up, with the condition latches cleared. The
// latches are static, so one left set by an earlier test would make a one-shot condition answer 0
// before its event had been tried.
class CampConditions : public test::SimTest {
protected:
    void SetUp() override {
        test::SimTest::SetUp();
        TScriptConditions::Reset();
    }
};

// Asks one condition through the same table row a script opcode selects, so the row's value count
// is checked along with its answer. Asking is not passive: a one-shot that answers 1 sets its
// latch, so an extra call to Ask changes what the next one returns. The opcode indexes the table
// directly and must be a valid row.
int32_t Ask(int32_t opcode, const std::vector<int32_t>& values) {
    const TConditionRow& row = kScriptConditions[opcode];
    EXPECT_TRUE(row.built) << row.name;
    EXPECT_EQ(row.valueCount, static_cast<int32_t>(values.size())) << row.name;
    // A fresh application object serves each ask, so anything a condition remembers between two
    // asks has to live outside it, as the latches do.
    TApplication app;
    // data() of an empty vector may or may not be null, so a condition without values is given a
    // definite null pointer.
    return row.test(0, &app, values.empty() ? nullptr : values.data());
}

// The first map object of a type: its slot and its id.
int32_t ObjectSlotOfType(int32_t type) {
    // Scans in slot order and stops at the first match, so repeated calls name the same object
    // while the layout stands. With no match it gives kNone, which the two helpers below pass
    // straight to Get: they are for types the camp is known to contain.
    for (int32_t i = 0; i < TMapObjects::Count(); ++i)
        if (TMapObjects::Get(i)->GetType() == type) return i;
    return kNone;
}
int32_t ObjectIdOfType(int32_t type) { return TMapObjects::Get(ObjectSlotOfType(type))->GetId(); }
TDigSite* FirstDigSite() { return TMapObjects::Get(ObjectSlotOfType(kObjectDigSite))->GetDigSite(); }

// A find of a dig site that no building owns, and one that a puzzle building owns.
int32_t PlainItem() {
    // The picked-up item and the flower are skipped because conditions treat them apart from
    // finds: 46 must not hold for either, and 47 is about the picked-up item alone. The scan
    // depends on ownership and id, not on location, so a case can call this once for its values
    // and again in its event and get the same item, even after moving it.
    for (int32_t i = 0; i < kItemCount; ++i) {
        const TItem* item = TItems::Get(i);
        if (!item->HasOwnerBuilding() && item->GetId() != kPickupItemId && item->GetId() != kFlowerItemId) return i;
    }
    return kNone;
}
// Differs from PlainItem's result by definition, one having an owner building and the other none,
// so a case that moves both has moved two separate items.
int32_t OwnedItem() {
    for (int32_t i = 0; i < kItemCount; ++i)
        if (TItems::Get(i)->HasOwnerBuilding()) return i;
    return kNone;
}

int32_t FirstPuzzleBuildingId() { return GetPuzzleBuildingByOrder(0); }
// The cast result is used unchecked by the cases, so the first building in the puzzle order has to
// be a TPuzzleBuilding and not a TPuzzleBuilding2.
TPuzzleBuilding* FirstPuzzleBuilding() { return TBuildings::FindById(FirstPuzzleBuildingId())->As<TPuzzleBuilding>(); }
int32_t BuildingIdOfType(int32_t type) { return TBuildings::FindFirstOfType(type)->GetId(); }

// Requests a state and commits it at once, without waiting for an update. Two calls in a row
// therefore leave a real transition behind, which conditions on a previous state need: Switch to 4
// and then to 1 gives a character that has left state 4. Where a case needs a state that is still
// pending, it calls SetNextState alone.
template <typename TRecord>
void Switch(TRecord& r, int32_t state) {
    r.SetNextState(state);
    r.SwitchState();
}

// The camp's layout has no cycling prop: one made as the layout would make it.
int32_t NewCyclingProp() {
    // The result goes straight to SetTargetMapObject as the character's target, and the prop stays
    // on the map until the world is cleared for the next case.
    TMapObjectSpec spec;
    spec.type = kObjectCyclingProp;
    spec.id = 900;
    return TMapObjects::Create(spec);
}

// A building of a type at a level (the sleeping tent's beds, the fortune teller).
TBuilding* BuildingOfType(int32_t type, int32_t level) {
    // Changes the camp's existing building in place and creates none, so the new level lasts until
    // the world is rebuilt. The level must be set before the building is used: at level 1 the
    // sleeping tent has a bed to occupy, at level 0 it has none and case 8 must not hold.
    TBuilding* b = TBuildings::FindFirstOfType(type);
    b->SetLevel(level);
    return b;
}

// One row of the before-and-after table. Its name starts with the condition's number so that a
// failure message points at the opcode.
struct Case {
    const char* name;
    int32_t opcode;
    std::vector<int32_t> values;   // none: built when the case runs (ids read from the camp)
    // When set, this replaces values. It runs after the new game is made and before the event,
    // because the table itself is built before any case has its own camp.
    std::function<std::vector<int32_t>()> makeValues;
    std::function<void()> event;
    // True when the condition answers 1 a single time and then 0 with its latch set; false when it
    // goes on answering 1 while the camp stays as the event left it.
    bool oneShot;
};

// Every row is asked once before its event and must not hold yet, apart from 20 and 24, which
// start out true. That first ask shows the event caused the later 1, and that a one-shot is not
// used up by an ask that answers 0.
TEST_F(CampConditions, EachBeforeAndAfterItsEvent) {
    using V = std::vector<int32_t>;
    // A lambda below reads this without capturing it, which the language allows for a const
    // integer with a constant initializer that is used by value.
    const int32_t kTent = kBuildingSurveyorsTent;
    const std::vector<Case> kCases = {
        {"5 someone exhausted", kCondFirstExhausted, {}, nullptr, [] { Stage(0, 3, 0, 0)->SetEnergy(0); }, true},
        {"6 someone tired", kCondFirstTired, {}, nullptr, [] { Stage(0, 3, 0, 0)->SetEnergy(100000); }, true},
        {"7 someone at its hunger cap", kCondFirstHungry, {}, nullptr,
         [] { Stage(0, 3, 0, 0)->SetHunger(1000000); }, true},
        {"8 a bed taken", kCondFirstBuildingType2Ready, {}, nullptr,
         [] { BuildingOfType(kBuildingSleepingTent, 1)->As<TSleepingTent>()->Occupy(); }, true},
        {"19 a collection completed", kCondCollectionTest, {2}, nullptr,
         [] {
             // The collection is started first, then every one of its items is stored, and Tick
             // runs last so that it sees the full set. Starting alone is not enough, as the near
             // miss for 19 shows.
             TCollection* c = TCollections::Get(2);
             c->SetStarted(1);
             for (int32_t i = 0; i < c->GetItemCount(); ++i) TItems::Get(c->GetItem(i))->MoveTo(kItemStored, 0);
             c->Tick();
         },
         false},
        {"32 the dog waiting to be petted", kCondFirstWalkerState7, {}, nullptr,
         [] { SpawnDog(86, 0)->ForceState(kWalkerNeedsAttention); }, true},
        {"33 the dog showing a find", kCondFirstWalkerStateB, {}, nullptr, [] { SpawnDog(86, 0)->ForceState(kWalkerFound); },
         true},
        {"34 the dog reacting", kCondFirstWalkerStateC, {}, nullptr, [] { SpawnDog(86, 0)->ForceState(kWalkerReacting); }, true},
        {"35 a find clicked", kCondWalkerTest35, {}, nullptr,
         [] {
             // The click has to come while the dog is still in the found state, since it is the
             // click on a find that 35 asks about.
             TWalker* dog = SpawnDog(86, 0);
             dog->ForceState(kWalkerFound);
             dog->OnClicked();
         },
         true},
        {"36 a find left unclicked", kCondWalkerTest36, {}, nullptr,
         [] {
             // The dog goes from found to idle with no click between, then has the disappointed
             // state requested but not committed. The near miss for 36 runs the same steps with
             // OnClicked after the found state and must answer 0.
             TWalker* dog = SpawnDog(86, 0);
             dog->ForceState(kWalkerFound);
             dog->ForceState(kWalkerIdle);
             dog->SetNextState(kWalkerDisappointed);
         },
         true},
        {"37 the waiting dog clicked", kCondWalkerTest37, {}, nullptr,
         [] {
             TWalker* dog = SpawnDog(86, 0);
             dog->ForceState(kWalkerNeedsAttention);
             dog->OnClicked();
         },
         true},
        {"38 the dog petted", kCondWalkerTest38, {}, nullptr,
         [] {
             // The dog has already moved on from the petted state to idle when the condition is
             // asked, so 38 has to hold after the petting is over.
             TWalker* dog = SpawnDog(86, 0);
             dog->ForceState(kWalkerPetted);
             dog->ForceState(kWalkerIdle);
         },
         true},
        {"39 an order pending", kCondCharacterOrderPending, {5}, nullptr, [] { Stage(2, 5, 0, 0)->RequestOrder(); },
         false},
        {"48 a fortune told", kCondFirstFortuneVisit, {}, nullptr,
         [] { BuildingOfType(kBuildingFortuneTeller, 0)->As<TFortuneTeller>()->Visit(); }, true},
        {"50 enjoying a cycling prop", kCondWorkingAtMapObject, {}, nullptr,
         [] {
             // Target, state 17 and enjoyed flag are all set here. The near miss for 50 leaves out
             // the flag alone and must answer 0.
             TCharacter* c = Stage(0, 3, 0, 0);
             c->SetTargetMapObject(NewCyclingProp());
             Switch(*c, 17);
             c->SetEnjoyedFlag(1);
         },
         true},
        {"53 someone just hired", kCondAnyJustHired, {}, nullptr,
         [] {
             TCharacter* c = Stage(0, 3, 0, 0);
             // Stage returns a character that is already hired, so the flag is cleared and a few
             // updates run unhired before Hire makes the change the condition looks for.
             c->hired = 0;
             for (int i = 0; i < 3; ++i) c->Update();
             c->Hire();
         },
         true},
        {"71 six beds", kCondSleepingCapacity, {5, 6}, nullptr,
         [] { BuildingOfType(kBuildingSleepingTent, 3); }, false},
        {"74 put down beside the one it thinks of", kCondFirstNearPartner, {}, nullptr,
         [] {
             // Stage takes the slot first and the id second: a is id 3 in slot 0, b is id 4 in
             // slot 1.
             TCharacter* a = Stage(0, 3, 0, 0);
             TCharacter* b = Stage(1, 4, 0, 0);
             a->SetPos(1000, 1000);
             b->SetPos(1030, 1030);  // 42 pixels away
             // The 1 is the partner's slot, not its id, so it has to match the first argument of
             // b's Stage call.
             a->SetRelation(1, kRelationThinkingOf);
             // Going from state 3 to state 1 is the putting down. Positions and relation are set
             // beforehand, so they are already in place when the transition happens.
             Switch(*a, 3);
             Switch(*a, 1);
         },
         true},
        {"78 at its hunger cap with an order", kCondFirstHungryOrdered, {}, nullptr,
         [] {
             TCharacter* c = Stage(0, 3, 0, 0);
             c->SetHunger(1000000);
             c->RequestOrder();
         },
         true},
        {"79 exhausted with an order", kCondFirstExhaustedOrdered, {}, nullptr,
         [] {
             TCharacter* c = Stage(0, 3, 0, 0);
             c->SetEnergy(0);
             c->RequestOrder();
         },
         true},
        {"81 left surveying with nothing of interest", kCondLeftState4WithThought, {}, nullptr,
         [] {
             // Two facts are needed together: the character has left state 4, and its thought is
             // the one about nothing of interest. The near miss for 81 repeats the switches with a
             // different thought and must answer 0.
             TCharacter* c = Stage(0, 3, 0, 0);
             Switch(*c, 4);
             Switch(*c, 1);
             c->SetThought(kThoughtNothingInteresting);
         },
         false},
        {"9 a character in state 14", kCondFirstCharacterState14, {}, nullptr,
         [] { Switch(*Stage(0, 3, 0, 0), 14); }, true},
        {"10 a site found by looking around", kCondFirstDigSiteReady, {}, nullptr,
         [] { FirstDigSite()->SetDiscovered(1, kDiscoveredByLooking); }, true},
        {"11 an item lying at a site", kCondFirstItemLocation1, {}, nullptr,
         [] { TItems::Get(PlainItem())->MoveTo(kItemLying, ObjectIdOfType(kObjectDigSite)); }, true},
        {"12 an item at a brushing table", kCondFirstItemLocation3, {}, nullptr,
         [] { TItems::Get(PlainItem())->MoveTo(kItemBrushing, ObjectIdOfType(kObjectBrushingTable)); }, true},
        {"13 an item at an analyzing table", kCondFirstItemLocationC, {}, nullptr,
         [] { TItems::Get(PlainItem())->MoveTo(kItemAnalyzing, ObjectIdOfType(kObjectAnalyzingTable)); }, true},
        {"14 an item stored", kCondFirstItemLocationD, {}, nullptr,
         [] { TItems::Get(PlainItem())->MoveTo(kItemStored, 0); }, true},
        {"15 an owned item stored", kCondFirstOwnedItemLocation5, {}, nullptr,
         [] { TItems::Get(OwnedItem())->MoveTo(kItemStored, 0); }, true},
        {"17 a building's level reached", kCondBuildingLevel, {}, [] { return V{BuildingIdOfType(kTent), 2}; },
         [] { TBuildings::FindFirstOfType(kBuildingSurveyorsTent)->SetLevel(2); }, false},
        {"18 three hired", kCondCountSkilled, {kNone, 0, 5, 3}, nullptr,
         [] {
             // The values read as skill, lowest level, highest level and count. kNone accepts any
             // skill, so characters with skills 0, 1 and 2, all at level 0, make the three that
             // are asked for.
             Stage(0, 1, 0, 0);
             Stage(1, 2, 1, 0);
             Stage(2, 3, 2, 0);
         },
         false},
        {"18 two excavators at level 3 or more", kCondCountSkilled, {1, 3, 0, 2}, nullptr,
         [] {
             // Asks for two characters with skill 1 at level 3 or more. Slot 0 has it at 3 and
             // counts, slot 1 has it as second skill at 7 and counts, slot 2 has it at 2 and does
             // not: two in all. The highest level is given as 0 and still lets 3 and 7 through, so
             // 0 there sets no upper limit.
             Stage(0, 1, 1, 3);
             Stage(1, 2, 0, 9, 1, 7);  // the second skill counts
             Stage(2, 3, 1, 2);        // too low
         },
         false},
        {"20 the excavation not begun", kCondExcavationDone, {}, [] { return V{FirstPuzzleBuildingId()}; },
         [] {}, false},
        {"21 the excavation done", kCondPuzzleBuildingTestA, {}, [] { return V{FirstPuzzleBuildingId()}; },
         [] { FirstPuzzleBuilding()->excavationWork = 0; }, false},
        {"22 the brushing done", kCondPuzzleBuildingTestB, {}, [] { return V{FirstPuzzleBuildingId()}; },
         [] { FirstPuzzleBuilding()->brushingWork = 0; }, false},
        {"23 the analysis done", kCondPuzzleBuildingTestC, {}, [] { return V{FirstPuzzleBuildingId()}; },
         [] { FirstPuzzleBuilding()->analysisWork = 0; }, false},
        {"24 waiting for its survey", kCondPuzzleBuildingState, {}, [] { return V{FirstPuzzleBuildingId()}; },
         [] {}, false},
        {"25 an owned item stored at a restored building", kCondItemPlacedSolvable, {}, [] { return V{OwnedItem()}; },
         [] {
             TItem* item = TItems::Get(OwnedItem());
             item->MoveTo(kItemStored, 0);
             // The owner is looked up with Get, by slot, unlike the script values for buildings,
             // which are ids and go through FindById.
             TBuilding* b = TBuildings::Get(item->GetOwnerBuilding());
             // An item's owner may be either kind of puzzle building. The cast gives null for the
             // wrong kind, so it picks the branch, and both branches put the building in the
             // restored state.
             b->As<TPuzzleBuilding>() ? Switch(*b->As<TPuzzleBuilding>(), kPuzzleRestored)
                                      : Switch(*b->As<TPuzzleBuilding2>(), kPuzzleRestored);
         },
         false},
        {"26 an item stored", kCondItemLocation, {}, [] { return V{PlainItem()}; },
         [] { TItems::Get(PlainItem())->MoveTo(kItemStored, 0); }, false},
        {"44 someone eating", kCondSomeoneInWorkState, {kNone, kObjectDiningTable}, nullptr,
         [] { Switch(*Stage(0, 3, 0, 0), 15); }, false},
        {"44 an excavator digging", kCondSomeoneInWorkState, {1, kObjectDigSite}, nullptr,
         [] { Switch(*Stage(0, 3, 1, 0), 5); }, false},
        {"45 from state 4 toward 3", kCondCharacterState4To3, {}, nullptr,
         [] {
             // Leaves the character with previous state 4, current state 7 and 3 merely requested.
             // Committing the 3 would make 7 the previous state, and the move from 4 toward 3
             // would no longer be visible.
             TCharacter* c = Stage(0, 3, 0, 0);
             Switch(*c, 4);
             Switch(*c, 7);
             c->SetNextState(3);
         },
         false},
        {"46 carrying a find", kCondCarryingItemA, {}, nullptr, [] { Stage(0, 3, 0, 0)->SetCarriedItem(PlainItem()); },
         true},
        {"47 carrying the picked-up item", kCondCarryingItemB, {}, nullptr,
         [] { Stage(0, 3, 0, 0)->SetCarriedItem(kPickupItemId); }, true},
        {"51 points", kCondHasPoints, {kCampStartPoints + 1}, nullptr, [] { TCampState::AddPoints(1); }, false},
        {"52 money", kCondHasMoney, {250}, nullptr, [] { TCampState::AddMoney(250); }, false},
        {"54 a character hired", kCondCharacterHired, {7}, nullptr, [] { Stage(4, 7, 0, 0); }, false},
        {"55 a portion cooked", kCondFirstCookingStationUse, {}, nullptr,
         [] {
             Stage(0, 3, 4, 10);
             TMapObject* o = TMapObjects::Get(ObjectSlotOfType(kObjectCookingStation));
             o->As<TCookingStation>()->StartCooking(0);
             // With the flag on, three updates are enough to finish a portion. The loop below
             // turns it off again before each case.
             TCampState::SetFastWorkFlag(1);
             for (int i = 0; i < 3; ++i) TMapObjects::UpdateAll();
         },
         true},
        {"56 two finds come to light", kCondCountCollectedItems, {2, kNone, 5}, nullptr,
         [] {
             // A lying find and a carried one both count as having come to light, which makes the
             // two asked for.
             TItems::Get(PlainItem())->MoveTo(kItemLying, 0);
             TItems::Get(OwnedItem())->MoveTo(kItemCarried, 0);
         },
         false},
        {"57 one find past the hands", kCondCountItemsB, {1, kNone, 4}, nullptr,
         [] {
             // Two finds are put at tables although the value is 1. The near miss asks with 0
             // while no find is past the hands and expects 0, so both cases fit a count that must
             // be more than the value, not just equal to it.
             TItems::Get(PlainItem())->MoveTo(kItemBrushing, ObjectIdOfType(kObjectBrushingTable));
             TItems::Get(OwnedItem())->MoveTo(kItemAnalyzing, ObjectIdOfType(kObjectAnalyzingTable));
         },
         false},
        {"58 one find stored", kCondCountItemsC, {1, kItemStored, 0}, nullptr,
         [] { TItems::Get(PlainItem())->MoveTo(kItemStored, 0); }, false},
        {"59 a visible skill at its level", kCondSkillLevel, {6, 2, 4}, nullptr, [] { Stage(1, 6, 0, 1, 2, 4); }, false},
        {"72 thinking of someone", kCondRelationStateA, {}, nullptr,
         [] { Stage(0, 3, 0, 0)->SetRelation(1, kRelationThinkingOf); }, true},
        {"73 a blossom taken", kCondFirstFlowerBedState1To0, {}, nullptr,
         [] {
             // What matters is the change from blossoming to growing. A bed that comes to growing
             // from wilted is in the same state at the end, yet must not count as a blossom taken.
             TFlowerBed* bed = TMapObjects::Get(ObjectSlotOfType(kObjectFlowerBed))->As<TFlowerBed>();
             Switch(*bed, kBedBlossoming);
             Switch(*bed, kBedGrowing);
         },
         true},
        {"75 in love", kCondRelationStateB, {}, nullptr, [] { Stage(0, 3, 0, 0)->SetRelation(1, kRelationInLove); },
         true},
        {"76 brokenhearted", kCondRelationStateC, {}, nullptr,
         [] { Stage(0, 3, 0, 0)->SetRelation(1, kRelationBrokenhearted); }, true},
        {"77 a discovered site not being dug", kCondDiscoveredDigSiteActive, {}, nullptr,
         [] { FirstDigSite()->SetDiscovered(1, kDiscoveredByDog); }, false},
    };
    for (const Case& c : kCases) {
        // A whole new camp for each case keeps one event from satisfying a later row's condition.
        TWorld::Clear();
        TWorld::NewGame();
        // Case 55 turns this flag on; clearing it here gives every case the same work speed
        // whatever ran before it.
        TCampState::SetFastWorkFlag(0);
        // The latches are reset on their own because several rows share an opcode, such as 18 and
        // 44, and each row must start with nothing remembered.
        TScriptConditions::Reset();
        // Ids are read now, from the camp just made, and kept so that all the asks of this case
        // use the same values.
        const std::vector<int32_t> values = c.makeValues ? c.makeValues() : c.values;
        // 20 and 24 hold on a new camp; their event is the work beginning.
        const bool holdsAtStart = c.opcode == kCondExcavationDone || c.opcode == kCondPuzzleBuildingState;
        EXPECT_EQ(Ask(c.opcode, values), holdsAtStart ? 1 : 0) << c.name << " before";
        c.event();
        if (holdsAtStart) {
            TPuzzleBuilding* p = FirstPuzzleBuilding();
            // The work counts down to 0, which is what case 21 sets for a finished excavation. One
            // less than kWorkComplete is thus the smallest step that counts as begun, and it must
            // already turn 20 off.
            if (c.opcode == kCondExcavationDone) p->excavationWork = kWorkComplete - 1;
            else Switch(*p, kPuzzleSurveying);
            EXPECT_EQ(Ask(c.opcode, values), 0) << c.name << " after";
            // These two conditions go from 1 to 0, so the checks below, which expect 1 after the
            // event, do not apply to them.
            continue;
        }
        EXPECT_EQ(Ask(c.opcode, values), 1) << c.name << " after";
        // The order of these two asks matters: the one above takes a one-shot's single 1 and sets
        // its latch, and this one must then find it spent. Any other condition must answer 1
        // again, since asking does not use it up.
        EXPECT_EQ(Ask(c.opcode, values), c.oneShot ? 0 : 1) << c.name << " asked again";
        if (c.oneShot) {
            EXPECT_EQ(TScriptConditions::Get(LatchOfCondition(c.opcode)), 1) << c.name;
        }
    }
}

// Who is selected, and the selection test that answers 1 once for each change it sees.
TEST_F(CampConditions, TheSelection) {
    // Selection is by slot and the condition's value is an id, so slots 0 and 1 are given ids 3
    // and 5, which cannot be mistaken for each other.
    Stage(0, 3, 0, 0);
    Stage(1, 5, 0, 0);
    TSelection::Reset();
    struct Step {
        const char* name;
        int32_t selected;
        int32_t third, fifth, nobody, changed;  // 40 {3}, 40 {5}, 41, 80
    };
    // The steps build on one another and cannot be reordered. Each change is measured against the
    // selection of the step before: 0 after kNone answers 1, 0 after 0 answers 0, 1 after 0
    // answers 1, and kNone after 1 answers 1, so deselecting is a change too.
    const Step kSteps[] = {
        {"nobody after a reset: no change seen", kNone, 0, 0, 1, 0},
        {"the character with id 3", 0, 1, 0, 0, 1},
        {"the same again", 0, 1, 0, 0, 0},
        {"the character with id 5", 1, 0, 1, 0, 1},
        {"nobody", kNone, 0, 0, 1, 1},
    };
    for (const Step& s : kSteps) {
        TSelection::SetSelected(s.selected);
        EXPECT_EQ(Ask(kCondCharacterSelected, {3}), s.third) << s.name;
        EXPECT_EQ(Ask(kCondCharacterSelected, {5}), s.fifth) << s.name;
        EXPECT_EQ(Ask(kCondCharacterSelected, {29}), 0) << s.name << ": an id that names nobody";
        EXPECT_EQ(Ask(kCondNothingSelected, {}), s.nobody) << s.name;
        // Asked exactly once a step, because the ask itself records the current selection; a
        // second one would answer 0.
        EXPECT_EQ(Ask(kCondSelectionTest, {}), s.changed) << s.name;
        // Has to follow the ask above, which brings the latch up to the current selection even in
        // steps where nothing changed.
        EXPECT_EQ(TScriptConditions::GetSelectionLatch(), s.selected) << s.name;
    }
    // The selection is static and would otherwise outlast this test.
    TSelection::Reset();
}

// Events that look like the condition's but are not.
TEST_F(CampConditions, NearMissesDoNotHold) {
    struct Miss {
        const char* name;
        int32_t opcode;
        std::vector<int32_t> values;
        std::function<void()> event;
    };
    // Many rows repeat a case from the table above with one fact altered, so a 0 here shows that
    // this fact is really tested. When a condition's rule changes, its row in both tables should
    // be looked at together.
    const std::vector<Miss> kMisses = {
        {"10 a site the dog found", kCondFirstDigSiteReady, {}, [] { FirstDigSite()->SetDiscovered(1, kDiscoveredByDog); }},
        {"15 a stored item no building owns", kCondFirstOwnedItemLocation5, {},
         [] { TItems::Get(PlainItem())->MoveTo(kItemStored, 0); }},
        {"18 a hired character without the skill", kCondCountSkilled, {3, 0, 5, 1}, [] { Stage(0, 3, 1, 5, 2, 5); }},
        {"18 an unhired one", kCondCountSkilled, {kNone, 0, 5, 1},
         [] { Stage(0, 3, 1, 5)->hired = 0; }},
        {"44 a surveyor in a dig site's excavating state", kCondSomeoneInWorkState, {0, kObjectDigSite},
         [] { Switch(*Stage(0, 3, 0, 0), 5); }},
        {"46 carrying the flower", kCondCarryingItemA, {}, [] { Stage(0, 3, 0, 0)->SetCarriedItem(kFlowerItemId); }},
        {"46 carrying the picked-up item", kCondCarryingItemA, {}, [] { Stage(0, 3, 0, 0)->SetCarriedItem(kPickupItemId); }},
        {"54 an unhired character", kCondCharacterHired, {7}, [] { Stage(4, 7, 0, 0)->hired = 0; }},
        {"56 the flower and the picked-up item", kCondCountCollectedItems, {1, kNone, 5},
         [] {
             // Both items are in places that would count for a find, and the value asks for just
             // one, so a 0 means that neither is taken for a find.
             TItems::Get(kFlowerItemId)->MoveTo(kItemCarried, 0);
             TItems::Get(kPickupItemId)->MoveTo(kItemStored, 0);
         }},
        {"57 a find in the hands", kCondCountItemsB, {0, kNone, 4},
         [] { TItems::Get(PlainItem())->MoveTo(kItemCarried, 0); }},
        {"8 a tent without beds", kCondFirstBuildingType2Ready, {},
         [] { BuildingOfType(kBuildingSleepingTent, 0)->As<TSleepingTent>()->Occupy(); }},
        {"19 a collection started, not completed", kCondCollectionTest, {2},
         [] { TCollections::Get(2)->SetStarted(1); }},
        {"36 a find clicked before it ended", kCondWalkerTest36, {},
         [] {
             TWalker* dog = SpawnDog(86, 0);
             dog->ForceState(kWalkerFound);
             dog->OnClicked();
             dog->ForceState(kWalkerIdle);
             dog->SetNextState(kWalkerDisappointed);
         }},
        {"50 at a cycling prop without enjoying it", kCondWorkingAtMapObject, {},
         [] {
             TCharacter* c = Stage(0, 3, 0, 0);
             c->SetTargetMapObject(NewCyclingProp());
             Switch(*c, 17);
         }},
        {"71 a blocked tent's beds", kCondSleepingCapacity, {5, 1},
         [] { BuildingOfType(kBuildingSleepingTent, 3)->SetBlocked(1); }},
        {"74 put down too far from the one it thinks of", kCondFirstNearPartner, {},
         [] {
             TCharacter* a = Stage(0, 3, 0, 0);
             TCharacter* b = Stage(1, 4, 0, 0);
             a->SetPos(1000, 1000);
             // With 42 pixels accepted and 50 refused, the limit itself lies outside the range.
             b->SetPos(1050, 1000);  // exactly 50 pixels
             a->SetRelation(1, kRelationThinkingOf);
             Switch(*a, 3);
             Switch(*a, 1);
         }},
        {"74 holding a flower", kCondFirstNearPartner, {},
         [] {
             TCharacter* a = Stage(0, 3, 0, 0);
             Stage(1, 4, 0, 0);
             a->SetRelation(1, kRelationThinkingOf);
             // The relation and the switches from 3 to 1 are those of the case that holds; the
             // flower in hand is what rules it out.
             a->SetCarriedItem(kFlowerItemId);
             Switch(*a, 3);
             Switch(*a, 1);
         }},
        {"78 at its hunger cap without an order", kCondFirstHungryOrdered, {},
         [] { Stage(0, 3, 0, 0)->SetHunger(1000000); }},
        {"81 left surveying with another thought", kCondLeftState4WithThought, {},
         [] {
             TCharacter* c = Stage(0, 3, 0, 0);
             Switch(*c, 4);
             Switch(*c, 1);
             c->SetThought(kThoughtHungry);
         }},
        {"59 a hidden second skill", kCondSkillLevel, {6, 2, 1}, [] { Stage(1, 6, 0, 1)->SetSecondSkill(2, 4, 1); }},
        {"59 a level too low", kCondSkillLevel, {6, 0, 2}, [] { Stage(1, 6, 0, 1); }},
        {"73 a wilted bed growing again", kCondFirstFlowerBedState1To0, {},
         [] {
             TFlowerBed* bed = TMapObjects::Get(ObjectSlotOfType(kObjectFlowerBed))->As<TFlowerBed>();
             Switch(*bed, kBedWilted);
             Switch(*bed, kBedGrowing);
         }},
        {"77 a discovered site being dug", kCondDiscoveredDigSiteActive, {},
         [] {
             TDigSite* site = FirstDigSite();
             site->SetDiscovered(1, kDiscoveredByDog);
             // The site is still discovered, as in the case that holds, but now has a digger.
             // StartExcavation takes the character's slot, read from the record Stage returns.
             site->StartExcavation(Stage(0, 3, 1, 0)->slot);
         }},
    };
    for (const Miss& m : kMisses) {
        TWorld::Clear();
        TWorld::NewGame();
        // Without this, a latch left by an earlier row could give the expected 0 for the wrong
        // reason.
        TScriptConditions::Reset();
        m.event();
        EXPECT_EQ(Ask(m.opcode, m.values), 0) << m.name;
    }
    // A building that is disabled does not count with its level.
    TWorld::Clear();
    TWorld::NewGame();
    TBuilding* tent = TBuildings::FindFirstOfType(kBuildingSurveyorsTent);
    tent->SetLevel(3);
    // This first answer of 1 shows the level is high enough, so the 0 after disabling can come
    // from nothing but the disabled state.
    EXPECT_EQ(Ask(kCondBuildingLevel, {tent->GetId(), 3}), 1);
    tent->SetEnabled(0);
    EXPECT_EQ(Ask(kCondBuildingLevel, {tent->GetId(), 3}), 0);
}

// Values from a script may name things that are not there, and the conditions must answer 0
// instead of reading outside their tables. All rows share one camp, since none of them has an
// event.
TEST_F(CampConditions, IdsAndKindsThatNameNothing) {
    struct Case {
        const char* name;
        int32_t opcode;
        std::vector<int32_t> values;
    };
    // Several rows would hold if the bad value were ignored: nobody works at type 10, and any
    // building reaches level 0. Their 0 has to come from refusing the value. kItemCount and
    // kMaxCollections are each the first index past the end, the last valid one being one lower.
    const std::vector<Case> kCases = {
        {"17 no such building", kCondBuildingLevel, {999, 0}},
        {"17 building none", kCondBuildingLevel, {kNone, kNone}},
        {"20 no such building", kCondExcavationDone, {999}},
        {"20 a tent", kCondExcavationDone, {-1}},
        {"21 no such building", kCondPuzzleBuildingTestA, {kNone}},
        {"22 no such building", kCondPuzzleBuildingTestB, {-5}},
        {"23 no such building", kCondPuzzleBuildingTestC, {30}},
        {"24 no such building", kCondPuzzleBuildingState, {kNone}},
        {"25 item 97", kCondItemPlacedSolvable, {kItemCount}},
        {"25 item -1", kCondItemPlacedSolvable, {-1}},
        {"26 item none", kCondItemLocation, {kNone}},
        {"43 map-object type 10", kCondNobodyInWorkState, {kNone, 10}},
        {"43 skill 5", kCondNobodyInWorkState, {5, 3}},
        {"44 type -1", kCondSomeoneInWorkState, {0, -1}},
        {"19 collection 13", kCondCollectionTest, {kMaxCollections}},
        {"19 collection -1", kCondCollectionTest, {-1}},
        {"39 no such character", kCondCharacterOrderPending, {29}},
        {"54 no such character", kCondCharacterHired, {29}},
        {"54 character none", kCondCharacterHired, {kNone}},
        {"58 location kind 7", kCondCountItemsC, {0, 7, 0}},
        {"59 no such character", kCondSkillLevel, {29, 0, 0}},
        {"59 skill 9", kCondSkillLevel, {3, 9, 0}},
    };
    // Gives the row for skill 9 a real character with id 3, so it is the skill that is refused
    // there and not the character.
    Stage(0, 3, 0, 0);
    for (const Case& c : kCases) EXPECT_EQ(Ask(c.opcode, c.values), 0) << c.name;
    // A building that is not a puzzle building answers like none.
    const int32_t tent = BuildingIdOfType(kBuildingSurveyorsTent);
    // The tent's id does find a building, so this reaches the check on its kind, which the unknown
    // ids above never get to.
    for (int32_t op : {kCondExcavationDone, kCondPuzzleBuildingTestA, kCondPuzzleBuildingState})
        EXPECT_EQ(Ask(op, {tent}), 0) << op;
}

// Nobody in a work state: it holds until someone works there; a pair with no work state always.
TEST_F(CampConditions, NobodyInWorkState) {
    // The values are a skill and a map-object type, which together select the work state to look
    // for.
    EXPECT_EQ(Ask(kCondNobodyInWorkState, {3, kObjectAnalyzingTable}), 1);
    EXPECT_EQ(Ask(kCondNobodyInWorkState, {kNone, kObjectPickupSpot}), 1);
    // The same pair asked the other way round: with no work state to be in, nobody can be in it,
    // so 43 holds and 44 does not.
    EXPECT_EQ(Ask(kCondSomeoneInWorkState, {kNone, kObjectPickupSpot}), 0);
    // State 7 is the work state for skill 3 at the analyzing table, so this one character turns 43
    // off and 44 on for the same values.
    Switch(*Stage(0, 3, 3, 0), 7);
    EXPECT_EQ(Ask(kCondNobodyInWorkState, {3, kObjectAnalyzingTable}), 0);
    EXPECT_EQ(Ask(kCondSomeoneInWorkState, {3, kObjectAnalyzingTable}), 1);
    // The state table by type alone has no row for the analyzing table.
    EXPECT_EQ(Ask(kCondSomeoneInWorkState, {kNone, kObjectAnalyzingTable}), 0);
}

// The flag is set by way of a save: the camp section is written out, one word is changed, and the
// result is loaded back, which also checks that the flag survives loading.
TEST_F(CampConditions, TheCampsStoryFlag) {
    EXPECT_EQ(Ask(kCondCampFlag, {}), 0);
    auto saved = test::NewArchive();
    TCampState::Save(saved.get());
    std::vector<int32_t> section = test::Words(*saved);
    // The index follows the order in which Save writes its fields, counting from 0 at the version.
    // A field added ahead of the story flag moves it, and this number has to move with it.
    section[7] = 1;  // version, points, ticks, day, reserved, money, zone, story flag
    auto a = test::ArchiveOf(section);
    TCampState::Load(a.get());
    // Stops the test if the edited section was not accepted, since the answer below would then say
    // nothing about the flag.
    ASSERT_FALSE(a->IsDamaged());
    EXPECT_EQ(Ask(kCondCampFlag, {}), 1);
}

}  // namespace
