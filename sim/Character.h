#pragma once
// One person of the camp: a worker the player hires, or a figure of the storyline's scenes. A
// plain record in the pool of sim/Characters.h, driven by a 31-state machine.
//
// This record holds what the camp world reads of a character: its state, id and slot, the node it
// stands on, what it carries and where its work is, its two skills, whether it is active and
// hired, and its relationship. The behaviour states, meters, path, orders and the save record
// belong to the characters module, which completes the record in this file.
#include <cstdint>

#include "core/None.h"
#include "sim/StateMachine.h"

constexpr int32_t kCharacterStateCount = 31;
constexpr int32_t kCharacterWalkingState = 2;  // kept through a new path (the pool's drive)
constexpr int32_t kCharacterSleepingState = 20;
constexpr int32_t kCharacterTypeCount = 30;    // ids 0..29, one character per type
constexpr int32_t kSkillTypeCount = 5;         // 0 surveying, 1 excavation, 2 brushing, 3 analyzing, 4 cooking
constexpr int32_t kMaxSkillLevel = 10;

enum TRelationState : int32_t {
    kRelationSingle = 0,
    kRelationThinkingOf = 1,
    kRelationThoughtOf = 2,
    kRelationInLove = 3,
    kRelationBrokenhearted = 4,
};
constexpr int32_t kRelationCountdown = 4500;  // ticks a new relationship state lasts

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

struct TCharacter : TMachineRecord<TCharacter, kCharacterStateCount> {
    static const TStateHooks<TCharacter> kStates[kCharacterStateCount];

    int32_t id = kNone;                // character type 0..29
    int32_t slot = kNone;              // its slot in the pool
    int32_t carriedItem = kNone;       // item index it carries
    int32_t targetMapObject = kNone;   // map-object slot of the last order or current work place
    int32_t targetBuilding = kNone;    // building slot of the last order or current work place
    int32_t active = 1;                // driven each tick and drawn
    int32_t hired = 0;
    TSkill firstSkill;
    TSkill secondSkill;
    int32_t secondSkillHidden = 0;     // not yet discovered: counts for nothing
    int32_t levelGranted = 0;          // true for the tick after a level was granted
    int32_t levelGrantedPending = 0;   // moved into levelGranted by the next update
    int32_t node = kNone;              // walk node it stands on or last passed
    int32_t relationState = kRelationSingle;
    int32_t relationChangeTick = -10000;  // total ticks at the last relationship change
    int32_t partner = kNone;              // slot of the relationship partner
    int32_t relationCountdown = 0;        // ticks left in the relationship state
    int32_t mayPair = 1;                  // takes part in the pair event

    // The skills become none at level 0; then Init with no slot.
    TCharacter();
    // Every field but the skills to its initial value, with the given slot.
    void Init(int32_t slotIndex);
    // Init with slot -1, then inactive: a removed record.
    void Clear();

    int32_t GetId() const { return id; }
    int32_t GetNode() const { return node; }
    int32_t GetCarriedItem() const { return carriedItem; }
    void SetCarriedItem(int32_t item) { carriedItem = item; }
    void ClearCarriedItem() { carriedItem = kNone; }
    int32_t GetTargetMapObject() const { return targetMapObject; }
    void SetTargetMapObject(int32_t slotIndex) { targetMapObject = slotIndex; }
    int32_t GetTargetBuilding() const { return targetBuilding; }
    void SetTargetBuilding(int32_t slotIndex) { targetBuilding = slotIndex; }
    int32_t IsActive() const { return active; }
    void SetActive(int32_t flag) { active = flag; }
    int32_t IsHired() const { return hired; }

    int32_t GetFirstSkillType() const { return firstSkill.type; }
    int32_t GetFirstSkillLevel() const { return firstSkill.level; }
    int32_t GetSecondSkillType() const { return secondSkill.type; }
    int32_t GetSecondSkillLevel() const { return secondSkill.level; }
    int32_t IsSecondSkillHidden() const { return secondSkillHidden; }
    // The first skill when its type matches, then the second when its type matches and it is
    // not hidden, which wins.
    TSkillLookup FindSkill(int32_t type) const;
    // Type and level (clamped to 0..10), experience := the level's threshold.
    void SetFirstSkill(int32_t type, int32_t level);
    void SetSecondSkill(int32_t type, int32_t level, int32_t hidden);
    void SetFirstSkillLevel(int32_t level);
    // grant 1 also reveals the skill and raises the level-granted flags.
    void SetSecondSkillLevel(int32_t level, int32_t grant);

    int32_t GetRelationState() const { return relationState; }
    int32_t GetPartner() const { return partner; }
    int32_t IsRelationState(int32_t s) const { return relationState == s ? 1 : 0; }
    // state, partner, countdown 4500, change tick := total ticks.
    void SetRelation(int32_t partnerSlot, int32_t state);
    int32_t MayPair() const { return mayPair; }
    void SetMayPair(int32_t flag) { mayPair = flag; }
};

// Pair group of a character type 0..29 (the pair event pairs characters of different groups);
// 0 for an id outside the table.
int32_t GetCharacterPairGroup(int32_t id);
