#pragma once
// Single spots (map-object type 5) and plain spots (type 7): one spot node each where a character
// settles. They behave alike and differ only in which decisions pick them; one state, whose hooks
// do nothing. The built-in camp places four single spots and no plain spot.
#include <cstdint>

#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

template <int32_t kTag>
struct TSpot : TMachineRecord<TSpot<kTag>, 1> {
    static const TStateHooks<TSpot<kTag>> kStates[1];

    TOneSpotNode spot;
    int32_t enabled = 1;
    int32_t closed = 0;

    TSpot() : TMachineRecord<TSpot<kTag>, 1>(0) {}

    int32_t GetNode() const { return spot.node; }
    int32_t GetFreeNode() const { return spot.FirstFree(); }

    // Version 1: states, ticks, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};

template <int32_t kTag>
const TStateHooks<TSpot<kTag>> TSpot<kTag>::kStates[1] = {};

using TSingleSpot = TSpot<5>;
using TPlainSpot = TSpot<7>;
