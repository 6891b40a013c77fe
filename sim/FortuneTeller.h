#pragma once
// The fortune teller (building type 3): a visiting character gets a fortune and the camp 100
// money a visit. Two states that alternate every 539 ticks. One walk node, which a new one
// replaces. The visits belong to the service buildings' module.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kFortuneCount = 20;
constexpr int32_t kFortuneTellerSaveVersion = 2;

struct TFortuneTeller : TMachineRecord<TFortuneTeller, 2> {
    static const TStateHooks<TFortuneTeller> kStates[2];

    int32_t fortunesDrawn = 0;
    int32_t visits = 0;
    int32_t fortuneIndex = kNone;  // the current fortune 0..19
    int32_t level = 0;             // value only
    TOneSpotNode nodes;
    int32_t enabled = 1;
    int32_t blocked = 0;
    int32_t animationCountdown = 539;

    // Previous, current and pending state all start at 0.
    TFortuneTeller() : TMachineRecord(0) { machine.prevState = 0; }

    // Version 2: states, ticks, fortunes drawn, visits, fortune index, level, enabled, blocked,
    // animation countdown. Version 1 has no visits.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
