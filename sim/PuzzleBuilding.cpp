/*
 * Drives a puzzle building through survey, excavation, brushing and analysis by letting the listed
 * workers lower one work counter per phase until it reaches 0. The hook table ties each working
 * state to its counter: the tick hook lowers it, the finish test watches it and the last hook
 * names the next state. One worker list serves all four phases, so what a worker adds depends on
 * the current state's skill and not on the method that added him. Both kinds are built from the
 * same templates and differ in the row of rates they use.
 */
#include "sim/PuzzleBuilding.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/SaveChecks.h"

// Rows by skill (survey, excavation, brushing, analysis), columns by skill level 0..10: base /
// (1 - 0.05 x level), as printed to four decimals.
const float kPuzzleRates[2][4][kPuzzleRateLevels] = {
    {
        {400.0f, 421.0526f, 444.4445f, 470.5883f, 500.0f, 533.3333f, 571.4286f, 615.3846f, 666.6667f, 727.2727f, 800.0f},
        {400.0f, 421.0526f, 444.4445f, 470.5883f, 500.0f, 533.3333f, 571.4286f, 615.3846f, 666.6667f, 727.2727f, 800.0f},
        {500.0f, 526.3158f, 555.5555f, 588.2353f, 625.0f, 666.6666f, 714.2857f, 769.2308f, 833.3334f, 909.0909f, 1000.0f},
        {1000.0f, 1052.6316f, 1111.1111f, 1176.4706f, 1250.0f, 1333.3333f, 1428.5714f, 1538.4615f, 1666.6667f, 1818.1819f,
         2000.0f},
    },
    {
        {266.6667f, 280.7018f, 296.2963f, 313.7255f, 333.3333f, 355.5555f, 380.9524f, 410.2564f, 444.4445f, 484.8485f, 533.3333f},
        {266.6667f, 280.7018f, 296.2963f, 313.7255f, 333.3333f, 355.5555f, 380.9524f, 410.2564f, 444.4445f, 484.8485f, 533.3333f},
        {500.0f, 526.3158f, 555.5555f, 588.2353f, 625.0f, 666.6666f, 714.2857f, 769.2308f, 833.3334f, 909.0909f, 1000.0f},
        {500.0f, 526.3158f, 555.5555f, 588.2353f, 625.0f, 666.6666f, 714.2857f, 769.2308f, 833.3334f, 909.0909f, 1000.0f},
    },
};
static_assert(sizeof(kPuzzleRates) / sizeof(float) == 2 * 4 * 11, "two kinds, four skills, eleven levels");

