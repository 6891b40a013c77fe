#pragma once
// A cooking station (map-object type 6): a cook works here with the cooking skill, and every
// 1,000,000 units of cooking work add one portion to the food store. The cooking tent owns the
// camp's three stations. States 0 idle and 1 cooking, changed only by the start and stop
// operations; the work carries over between cooks.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

enum TCookingState : int32_t { kCookingIdle = 0, kCookingBusy = 1 };

// Cooking work a tick by the cook's cooking level (the stored single-precision rates).
extern const float kCookingFactors[11];

struct TCookingStation : TMachineRecord<TCookingStation, 2> {
    static const TStateHooks<TCookingStation> kStates[2];

    TOneSpotNode spot;
    int32_t cookingWork = 0;     // toward the next portion, 0..1,000,000
    int32_t portionsCooked = 0;  // since the current cook started
    int32_t cook = kNone;        // character slot of the cook
    int32_t enabled = 1;
    int32_t closed = 0;

    TCookingStation() : TMachineRecord(kCookingIdle) {}

    int32_t GetNode() const { return spot.node; }
    int32_t GetFreeNode() const { return spot.FirstFree(); }
    void StartCooking(int32_t character);
    void StopCooking();
    int32_t GetPortionsCooked() const { return portionsCooked; }
    int32_t GetCookingWork() const { return cookingWork; }

    // Version 1: states, ticks, cooking work, portions cooked, cook, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
