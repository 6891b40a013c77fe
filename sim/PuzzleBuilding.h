#pragma once
// The puzzle buildings (building types 0 and 4): restored in four work phases (survey,
// excavation, brushing, analysis), each a work counter from 1,000,000 down to 0 worked by the
// characters standing at the building with the phase's skill; restored, the building waits for
// its puzzle, and solving it finishes it. The two kinds differ in their work rates (and the
// order of their record's fields, which the save does not show); both have seven states.
//
// These records carry the fields, nodes, items, flags and save records; the phases' work, the
// workers and the points belong to the puzzle buildings' module.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kPuzzleBuildingStateCount = 7;
constexpr int32_t kPuzzleBuildingMaxNodes = 5;
constexpr int32_t kPuzzleBuildingMaxWorkers = 5;
constexpr int32_t kPuzzleBuildingMaxItems = 8;

enum TPuzzleBuildingState : int32_t {
    kPuzzleWaitingForSurvey = 0,
    kPuzzleSurveying = 1,
    kPuzzleExcavating = 2,
    kPuzzleBrushing = 3,
    kPuzzleAnalyzing = 4,
    kPuzzleRestored = 5,  // waiting for its puzzle
    kPuzzleFinished = 6,  // its puzzle solved
};

template <int32_t kTag>
struct TPuzzleBuildingKind : TMachineRecord<TPuzzleBuildingKind<kTag>, kPuzzleBuildingStateCount> {
    static const TStateHooks<TPuzzleBuildingKind<kTag>> kStates[kPuzzleBuildingStateCount];

    int32_t index = kNone;  // its slot in the building pool; items name their owner by it
    int32_t level = 0;      // stored and saved only
    TSpotNodeList<kPuzzleBuildingMaxNodes> nodes;
    int32_t surveyWork = 1000000;      // remaining work of each phase, never below 0
    int32_t excavationWork = 1000000;
    int32_t brushingWork = 1000000;
    int32_t analysisWork = 1000000;
    int32_t workers[kPuzzleBuildingMaxWorkers] = {};  // character slots, in the order they started
    int32_t workerCount = 0;
    int32_t enabled = 1;
    int32_t blocked = 0;
    int32_t items[kPuzzleBuildingMaxItems] = {};      // the items that belong to the building
    int32_t itemCount = 0;

    TPuzzleBuildingKind() : TMachineRecord<TPuzzleBuildingKind<kTag>, kPuzzleBuildingStateCount>(kPuzzleWaitingForSurvey) {}

    int32_t GetItemCount() const { return itemCount; }
    int32_t GetItem(int32_t i) const { return i >= 0 && i < itemCount ? items[i] : kNone; }
    // Appends the item; false when eight are there.
    bool AddItem(int32_t item);

    // Version 1: states, index, ticks, level, the four counters, the workers, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};

template <int32_t kTag>
const TStateHooks<TPuzzleBuildingKind<kTag>> TPuzzleBuildingKind<kTag>::kStates[kPuzzleBuildingStateCount] = {};

using TPuzzleBuilding = TPuzzleBuildingKind<0>;
using TPuzzleBuilding2 = TPuzzleBuildingKind<4>;
