#pragma once
// The walkers: self-driven animals that roam the walk graph, in a fixed pool of 5 records. The
// storyline spawns one, the camp dog (id 0): it wanders between its roaming places (id group 37)
// and undiscovered dig sites, sniffs at a site (which surveys it at the dog's own level), shows
// the player a find and, clicked in time, discovers the site; finds raise its level 0..10. Its
// attention meter grows while it idles, walks, sniffs, reacts or is disappointed; full, the dog
// goes to its waiting place (node 86) and waits there until the player clicks (pets) it. The
// walker with id 1 acts only in scenes.
//
// Each record runs a 17-state machine driven once per world tick, also while the world is held
// (walking, state 2, stays entered through a new path). Script actions spawn and remove walkers,
// hide and show them, force their states and set their script flag; the views, the event
// detectors and the script conditions read them; the camp view's input reports clicks.
#include <cstdint>

#include "core/None.h"
#include "map/PackedPosition.h"
#include "sim/StateMachine.h"

class TSaveArchive;
struct TPathRecord;

constexpr int32_t kMaxWalkers = 5;
constexpr int32_t kWalkerStateCount = 17;
constexpr int32_t kWalkerPathCapacity = 537;  // the start node and up to 536 more
constexpr int32_t kWalkerNameUnits = 32;      // 31 UTF-16 units and the terminator
constexpr int32_t kWalkerSectionVersion = 1;
constexpr int32_t kWalkerRecordVersion = 2;
constexpr int32_t kDogId = 0;
constexpr int32_t kSceneWalkerId = 1;

constexpr int32_t kDogMeterFull = 1000000;
constexpr int32_t kDogFindPoints = 25000;    // level points a find gives
constexpr int32_t kDogMaxLevel = 10;
constexpr int32_t kDogNearbyDistanceSq = 3600;  // a site within 60 pixels is nearby
constexpr int32_t kDogRestTicks = 250;          // rested: more than this since the last rest stamp
constexpr float kDogSpeed = 150.0f;             // pixels a second
constexpr float kDogLookAhead = 100.0f;         // pixels ahead of the position while walking

enum TWalkerState : int32_t {
    kWalkerStart = 0,
    kWalkerIdle = 1,
    kWalkerWalking = 2,
    kWalkerSniffing = 3,         // at a dig site: surveys it
    kWalkerPetted = 4,
    kWalkerReacting = 5,         // to a click
    kWalkerFound = 6,            // shows the player a find
    kWalkerNeedsAttention = 7,   // waits at its waiting place to be petted
    kWalkerDisappointed = 8,
    kWalkerScriptWalking = 10,   // walks a path a script gave; never ends on its own
};

// Level points at which the dog rises from level L to L + 1, L = 0..9.
extern const int32_t kDogLevelThresholds[kDogMaxLevel];
// Attention meter gain per tick, by state.
extern const int32_t kDogMeterGain[kWalkerStateCount];

// The spawn record: the spawning script action fills id and start node and passes parameter 0.
struct TWalkerSpec {
    int32_t id = kNone;
    int32_t parameter = kNone;  // the skill the walker works with; 0 surveys
    int32_t meter = kDogMeterFull;
    int32_t startNode = -1;
};

struct TWalkerPathPoint {
    float x = 0.0f;
    float y = 0.0f;
    int32_t node = 0;
};

struct TWalker : TMachineRecord<TWalker, kWalkerStateCount> {
    static const TStateHooks<TWalker> kStates[kWalkerStateCount];

    int32_t poolIndex = kNone;
    int32_t id = kNone;             // none for a free record
    int32_t meter = 990000;         // attention, 0..1,000,000
    int32_t reservedA = 0;          // saved only
    int32_t active = 1;             // hidden by scripts while 0
    int32_t clickTick = -100000;    // total ticks at the player's last click
    int32_t parameter = kNone;      // the skill it works with (0 surveying), none when unset
    int32_t level = 0;              // 0..10
    int32_t levelPoints = 0;
    TWalkerPathPoint path[kWalkerPathCapacity];
    int32_t pathLength = 0;         // points in use
    int32_t walking = 0;
    TFloatPoint position;
    TFloatPoint lookAhead;          // 100 pixels ahead while walking
    int32_t place = kNone;          // the walk node it stands on or heads to
    TFloatPoint direction;          // unit vector
    float speed = kDogSpeed;
    float speedPerTick = kDogSpeed / 25.0f;
    int32_t pathIndex = 0;          // the next path point to reach
    int32_t reservedB = 0;          // 0 whenever a path point is reached; saved
    int32_t target = kNone;         // map-object slot of the dig site it is interested in
    int32_t findIgnored = 0;
    int32_t petted = 0;
    int32_t scriptFlag = 0;
    int32_t restStamp = -250;       // total ticks when it last finished a find or disappointment
    int32_t clickTickFound = -10000;    // total ticks of the last click in state 6
    int32_t clickTickWaiting = -10000;  // ... in state 7
    char16_t name[kWalkerNameUnits] = {};

    TWalker() : TMachineRecord(kWalkerIdle) {}

    // Every field to its initial value (state 1, next 1, previous none, meter 990,000), with
    // the pool index, id and parameter given.
    void Init(int32_t index, int32_t walkerId, int32_t walkerParameter);
    // Init with its own index, id and parameter none, then inactive.
    void Clear();

