#pragma once
// One person of the camp: a worker the player hires and sends to work, or one of the few figures
// of the storyline's scenes. A plain fixed-size record in the pool of sim/Characters.h (25 of
// them, built before the program starts), initialised by every new game, filled by creation,
// driven once per world tick while active, cleared when removed or when the world is cleared.
//
// It carries a 31-state machine (sim/StateMachine.h; the states in sim/Character_states.cpp,
// their deciders in sim/Character_decisions.cpp and sim/Character_order.cpp), two meters (energy
// and hunger, 0..1,000,000), two skills with experience, the path it walks (at most 537 points),
// the targets of the player's last order and its relationship (sim/Character_relations.cpp).
// The camp queries and actions the deciders use are in sim/CharacterQueries.h.
#include <cstdint>

#include "core/None.h"
#include "map/PackedPosition.h"
#include "sim/StateMachine.h"

class TSaveArchive;
struct TPathRecord;

constexpr int32_t kCharacterStateCount = 31;
constexpr int32_t kCharacterWalkingState = 2;  // kept through a new path (the pool's drive)
constexpr int32_t kCharacterSleepingState = 20;
constexpr int32_t kCharacterTypeCount = 30;    // ids 0..29, one character per type
constexpr int32_t kSkillTypeCount = 5;         // 0 surveying, 1 excavation, 2 brushing, 3 analyzing, 4 cooking
constexpr int32_t kMaxSkillLevel = 10;
constexpr int32_t kMaxPathPoints = 537;        // the start node and at most 536 nodes after it
constexpr int32_t kMeterFull = 1000000;        // energy and hunger scale
constexpr int32_t kCharacterSaveVersion = 10;
constexpr int32_t kThoughtCount = 37;          // thought ids 0..36

// The behaviour states (their names as the game's tables use them).
enum TCharacterState : int32_t {
    kStateStart = 0,
    kStateIdle = 1,
    kStateWalking = 2,
    kStateAwaitingOrder = 3,
    kStateSurveying = 4,
    kStateExcavating = 5,
    kStateBrushing = 6,
    kStateAnalyzing = 7,
    kStateSurveyingAtPuzzle = 8,
    kStateExcavatingAtPuzzle = 9,
    kStateBrushingAtPuzzle = 10,
    kStateAnalyzingAtPuzzle = 11,
    kStateWaiting = 12,
    kStateCooking = 13,
    kStateTakingFood = 14,
    kStateEating = 15,
    kStateHeld = 16,
    kStateEnjoying = 17,
    kStateResting = 18,
    kStateNapping = 19,
    kStateSleeping = 20,
    kStateHeld2 = 21,
    kStateHeld3 = 22,
    kStateCelebrating = 23,
    kStateGrowingFlower = 24,
    kStateScriptWalk = 25,
};

enum TSkillType : int32_t {
    kSkillSurveying = 0,
    kSkillExcavation = 1,
    kSkillBrushing = 2,
    kSkillAnalyzing = 3,
    kSkillCooking = 4,
};

enum TRelationState : int32_t {
    kRelationSingle = 0,
    kRelationThinkingOf = 1,
    kRelationThoughtOf = 2,
    kRelationInLove = 3,
    kRelationBrokenhearted = 4,
};
constexpr int32_t kRelationStateCount = 5;
constexpr int32_t kRelationCountdown = 4500;        // ticks a new relationship state lasts
constexpr int32_t kInLoveCountdown = 7500;
constexpr int32_t kBrokenheartedCountdown = 375;

