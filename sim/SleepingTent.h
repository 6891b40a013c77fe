#pragma once
// A sleeping tent (building type 2): beds for exhausted characters, as many as its level gives
// (0, 3, 5, 6 for levels 0..3); the beds of all sleeping tents together limit hiring. A
// character entering sleep occupies a bed and frees it on waking. One state that never ends.
// One walk node, which a new one replaces.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kSleepingTentLevelCount = 4;
constexpr int32_t kSleepingTentBeds[kSleepingTentLevelCount] = {0, 3, 5, 6};
static_assert(sizeof(kSleepingTentBeds) / sizeof(kSleepingTentBeds[0]) == kSleepingTentLevelCount,
              "one bed count per level");

struct TSleepingTent : TMachineRecord<TSleepingTent, 1> {
    static const TStateHooks<TSleepingTent> kStates[1];

    int32_t occupiedBeds = 0;
    TOneSpotNode nodes;
    int32_t level = 0;  // 0..3
    int32_t enabled = 1;
    int32_t blocked = 0;

    // Previous, current and pending state all start at 0.
    TSleepingTent() : TMachineRecord(0) { machine.prevState = 0; }

    // Beds of its level.
    int32_t GetCapacity() const;
    int32_t GetFreeBeds() const { return GetCapacity() - occupiedBeds; }
    int32_t GetOccupiedBeds() const { return occupiedBeds; }
    // A bed when one is free: 1; else 0 and nothing changes.
    int32_t Occupy();
    // Frees a bed (never below 0); answers the beds still occupied.
    int32_t Release();
    int32_t GetLevel() const { return level; }
    // 10,000 points when the level rises, then the level. A level outside 0..3 is refused with
    // a log line.
    void SetLevel(int32_t newLevel);
    int32_t GetNode() const { return nodes.node; }
    int32_t GetBlocked() const { return blocked; }
    int32_t GetEnabled() const { return enabled; }

    // Version 1: states, ticks, occupied beds, level, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
