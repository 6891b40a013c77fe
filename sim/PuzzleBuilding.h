#pragma once
// The puzzle buildings (building types 0 and 4): restored in four work phases (survey,
// excavation, brushing, analysis), each a work counter from 1,000,000 down to 0 worked by the
// characters standing at the building with the phase's skill (0..3); restored (state 5, 10,000
// points when reached by work), the building waits for its puzzle, and solving it finishes it
// (state 6). The two kinds differ in their work rates: the second surveys and excavates at two
// thirds of the first kind's rate and analyses at half of it. Both have seven states; states 5
// and 6 are left only by the forced switches (SetPendingState then SwitchState) that the puzzle
// manager and the script actions make.
//
// The characters add themselves to the worker list when they enter the phase's work state at
// the building and remove themselves when they leave it; the buildings are updated before the
// characters, so a new worker counts from the next tick on. The layout gives the nodes and the
// items, which are not saved.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kPuzzleBuildingStateCount = 7;
constexpr int32_t kPuzzleBuildingMaxNodes = 5;
constexpr int32_t kPuzzleBuildingMaxWorkers = 5;
constexpr int32_t kPuzzleBuildingMaxItems = 8;
constexpr int32_t kPuzzleRestoredPoints = 10000;
constexpr int32_t kPuzzleRateLevels = 11;

enum TPuzzleBuildingState : int32_t {
    kPuzzleWaitingForSurvey = 0,
    kPuzzleSurveying = 1,
    kPuzzleExcavating = 2,
    kPuzzleBrushing = 3,
    kPuzzleAnalyzing = 4,
    kPuzzleRestored = 5,  // waiting for its puzzle
    kPuzzleFinished = 6,  // its puzzle solved
};

// Work per tick at work speed 1, by kind (0 first, 1 second), skill 0..3 and skill level 0..10;
// each the single-precision number nearest its four-decimal value.
extern const float kPuzzleRates[2][4][kPuzzleRateLevels];

template <int32_t kTag>
struct TPuzzleBuildingKind : TMachineRecord<TPuzzleBuildingKind<kTag>, kPuzzleBuildingStateCount> {
    static const TStateHooks<TPuzzleBuildingKind<kTag>> kStates[kPuzzleBuildingStateCount];
    static constexpr int32_t kRateKind = kTag == 0 ? 0 : 1;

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

    int32_t GetPreviousState() const { return this->machine.prevState; }
    // The state the next SwitchState moves to (previous := current, current := pending; no hook
    // runs, so a forced state 5 gives no points).
    void SetPendingState(int32_t state) { this->machine.nextState = state; }

    int32_t GetSurveyWork() const { return surveyWork; }
    // A value a script sets is used unchanged.
    void SetSurveyWork(int32_t work) { surveyWork = work; }
    int32_t GetExcavationWork() const { return excavationWork; }
    int32_t GetBrushingWork() const { return brushingWork; }
    int32_t GetAnalysisWork() const { return analysisWork; }
    void SetAnalysisWork(int32_t work) { analysisWork = work; }
    int32_t IsExcavationDone() const { return excavationWork == 0 ? 1 : 0; }
    int32_t IsBrushingDone() const { return brushingWork == 0 ? 1 : 0; }
    int32_t IsAnalysisDone() const { return analysisWork == 0 ? 1 : 0; }

    // Append the character's slot to the worker list; a sixth is refused with a log line. The
    // first surveyor lowers an untouched survey counter to 999,999, which ends state 0 on the
    // next tick.
    void AddSurveyor(int32_t character);
    void AddExcavator(int32_t character);
    void AddBrusher(int32_t character);
    void AddAnalyst(int32_t character);
    // Removes the first entry of the character, keeping the others' order; nothing for a
    // character not in the list.
    void RemoveWorker(int32_t character);
    int32_t GetWorkerCount() const { return workerCount; }
    int32_t GetWorker(int32_t i) const { return i >= 0 && i < workerCount ? workers[i] : kNone; }

    int32_t GetItemCount() const { return itemCount; }
    int32_t GetItem(int32_t i) const { return i >= 0 && i < itemCount ? items[i] : kNone; }
    // Appends the item; false when eight are there.
    bool AddItem(int32_t item);
    // placed := its items stored or handed in (location above 4), count := its item count.
    void CountPlacedItems(int32_t* placed, int32_t* count) const;
    // Every item placed (true for a building with none); stops at the first that is not, so it
    // reads one item of most buildings.
    bool AreAllItemsPlaced() const;

    int32_t GetNodeCount() const { return nodes.Count(); }
    int32_t GetNode(int32_t i) const { return nodes.Get(i); }
    int32_t GetFreeNode() const { return nodes.FirstFree(); }
    int32_t GetBlocked() const { return blocked; }
    // The blocking rule of every building on its nodes.
    void SetBlocked(int32_t flag);
    int32_t GetEnabled() const { return enabled; }
    void SetEnabled(int32_t flag) { enabled = flag; }
    int32_t GetLevel() const { return level; }
    void SetLevel(int32_t value) { level = value; }

    // Version 1: states, index, ticks, level, the four counters, the workers, enabled, blocked.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);

private:
    bool AddWorker(int32_t character);
};

extern template struct TPuzzleBuildingKind<0>;
extern template struct TPuzzleBuildingKind<4>;

using TPuzzleBuilding = TPuzzleBuildingKind<0>;
using TPuzzleBuilding2 = TPuzzleBuildingKind<4>;