namespace {

template <int32_t kTag>
using TKind = TPuzzleBuildingKind<kTag>;

// Maps a skill number to the counter of its phase, so the tick and the finish test share one piece
// of code; skill 3 falls to the default.
template <int32_t kTag>
int32_t* PhaseWork(TKind<kTag>& b, int32_t skill) {
    switch (skill) {
        case 0: return &b.surveyWork;
        case 1: return &b.excavationWork;
        case 2: return &b.brushingWork;
        default: return &b.analysisWork;
    }
}

// The analysis is done: the building's items still lying at a map object are drawn.
void FlagLyingItems(int32_t buildingIndex) {
    for (int32_t i = 0; i < kItemCount; ++i) {
        TItem* item = TItems::Get(i);
        // Both conditions matter: items of other buildings, and items of this one that are
        // carried, stored or handed in, keep their flag as it is.
        if (item->GetOwnerBuilding() == buildingIndex && item->GetLocationKind() == kItemLying) item->SetAnalysed(1);
    }
}

// One tick of a phase: each worker in list order takes its amount off the remaining work.
template <int32_t kTag, int32_t kSkill>
void PhaseWorkTick(TKind<kTag>& b) {
    // The pointer goes straight to the building's counter, so each worker sees what the ones
    // before him in the list have left in the same tick.
    int32_t* remaining = PhaseWork(b, kSkill);
    for (int32_t w = 0; w < b.workerCount; ++w) {
        const TCharacter* c = TCharacters::Get(b.workers[w]);
        if (c == nullptr) continue;
        const TSkillLookup skill = c->FindSkill(kSkill);
        // A worker without the phase's skill adds nothing.
        if (skill.found != 1 || skill.level < 0 || skill.level > kMaxSkillLevel) continue;
        // At work speed 1 a first-kind surveyor of level 10 with the skill as his first takes 800
        // a tick, so a survey starting at 999,999 has 799 left after 1249 ticks and reaches 0 on
        // the 1250th.
        float amount = TCampState::GetWorkSpeed(kSkill) * kPuzzleRates[TKind<kTag>::kRateKind][kSkill][skill.level];
        if (skill.which == 1) amount = amount * kSecondSkillFactor;
        // The fraction is dropped on every tick and not carried over: 421.0526 takes off 421. The
        // subtraction below stops at exactly 0, which PhaseDone needs because it tests for
        // equality.
        const int32_t a = static_cast<int32_t>(amount);
        *remaining = a < *remaining ? *remaining - a : 0;
        // The flagging hangs on a worker's tick, so a counter set to 0 through SetAnalysisWork
        // flags no items by itself. Further qualified workers in the same tick only set the same
        // flags again.
        if (kSkill == 3 && *remaining == 0) FlagLyingItems(b.index);
    }
}

template <int32_t kTag>
int32_t SurveyStarted(TKind<kTag>& b) { return b.surveyWork < kWorkComplete ? 1 : 0; }
// A phase whose counter is already 0 when its state begins passes this test without any work.
template <int32_t kTag, int32_t kSkill>
int32_t PhaseDone(TKind<kTag>& b) { return *PhaseWork(b, kSkill) == 0 ? 1 : 0; }
template <int32_t kTag, int32_t kNext>
void SelectState(TKind<kTag>& b) { b.machine.nextState = kNext; }
template <int32_t kTag>
void GivePoints(TKind<kTag>&) { TCampState::AddPoints(kPuzzleRestoredPoints); }

}  // namespace

template <int32_t kTag>
const TStateHooks<TPuzzleBuildingKind<kTag>> TPuzzleBuildingKind<kTag>::kStates[kPuzzleBuildingStateCount] = {
    /* 0 waiting   */ {nullptr, nullptr, nullptr, SurveyStarted<kTag>, SelectState<kTag, 1>},
    /* 1 surveying */ {nullptr, PhaseWorkTick<kTag, 0>, nullptr, PhaseDone<kTag, 0>, SelectState<kTag, 2>},
    /* 2 excavating*/ {nullptr, PhaseWorkTick<kTag, 1>, nullptr, PhaseDone<kTag, 1>, SelectState<kTag, 3>},
    /* 3 brushing  */ {nullptr, PhaseWorkTick<kTag, 2>, nullptr, PhaseDone<kTag, 2>, SelectState<kTag, 4>},
    /* 4 analyzing */ {nullptr, PhaseWorkTick<kTag, 3>, nullptr, PhaseDone<kTag, 3>, SelectState<kTag, 5>},
    /* 5 restored  */ {GivePoints<kTag>, nullptr, nullptr, nullptr, nullptr},
    /* 6 finished  */ {nullptr, nullptr, nullptr, nullptr, nullptr},
};

template <int32_t kTag>
bool TPuzzleBuildingKind<kTag>::AddWorker(int32_t character) {
    if (workerCount >= kPuzzleBuildingMaxWorkers) {
        WriteLog("Puzzle building %d: worker %d refused, %d work there already", index, character, kPuzzleBuildingMaxWorkers);
        return false;
    }
    workers[workerCount++] = character;
    return true;
}

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::AddSurveyor(int32_t character) {
    // A surveyor refused by a full list must not start the survey, so the counter is left alone.
    if (!AddWorker(character)) return;
    // Only the untouched value is lowered; a survey already under way, say at 600,000, keeps its
    // progress when another surveyor joins.
    if (surveyWork == kWorkComplete) surveyWork = kWorkComplete - 1;
}

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::AddExcavator(int32_t character) { AddWorker(character); }
template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::AddBrusher(int32_t character) { AddWorker(character); }
template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::AddAnalyst(int32_t character) { AddWorker(character); }

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::RemoveWorker(int32_t character) {
    for (int32_t i = 0; i < workerCount; ++i) {
        if (workers[i] != character) continue;
        // Taking 7 out of {4, 7, 9} moves 9 into the second place and leaves a count of 2. The old
        // last entry stays in the array but lies beyond workerCount, where the loops do not read
        // it.
        for (int32_t k = i; k + 1 < workerCount; ++k) workers[k] = workers[k + 1];
        --workerCount;
        return;
    }
}

