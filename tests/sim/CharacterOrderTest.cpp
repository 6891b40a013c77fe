// The player's drop on the real camp, one scenario a row: who is dropped, with what in hand and
// in what shape, onto which target; the state it takes, the thought it shows, and whether it is
// placed onto a node, walks off, surveys where it is or stays.
#include <gtest/gtest.h>

#include "tests/sim/CampFixture.h"

namespace {

using test::CampTest;

// What the test expects of the character's place one tick after the drop. kPlaced means it stands
// exactly on the row's node, kWalks that it is walking along a path that isn't empty, kSurveysHere
// that it is still at the drop point and on no node, and kStays only that it isn't walking.
enum TAfter { kStays, kPlaced, kWalks, kSurveysHere };

// The skills, levels and hired flag the row's character is created with. The test passes them to
// Add in this order.
struct TWho {
    int32_t first, firstLevel, second, secondLevel, hired;
};
// Level 5 is for rows where the level must not get in the way. A refusal there comes from the
// wrong skill, the character's shape or the target.
constexpr TWho kSurveyor{kSkillSurveying, 5, kNone, 0, 1};
constexpr TWho kExcavator{kSkillExcavation, 5, kNone, 0, 1};
constexpr TWho kBrusher{kSkillBrushing, 5, kNone, 0, 1};
constexpr TWho kAnalyst{kSkillAnalyzing, 5, kNone, 0, 1};
constexpr TWho kCook{kSkillCooking, 5, kNone, 0, 1};
// Level 0 is for the rows that expect kThoughtLowSkill: the skill fits the place, but the item or
// the excavation asks for more.
constexpr TWho kNoviceBrusher{kSkillBrushing, 0, kNone, 0, 1};
constexpr TWho kNoviceExcavator{kSkillExcavation, 0, kNone, 0, 1};
// The two surveyors below show that a puzzle survey counts its workers. This one, alone at
// building 7, starts at once, while the level 3 one, alone at building 8, is placed on node 216
// and waits.
constexpr TWho kPuzzleSurveyor{kSkillSurveying, 1, kNone, 0, 1};
constexpr TWho kSurveyorLevel3{kSkillSurveying, 3, kNone, 0, 1};
constexpr TWho kUnhired{kSkillSurveying, 5, kNone, 0, 0};

// A target of the order: the map object, building and item under the drop point.
struct TOn {
    // At most one id is set in a row, and open ground is all three kNone. The ids go to GiveOrder
    // as they are, so the order's target comes from here and not from the drop position.
    int32_t mapObject, building, item;
};
constexpr TOn kGround{kNone, kNone, kNone};
constexpr TOn Object(int32_t id) { return TOn{id, kNone, kNone}; }
constexpr TOn Building(int32_t id) { return TOn{kNone, id, kNone}; }

using TSetup = void (*)(TCharacter& c, TPackedPosition dropPoint);
using TCheck = void (*)(const TCharacter& c, const char* name);

// One drop. The setup runs when the character is already in hand, just before the order is given,
// and the row's expectations are read after a single tick.
struct TDropCase {
    const char* name;
    TWho who;
    TSetup setup;
    TOn on;
    // A thought of kNone means that the drop raises no new thought. It doesn't mean that the
    // character has no thought at all.
    int32_t state, thought;
    TAfter after;
    int32_t node;  // where a placed character stands
    // Looks at the row's side effects, such as the item in hand or a table's worker. It may be
    // null, and it gets the row's name to label its failures.
    TCheck check;
};

// --- Setups ---

void Nothing(TCharacter&, TPackedPosition) {}
// The test lifts this flag before it asks for the order, so the row that is about the flag has to
// set it again.
void NoWander(TCharacter& c, TPackedPosition) { c.SetNoWander(1); }
void Food(TCharacter& c, TPackedPosition) { c.hasFood = 1; }
// Zero energy is a case of its own. At the level-0 tent 2 an exhausted character shows
// kThoughtSleepy, while one with 100000 energy walks off without a thought.
void Exhausted(TCharacter& c, TPackedPosition) { c.energy = 0; }
// Food in hand silences the sleepy thought: the same tent that gives an exhausted character
// kThoughtSleepy gives this one none.
void ExhaustedWithFood(TCharacter& c, TPackedPosition) {
    c.energy = 0;
    c.hasFood = 1;
}
// Low but not empty: with a bed at the tent this character sleeps, just as the exhausted one does.
void Tired(TCharacter& c, TPackedPosition) { c.energy = 100000; }
void Starving(TCharacter& c, TPackedPosition) { c.hunger = kMeterFull; }
// With food in hand the targets trade places: the store answers kThoughtHasFood, and a free seat
// at the dining table is where it eats.
void StarvingWithFood(TCharacter& c, TPackedPosition) {
    c.hunger = kMeterFull;
    c.hasFood = 1;
}
// So little hunger that neither the store nor the dining table takes the character, and it walks
// off without a thought.
void Sated(TCharacter& c, TPackedPosition) { c.hunger = 5000; }
// Hungry, but not at the full meter. The store feeds it as it feeds a starving one, but at a
// dining table without food it shows no thought where a starving one shows kThoughtGetFood.
void Hungry(TCharacter& c, TPackedPosition) { c.hunger = 500000; }
void HungryWithFood(TCharacter& c, TPackedPosition) {
    c.hunger = 500000;
    c.hasFood = 1;
}
// Low enough to be let onto the single spot at map object 4. A character whose energy was left
// alone is too fresh for it and walks off.
void Rested(TCharacter& c, TPackedPosition) { c.energy = 700000; }
// Puts an item into the character's hand. For a find the item's own location must change too, as
// the character and the item each keep their side of it. For the pickup item and the flower only
// the character's side is set.
void Carry(TCharacter& c, int32_t item) {
    c.SetCarriedItem(item);
    if (item != kPickupItemId && item != kFlowerItemId) TItems::Get(item)->MoveTo(kItemCarried, kNone);
}
void CarryPickupItem(TCharacter& c, TPackedPosition) { Carry(c, kPickupItemId); }
void CarryFlower(TCharacter& c, TPackedPosition) { Carry(c, kFlowerItemId); }
// Find 18 is carried by a surveyor, so the row also shows that bringing an item to the brushing
// table needs no brushing skill.
void CarryFind(TCharacter& c, TPackedPosition) { Carry(c, 18); }
// Sets both the bed's state and its flower. PickedTheFlower later expects the flower to be back at
// 0.
void Blossom(int32_t bed) {
    TFlowerBed* b = TMapObjects::Get(bed)->As<TFlowerBed>();
    b->JumpTo(kBedBlossoming);
    b->blossom = 1;
}
void CarryFlowerToBlossom(TCharacter& c, TPackedPosition p) {
    CarryFlower(c, p);
    Blossom(91);
}
// This relation decides what a flower bed is for. A character thinking of someone picks a blossom
// but leaves a growing bed alone, and a single one tends a growing bed but leaves a blossom alone.
void InLoveThought(TCharacter& c) { c.SetRelation(kNone, kRelationThinkingOf); }
void ThinkingAtBlossom(TCharacter& c, TPackedPosition) {
    InLoveThought(c);
    Blossom(91);
}
void ThinkingAtGrowingBed(TCharacter& c, TPackedPosition) { InLoveThought(c); }
void SingleAtBlossom(TCharacter&, TPackedPosition) { Blossom(91); }
// Empties the first entry of dig site 21 and lays item 2 on the ground there. The row's order
// names item 2 itself and no map object.
void FindOnTheGround(TCharacter&, TPackedPosition) {
    TMapObjects::Get(21)->GetDigSite()->entries[0].item = kNone;
    TItems::Get(2)->MoveTo(kItemLying, 21);
}
void FindOnTheGroundWithFood(TCharacter& c, TPackedPosition p) {
    FindOnTheGround(c, p);
    c.hasFood = 1;
}
void PickupOffered(TCharacter&, TPackedPosition) { TMapObjects::Get(18)->As<TPickupSpot>()->JumpTo(kPickupOffering); }
// The spot offers just as in the row before, so the full hunger meter alone makes the difference:
// the offer is left and kThoughtHungry is shown.
void PickupOfferedStarving(TCharacter& c, TPackedPosition p) {
    PickupOffered(c, p);
    c.hunger = kMeterFull;
}
// Level 1 gives tent 2 its beds. Rows that skip this step drop onto the same tent at level 0,
// where nobody can sleep.
void BedsAtTent2() { TBuildings::Get(2)->SetLevel(1); }
void BedsAtTent2Case(TCharacter&, TPackedPosition) { BedsAtTent2(); }
void ExhaustedWithBed(TCharacter& c, TPackedPosition) {
    c.energy = 0;
    BedsAtTent2();
}
void TiredWithBed(TCharacter& c, TPackedPosition) {
    c.energy = 100000;
    BedsAtTent2();
}
// The helper ignores its position, so an empty one will do. A bed is free and the character is
// tired, so it is the food that keeps it awake, with kThoughtSlept as the answer.
void TiredWithFoodAndBed(TCharacter& c, TPackedPosition) {
    TiredWithBed(c, {});
    c.hasFood = 1;
}
// Everything is as in the row that ends in sleep except for the block, so the block alone turns
// the character away.
void TiredAtBlockedTent(TCharacter& c, TPackedPosition) {
    TiredWithBed(c, {});
    TBuildings::Get(2)->SetBlocked(1);
}
// Without portions the store places nobody on node 107. Hungry and starving characters both walk
// off with kThoughtNoFood.
void EmptyStore() { TBuildings::Get(1)->As<TFoodStore>()->portions = 0; }
void StarvingAtEmptyStore(TCharacter& c, TPackedPosition) {
    c.hunger = kMeterFull;
    EmptyStore();
}
void HungryAtEmptyStore(TCharacter& c, TPackedPosition) {
    c.hunger = 500000;
    EmptyStore();
}
// Marks both seats, nodes 105 and 106, as occupied without seating anybody. Both are needed: with
// only 105 taken, 106 would still be free.
void FullDiningTable() {
    TNodeStates::SetState(105, kNodeOccupied);
    TNodeStates::SetState(106, kNodeOccupied);
}
void StarvingWithFoodAtFullTable(TCharacter& c, TPackedPosition p) {
    StarvingWithFood(c, p);
    FullDiningTable();
}
void HungryWithFoodAtFullTable(TCharacter& c, TPackedPosition p) {
    HungryWithFood(c, p);
    FullDiningTable();
}
// Marks the station's node as taken, with no second cook. It serves two rows: the drop onto the
// station itself and the one onto the cooking tent, which then has no station to send the cook to.
void StationTaken(TCharacter&, TPackedPosition) { TNodeStates::SetState(182, kNodeOccupied); }
void ItemOnTable1(TCharacter&, TPackedPosition) { TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(6); }
// Item 18 is above a level 0 brusher. The table does hold work, so the answer is kThoughtLowSkill,
// where an empty table gives no thought.
void HardItemOnTable1(TCharacter&, TPackedPosition) { TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(18); }
// Another brusher already works at table 1.
void Table1Busy(TCharacter& c, TPackedPosition p) {
    // The item comes first, so that the other brusher has something to work on and the row differs
    // from the one with an empty table.
    ItemOnTable1(c, p);
    TCharacterSpec spec;
    spec.id = 11;
    spec.startNode = 103;
    spec.firstSkillType = kSkillBrushing;
    spec.firstSkillLevel = 5;
    spec.hired = 1;
    TCharacter* other = TCharacters::Get(TCharacters::Create(spec));
    // The target must be set before the state is forced, because ForceState runs the state's enter
    // at once and brushing has to know its table by then.
    other->SetTargetMapObject(1);
    other->ForceState(kStateBrushing);
}
// Table 8 belongs to the brushing tent, building 5. The order names only the building, and the
// brusher is expected to walk to this table's node, 177.
void ItemOnTentTable(TCharacter&, TPackedPosition) { TMapObjects::Get(8)->As<TBrushingTable>()->AddItem(6); }
void ItemOnAnalyzingTable(TCharacter&, TPackedPosition) { TMapObjects::Get(2)->As<TAnalyzingTable>()->AddItem(6); }
void ItemOnAnalyzingTentTable(TCharacter&, TPackedPosition) { TMapObjects::Get(11)->As<TAnalyzingTable>()->AddItem(6); }
// The site is only flagged here, not discovered. The discovery has to come from the drop, which
// DogsFindDiscovered checks.
void DogFoundSite32(TCharacter&, TPackedPosition) { TMapObjects::Get(32)->GetDigSite()->SetDogFindFlag(1); }
// Discovered by script and not by the dog, so that an excavator starts to dig and doesn't
// celebrate the dog's find.
void Site32Discovered(TCharacter&, TPackedPosition) { TMapObjects::Get(32)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript); }
// With the first entry emptied, the next find decides whether the excavator's level is enough.
// Level 0 falls short of item 18, so the row expects kThoughtLowSkill.
void Site32DiscoveredDeeper(TCharacter& c, TPackedPosition p) {
    Site32Discovered(c, p);
    TMapObjects::Get(32)->GetDigSite()->entries[0].item = kNone;  // next: item 18, group 1
}
void Site32DiscoveredWithFood(TCharacter& c, TPackedPosition p) {
    Site32Discovered(c, p);
    c.hasFood = 1;
}
// Another character surveys right where this one is dropped.
void OtherSurveyorThere(TCharacter&, TPackedPosition p) {
    TCharacterSpec spec;
    spec.id = 12;
    spec.startNode = 83;
    spec.firstSkillType = kSkillSurveying;
    spec.firstSkillLevel = 1;
    spec.hired = 1;
    TCharacter* other = TCharacters::Get(TCharacters::Create(spec));
    // The sum of an int16_t and an int is an int, so it is cast back to the coordinate's type.
    other->SetPos(p.x, static_cast<int16_t>(p.y + 100));
    other->ForceState(kStateSurveying);
}
// Jumps straight to the excavation. Without it building 4 turns surveyors away as well, as the row
// without a survey shows.
void Puzzle4Excavating(TCharacter&, TPackedPosition) { TBuildings::Get(4)->As<TPuzzleBuilding>()->JumpTo(kPuzzleExcavating); }
// Occupies node 111, the one an excavator would be placed on. With no node left it walks off
// without a thought.
void Puzzle4Full(TCharacter& c, TPackedPosition p) {
    Puzzle4Excavating(c, p);
    TNodeStates::SetState(111, kNodeOccupied);
}
void Spot4Closed(TCharacter&, TPackedPosition) { TMapObjects::Get(4)->SetClosed(1); }

