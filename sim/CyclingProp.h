#pragma once
// A cycling prop (map-object type 4): lies idle for a random 3,000 to 9,000 ticks, then starts,
// is active for about 4,500 ticks and stops, while the cycling-props flag is 1; characters enjoy
// an active prop. The built-in camp places none; the type is complete for any layout that does.
// States 0 idle, 1 starting, 2 active, 3 stopping.
#include <cstdint>

#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kCyclingPropMaxNodes = 4;

enum TCyclingPropState : int32_t { kPropIdle = 0, kPropStarting = 1, kPropActive = 2, kPropStopping = 3 };

// The cycling-props flag: 1 at program start and at every new game; script actions set it.
void SetCyclingPropsActive(int32_t flag);
int32_t GetCyclingPropsActive();

// (rand() / 32767.0 x 6000 + 3000), truncated.
int32_t DrawCyclingPropCountdown();

struct TCyclingProp : TMachineRecord<TCyclingProp, 4> {
    static const TStateHooks<TCyclingProp> kStates[4];

    TSpotNodeList<kCyclingPropMaxNodes> spot;
    int32_t idleCountdown;  // drawn at construction and again on entering idle
    int32_t enabled = 1;
    int32_t closed = 0;

    TCyclingProp() : TMachineRecord(kPropIdle), idleCountdown(DrawCyclingPropCountdown()) {}

    int32_t GetNode(int32_t i) const { return spot.Get(i); }
    int32_t GetNodeCount() const { return spot.Count(); }
    int32_t GetFreeNode() const { return spot.FirstFree(); }
    int32_t IsEnabled() const { return enabled; }
    // 0 also drops the prop straight to idle, without hooks (the countdown keeps its value).
    void SetEnabled(int32_t flag);

    // Version 1: states, ticks, idle countdown, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
