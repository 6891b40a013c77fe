/*
 * Keeps one camp person's record: reset, tick update, meters, skills, orders, walking,
 * relationship and save format. Update clears the one-tick flags, advances the counters and
 * streaks, then passes control to the hook that kStates holds for the current state. Learning and
 * survey time are scaled by TCampState::GetWorkSpeed, so tent levels and the fast-work flag act on
 * them. The energy floor and hunger cap are shared by all characters and take effect only when the
 * meter deltas are applied. Save and Load walk the same fields in the same order, with Load
 * branching on the stored version.
 */
#include "sim/Character.h"


#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PathWalk.h"
#include "sim/SaveChecks.h"

// Must stay ascending, with one entry for each level 0 to 10. Setting a level also writes its
// threshold, so a skill set to level 2 starts at 8001 and needs 12,000 more experience to reach
// level 3.
const float kSkillLevelExperience[kMaxSkillLevel + 1] = {0.0f,     1001.0f,  8001.0f,  20001.0f,
                                                         30001.0f, 45001.0f, 65001.0f, 80001.0f,
                                                         90001.0f, 110001.0f, 140000.0f};

const float kSkillExperienceRates[kSkillTypeCount] = {75.0f, 175.0f, 75.0f, 75.0f, 50.0f};

namespace {

constexpr int32_t kGraph = 0;
constexpr int32_t kSkillRecordVersion = 1;
constexpr float kSecondSkillExperienceFactor = 0.8333333f;  // five sixths
constexpr float kMaxCampCoordinate = 32767.0f;              // positions stay within int16
constexpr float kMaxExperience = 1.0e9f;
const char* const kSection = "character";

int32_t g_energyFloor = 0;
int32_t g_hungerCap = kMeterFull;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t ClampLevel(int32_t level) { return Clamp(level, 0, kMaxSkillLevel); }

// 1 for types 1, 3, 5, 7, 9, 10, 11, 17, 22 and 23.
const int32_t kPairGroups[kCharacterTypeCount] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0,
                                                  0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};

// Level plus one up to level 9, then a jump: level 9 gives 10 portions, level 10 gives 20.
const int32_t kCookQuotas[kMaxSkillLevel + 1] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};

// Each coordinate + 0.5, truncated toward zero.
TPackedPosition Rounded(const TFloatPoint& p) {
    // Adding a half and truncating rounds non-negative coordinates to the nearest pixel: 10.5
    // becomes 11, 10.4 becomes 10. Negative values lean toward zero, so -1.4 becomes 0. At the
    // load limit, 32767 + 0.5 truncates back to 32767 and still fits int16.
    return TPackedPosition(static_cast<int16_t>(static_cast<int32_t>(p.x + 0.5f)),
                           static_cast<int16_t>(static_cast<int32_t>(p.y + 0.5f)));
}

// Adds one working tick of experience and sets levelledUp when a level is reached; the flag is
// never cleared here, which is left to Update. The stored experience is a running total, not reset
// at a new level.
void GainExperience(TSkill& skill, int32_t second, int32_t* levelledUp) {
    if (skill.type < 0 || skill.type >= kSkillTypeCount) return;
    // Level 10 stops here, which also keeps the level + 1 lookup below inside the threshold table.
    if (skill.level < 0 || skill.level >= kMaxSkillLevel) return;
    if (TCampState::GetMaxSkillLevel(skill.type) < skill.level + 1) return;
    // The rates are per second and a second has 25 ticks. Surveying at factor 1 gains 75 / 25 = 3
    // a tick, or 2.5 as second skill; at factor 1.5 the first skill gains 4.5. From level 0 at 3 a
    // tick, the 334th tick brings 1002, past the threshold of 1001.
    float gain = TCampState::GetWorkSpeed(skill.type) * kSkillExperienceRates[skill.type] / 25.0f;
    if (second == 1) gain = gain * kSecondSkillExperienceFactor;
    skill.experience = skill.experience + gain;
    // A single test rather than a loop: a large gain under the fast-work flag still raises one
    // level, and any surplus counts on the following ticks.
    if (skill.experience >= kSkillLevelExperience[skill.level + 1]) {
        ++skill.level;
        *levelledUp = 1;
    }
}

bool ReadFloatWithin(TSaveArchive* a, float* value, float bound) { return ReadFloatIn(a, value, -bound, bound, kSection); }

