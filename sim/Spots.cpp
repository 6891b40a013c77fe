/*
 * Saves and loads the two spot kinds through one template, which differs between them just in the
 * section name used for reading.
 */
#include "sim/Spots.h"

#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

template <int32_t kTag>
void TSpot<kTag>::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, this->machine);
    WriteTicks(a, this->machine);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

template <int32_t kTag>
void TSpot<kTag>::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadStates(a, &this->machine, 1, kTag == 5 ? "single spot" : "plain spot")) return;
    ReadTicks(a, &this->machine);
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}

// The definitions above are visible here alone, so both kinds are instantiated here.
template struct TSpot<5>;
template struct TSpot<7>;