// Thought ids a decision raises for one tick; the balloon shows text 948 + id.
enum TThought : int32_t {
    kThoughtHungry = 0,
    kThoughtSleepy = 1,
    kThoughtAccepted = 2,
    kThoughtRejected = 3,
    kThoughtLowSkill = 4,
    kThoughtTakingFood = 5,
    kThoughtGetFood = 6,
    kThoughtHasFood = 7,
    kThoughtEat = 8,
    kThoughtNothingInteresting = 10,
    kThoughtDone = 12,
    kThoughtSlept = 15,
    kThoughtAte = 16,
    kThoughtFortuneFlowerBrought = 17,
    kThoughtItemBrought = 18,
    kThoughtNotHired = 20,
    kThoughtNoFood = 21,
    kThoughtEnjoy = 22,
    kThoughtNoVerticesEnjoy = 23,
    kThoughtNoSkillSurveyor = 28,
    kThoughtLoveAccepted = 29,
    kThoughtLoveRejected = 30,
    kThoughtSomebodyWorking = 31,
    kThoughtCarryingFortuneItem = 32,
    kThoughtCarryingFlower = 33,
    kThoughtCarryingItem = 34,
    kThoughtAlreadyHasFlower = 35,
    kThoughtEmpty = 36,
};

struct TSkill {
    int32_t type = kNone;     // 0..4, none
    int32_t level = 0;        // 0..10
    float experience = 0.0f;  // grows while the character works with the skill
};

// What FindSkill answers: whether the character has the skill, its level (none when not found)
// and which of the two skills it is (0 first, 1 second).
struct TSkillLookup {
    int32_t found = 0;
    int32_t level = kNone;
    int32_t which = kNone;
};

// The experience at which each level 0..10 is reached.
extern const float kSkillLevelExperience[kMaxSkillLevel + 1];
// Experience a second at work speed 1, by skill type.
extern const float kSkillExperienceRates[kSkillTypeCount];

// One point of a path: where it is and the walk node it stands for.
struct TPathPoint {
    float x = 0.0f;
    float y = 0.0f;
    int32_t node = 0;
};

// The creation record (scripts fill it; sim/Characters.h creates from it).
struct TCharacterSpec {
    int32_t id = kNone;
    int32_t energy = kMeterFull;
    int32_t unused = 500000;  // carried by the record, read by nothing
    int32_t hunger = 990000;
    int32_t startNode = -1;
    int32_t firstSkillType = kNone;
    int32_t firstSkillLevel = 0;
    int32_t secondSkillType = kNone;
    int32_t secondSkillLevel = 0;
    int32_t secondSkillHidden = 0;
    int32_t hired = 0;
};

struct TCharacter : TMachineRecord<TCharacter, kCharacterStateCount> {
    static const TStateHooks<TCharacter> kStates[kCharacterStateCount];

    // The fields in the order of the record (the state machine's five are in `machine`).
    int32_t id = kNone;                // character type 0..29
    int32_t slot = kNone;              // its slot in the pool
    int32_t orderPending = 0;          // the player has picked it up
    int32_t carriedItem = kNone;       // item index it carries
    int32_t targetMapObject = kNone;   // map-object slot of the last order or current work place
    int32_t targetBuilding = kNone;    // building slot of the last order or current work place
    int32_t targetItem = kNone;        // item index it was dropped on
    int32_t energy = kMeterFull;       // 0 exhausted .. 1,000,000
    int32_t hunger = 990000;           // 0 sated .. 1,000,000 starving
    int32_t energyPerTick = 0;         // deltas the states set
    int32_t hungerPerTick = 0;
    int32_t active = 1;                // driven each tick and drawn
    int32_t hired = 0;
    int32_t hasFood = 0;               // took a portion and has not eaten it yet
    int32_t ticksAtZeroEnergy = 0;     // consecutive
    int32_t ticksAtFullHunger = 0;     // consecutive
    TSkill firstSkill;
    TSkill secondSkill;
    int32_t secondSkillHidden = 0;     // not yet discovered: counts for nothing
    int32_t levelGranted = 0;          // true for the tick after a level was granted
    int32_t levelGrantedPending = 0;   // moved into levelGranted by the next update
    int32_t firstLevelledUp = 0;       // this tick
    int32_t secondLevelledUp = 0;      // this tick
    int32_t viewRadiusXSq = 57600;     // 240 squared: the look-around ellipse, pixels
    int32_t viewRadiusYSq = 19321;     // 139 squared
    TPathPoint path[kMaxPathPoints];
    int32_t pathLength = 0;            // points in use
    int32_t walking = 0;
    TFloatPoint position;              // camp-map pixels
    TFloatPoint lookAt;                // position + direction x 100 while walking
    int32_t node = kNone;              // walk node it stands on or last passed
    TFloatPoint direction;             // unit vector of the current walk segment
    float speed = 50.0f;               // pixels a second
    float speedPerTick = 2.0f;         // speed / 25
    int32_t pathIndex = 0;             // next path point to reach
    int32_t newOrder = 0;              // set by an order, cleared when the walk passes a point
    int32_t thought = kNone;           // raised by the last decision
    int32_t thoughtRaised = 0;         // this tick
    int32_t savedEnergy = kMeterFull;  // energy at the start of resting (progress base)
    int32_t savedHunger = 990000;      // hunger at the start of eating (progress base)
    int32_t enjoyed = 0;
    int32_t scriptMark = 0;
    int32_t hungerFrozen = 0;
    int32_t energyFrozen = 0;
    int32_t hireTick = -10000;         // total ticks at hiring
    int32_t surveyEndTick = -10000;    // total ticks when the last survey ended
    int32_t relationState = kRelationSingle;
    int32_t relationChangeTick = -10000;  // total ticks at the last relationship change
    int32_t partner = kNone;              // slot of the relationship partner
    int32_t relationCountdown = 0;        // ticks left in the relationship state
    int32_t mayPair = 1;                  // takes part in the pair event
    int32_t relationPaused = 0;           // the countdown stands still
    int32_t noWander = 0;                 // an idle hired character stays where it is
    int32_t lookedAround = 0;             // this tick: a decision scanned the view ellipse
    int32_t surveyProspect = 1;           // on entering surveying: an undiscovered site in view