bool ReadPoint(TSaveArchive* a, TFloatPoint* p, float bound) {
    return ReadFloatWithin(a, &p->x, bound) && ReadFloatWithin(a, &p->y, bound);
}

void WriteSkill(TSaveArchive* a, const TSkill& s) {
    a->WriteInt(kSkillRecordVersion);
    a->WriteInt(s.type);
    a->WriteInt(s.level);
    a->WriteFloat(s.experience);
}

// The level is range-checked because it later indexes the threshold table. A false result tells
// Load to stop.
bool ReadSkill(TSaveArchive* a, TSkill* s) {
    a->SkipInt(kSkillRecordVersion);
    a->ReadInt(&s->type);
    if (!ReadIntIn(a, &s->level, 0, kMaxSkillLevel, kSection)) return false;
    return ReadFloatWithin(a, &s->experience, kMaxExperience);
}

}  // namespace

// Setting a bound does not touch any character's meter. Each one moves to the new bound at its
// next ApplyEnergyDelta, unless its energy is frozen, and SetEnergy may still place a value below
// the floor.
void SetEnergyFloor(int32_t value) { g_energyFloor = Clamp(value, 0, kMeterFull); }
int32_t GetEnergyFloor() { return g_energyFloor; }
void SetHungerCap(int32_t value) { g_hungerCap = Clamp(value, 0, kMeterFull); }
int32_t GetHungerCap() { return g_hungerCap; }

int32_t GetCharacterPairGroup(int32_t id) { return id >= 0 && id < kCharacterTypeCount ? kPairGroups[id] : 0; }
int32_t ReturnZero(const TCharacter*) { return 0; }
// The level is checked before it is used as an index, so 11 or a negative level gives the quota of
// level 0, which is 1.
int32_t GetCookQuota(int32_t level) { return kCookQuotas[level >= 0 && level <= kMaxSkillLevel ? level : 0]; }

TCharacter::TCharacter() { Init(kNone); }

void TCharacter::Init(int32_t slotIndex) {
    machine = TMachineState();
    id = kNone;
    slot = slotIndex;
    orderPending = 0;
    carriedItem = kNone;
    targetMapObject = kNone;
    targetBuilding = kNone;
    targetItem = kNone;
    energy = kMeterFull;
    hunger = 990000;
    energyPerTick = 0;
    hungerPerTick = 0;
    active = 1;
    hired = 0;
    hasFood = 0;
    ticksAtZeroEnergy = 0;
    ticksAtFullHunger = 0;
    secondSkillHidden = 0;
    levelGranted = 0;
    levelGrantedPending = 0;
    firstLevelledUp = 0;
    secondLevelledUp = 0;
    viewRadiusXSq = 57600;
    viewRadiusYSq = 19321;
    // A length of 0 is enough to retire the old path; its points stay in the array and are not
    // cleared.
    pathLength = 0;
    walking = 0;
    node = kNone;
    direction = TFloatPoint();
    speed = 50.0f;
    speedPerTick = 2.0f;
    pathIndex = 0;
    newOrder = 0;
    thought = kNone;
    thoughtRaised = 0;
    savedEnergy = kMeterFull;
    savedHunger = 990000;
    enjoyed = 0;
    scriptMark = 0;
    hungerFrozen = 0;
    energyFrozen = 0;
    // Far enough in the past that a fresh record, with total ticks at 0, does not count as just
    // hired. The same start value lets the survey cooldown be over at once (0 + 10000 is at least
    // 375) and keeps RelationJustChanged at 0.
    hireTick = -10000;
    surveyEndTick = -10000;
    relationState = kRelationSingle;
    relationChangeTick = -10000;
    partner = kNone;
    relationCountdown = 0;
    mayPair = 1;
    relationPaused = 0;
    noWander = 0;
    lookedAround = 0;
    surveyProspect = 1;
}

// Init sets the record active, so the flag must be dropped after it, not before.
void TCharacter::Clear() {
    Init(-1);
    active = 0;
}

