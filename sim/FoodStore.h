#pragma once
// The food store (building type 1): the portions that hungry characters take. Cooks add portions;
// when it stays empty long enough it cooks its own. Four states: two open variants, cooking for
// itself, closed.
//
// This record carries the fields, nodes, flags and save record, and counts portions; its cycle
// belongs to the service buildings' module.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kFoodStoreMaxNodes = 4;

struct TFoodStore : TMachineRecord<TFoodStore, 4> {
    static const TStateHooks<TFoodStore> kStates[4];

    int32_t level = 0;  // value only
    TSpotNodeList<kFoodStoreMaxNodes> nodes;
    int32_t portions = 2;
    int32_t cookingProgress = 0;  // ticks toward the next portion it cooks itself
    int32_t emptyCountdown = 0;   // ticks it still waits while empty before cooking
    int32_t enabled = 1;
    int32_t blocked = 0;

    TFoodStore() : TMachineRecord(0) {}

    int32_t GetPortions() const { return portions; }
    void AddPortion() { ++portions; }

    // Version 1: states, ticks, level, portions, cooking progress, empty countdown, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