    // The skills become none at level 0, the path and points zero; then Init with no slot.
    TCharacter();
    // Every field but the skills and the path's points to its initial value, with the slot.
    void Init(int32_t slotIndex);
    // Init with slot -1, then inactive: a removed record.
    void Clear();

    // One tick's update: the per-tick flags cleared, a pending level grant raised, the counters
    // and the meters' streaks advanced, then the state's OnUpdate. A state outside 0..30 runs no
    // hook (the pool does not drive it at all).
    void Update();

    // Accessors, one field each.
    int32_t GetId() const { return id; }
    void SetId(int32_t value) { id = value; }
    int32_t GetSlot() const { return slot; }
    int32_t GetEnergy() const { return energy; }
    int32_t GetHunger() const { return hunger; }
    // Clamped to 0..1,000,000.
    void SetEnergy(int32_t value);
    void SetHunger(int32_t value);
    int32_t GetNode() const { return node; }
    int32_t GetCarriedItem() const { return carriedItem; }
    void SetCarriedItem(int32_t item) { carriedItem = item; }
    void ClearCarriedItem() { carriedItem = kNone; }
    int32_t GetTargetMapObject() const { return targetMapObject; }
    void SetTargetMapObject(int32_t slotIndex) { targetMapObject = slotIndex; }
    int32_t GetTargetBuilding() const { return targetBuilding; }
    void SetTargetBuilding(int32_t slotIndex) { targetBuilding = slotIndex; }
    int32_t GetTargetItem() const { return targetItem; }
    void SetTargetItem(int32_t item) { targetItem = item; }
    int32_t IsOrderPending() const { return orderPending; }
    int32_t GetThought() const { return thought; }
    int32_t HasNewThought() const { return thoughtRaised; }
    // thought := id; the raised flag unless id is none.
    void SetThought(int32_t value);
    int32_t IsActive() const { return active; }
    void SetActive(int32_t flag) { active = flag; }
    int32_t IsHired() const { return hired; }
    int32_t HasTakenFood() const { return hasFood; }
    int32_t GetTicksAtZeroEnergy() const { return ticksAtZeroEnergy; }
    int32_t GetTicksAtFullHunger() const { return ticksAtFullHunger; }
    int32_t GetViewRadiusXSq() const { return viewRadiusXSq; }
    int32_t GetViewRadiusYSq() const { return viewRadiusYSq; }
    int32_t HasLookedAround() const { return lookedAround; }
    void SetLookedAround(int32_t flag) { lookedAround = flag; }
    void SetSurveyProspect(int32_t flag) { surveyProspect = flag; }
    int32_t GetSurveyProspect() const { return surveyProspect; }
    void StampSurveyEnd() { surveyEndTick = machine.totalTicks; }
    // speed, and speed per tick := speed / 25.
    void SetSpeed(float value);
    void StopWalking() { walking = 0; }
    int32_t GetEnjoyedFlag() const { return enjoyed; }
    void SetEnjoyedFlag(int32_t flag) { enjoyed = flag; }
    int32_t GetScriptFlag() const { return scriptMark; }
    void SetScriptFlag(int32_t value) { scriptMark = value; }
    void SetHungerFrozen(int32_t flag) { hungerFrozen = flag; }
    void SetEnergyFrozen(int32_t flag) { energyFrozen = flag; }
    void SetNoWander(int32_t flag) { noWander = flag; }
    int32_t GetNoWander() const { return noWander; }
    void SaveEnergy() { savedEnergy = energy; }
    void SaveHunger() { savedHunger = hunger; }