// The one-tick flags are cleared before the hook runs, so whatever the hook raises stays readable
// until this character's next update.
void TCharacter::Update() {
    thoughtRaised = 0;
    firstLevelledUp = 0;
    secondLevelledUp = 0;
    levelGranted = 0;
    lookedAround = 0;
    // A grant made between updates sets both levelGranted and the pending flag. The clearing above
    // would wipe the first, so the pending flag raises it again for one whole tick; the update
    // after that ends it.
    if (levelGrantedPending == 1) {
        levelGranted = 1;
        levelGrantedPending = 0;
    }
    ++machine.totalTicks;
    ++machine.ticksInState;
    // Both streaks look at the meters as the previous tick left them, before this tick's hook can
    // change them. One tick away from the limit starts the count again at 0.
    ticksAtFullHunger = hunger == kMeterFull ? ticksAtFullHunger + 1 : 0;
    ticksAtZeroEnergy = energy == 0 ? ticksAtZeroEnergy + 1 : 0;
    // The state indexes the hook table, so it is checked first. The counters above have already
    // advanced even when no hook is run.
    if (!IsState(machine.state)) return;
    if (void (*onUpdate)(TCharacter&) = kStates[machine.state].onUpdate) onUpdate(*this);
}

void TCharacter::SetEnergy(int32_t value) { energy = Clamp(value, 0, kMeterFull); }
void TCharacter::SetHunger(int32_t value) { hunger = Clamp(value, 0, kMeterFull); }

void TCharacter::SetThought(int32_t value) {
    thought = value;
    if (value != kNone) thoughtRaised = 1;
}

void TCharacter::SetSpeed(float value) {
    speed = value;
    speedPerTick = value / 25.0f;
}

// When both skills have the type, the second overwrites the first's answer unless it is hidden.
// Asking for type none matches an empty skill slot, so it can answer found.
TSkillLookup TCharacter::FindSkill(int32_t type) const {
    TSkillLookup out;
    if (firstSkill.type == type) {
        out.found = 1;
        out.level = firstSkill.level;
        out.which = 0;
    }
    if (secondSkill.type == type && secondSkillHidden == 0) {
        out.found = 1;
        out.level = secondSkill.level;
        out.which = 1;
    }
    return out;
}

void TCharacter::SetFirstSkill(int32_t type, int32_t level) {
    firstSkill.type = type;
    SetFirstSkillLevel(level);
}

void TCharacter::SetSecondSkill(int32_t type, int32_t level, int32_t hidden) {
    secondSkill.type = type;
    secondSkill.level = ClampLevel(level);
    // Reads the clamped level, not the argument, so a level of 12 is stored as 10 with experience
    // 140,000 and stays within the table.
    secondSkill.experience = kSkillLevelExperience[secondSkill.level];
    secondSkillHidden = hidden;
}

void TCharacter::SetFirstSkillLevel(int32_t level) {
    firstSkill.level = ClampLevel(level);
    firstSkill.experience = kSkillLevelExperience[firstSkill.level];
}

// Without grant 1 the level changes silently and a hidden skill stays hidden.
void TCharacter::SetSecondSkillLevel(int32_t level, int32_t grant) {
    if (grant == 1) {
        secondSkillHidden = 0;
        levelGranted = 1;
        levelGrantedPending = 1;
    }
    secondSkill.level = ClampLevel(level);
    secondSkill.experience = kSkillLevelExperience[secondSkill.level];
}

void TCharacter::SetSecondSkillHidden(int32_t flag) {
    if (flag != 0) {
        secondSkillHidden = flag;
        return;
    }
    // Only a skill that was hidden raises the flags, so revealing it again announces nothing. The
    // old value has to be tested before it is overwritten below.
    if (secondSkillHidden == 1) {
        levelGranted = 1;
        levelGrantedPending = 1;
    }
    secondSkillHidden = 0;
}

void TCharacter::GainFirstSkillExperience() { GainExperience(firstSkill, 0, &firstLevelledUp); }
void TCharacter::GainSecondSkillExperience() { GainExperience(secondSkill, 1, &secondLevelledUp); }

void TCharacter::GainExperienceOf(int32_t s) {
    if (firstSkill.type == s) GainFirstSkillExperience();
    else GainSecondSkillExperience();
}

// Applies the delta the current state has set, then holds the result between the shared floor and
// the full scale. Energy below a newly raised floor jumps up to it, even with a delta of 0.
void TCharacter::ApplyEnergyDelta() {
    if (energyFrozen != 0) return;
    int32_t d = energyPerTick;
    // Only losses are halved; recovery keeps its full rate. Integer division drops the fraction
    // toward zero, so -5 becomes -2 and -1 becomes 0.
    if (relationState == kRelationInLove && d < 0) d = d / 2;
    // Summed in 64 bits because the deltas are loaded from a save without a range check, and a
    // huge one would overflow 32 bits before the clamp.
    const int64_t sum = static_cast<int64_t>(energy) + d;
    energy = sum < g_energyFloor ? g_energyFloor : (sum > kMeterFull ? kMeterFull : static_cast<int32_t>(sum));
}

