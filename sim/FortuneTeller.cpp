#include "sim/FortuneTeller.h"

#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

// The visits and the two alternating states belong to the service buildings' module.
const TStateHooks<TFortuneTeller> TFortuneTeller::kStates[2] = {};

void TFortuneTeller::Save(TSaveArchive* a) const {
    a->WriteInt(kFortuneTellerSaveVersion);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(fortunesDrawn);
    a->WriteInt(visits);
    a->WriteInt(fortuneIndex);
    a->WriteInt(level);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
    a->WriteInt(animationCountdown);
}

void TFortuneTeller::Load(TSaveArchive* a) {
    const char* kSection = "fortune teller";
    int32_t version = 0;
    a->ReadInt(&version);
    if (!ReadStates(a, &machine, 2, kSection)) return;
    ReadTicks(a, &machine);
    a->ReadInt(&fortunesDrawn);
    if (version > 1) a->ReadInt(&visits);
    if (!ReadIndexOrNone(a, &fortuneIndex, kFortuneCount, kSection)) return;
    a->ReadInt(&level);
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
    a->ReadInt(&animationCountdown);
}
