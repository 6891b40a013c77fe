#include "sim/FoodStore.h"

#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

// The store's cycle belongs to the service buildings' module; until it fills these rows the
// states have no hooks.
const TStateHooks<TFoodStore> TFoodStore::kStates[4] = {};

void TFoodStore::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(level);
    a->WriteInt(portions);
    a->WriteInt(cookingProgress);
    a->WriteInt(emptyCountdown);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
}

void TFoodStore::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 4, "food store")) return;
    ReadTicks(a, &machine);
    a->ReadInt(&level);
    a->ReadInt(&portions);
    a->ReadInt(&cookingProgress);
    a->ReadInt(&emptyCountdown);
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}
