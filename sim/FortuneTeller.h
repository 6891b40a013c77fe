#pragma once
// The fortune teller (building type 3): a visiting character gets a fortune, and the camp 100
// money a visit. The first seven fortunes come in order (0..6); after the first, a visit draws a
// new fortune one time in eight, then one of 7..19. Two states that alternate every 539 ticks
// (its animation). One walk node, which a new one replaces.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kFortuneCount = 20;
constexpr int32_t kFortuneTellerSaveVersion = 2;
constexpr int32_t kFortuneTellerStateTicks = 539;  // animation countdown of each state
constexpr int32_t kOrderedFortunes = 7;            // fortunes 0..6 come in order
constexpr int32_t kFortuneVisitMoney = 100;
constexpr double kNewFortuneChance = 0.125;         // a later visit's draw, rand() / 32767.0 <= this

struct TFortuneTeller : TMachineRecord<TFortuneTeller, 2> {
    static const TStateHooks<TFortuneTeller> kStates[2];

    int32_t fortunesDrawn = 0;
    int32_t visits = 0;
    int32_t fortuneIndex = kNone;  // the current fortune 0..19
    int32_t level = 0;             // value only
    TOneSpotNode nodes;
    int32_t enabled = 1;
    int32_t blocked = 0;
    int32_t animationCountdown = kFortuneTellerStateTicks;

    // Previous, current and pending state all start at 0.
    TFortuneTeller() : TMachineRecord(0) { machine.prevState = 0; }

    // A character's visit: maybe a new fortune (the first visit always), 100 money, visits + 1.
    void Visit();
    int32_t GetFortuneIndex() const { return fortuneIndex; }
    int32_t GetFortuneCount() const { return fortunesDrawn; }
    int32_t GetVisits() const { return visits; }
    int32_t GetNode() const { return nodes.node; }
    int32_t GetBlocked() const { return blocked; }
    int32_t GetEnabled() const { return enabled; }
    int32_t GetLevel() const { return level; }

    // Version 2: states, ticks, fortunes drawn, visits, fortune index, level, enabled, blocked,
    // animation countdown. Version 1 has no visits.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
