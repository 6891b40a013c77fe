#include "sim/Character.h"

const float kSkillLevelExperience[kMaxSkillLevel + 1] = {0.0f,     1001.0f,  8001.0f,  20001.0f,
                                                         30001.0f, 45001.0f, 65001.0f, 80001.0f,
                                                         90001.0f, 110001.0f, 140000.0f};

// The behaviour states belong to the characters module; until it fills the table no state has a
// hook, and nothing drives characters.
const TStateHooks<TCharacter> TCharacter::kStates[kCharacterStateCount] = {};

namespace {

int32_t ClampLevel(int32_t level) { return level < 0 ? 0 : (level > kMaxSkillLevel ? kMaxSkillLevel : level); }

// 1 for types 1, 3, 5, 7, 9, 10, 11, 17, 22 and 23.
const int32_t kPairGroups[kCharacterTypeCount] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0,
                                                  0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};

}  // namespace

int32_t GetCharacterPairGroup(int32_t id) { return id >= 0 && id < kCharacterTypeCount ? kPairGroups[id] : 0; }

TCharacter::TCharacter() { Init(kNone); }

void TCharacter::Init(int32_t slotIndex) {
    machine = TMachineState();
    id = kNone;
    slot = slotIndex;
    carriedItem = kNone;
    targetMapObject = kNone;
    targetBuilding = kNone;
    active = 1;
    hired = 0;
    secondSkillHidden = 0;
    levelGranted = 0;
    levelGrantedPending = 0;
    node = kNone;
    relationState = kRelationSingle;
    relationChangeTick = -10000;
    partner = kNone;
    relationCountdown = 0;
    mayPair = 1;
}

void TCharacter::Clear() {
    Init(-1);
    active = 0;
}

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
    secondSkill.experience = kSkillLevelExperience[secondSkill.level];
    secondSkillHidden = hidden;
}

void TCharacter::SetFirstSkillLevel(int32_t level) {
    firstSkill.level = ClampLevel(level);
    firstSkill.experience = kSkillLevelExperience[firstSkill.level];
}

void TCharacter::SetSecondSkillLevel(int32_t level, int32_t grant) {
    if (grant == 1) {
        secondSkillHidden = 0;
        levelGranted = 1;
        levelGrantedPending = 1;
    }
    secondSkill.level = ClampLevel(level);
    secondSkill.experience = kSkillLevelExperience[secondSkill.level];
}

void TCharacter::SetRelation(int32_t partnerSlot, int32_t state) {
    relationState = state;
    partner = partnerSlot;
    relationCountdown = kRelationCountdown;
    relationChangeTick = machine.totalTicks;
}
