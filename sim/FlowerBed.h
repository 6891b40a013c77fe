#pragma once
// A flower bed (map-object type 9): a character sits at it and grows a flower; the grown flower
// blossoms for a while, during which a character may pick it and carry item 94; an unpicked
// blossom wilts. The number of blossoming beds drives the pairing of characters (sim/Session.h).
// States 0 growing, 1 blossoming, 2 wilted.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

enum TFlowerBedState : int32_t { kBedGrowing = 0, kBedBlossoming = 1, kBedWilted = 2 };
constexpr int32_t kBlossomTicks = 10500;  // an unpicked blossom wilts after this

struct TFlowerBed : TMachineRecord<TFlowerBed, 3> {
    static const TStateHooks<TFlowerBed> kStates[3];

    TOneSpotNode spot;
    int32_t enabled = 1;
    int32_t closed = 0;
    int32_t gardener = kNone;  // character slot of the character growing the flower
    int32_t blossom = 0;
    int32_t growth = 0;        // 0..1,000,000

    TFlowerBed() : TMachineRecord(kBedGrowing) {}

    int32_t GetNode() const { return spot.node; }
    int32_t GetFreeNode() const { return spot.FirstFree(); }
    void SetGardener(int32_t character) { gardener = character; }
    void ClearGardener() { gardener = kNone; }
    int32_t GetGrowth() const { return growth; }
    // Taken by a character: blossom 0, growth 0 (the bed goes back to growing).
    void PickFlower();

    // Version 1: states, ticks, enabled, closed, gardener, blossom flag, growth.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};