void TCharacter::ApplyHungerDelta() {
    if (hungerFrozen != 0) return;
    int32_t d = hungerPerTick;
    // Only growing hunger is halved; eating, a negative delta, sates at the full rate.
    if (relationState == kRelationInLove && d > 0) d = d / 2;
    const int64_t sum = static_cast<int64_t>(hunger) + d;
    // With a cap below 1,000,000 this step cannot bring hunger to the full scale, so the
    // full-hunger streak does not build up from it.
    hunger = sum < 0 ? 0 : (sum > g_hungerCap ? g_hungerCap : static_cast<int32_t>(sum));
}

// The points are added on each call, with no test for a character already hired.
void TCharacter::Hire() {
    hired = 1;
    TCampState::AddPoints(15000);
    // A character hired before its first update keeps the old hire tick, so WasJustHired stays 0
    // for it.
    if (machine.totalTicks > 0) hireTick = machine.totalTicks;
}

// Answers 1 even when no order was pending and nothing was stored, so the result does not tell
// whether the order was taken.
int32_t TCharacter::GiveOrder(int32_t mapObject, int32_t building, int32_t item) {
    if (orderPending == 1) {
        targetMapObject = mapObject;
        targetBuilding = building;
        targetItem = item;
        orderPending = 0;
        newOrder = 1;
    }
    return 1;
}

TPackedPosition TCharacter::GetPos() const { return Rounded(position); }
TPackedPosition TCharacter::GetLookAtPos() const { return Rounded(lookAt); }

// Moves the character only; its walk node stays as it was and has to be set through SetNode.
void TCharacter::SetPos(int16_t x, int16_t y) {
    position.x = x;
    position.y = y;
}

void TCharacter::SetNode(int32_t value, int32_t place) {
    const TPackedPosition* point = TWayGraph::GetNodePoint(kGraph, value);
    if (value < 0 || point == nullptr) {
        node = kNone;
        return;
    }
    node = value;
    if (place == 1) {
        position.x = point->x;
        position.y = point->y;
    }
}

void TCharacter::OccupyNode() const { TNodeStates::SetState(node, kNodeOccupied); }

// The test keeps a blocked node blocked: a node closed by a zone change must not be opened by a
// character leaving it.
void TCharacter::FreeNode() const {
    if (TNodeStates::GetState(node) == kNodeOccupied) TNodeStates::SetState(node, kNodeFree);
}

void TCharacter::SetPath(const TPathRecord& record) {
    pathLength = FillPathPoints(path, kMaxPathPoints, record);
    pathIndex = 0;
    walking = 1;
}

// Needs SetPath to have run first, as the direction is taken from the stored path. The targets of
// the last order are dropped here, so anything that still needs them must read them earlier.
void TCharacter::StartWalking() {
    direction = FirstWalkDirection(position, path, pathLength);
    targetMapObject = kNone;
    targetBuilding = kNone;
    targetItem = kNone;
}

void TCharacter::Walk() {
    // Only the scripted walk waits for the walking flag; in other states the step is made whatever
    // the flag says.
    if (machine.state == kStateScriptWalk && walking == 0) return;
    StepAlongPath(path, pathLength, speedPerTick, TWalkStep{position, direction, lookAt, pathIndex, walking, node, newOrder});
}

// Needs both a walking state and the flag, so a character still in state 2 after StopWalking
// answers 0.
int32_t TCharacter::IsWalking() const {
    return (machine.state == kStateWalking || machine.state == kStateScriptWalk) && walking != 0 ? 1 : 0;
}

int32_t TCharacter::IsSurveyDone() const {
    // 750 ticks at factor 1, 500 at factor 1.5. With the fast-work flag and tent level 0 the limit
    // is 750 / 500 = 1.5, so the survey is done at tick 2.
    return machine.ticksInState >= 750.0f / TCampState::GetWorkSpeed(kSkillSurveying) ? 1 : 0;
}

void TCharacter::SetRelation(int32_t partnerSlot, int32_t state) {
    relationState = state;
    partner = partnerSlot;
    // Every state gets the same countdown here, so a state with its own duration must have it
    // written after this call.
    relationCountdown = kRelationCountdown;
    relationChangeTick = machine.totalTicks;
}

