#pragma once
// The food store (building type 1): the portions that hungry characters take. Cooks at the
// cooking station add portions; when it stays empty long enough it cooks its own. Four states:
// 0 and 1 two open variants (688 and 663 ticks; a draw picks the next), 2 cooking for itself
// (one portion every 377 ticks until it holds 2, then 3,000 empty ticks before it cooks again),
// 3 closed (a script closes and reopens it).
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kFoodStoreMaxNodes = 4;
constexpr int32_t kFoodStoreStateCount = 4;

enum TFoodStoreState : int32_t {
    kFoodStoreOpen = 0,
    kFoodStoreOpenSecond = 1,
    kFoodStoreCooking = 2,
    kFoodStoreClosed = 3,
};

// Timings in ticks.
constexpr int32_t kFoodStoreFirstVariantTicks = 688;   // state 0 ends above this
constexpr int32_t kFoodStoreSecondVariantTicks = 663;  // state 1 ends above this
constexpr int32_t kFoodStoreCookTicks = 377;           // one self-cooked portion
constexpr int32_t kFoodStoreCookedPortions = 2;        // cooking for itself ends with these
constexpr int32_t kFoodStoreEmptyWait = 3000;          // empty ticks before it cooks again

struct TFoodStore : TMachineRecord<TFoodStore, kFoodStoreStateCount> {
    static const TStateHooks<TFoodStore> kStates[kFoodStoreStateCount];

    int32_t level = 0;  // value only
    TSpotNodeList<kFoodStoreMaxNodes> nodes;
    int32_t portions = 2;
    int32_t cookingProgress = 0;  // ticks toward the next portion it cooks itself
    int32_t emptyCountdown = 0;   // ticks it still waits while empty before cooking
    int32_t enabled = 1;
    int32_t blocked = 0;

    TFoodStore() : TMachineRecord(0) {}

    int32_t GetPortions() const { return portions; }
    // A cook's finished portion.
    void AddPortion() { ++portions; }
    // A character takes a portion; never below 0.
    void TakePortion();
    // The script's close and reopen: previous := current, current := pending := 0 for argument
    // 1, else 3. No hook runs and both tick counters keep their values.
    void ForceState(int32_t argument);

    int32_t GetNodeCount() const { return nodes.Count(); }
    int32_t GetNode(int32_t i) const { return nodes.Get(i); }
    int32_t GetFreeNode() const { return nodes.FirstFree(); }
    int32_t GetBlocked() const { return blocked; }
    int32_t GetEnabled() const { return enabled; }

    // Version 1: states, ticks, level, portions, cooking progress, empty countdown, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
