/*
 * Answers which character state belongs to a piece of work, from two constant tables of the same
 * shape, one for map objects and one for buildings. FindWorkState takes either table and picks its
 * per-type list when no skill is given, or the cell for the skill and type otherwise.
 */
#include "script/WorkStates.h"

#include "core/None.h"
#include "sim/Buildings.h"
#include "sim/Character.h"
#include "sim/MapObjects.h"

// Both tables share one struct and one range check on the type, so the two type counts have to
// stay equal.
static_assert(kWorkTargetTypeCount == kMapObjectTypeCount && kWorkTargetTypeCount == kBuildingTypeCount,
              "one row per map-object type and per building type");
static_assert(kWorkSkillCount == kSkillTypeCount, "one column per skill");

namespace {
constexpr int32_t N = kNone;
}

// The grid is stored flat, one row of five skills per type. Skill 2 at type 1 is entry 2 + 5 * 1 =
// 7, which holds state 6.
const TWorkStateTable kWorkStateOfMapObject = {
    /* by type:            0   1   2   3   4   5   6   7   8   9 */
    {N, N, N, 15, 17, 19, N, 18, N, 24},
    {
        /* skill:               0   1   2   3   4 */
        /* 0 analyzing table */ N,  N,  N,  7,  N,
        /* 1 brushing table  */ N,  N,  6,  N,  N,
        /* 2 dig site        */ 4,  5,  N,  N,  N,
        /* 3 dining table    */ 15, 15, 15, 15, 15,
        /* 4 cycling prop    */ 17, 17, 17, 17, 17,
        /* 5 single spot     */ 19, 19, 19, 19, 19,
        /* 6 cooking station */ N,  N,  N,  N,  13,
        /* 7 plain spot      */ N,  N,  N,  N,  N,
        /* 8 pickup spot     */ N,  N,  N,  N,  N,
        /* 9 flower bed      */ N,  N,  N,  N,  N,
    },
};
static_assert(sizeof kWorkStateOfMapObject.bySkill / sizeof(int32_t) == kWorkSkillCount * kWorkTargetTypeCount,
              "one entry per skill and map-object type");

const TWorkStateTable kWorkStateOfBuilding = {
    /* by type:  0   1   2   3  4  5  6  7  8  9 */
    {N, 14, 20, N, N, N, N, N, N, N},
    {
        /* skill:                0   1   2   3   4 */
        /* 0 puzzle building  */ 4,  9,  10, 11, N,
        /* 1 food store       */ N,  N,  N,  N,  N,
        /* 2 sleeping tent    */ 20, 20, 20, 20, 20,
        /* 3 fortune teller   */ N,  N,  N,  N,  N,
        /* 4 puzzle building  */ 4,  9,  10, 11, N,
        /* 5 cooking tent     */ N,  N,  N,  N,  13,
        /* 6 brushing tent    */ N,  N,  N,  6,  6,
        /* 7 analyzing tent   */ N,  N,  N,  7,  N,
        /* 8 excavators' tent */ N,  N,  N,  N,  N,
        /* 9 surveyors' tent  */ N,  N,  N,  N,  N,
    },
};
static_assert(sizeof kWorkStateOfBuilding.bySkill / sizeof(int32_t) == kWorkSkillCount * kWorkTargetTypeCount,
              "one entry per skill and building type");

// On false, for a type or skill out of range, *state is not written, so the caller must test the
// answer before reading it.
bool FindWorkState(const TWorkStateTable& table, int32_t skill, int32_t type, int32_t* state) {
    if (type < 0 || type >= kWorkTargetTypeCount) return false;
    if (skill == kNone) {
        *state = table.byType[type];
        return true;
    }
    if (skill < 0 || skill >= kWorkSkillCount) return false;
    *state = table.bySkill[skill + kWorkSkillCount * type];
    // True means only that the cell exists. It may hold none: skill 0 at a flower bed answers true
    // with kNone.
    return true;
}
