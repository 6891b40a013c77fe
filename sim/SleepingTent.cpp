#include "sim/SleepingTent.h"

#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

const TStateHooks<TSleepingTent> TSleepingTent::kStates[1] = {};

void TSleepingTent::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(occupiedBeds);
    a->WriteInt(level);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
}

void TSleepingTent::Load(TSaveArchive* a) {
    const char* kSection = "sleeping tent";
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 1, kSection)) return;
    ReadTicks(a, &machine);
    a->ReadInt(&occupiedBeds);
    if (!ReadIntIn(a, &level, 0, kSleepingTentLevelCount - 1, kSection)) return;
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}
