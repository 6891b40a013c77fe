#pragma once
// A dining table (map-object type 3): up to four spot nodes where characters sit to eat the food
// they took from the food store. One state, whose hooks do nothing.
#include <cstdint>

#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kDiningTableMaxNodes = 4;

struct TDiningTable : TMachineRecord<TDiningTable, 1> {
    static const TStateHooks<TDiningTable> kStates[1];

    int32_t reserved = 10;  // saved and loaded, read by nothing else
    int32_t enabled = 1;
    int32_t closed = 0;
    TSpotNodeList<kDiningTableMaxNodes> spot;

    TDiningTable() : TMachineRecord(0) {}

    int32_t GetNode(int32_t i) const { return spot.Get(i); }
    int32_t GetNodeCount() const { return spot.Count(); }
    int32_t GetFreeNode() const { return spot.FirstFree(); }

    // Version 1: states, ticks, reserved value, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