int32_t TCharacter::IsNear(const TCharacter& other) const {
    const TPackedPosition a = GetPos();
    const TPackedPosition b = other.GetPos();
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    // Compares squared distances to avoid a root. The limit itself is outside: offsets of 30 and
    // 40 give exactly 2500 and are not near, while 30 and 39 give 2421 and are.
    return dx * dx + dy * dy < 2500 ? 1 : 0;
}

// Version 10: the version; fields 1 to 21; the two skills (each its own version 1, type, level,
// experience); fields 24 to 30; the path (length, then node, x, y a point); walking; position and
// look-at point; then node through survey prospect, 26 values.
void TCharacter::Save(TSaveArchive* a) const {
    a->WriteInt(kCharacterSaveVersion);
    // States and ticks are written in two parts because the id and slot lie between them in the
    // layout; Load reads them in the same split.
    WriteStates(a, machine);
    a->WriteInt(id);
    a->WriteInt(slot);
    WriteTicks(a, machine);
    a->WriteInt(orderPending);
    a->WriteInt(carriedItem);
    a->WriteInt(targetMapObject);
    a->WriteInt(targetBuilding);
    a->WriteInt(targetItem);
    a->WriteInt(energy);
    a->WriteInt(hunger);
    a->WriteInt(energyPerTick);
    a->WriteInt(hungerPerTick);
    a->WriteInt(active);
    a->WriteInt(hired);
    a->WriteInt(hasFood);
    a->WriteInt(ticksAtZeroEnergy);
    a->WriteInt(ticksAtFullHunger);
    WriteSkill(a, firstSkill);
    WriteSkill(a, secondSkill);
    a->WriteInt(secondSkillHidden);
    a->WriteInt(levelGranted);
    a->WriteInt(levelGrantedPending);
    a->WriteInt(firstLevelledUp);
    a->WriteInt(secondLevelledUp);
    a->WriteInt(viewRadiusXSq);
    a->WriteInt(viewRadiusYSq);
    // Only the points in use are written, after their count, so the size of the section varies
    // with the path.
    WritePathPoints(a, path, pathLength);
    a->WriteInt(walking);
    a->WriteFloat(position.x);
    a->WriteFloat(position.y);
    a->WriteFloat(lookAt.x);
    a->WriteFloat(lookAt.y);
    a->WriteInt(node);
    a->WriteFloat(direction.x);
    a->WriteFloat(direction.y);
    a->WriteFloat(speed);
    a->WriteFloat(speedPerTick);
    a->WriteInt(pathIndex);
    a->WriteInt(newOrder);
    a->WriteInt(thought);
    a->WriteInt(thoughtRaised);
    a->WriteInt(savedEnergy);
    a->WriteInt(savedHunger);
    a->WriteInt(enjoyed);
    a->WriteInt(scriptMark);
    a->WriteInt(hungerFrozen);
    a->WriteInt(energyFrozen);
    a->WriteInt(hireTick);
    a->WriteInt(surveyEndTick);
    a->WriteInt(relationState);
    a->WriteInt(relationChangeTick);
    a->WriteInt(partner);
    a->WriteInt(relationCountdown);
    a->WriteInt(mayPair);
    a->WriteInt(relationPaused);
    a->WriteInt(noWander);
    a->WriteInt(lookedAround);
    a->WriteInt(surveyProspect);
}

