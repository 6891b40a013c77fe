#pragma once
// The character states in which characters work at a kind of target: one table for map objects
// and one for buildings, each a row by target type alone (a caller that names no skill) and a
// table by skill type and target type, looked up at skill + 5 x type. kNone: no such work. Read
// by the script actions that wait for work (and its end) and the conditions on work at map
// objects.
#include <cstdint>

constexpr int32_t kWorkTargetTypeCount = 10;  // map-object types and building types alike
constexpr int32_t kWorkSkillCount = 5;

struct TWorkStateTable {
    int32_t byType[kWorkTargetTypeCount];
    int32_t bySkill[kWorkSkillCount * kWorkTargetTypeCount];
};

extern const TWorkStateTable kWorkStateOfMapObject;
extern const TWorkStateTable kWorkStateOfBuilding;

// The state of work at a target type, by type alone when skill is none, else by the skill; false
// (state untouched) for a type outside 0..9 or a skill neither none nor 0..4. The state found
// may be none: no character works there that way.
bool FindWorkState(const TWorkStateTable& table, int32_t skill, int32_t type, int32_t* state);
