#include "sim/PuzzleBuilding.h"

#include "core/SaveArchive.h"
#include "sim/Characters.h"
#include "sim/SaveChecks.h"

template <int32_t kTag>
bool TPuzzleBuildingKind<kTag>::AddItem(int32_t item) {
    if (itemCount >= kPuzzleBuildingMaxItems) return false;
    items[itemCount++] = item;
    return true;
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
    for (int32_t i = 0; i < workerCount; ++i) a->WriteInt(workers[i]);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
}

template <int32_t kTag>
void TPuzzleBuildingKind<kTag>::Load(TSaveArchive* a) {
    const char* kSection = "puzzle building";
    a->SkipInt(1);
    if (!ReadStates(a, &this->machine, kPuzzleBuildingStateCount, kSection)) return;
    a->SkipInt(0);  // the index: the record keeps its own
    ReadTicks(a, &this->machine);
    a->ReadInt(&level);
    a->ReadInt(&surveyWork);
    a->ReadInt(&excavationWork);
    a->ReadInt(&brushingWork);
    a->ReadInt(&analysisWork);
    if (!ReadIntIn(a, &workerCount, 0, kPuzzleBuildingMaxWorkers, kSection)) {
        workerCount = 0;
        return;
    }
    for (int32_t i = 0; i < workerCount; ++i) {
        if (!ReadIntIn(a, &workers[i], 0, kMaxCharacters - 1, kSection)) {
            workerCount = 0;
            return;
        }
    }
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}

template struct TPuzzleBuildingKind<0>;
template struct TPuzzleBuildingKind<4>;