    // Skills.
    int32_t GetFirstSkillType() const { return firstSkill.type; }
    int32_t GetFirstSkillLevel() const { return firstSkill.level; }
    int32_t GetSecondSkillType() const { return secondSkill.type; }
    int32_t GetSecondSkillLevel() const { return secondSkill.level; }
    int32_t IsSecondSkillHidden() const { return secondSkillHidden; }
    int32_t FirstSkillLevelledUp() const { return firstLevelledUp; }
    int32_t SecondSkillLevelledUp() const { return secondLevelledUp; }
    int32_t AnySkillLevelledUp() const { return firstLevelledUp != 0 || secondLevelledUp != 0 ? 1 : 0; }
    int32_t WasLevelGranted() const { return levelGranted; }
    // The first skill when its type matches, then the second when its type matches and it is
    // not hidden, which wins.
    TSkillLookup FindSkill(int32_t type) const;
    // FindSkill found the type: the character has the skill (a hidden second skill does not count).
    int32_t HasSkill(int32_t type) const { return FindSkill(type).found; }
    // Type and level (clamped to 0..10), experience := the level's threshold.
    void SetFirstSkill(int32_t type, int32_t level);
    void SetSecondSkill(int32_t type, int32_t level, int32_t hidden);
    void SetFirstSkillLevel(int32_t level);
    // grant 1 also reveals the skill and raises the level-granted flags.
    void SetSecondSkillLevel(int32_t level, int32_t grant);
    // A non-zero flag hides; 0 reveals, and a skill that was hidden raises the level-granted flags.
    void SetSecondSkillHidden(int32_t flag);
    // Experience of one working tick (at most one level a tick); nothing at level 10, at the
    // camp's cap, or for a skill type outside 0..4.
    void GainFirstSkillExperience();
    void GainSecondSkillExperience();
    // The first skill when it is of type s, else the second (whatever its type).
    void GainExperienceOf(int32_t s);

    // Meters: the state's deltas, energy before hunger; halved losses and gains in love; the
    // process-wide energy floor and hunger cap.
    void ApplyEnergyDelta();
    void ApplyHungerDelta();
    void ApplyMeters() {
        ApplyEnergyDelta();
        ApplyHungerDelta();
    }
    void SetDeltas(int32_t energyDelta, int32_t hungerDelta) {
        energyPerTick = energyDelta;
        hungerPerTick = hungerDelta;
    }
    int32_t IsExhausted() const { return energy == 0 ? 1 : 0; }
    int32_t IsTired() const { return energy > 0 && energy < 250000 ? 1 : 0; }
    int32_t IsHungerMax() const { return hunger == kMeterFull ? 1 : 0; }
    int32_t IsHungry() const { return hunger >= 10000 && hunger != kMeterFull ? 1 : 0; }
    // Energy 0 or hunger at the full scale.
    int32_t IsWornOut() const { return energy == 0 || hunger == kMeterFull ? 1 : 0; }

    // Hiring: hired, 15,000 points, hire tick := total ticks when total ticks > 0.
    void Hire();
    int32_t WasJustHired() const { return hireTick >= machine.totalTicks - 1 ? 1 : 0; }

