#pragma once
// A sleeping tent (building type 2): beds for exhausted characters, as many as its level gives
// (0, 3, 5, 6 for levels 0..3). One state that never ends. One walk node, which a new one
// replaces. The beds' use belongs to the service buildings' module.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kSleepingTentLevelCount = 4;

struct TSleepingTent : TMachineRecord<TSleepingTent, 1> {
    static const TStateHooks<TSleepingTent> kStates[1];

    int32_t occupiedBeds = 0;
    TOneSpotNode nodes;
    int32_t level = 0;  // 0..3
    int32_t enabled = 1;
    int32_t blocked = 0;

    // Previous, current and pending state all start at 0.
    TSleepingTent() : TMachineRecord(0) { machine.prevState = 0; }

    // Version 1: states, ticks, occupied beds, level, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