// --- Checks ---

void CarriesFind2(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.GetCarriedItem(), 2) << n;
    EXPECT_EQ(TItems::Get(2)->GetLocationKind(), kItemCarried) << n;
}
void CarriesNothing(const TCharacter& c, const char* n) { EXPECT_EQ(c.GetCarriedItem(), kNone) << n; }
// The spot must remember that its item is gone, or it could be taken twice.
void TookThePickupItem(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.GetCarriedItem(), kPickupItemId) << n;
    EXPECT_EQ(TMapObjects::Get(18)->As<TPickupSpot>()->taken, 1) << n;
}
void GaveThePickupItem(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.GetCarriedItem(), kNone) << n;
    EXPECT_EQ(TBuildings::Get(3)->As<TFortuneTeller>()->GetVisits(), 1) << n;
}
void KeepsThePickupItem(const TCharacter& c, const char* n) { EXPECT_EQ(c.GetCarriedItem(), kPickupItemId) << n; }
void KeepsTheFlower(const TCharacter& c, const char* n) { EXPECT_EQ(c.GetCarriedItem(), kFlowerItemId) << n; }
// The hand must be empty and the table must hold the item, so the find has neither been lost nor
// been doubled.
void Find18OnTable1(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.GetCarriedItem(), kNone) << n;
    EXPECT_EQ(TMapObjects::Get(1)->As<TBrushingTable>()->FirstItem(), 18) << n;
}
void KeepsFind18(const TCharacter& c, const char* n) { EXPECT_EQ(c.GetCarriedItem(), 18) << n; }
// The setups leave energy at 0 or 100000, yet it is full after the one tick of the drop. The meter
// is thus filled as sleep begins and not bit by bit during it.
void SleepsFromFull(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.GetEnergy(), kMeterFull) << n;
    EXPECT_EQ(TBuildings::Get(2)->As<TSleepingTent>()->GetOccupiedBeds(), 1) << n;
}
// Three things must change together when food is taken: the character's flag, the store's stock,
// with one portion left, and the node in front of it, now occupied.
void TookAPortion(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.HasTakenFood(), 1) << n;
    EXPECT_EQ(TBuildings::Get(1)->As<TFoodStore>()->GetPortions(), 1) << n;
    EXPECT_EQ(TNodeStates::GetState(107), kNodeOccupied) << n;
}
void PickedTheFlower(const TCharacter& c, const char* n) {
    EXPECT_EQ(c.GetCarriedItem(), kFlowerItemId) << n;
    EXPECT_EQ(TMapObjects::Get(91)->As<TFlowerBed>()->blossom, 0) << n;
}
// Work places remember their worker by slot, so this and the checks like it compare with GetSlot.
void Tends91(const TCharacter& c, const char* n) { EXPECT_EQ(TMapObjects::Get(91)->As<TFlowerBed>()->gardener, c.GetSlot()) << n; }
void Cooks14(const TCharacter& c, const char* n) { EXPECT_EQ(TMapObjects::Get(14)->As<TCookingStation>()->cook, c.GetSlot()) << n; }
// The cook has only just set off, so its goal is read from the last node of its path. The order
// named the tent, and the choice of station shows only here.
void ToStation182(const TCharacter& c, const char* n) { EXPECT_EQ(c.path[c.pathLength - 1].node, 182) << n; }
// The worker alone would not be enough: the table must also have picked item 6 as the one being
// brushed.
void Brushes6(const TCharacter& c, const char* n) {
    EXPECT_EQ(TMapObjects::Get(1)->As<TBrushingTable>()->GetWorker(), c.GetSlot()) << n;
    EXPECT_EQ(TMapObjects::Get(1)->As<TBrushingTable>()->GetCurrentItem(), 6) << n;
}
void ToTable177(const TCharacter& c, const char* n) { EXPECT_EQ(c.path[c.pathLength - 1].node, 177) << n; }
void ToTable170(const TCharacter& c, const char* n) { EXPECT_EQ(c.path[c.pathLength - 1].node, 170) << n; }
void Analyses6(const TCharacter& c, const char* n) {
    EXPECT_EQ(TMapObjects::Get(2)->As<TAnalyzingTable>()->GetWorker(), c.GetSlot()) << n;
}
// The discoverer is checked as well, since it tells this discovery from one made by a script.
void DogsFindDiscovered(const TCharacter&, const char* n) {
    EXPECT_EQ(TMapObjects::Get(32)->GetDigSite()->IsDiscovered(), 1) << n;
    EXPECT_EQ(TMapObjects::Get(32)->GetDigSite()->GetDiscoveredBy(), kDiscoveredByDog) << n;
}
// The site's digger and the node's state are kept apart from each other, and both must be set when
// digging starts.
void Digs32(const TCharacter& c, const char* n) {
    EXPECT_EQ(TMapObjects::Get(32)->GetDigSite()->digger, c.GetSlot()) << n;
    EXPECT_EQ(TNodeStates::GetState(233), kNodeOccupied) << n;
}
// Reads worker place 0, as a puzzle building can have several workers and this one is the first to
// come.
void WorksAt4(const TCharacter& c, const char* n) {
    EXPECT_EQ(TBuildings::Get(4)->As<TPuzzleBuilding>()->GetWorker(0), c.GetSlot()) << n;
}
void WorksAt7(const TCharacter& c, const char* n) {
    EXPECT_EQ(TBuildings::Get(7)->As<TPuzzleBuilding2>()->GetWorker(0), c.GetSlot()) << n;
}

