/*
 * Gives the dining table its one state without hooks and its save record; Load must read the
 * fields in the order Save writes them, and stops early if ReadStates refuses the states.
 */
#include "sim/DiningTable.h"

#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

const TStateHooks<TDiningTable> TDiningTable::kStates[1] = {
    /* 0 */ {nullptr, nullptr, nullptr, nullptr, nullptr},
};

void TDiningTable::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(reserved);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

void TDiningTable::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 1, "dining table")) return;
    ReadTicks(a, &machine);
    a->ReadInt(&reserved);
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}
