#include "sim/WorkTables.h"

#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/SaveChecks.h"

// The tables' work belongs to the tables' module; until it fills these rows the states have no
// hooks.
const TStateHooks<TBrushingTable> TBrushingTable::kStates[2] = {};
const TStateHooks<TAnalyzingTable> TAnalyzingTable::kStates[2] = {};

template <class TTable>
void TWorkTable<TTable>::SetNode(int32_t node) {
    spot.node = node;
    TNodeStates::SetOwnerMark(node, 1);
}

template <class TTable>
void TWorkTable<TTable>::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    a->WriteInt(slotIndex);
    WriteStates(a, this->machine);
    WriteTicks(a, this->machine);
    a->WriteInt(worker);
    a->WriteInt(queueLength);
    for (int32_t i = 0; i < queueLength; ++i) a->WriteInt(queue[i]);
    a->WriteInt(currentIndex);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

template <class TTable>
void TWorkTable<TTable>::Load(TSaveArchive* a) {
    const char* kSection = TTable::kSkill == 2 ? "brushing table" : "analyzing table";
    a->SkipInt(1);
    a->SkipInt(0);  // the slot index: the record keeps its own
    if (!ReadStates(a, &this->machine, 2, kSection)) return;
    ReadTicks(a, &this->machine);
    if (!ReadIndexOrNone(a, &worker, kMaxCharacters, kSection)) return;
    if (!ReadIntIn(a, &queueLength, 0, kTableQueueCapacity, kSection)) {
        queueLength = 0;
        return;
    }
    for (int32_t i = 0; i < queueLength; ++i) {
        if (!ReadIntIn(a, &queue[i], 0, kItemCount - 1, kSection)) {
            queueLength = 0;
            return;
        }
    }
    if (!ReadIndexOrNone(a, &currentIndex, kTableQueueCapacity, kSection)) return;
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}

template struct TWorkTable<TBrushingTable>;
template struct TWorkTable<TAnalyzingTable>;