// clang-format off
const TDropCase kDrops[] = {
    // Who does not take orders.
    {"an unhired character stays, not hired", kUnhired, Nothing, kGround, kStateIdle, kThoughtNotHired, kStays, kNone, nullptr},
    {"a character kept in place stays", kBrusher, NoWander, Object(4), kStateIdle, kNone, kStays, kNone, nullptr},
    // Empty hands.
    {"a find on the ground is picked up", kBrusher, FindOnTheGround, TOn{kNone, kNone, 2}, kStateWalking, kThoughtAccepted, kWalks, kNone, CarriesFind2},
    {"food in hand: the find is left", kBrusher, FindOnTheGroundWithFood, TOn{kNone, kNone, 2}, kStateWalking, kNone, kWalks, kNone, CarriesNothing},
    {"the pickup spot's offer is taken", kBrusher, PickupOffered, Object(18), kStateWalking, kThoughtAccepted, kWalks, kNone, TookThePickupItem},
    {"starving, the offer is left", kBrusher, PickupOfferedStarving, Object(18), kStateWalking, kThoughtHungry, kWalks, kNone, CarriesNothing},
    {"a pickup spot offering nothing", kBrusher, Nothing, Object(18), kStateWalking, kNone, kWalks, kNone, CarriesNothing},
    // What it carries.
    {"the pickup item to the fortune teller", kBrusher, CarryPickupItem, Building(3), kStateWalking, kThoughtFortuneFlowerBrought, kWalks, kNone, GaveThePickupItem},
    {"the pickup item elsewhere", kBrusher, CarryPickupItem, Object(4), kStateWalking, kThoughtCarryingFortuneItem, kWalks, kNone, KeepsThePickupItem},
    {"the flower at a blossoming bed", kBrusher, CarryFlowerToBlossom, Object(91), kStateWalking, kThoughtAlreadyHasFlower, kWalks, kNone, KeepsTheFlower},
    {"the flower at a building", kBrusher, CarryFlower, Building(1), kStateWalking, kThoughtCarryingFlower, kWalks, kNone, KeepsTheFlower},
    {"the flower on open ground", kBrusher, CarryFlower, kGround, kStateWalking, kNone, kWalks, kNone, KeepsTheFlower},
    {"a find onto an open brushing table", kSurveyor, CarryFind, Object(1), kStateWalking, kThoughtItemBrought, kWalks, kNone, Find18OnTable1},
    {"a find elsewhere", kSurveyor, CarryFind, Object(4), kStateWalking, kThoughtCarryingItem, kWalks, kNone, KeepsFind18},
    // Exhausted, and the sleeping tents.
    {"exhausted with food in hand", kBrusher, ExhaustedWithFood, Building(2), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"exhausted onto a tent with a bed", kBrusher, ExhaustedWithBed, Building(2), kStateSleeping, kNone, kPlaced, 102, SleepsFromFull},
    {"exhausted at a level-0 tent", kBrusher, Exhausted, Building(2), kStateWalking, kThoughtSleepy, kWalks, kNone, nullptr},
    {"exhausted anywhere", kBrusher, Exhausted, Object(4), kStateWalking, kThoughtSleepy, kWalks, kNone, nullptr},
    {"tired onto a tent with a bed", kBrusher, TiredWithBed, Building(2), kStateSleeping, kNone, kPlaced, 102, SleepsFromFull},
    {"tired with food at the tent", kBrusher, TiredWithFoodAndBed, Building(2), kStateWalking, kThoughtSlept, kWalks, kNone, nullptr},
    {"tired at a tent without beds", kBrusher, Tired, Building(2), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"not tired at the tent", kBrusher, BedsAtTent2Case, Building(2), kStateWalking, kThoughtSlept, kWalks, kNone, nullptr},
    {"tired at a blocked tent", kBrusher, TiredAtBlockedTent, Building(2), kStateWalking, kThoughtSlept, kWalks, kNone, nullptr},
    // Starving and sated.
    {"starving onto a store with portions", kBrusher, Starving, Building(1), kStateTakingFood, kThoughtTakingFood, kPlaced, 107, TookAPortion},
    {"starving at an empty store", kBrusher, StarvingAtEmptyStore, Building(1), kStateWalking, kThoughtNoFood, kWalks, kNone, nullptr},
    {"starving at a dining table without food", kBrusher, Starving, Object(3), kStateWalking, kThoughtGetFood, kWalks, kNone, nullptr},
    {"starving elsewhere", kBrusher, Starving, Object(4), kStateWalking, kThoughtHungry, kWalks, kNone, nullptr},
    {"starving with food at the store", kBrusher, StarvingWithFood, Building(1), kStateWalking, kThoughtHasFood, kWalks, kNone, nullptr},
    {"starving with food onto a free seat", kBrusher, StarvingWithFood, Object(3), kStateEating, kThoughtEat, kPlaced, 105, nullptr},
    {"starving with food at a full table", kBrusher, StarvingWithFoodAtFullTable, Object(3), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"starving with food elsewhere", kBrusher, StarvingWithFood, Object(4), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"sated at the food store", kBrusher, Sated, Building(1), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"sated at a dining table", kBrusher, Sated, Object(3), kStateWalking, kNone, kWalks, kNone, nullptr},
    // Work places.
    {"rested enough onto a free single spot", kBrusher, Rested, Object(4), kStateNapping, kThoughtAccepted, kPlaced, 110, nullptr},
    {"too fresh for a single spot", kBrusher, Nothing, Object(4), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"thinking of someone: the blossom is picked", kBrusher, ThinkingAtBlossom, Object(91), kStateCelebrating, kThoughtAccepted, kStays, kNone, PickedTheFlower},
    {"thinking of someone at a growing bed", kBrusher, ThinkingAtGrowingBed, Object(91), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"single at a growing bed tends it", kBrusher, Nothing, Object(91), kStateGrowingFlower, kThoughtAccepted, kPlaced, 510, Tends91},
    {"single at a blossoming bed", kBrusher, SingleAtBlossom, Object(91), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a cook onto a free station", kCook, Nothing, Object(14), kStateCooking, kThoughtAccepted, kPlaced, 182, Cooks14},
    {"no cook at a station", kBrusher, Nothing, Object(14), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"a cook at a taken station", kCook, StationTaken, Object(14), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a cook at the cooking tent goes to its station", kCook, Nothing, Building(6), kStateWalking, kThoughtAccepted, kWalks, kNone, ToStation182},
    {"no cook at the cooking tent", kBrusher, Nothing, Building(6), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"the cooking tent without a free station", kCook, StationTaken, Building(6), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a brusher onto a table with an item", kBrusher, ItemOnTable1, Object(1), kStateBrushing, kThoughtAccepted, kPlaced, 103, Brushes6},
    {"a brusher at a table of items above its level", kNoviceBrusher, HardItemOnTable1, Object(1), kStateWalking, kThoughtLowSkill, kWalks, kNone, nullptr},
    {"a brusher at an empty table", kBrusher, Nothing, Object(1), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a brusher at a busy table", kBrusher, Table1Busy, Object(1), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"no brusher at a brushing table", kCook, ItemOnTable1, Object(1), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"a brusher at the brushing tent goes to work", kBrusher, ItemOnTentTable, Building(5), kStateWalking, kThoughtAccepted, kWalks, kNone, ToTable177},
    {"a brusher at the brushing tent without work", kBrusher, Nothing, Building(5), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"no brusher at the brushing tent", kCook, ItemOnTentTable, Building(5), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"an analyst onto a table with an item", kAnalyst, ItemOnAnalyzingTable, Object(2), kStateAnalyzing, kThoughtAccepted, kPlaced, 100, Analyses6},
    {"no analyst at an analyzing table", kBrusher, ItemOnAnalyzingTable, Object(2), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"an analyst at the analyzing tent goes to work", kAnalyst, ItemOnAnalyzingTentTable, Building(0), kStateWalking, kThoughtAccepted, kWalks, kNone, ToTable170},
    {"no analyst at the analyzing tent", kBrusher, ItemOnAnalyzingTentTable, Building(0), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"food in hand at a work place", kBrusher, Food, Object(1), kStateWalking, kNone, kWalks, kNone, nullptr},
    // Dig sites.
    {"the dog's find is discovered", kExcavator, DogFoundSite32, Object(32), kStateCelebrating, kNone, kStays, kNone, DogsFindDiscovered},
    {"an excavator onto a discovered site", kExcavator, Site32Discovered, Object(32), kStateExcavating, kThoughtAccepted, kPlaced, 233, Digs32},
    {"an excavator at a site whose next find is above it", kNoviceExcavator, Site32DiscoveredDeeper, Object(32), kStateWalking, kThoughtLowSkill, kWalks, kNone, nullptr},
    {"an excavator at an undiscovered site", kExcavator, Nothing, Object(32), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a surveyor at an undiscovered site surveys there", kSurveyor, Nothing, Object(32), kStateSurveying, kThoughtAccepted, kSurveysHere, kNone, nullptr},
    {"a surveyor where another surveyor looks", kSurveyor, OtherSurveyorThere, Object(32), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a surveyor at a discovered site", kSurveyor, Site32Discovered, Object(32), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"neither skill at a dig site", kCook, Nothing, Object(32), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"food in hand at a dig site", kExcavator, Site32DiscoveredWithFood, Object(32), kStateWalking, kNone, kWalks, kNone, nullptr},
    // Puzzle buildings, open ground, food.
    {"the first puzzle building has no survey", kSurveyor, Nothing, Building(4), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"an excavator onto the first puzzle building's excavation", kExcavator, Puzzle4Excavating, Building(4), kStateExcavatingAtPuzzle, kThoughtAccepted, kPlaced, 111, WorksAt4},
    {"an excavator below the excavation's level", kNoviceExcavator, Puzzle4Excavating, Building(4), kStateWalking, kThoughtLowSkill, kWalks, kNone, nullptr},
    {"a surveyor at an excavation", kSurveyor, Puzzle4Excavating, Building(4), kStateWalking, kThoughtRejected, kWalks, kNone, nullptr},
    {"a puzzle building with no free node", kExcavator, Puzzle4Full, Building(4), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a surveyor onto a survey with enough workers", kPuzzleSurveyor, Nothing, Building(7), kStateSurveyingAtPuzzle, kThoughtAccepted, kPlaced, 184, WorksAt7},
    {"a surveyor alone at a survey for two waits", kSurveyorLevel3, Nothing, Building(8), kStateWaiting, kThoughtEmpty, kPlaced, 216, nullptr},
    {"a surveyor on open ground surveys there", kSurveyor, Nothing, kGround, kStateSurveying, kThoughtAccepted, kSurveysHere, kNone, nullptr},
    {"a surveyor on ground another surveyor views", kSurveyor, OtherSurveyorThere, kGround, kStateWalking, kThoughtSomebodyWorking, kWalks, kNone, nullptr},
    {"no surveyor on open ground", kBrusher, Nothing, kGround, kStateWalking, kNone, kWalks, kNone, nullptr},
    {"food in hand on open ground", kSurveyor, Food, kGround, kStateWalking, kNone, kWalks, kNone, nullptr},
    {"hungry onto the store", kBrusher, Hungry, Building(1), kStateTakingFood, kThoughtTakingFood, kPlaced, 107, TookAPortion},
    {"hungry with food at the store", kBrusher, HungryWithFood, Building(1), kStateWalking, kThoughtHasFood, kWalks, kNone, nullptr},
    {"hungry at an empty store", kBrusher, HungryAtEmptyStore, Building(1), kStateWalking, kThoughtNoFood, kWalks, kNone, nullptr},
    {"hungry with food onto a free seat", kBrusher, HungryWithFood, Object(3), kStateEating, kThoughtEat, kPlaced, 105, nullptr},
    {"hungry with food at a full table", kBrusher, HungryWithFoodAtFullTable, Object(3), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"hungry without food at a dining table", kBrusher, Hungry, Object(3), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"a closed single spot", kBrusher, Spot4Closed, Object(4), kStateWalking, kNone, kWalks, kNone, nullptr},
    {"the fortune teller with nothing to bring", kBrusher, Nothing, Building(3), kStateWalking, kNone, kWalks, kNone, nullptr},
};
// clang-format on

class CharacterOrderTest : public CampTest {
protected:
    // Finds the spot where the character is let go. An item goes before a map object and that
    // before a building, and a target without any id falls through to the fixed point on open
    // ground.
    static TPackedPosition DropPoint(const TOn& on) {
        if (on.item != kNone) return TItems::Get(on.item)->GetPosition(nullptr);
        if (on.mapObject != kNone) return TMapObjects::Get(on.mapObject)->GetPosition(nullptr);
        if (on.building != kNone) return TBuildings::Get(on.building)->GetPosition();
        return TPackedPosition(1290, 3040);  // open ground between the food store and the sleeping tents
    }
};

// Plays every row of kDrops in a world of its own: hold the character still, pick it up, prepare
// the scene, drop it, run one tick and compare. A failed EXPECT lets the other rows go on.
TEST_F(CharacterOrderTest, EveryDropTakesItsRulesStateAndThought) {
    for (const TDropCase& k : kDrops) {
        // Rows move items, block tents and occupy nodes, so each needs a new game. That also
        // closes the zones again, hence the OpenZone after it.
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TCharacter* c = Add(1, 83, k.who.first, k.who.firstLevel, k.who.second, k.who.secondLevel, k.who.hired);
        // Keeps the character idle for the two ticks it needs to get past its start state.
        // Otherwise it would set off on a walk in the second one.
        c->SetNoWander(1);
        Ticks(2);
        // Must be lifted before the order, because a character that may not wander refuses every
        // drop and stays where it is.
        c->SetNoWander(0);
        c->RequestOrder();
        // The request is only noted when it is made. The character reaches kStateAwaitingOrder in
        // the next tick.
        Ticks(1);
        // Nothing after this makes sense unless the character is in hand, so a failure here ends
        // the whole test and the remaining rows don't run.
        ASSERT_EQ(c->GetState(), kStateAwaitingOrder) << k.name;
        EXPECT_EQ(c->GetNode(), kNone) << k.name << ": picked up, it stands on no node";
        // Taken before the setup runs, because some setups place others around this point.
        const TPackedPosition drop = DropPoint(k.on);
        // Running the setup this late means that an empty or full meter is seen only by the tick
        // that carries out the order, and can't send the character elsewhere before it.
        k.setup(*c, drop);
        // The position and the order are separate: GiveOrder gets only ids, so the character has
        // to be moved first.
        c->SetPos(drop.x, drop.y);
        c->GiveOrder(k.on.mapObject, k.on.building, k.on.item);
        // Exactly one tick, as a new thought is flagged only in the tick that raised it. After a
        // second one HasNewThought would be 0 again.
        Ticks(1);
        EXPECT_EQ(c->GetState(), k.state) << k.name;
        if (k.thought == kNone) {
            // Only the flag is tested, because an older thought may still be there. It is printed
            // to help when the check fails.
            EXPECT_EQ(c->HasNewThought(), 0) << k.name << ": thought " << c->GetThought();
        } else {
            EXPECT_EQ(c->GetThought(), k.thought) << k.name;
            EXPECT_EQ(c->HasNewThought(), 1) << k.name;
        }
        switch (k.after) {
            case kPlaced:
                EXPECT_EQ(c->GetNode(), k.node) << k.name;
                // Being on the node isn't enough: the character must also have been moved from the
                // drop point to the node's own point.
                EXPECT_EQ(c->GetPos(), NodePoint(k.node)) << k.name;
                break;
            case kWalks:
                EXPECT_EQ(c->walking, 1) << k.name << ": walks off";
                EXPECT_GT(c->pathLength, 0) << k.name;
                break;
            case kSurveysHere:
                // Surveying is done on the spot, so the character is neither moved nor tied to a
                // node.
                EXPECT_EQ(c->GetPos(), drop) << k.name << ": where it was dropped";
                EXPECT_EQ(c->GetNode(), kNone) << k.name;
                break;
            case kStays:
                // Rows that stay end idle or celebrating. Only the absence of a walk is checked
                // for them.
                EXPECT_EQ(c->walking, 0) << k.name;
                break;
        }
        // Comes last, when the state, thought and place common to all rows have been compared.
        if (k.check) k.check(*c, k.name);
    }
}

// Uses an unhired character because it stays idle where it is put. A hired one would walk off, and
// its position could not be compared with the snapped point.
TEST_F(CharacterOrderTest, ADropOutsideTheOpenZoneSnapsBackIntoIt) {
    // Zone 0 only: the single spot at (208, 3414) lies in it, open ground in the north does not.
    TCharacter* c = Add(1, 83, kUnhired.first, kUnhired.firstLevel, kNone, 0, 0);
    // One tick takes the character from its start state to idle, so the request that follows is
    // answered in the next one.
    Ticks(1);
    c->RequestOrder();
    Ticks(1);
    c->SetPos(1500, 400);
    c->GiveOrder(kNone, kNone, kNone);
    Ticks(1);
    EXPECT_EQ(c->GetState(), kStateIdle);
    EXPECT_EQ(IsInCurrentZone(c->GetPos()), 1);
    // The expected point comes from the zone's own mask, so the test holds for whatever shape zone
    // 0 has. It also demands the nearest point and not just one inside the zone.
    EXPECT_EQ(c->GetPos(), GetZoneMask(0)->NearestPoint(TPackedPosition(1500, 400)));
}

// The way back out of an order: the character is dropped to work, left at it for a while and then
// picked up again. Leaving the brushing state has to undo what entering it claimed.
TEST_F(CharacterOrderTest, ThePickedUpCharacterFollowsNoPathAndLeavesItsPlace) {
    // Picking up a worker ends its work: the table is left and its node freed.
    TCampState::OpenZone(8);
    // The table needs an item before the drop, or the brusher would find no work there and walk
    // off.
    TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(6);
    TCharacter* c = Add(1, 83, kSkillBrushing, 5);
    Drop(c, TMapObjects::Get(1)->GetPosition(nullptr), 1, kNone, kNone);
    // The checks below would also pass for a character that never sat at the table, so the test
    // stops here if the drop didn't lead to brushing.
    ASSERT_EQ(c->GetState(), kStateBrushing);
    // Long enough for some work to be done, but short enough that item 6 isn't finished, which the
    // last check relies on.
    Ticks(20);
    c->RequestOrder();
    Ticks(1);
    EXPECT_EQ(c->GetState(), kStateAwaitingOrder);
    // Both the node and the table's worker must be released. If either stayed taken, the place
    // would be closed to the next brusher.
    EXPECT_EQ(TNodeStates::GetState(103), kNodeFree);
    EXPECT_EQ(TMapObjects::Get(1)->As<TBrushingTable>()->GetWorker(), kNone);
    EXPECT_LT(TItems::Get(6)->GetBrushingWork(), kWorkComplete) << "the work done stays with the item";
}

}  // namespace
