#pragma once
// The skill tents (building types 5..9), one per skill: the cooking tent (skill 4), the brushing
// tent (2), the analyzing tent (3), the excavators' tent (1) and the surveyors' tent (0). A tent's
// level 0..3 picks its skill's work speed and raises its cap; the cooking, brushing and analyzing
// tents own attached work places (map objects), each open only from its minimum tent level, and
// pass their blocked and enabled flags on to them. One state that never ends.
//
// These records carry the fields, nodes, attached places and save records, and the passing on of
// the level, blocked and enabled flags to the attached places; the rest of an upgrade (camp
// state, points, characters, rebalancing the queues) belongs to the tents' module.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kTentMaxNodes = 10;
constexpr int32_t kTentMaxAttached = 10;

// The fields every tent has.
template <class TTent>
struct TSkillTent : TMachineRecord<TTent, 1> {
    TSpotNodeList<kTentMaxNodes> nodes;
    int32_t level = 0;  // 0..3
    int32_t enabled = 1;
    int32_t blocked = 0;

    TSkillTent() : TMachineRecord<TTent, 1>(kNone) {}

    // Version 1: states, ticks, level, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};

// A tent with attached work places (cooking 4, brushing 2, analyzing 3).
template <int32_t kSkillOfTent>
struct TAttachingTent : TSkillTent<TAttachingTent<kSkillOfTent>> {
    static const TStateHooks<TAttachingTent<kSkillOfTent>> kStates[1];
    static constexpr int32_t kSkill = kSkillOfTent;

    int32_t attached[kTentMaxAttached] = {};   // map-object slots
    int32_t minLevels[kTentMaxAttached] = {};  // tent level from which each place is open
    int32_t attachedCount = 0;

    // Appends the place and answers its position in the list; none (with a log line) when full.
    int32_t AttachMapObject(int32_t mapObjectSlot, int32_t minLevel);
    // The level, then each attached place: below its minimum level disabled and closed,
    // otherwise the tent's enabled and blocked flags.
    void ApplyLevel(int32_t level);
    // The blocking rule on the tent's nodes, then each attached place closed when the tent is
    // blocked or below its minimum level, else opened.
    void SetBlocked(int32_t flag);
    // The flag, then to each attached place whose minimum level the tent meets.
    void SetEnabled(int32_t flag);
};

template <int32_t kSkillOfTent>
const TStateHooks<TAttachingTent<kSkillOfTent>> TAttachingTent<kSkillOfTent>::kStates[1] = {};

// A tent without attached places (excavators 1, surveyors 0).
template <int32_t kSkillOfTent>
struct TPlainTent : TSkillTent<TPlainTent<kSkillOfTent>> {
    static const TStateHooks<TPlainTent<kSkillOfTent>> kStates[1];
    static constexpr int32_t kSkill = kSkillOfTent;
};

template <int32_t kSkillOfTent>
const TStateHooks<TPlainTent<kSkillOfTent>> TPlainTent<kSkillOfTent>::kStates[1] = {};

using TCookingTent = TAttachingTent<4>;
using TBrushingTent = TAttachingTent<2>;
using TAnalyzingTent = TAttachingTent<3>;
using TExcavatorsTent = TPlainTent<1>;
using TSurveyorsTent = TPlainTent<0>;
