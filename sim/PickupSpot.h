#pragma once
// A pickup spot (map-object type 8): every few minutes one spot of the camp shows something lying
// on the ground for a while, and a character who comes by carries item 1 away. Spots count down
// only while the pickup-spots flag is 1, and only one spot of the camp is out of waiting at once.
// States 0 waiting, 1 appearing, 2 offering, 3 vanishing. A pickup spot has no spot node.
#include <cstdint>

#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

enum TPickupSpotState : int32_t { kPickupWaiting = 0, kPickupAppearing = 1, kPickupOffering = 2, kPickupVanishing = 3 };

// The pickup-spots flag: 1 at program start and at every new game; script actions set it.
void SetPickupSpotsActive(int32_t flag);
int32_t GetPickupSpotsActive();

// rand() % 3000 + 9000.
int32_t DrawPickupCountdown();

// No nodes: adding one does nothing.
struct TNoSpotNodes {
    int32_t Count() const { return 0; }
    int32_t Get(int32_t) const { return kNone; }
    bool Add(int32_t) { return true; }
    int32_t FirstFree() const { return kNone; }
};

struct TPickupSpot : TMachineRecord<TPickupSpot, 4> {
    static const TStateHooks<TPickupSpot> kStates[4];

    TNoSpotNodes spot;
    int32_t countdown;  // drawn at construction and on entering waiting or offering
    int32_t taken = 0;  // a character took the item
    int32_t enabled = 1;
    int32_t closed = 0;

    // Starts in no state: creation switches it into waiting.
    TPickupSpot() : TMachineRecord(kNone), countdown(DrawPickupCountdown()) {}

    int32_t IsOfferingUntaken() const { return machine.state == kPickupOffering && taken == 0 ? 1 : 0; }
    void SetTaken(int32_t flag) { taken = flag; }
    int32_t IsEnabled() const { return enabled; }
    // 0 also drops the spot straight to waiting, without hooks.
    void SetEnabled(int32_t flag);

    // Version 1: states, ticks, countdown, taken, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
