#pragma once
// The skill tents (building types 5..9), one per skill: the cooking tent (skill 4), the brushing
// tent (2), the analyzing tent (3), the excavators' tent (1) and the surveyors' tent (0). A tent's
// level 0..3 (upgrades set 1 and 2) picks its skill's work speed and raises its cap; raising it
// gives 10,000 points and every hired character with the skill a level. The cooking, brushing
// and analyzing tents own attached work places (map objects), each open only from its minimum
// tent level, and pass their blocked and enabled flags on to them; the brushing and analyzing
// tents also share the items queued at their tables fairly among the tables in use. One state
// that never ends.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kTentMaxNodes = 10;
constexpr int32_t kTentMaxAttached = 10;
constexpr int32_t kRebalancePoolCapacity = 256;

// The fields every tent has.
template <class TTent>
struct TSkillTent : TMachineRecord<TTent, 1> {
    TSpotNodeList<kTentMaxNodes> nodes;
    int32_t level = 0;  // 0..3
    int32_t enabled = 1;
    int32_t blocked = 0;

    TSkillTent() : TMachineRecord<TTent, 1>(kNone) {}

    int32_t GetLevel() const { return level; }
    int32_t GetNodeCount() const { return nodes.Count(); }
    int32_t GetNode(int32_t i) const { return nodes.Get(i); }
    int32_t GetFreeNode() const { return nodes.FirstFree(); }
    int32_t GetBlocked() const { return blocked; }
    int32_t GetEnabled() const { return enabled; }

    // The upgrade (new level n of the tent's skill s): the cap of s raised for n, the speed
    // level of s := n, 10,000 points when n is higher than the level, a level for every hired
    // character with s when n is not 0 and differs from the level; level := n. Tents with work
    // places then apply n to them, and the brushing and analyzing tents rebalance. A level
    // outside 0..3 is refused with a log line. The slot's creation sets level 0.
    void SetLevel(int32_t newLevel);

    // Version 1: states, ticks, level, enabled, blocked. Loading the level does not apply it:
    // the camp section brings the speed levels and caps back, the attached places their flags.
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
    int32_t GetAttachedCount() const { return attachedCount; }
    int32_t GetAttached(int32_t i) const { return i >= 0 && i < attachedCount ? attached[i] : kNone; }
    // Each attached place: below its minimum level disabled and closed, otherwise the tent's
    // enabled and blocked flags (the upgrade's step on the work places).
    void ApplyLevel(int32_t level);
    // The blocking rule on the tent's nodes, then each attached place closed when the tent is
    // blocked or below its minimum level, else opened.
    void SetBlocked(int32_t flag);
    // The flag, then to each attached place whose minimum level the tent meets.
    void SetEnabled(int32_t flag);

    // Brushing and analyzing tents: the queue lengths of all attached tables summed (0 for the
    // cooking tent).
    int32_t CountQueuedItems() const;
    // Brushing and analyzing tents: among the attached tables that are open and enabled (with
    // two or more), every queue is cut to the shortest one's length m, sparing a worked table's
    // current entry; the surplus is dealt out from its end, first one item to each table being
    // worked, then in turn from the first table on. Nothing for the cooking tent.
    void Rebalance();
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