    // Orders: the camp view picks a character up (RequestOrder) and drops it (GiveOrder with the
    // map object, building and item under the drop point, any of them none).
    void RequestOrder() { orderPending = 1; }
    // Only while an order is pending: the three targets, order pending 0, new order 1. Answers 1.
    int32_t GiveOrder(int32_t mapObject, int32_t building, int32_t item);

    // Position and nodes.
    TFloatPoint GetFloatPos() const { return position; }
    // Each coordinate + 0.5, truncated, as int16.
    TPackedPosition GetPos() const;
    TPackedPosition GetScreenPos() const { return GetPos(); }
    TPackedPosition GetLookAtPos() const;
    void SetPos(int16_t x, int16_t y);
    // A node of the graph is stored (and with place 1 the character stands at its point); any
    // other node, -1 and none among them, stores none and does not move it.
    void SetNode(int32_t value, int32_t place);
    // Walk-node state of its node := occupied.
    void OccupyNode() const;
    // Its node, when occupied, becomes free.
    void FreeNode() const;

    // Walking.
    // The path record's start node, then its nodes, each at the node's point; index 0, walking 1.
    void SetPath(const TPathRecord& record);
    // OnEnter of the walking states: the direction toward the first path point that differs
    // from the position ((0, 1) when none) and the three targets none.
    void StartWalking();
    // One tick's walking step (states 2 and 25; sim/PathWalk.h); the script's walk only while its
    // walking flag is set.
    void Walk();
    int32_t IsWalking() const;

    // Surveying.
    int32_t IsSurveyDone() const;
    int32_t IsSurveyCooldownOver() const { return machine.totalTicks - surveyEndTick >= 375 ? 1 : 0; }

    // The panel's status text key of the current state, and the progress bar of its activity.
    const char* GetStatusKey() const;
    int32_t GetActivityTotal() const;
    int32_t GetActivityDone() const;

    // Relationships.
    int32_t GetRelationState() const { return relationState; }
    int32_t GetPartner() const { return partner; }
    int32_t GetRelationCountdown() const { return relationCountdown; }
    int32_t IsRelationState(int32_t s) const { return relationState == s ? 1 : 0; }
    // state, partner, countdown 4500, change tick := total ticks.
    void SetRelation(int32_t partnerSlot, int32_t state);
    int32_t RelationJustChanged() const { return machine.totalTicks - relationChangeTick < 2 ? 1 : 0; }
    void SetRelationPaused(int32_t flag) { relationPaused = flag; }
    int32_t MayPair() const { return mayPair; }
    void SetMayPair(int32_t flag) { mayPair = flag; }
    // The rounded positions are less than 50 pixels apart.
    int32_t IsNear(const TCharacter& other) const;
    // The per-tick relationship step, after every character of the pool was driven.
    void TickRelation();

    // Version 10 (sim/Character.cpp gives the layout).
    void Save(TSaveArchive* archive) const;
    // Any version 1..10; the slot stays the record's own and a pending order is dropped. A count
    // or index out of range marks the archive damaged and the load stops.
    void Load(TSaveArchive* archive);
};

// The meters' process-wide bounds: 0 and 1,000,000 at the start of every game (the pool's reset);
// script actions set them, clamped to 0..1,000,000; not saved.
void SetEnergyFloor(int32_t value);
int32_t GetEnergyFloor();
void SetHungerCap(int32_t value);
int32_t GetHungerCap();

// Pair group of a character type 0..29 (the pair event pairs characters of different groups);
// 0 for an id outside the table.
int32_t GetCharacterPairGroup(int32_t id);
// 1 for the types that only appear in scenes (20..24); 0 otherwise, also outside the table.
inline int32_t IsSceneCharacterType(int32_t id) { return id >= 20 && id <= 24 ? 1 : 0; }
// A character query that answers 0 for every character.
int32_t ReturnZero(const TCharacter* character);
// The cook's quota of portions by its cooking level 0..10; a level outside is level 0's.
int32_t GetCookQuota(int32_t level);