    int32_t GetPoolIndex() const { return poolIndex; }
    int32_t GetId() const { return id; }
    int32_t IsActive() const { return active; }
    void SetActive(int32_t flag) { active = flag; }
    const char16_t* GetName() const { return name; }
    // Copies a zero-terminated name: at most 31 units and the terminator, never half of a
    // surrogate pair. Null empties it.
    void SetName(const char16_t* text);
    TFloatPoint GetPos() const { return position; }
    // Position and look-ahead point, each coordinate + 0.5 truncated.
    TPackedPosition GetScreenPos() const;
    TPackedPosition GetTargetScreenPos() const;
    int32_t GetPlace() const { return place; }
    // place := node; with flag 1 and a node of the graph the position jumps to the node's point.
    void SetPlace(int32_t node, int32_t flag);
    // The path: the record's start node, then its nodes, each at its node's point; walking 1,
    // path index 0. A record too long for the path is cut to its capacity.
    void SetPath(const TPathRecord& record);
    // No target; the direction towards the first path point apart from the position, (0, 1)
    // when none is.
    void StartWalking();
    void StopWalking() { walking = 0; }
    // In state 2 or 10 with the walking flag set.
    int32_t IsWalking() const;
    int32_t GetMeter() const { return meter; }
    void SetMeter(int32_t value) { meter = value; }
    int32_t GetLevel() const { return level; }
    int32_t GetLevelPoints() const { return levelPoints; }
    int32_t GetTarget() const { return target; }
    // When the walker works with `skill`: its level through outLevel and 1; else 0.
    int32_t GetSurveyLevel(int32_t skill, int32_t* outLevel) const;
    // The player clicked the walker: the click tick, and the one of state 6 or 7 when in it.
    void OnClicked();
    // Clicked in this tick or the one before.
    int32_t WasJustClicked() const;
    int32_t WasClickedWhileFound() const;
    int32_t WasClickedWhileWaiting() const;
    int32_t WasFindIgnored() const { return findIgnored; }
    int32_t HasBeenPetted() const { return petted; }
    int32_t GetScriptFlag() const { return scriptFlag; }
    void SetScriptFlag(int32_t flag) { scriptFlag = flag; }
    int32_t IsMeterFull() const { return meter >= kDogMeterFull ? 1 : 0; }

    // The pool's update: total ticks and ticks in state + 1, the state's update, then the meter
    // grows by the state's gain (at most full).
    void Update();
    // One step of the walk (states 2 and 10): 6 pixels along the path, carried on past every
    // point reached in the tick; at the last point the walking flag clears and the place is
    // that point's node.
    void WalkStep();
    // A find shown: 25,000 level points below level 10, a level when they reach the threshold.
    void AwardFind();

    // Record version 2 (sim/Walkers.cpp has the layout).
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};

class TWalkers {
public:
    // Every record initialised with its index, id and parameter none; count 0 (new game).
    static void ResetAll();
    // Record `count`: initialised from its spec, its meter, placed on the start node, switched
    // into state 1 and entered; count + 1. Answers the index, or none (with a log line) when all
    // five are in use.
    static int32_t Spawn(const TWalkerSpec& spec);
    // Clears record i; when it was the last in use the count falls past every cleared record.
    static void Remove(int32_t index);
    static int32_t Count();
    // Record 0..4; null for another index.
    static TWalker* Get(int32_t index);
    static TWalker* FindById(int32_t id);
    static int32_t IndexOfId(int32_t id);
    // Drives records 0..count-1, active or not; the meter grows after each state's update.
    static void UpdateAll();
    // Every record cleared, count 0 (the world's clear).
    static void ClearAll();
    // Version 1, count, then each record in use.
    static void Save(TSaveArchive* archive);
    // All five reset, then the saved records; a count, path length, state or index out of range
    // marks the archive damaged.
    static void Load(TSaveArchive* archive);
};

// 1 for the ids of scene walkers (1 and none): the script actions that hide and show the camp's
// walkers leave them alone.
int32_t IsSceneWalkerId(int32_t id);

// The dog's go-to: from its place (the nearest open node when it has none, without moving),
// the path search's path to the node. 0 and nothing changed when no path reaches it; the walk
// starts when state 2 is entered.
int32_t WalkerGoTo(TWalker& walker, int32_t node);
// An idle destination: every (v + 1)-th choice, v the current zone's dog interval, a free spot
// node of an undiscovered dig site the dog may head for; else, or with none, a free roaming
// place other than its own. With no candidate at all nothing is drawn and no walk starts.
void ChooseDogDestination(TWalker& walker);

// The dig-site tests of the dog's states, on its target map object.
// The target is a dig site the dog may sniff at: idle, undiscovered, with a first pending item
// that belongs to a building and lies at most at level 10; with testRest 1 the dog is rested too.
int32_t IsDogTargetAttractive(const TWalker& walker, int32_t testRest);
// Without a target: an open dig site not being surveyed, with a pending item, within 60 pixels.
int32_t IsDigSiteNearDog(const TWalker& walker);
// The nearest of those (the first in slot order on a tie), none when none.
int32_t NearestDigSiteNearDog(const TWalker& walker);
int32_t IsDogTargetClosed(const TWalker& walker);