template <int32_t kTag>
bool TPuzzleBuildingKind<kTag>::AddItem(int32_t item) {
    if (itemCount >= kPuzzleBuildingMaxItems) return false;
    items[itemCount++] = item;
    return true;
}

namespace {

// Stored or handed in (location above 4).
bool IsItemPlaced(int32_t index) {
    // An index without an item counts as not placed, so it keeps AreAllItemsPlaced false.
    const TItem* item = TItems::Get(index);
    return item != nullptr && item->GetLocationKind() > kItemAnalyzing;
}

}  // namespace

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::CountPlacedItems(int32_t* placed, int32_t* count) const {
    int32_t n = 0;
    for (int32_t i = 0; i < itemCount; ++i)
        if (IsItemPlaced(items[i])) ++n;
    // Either pointer may be null when the caller wants just one of the numbers.
    if (placed) *placed = n;
    if (count) *count = itemCount;
}

template <int32_t kTag>
bool TPuzzleBuildingKind<kTag>::AreAllItemsPlaced() const {
    for (int32_t i = 0; i < itemCount; ++i)
        if (!IsItemPlaced(items[i])) return false;
    return true;
}

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::SetBlocked(int32_t flag) {
    // The field and the nodes are changed together; writing the field alone would leave the nodes
    // with their earlier blocking.
    blocked = flag;
    ApplyBlockedFlag(nodes, flag);
}

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, this->machine);
    a->WriteInt(index);
    WriteTicks(a, this->machine);
    a->WriteInt(level);
    a->WriteInt(surveyWork);
    a->WriteInt(excavationWork);
    a->WriteInt(brushingWork);
    a->WriteInt(analysisWork);
    a->WriteInt(workerCount);
    // Only the entries in use are written, after their count, so the section's length varies and
    // Load must take the count first.
    for (int32_t i = 0; i < workerCount; ++i) a->WriteInt(workers[i]);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
}

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::Load(TSaveArchive* a) {
    const char* kSection = "puzzle building";
    a->SkipInt(1);
    // A damaged state ends the load before any field of the building has been changed.
    if (!ReadStates(a, &this->machine, kPuzzleBuildingStateCount, kSection)) return;
    a->SkipInt(0);  // the index: the record keeps its own
    ReadTicks(a, &this->machine);
    a->ReadInt(&level);
    a->ReadInt(&surveyWork);
    a->ReadInt(&excavationWork);
    a->ReadInt(&brushingWork);
    a->ReadInt(&analysisWork);
    // The count bounds the writes into the fixed worker array below, so it has to be checked
    // before the loop.
    if (!ReadIntIn(a, &workerCount, 0, kPuzzleBuildingMaxWorkers, kSection)) {
        workerCount = 0;
        return;
    }
    for (int32_t i = 0; i < workerCount; ++i) {
        // PhaseWorkTick looks characters up by these slots, so none is not accepted either. One
        // bad slot empties the whole list rather than leaving it half read.
        if (!ReadIntIn(a, &workers[i], 0, kMaxCharacters - 1, kSection)) {
            workerCount = 0;
            return;
        }
    }
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}

// The member templates are defined in this source file and the header declares these
// instantiations extern, so a further building kind needs a line here as well as there.
template struct TPuzzleBuildingKind<0>;
template struct TPuzzleBuildingKind<4>;