// Fields an older version lacks keep the value the record already holds, so the record should be
// initialised first. A version 5 save, for example, leaves levelGrantedPending, savedHunger,
// relationPaused, lookedAround and surveyProspect as they were. Each failed check returns at once,
// with the fields read so far already replaced.
void TCharacter::Load(TSaveArchive* a) {
    int32_t v = 0;
    a->ReadInt(&v);
    if (!ReadStates(a, &machine, kCharacterStateCount, kSection)) return;
    if (!ReadIndexOrNone(a, &id, kCharacterTypeCount, kSection)) return;
    a->SkipInt(0);  // the stored slot: the record keeps its own
    ReadTicks(a, &machine);
    a->SkipInt(0);  // an order pending when saved is not kept
    orderPending = 0;
    if (!ReadIndexOrNone(a, &carriedItem, kItemCount, kSection)) return;
    if (!ReadIndexOrNone(a, &targetMapObject, kMaxMapObjects, kSection)) return;
    if (!ReadIndexOrNone(a, &targetBuilding, kMaxBuildings, kSection)) return;
    if (!ReadIndexOrNone(a, &targetItem, kItemCount, kSection)) return;
    if (!ReadIntIn(a, &energy, 0, kMeterFull, kSection)) return;
    if (!ReadIntIn(a, &hunger, 0, kMeterFull, kSection)) return;
    a->ReadInt(&energyPerTick);
    a->ReadInt(&hungerPerTick);
    a->ReadInt(&active);
    a->ReadInt(&hired);
    a->ReadInt(&hasFood);
    a->ReadInt(&ticksAtZeroEnergy);
    a->ReadInt(&ticksAtFullHunger);
    if (!ReadSkill(a, &firstSkill) || !ReadSkill(a, &secondSkill)) return;
    a->ReadInt(&secondSkillHidden);
    a->ReadInt(&levelGranted);
    if (v >= 7) a->ReadInt(&levelGrantedPending);
    if (v >= 5) {
        a->ReadInt(&firstLevelledUp);
        a->ReadInt(&secondLevelledUp);
    } else {
        // Versions below 5 hold one value here instead of the two level-up flags; it must be
        // consumed to keep the later reads aligned.
        a->SkipInt(0);
    }
    a->ReadInt(&viewRadiusXSq);
    a->ReadInt(&viewRadiusYSq);
    // Checked before the loop because the path array is fixed at 537 points. On failure the length
    // becomes 0, so no half-read path is left to walk.
    if (!ReadIntIn(a, &pathLength, 0, kMaxPathPoints, kSection)) {
        pathLength = 0;
        return;
    }
    for (int32_t i = 0; i < pathLength; ++i) {
        // A path point must name a real node, while the character's own node further down may also
        // be none.
        if (!ReadIntIn(a, &path[i].node, 0, kMaxWayNodes - 1, kSection) ||
            !ReadFloatWithin(a, &path[i].x, kMaxCampCoordinate) || !ReadFloatWithin(a, &path[i].y, kMaxCampCoordinate)) {
            pathLength = 0;
            return;
        }
    }
    a->ReadInt(&walking);
    if (!ReadPoint(a, &position, kMaxCampCoordinate) || !ReadPoint(a, &lookAt, kMaxCampCoordinate)) return;
    if (!ReadIndexOrNone(a, &node, kMaxWayNodes, kSection)) return;
    // A direction is a unit vector and the speeds a few pixels: bounds that keep every walking
    // step inside the camp's coordinates.
    if (!ReadPoint(a, &direction, 2.0f)) return;
    if (!ReadFloatWithin(a, &speed, 1000.0f) || !ReadFloatWithin(a, &speedPerTick, 40.0f)) return;
    if (!ReadIntIn(a, &pathIndex, 0, kMaxPathPoints, kSection)) return;
    a->ReadInt(&newOrder);
    if (!ReadIndexOrNone(a, &thought, kThoughtCount, kSection)) return;
    a->ReadInt(&thoughtRaised);
    a->ReadInt(&savedEnergy);
    // Without a stored value, the record's current savedHunger remains the base for the eating
    // progress.
    if (v >= 6) a->ReadInt(&savedHunger);
    a->ReadInt(&enjoyed);
    a->ReadInt(&scriptMark);
    a->ReadInt(&hungerFrozen);
    a->ReadInt(&energyFrozen);
    a->ReadInt(&hireTick);
    a->ReadInt(&surveyEndTick);
    // Limited to the five known relationship states, 0 to 4.
    if (!ReadIntIn(a, &relationState, 0, kRelationStateCount - 1, kSection)) return;
    a->ReadInt(&relationChangeTick);
    if (!ReadIndexOrNone(a, &partner, kMaxCharacters, kSection)) return;
    a->ReadInt(&relationCountdown);
    if (v >= 4) a->ReadInt(&mayPair);
    if (v >= 8) a->ReadInt(&relationPaused);
    // Version 1 has an extra value at this place that is read past and dropped. Version 2 has
    // neither this value nor noWander, which starts with version 3.
    if (v <= 1) a->SkipInt(0);
    if (v >= 3) a->ReadInt(&noWander);
    if (v >= 9) a->ReadInt(&lookedAround);
    if (v >= 10) a->ReadInt(&surveyProspect);
}
