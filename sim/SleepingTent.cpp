/*
 * Counts the occupied beds of a sleeping tent against the number its level gives, and saves and
 * loads the tent's record. Occupy and Release are meant to pair up, one call each per sleeper.
 */
#include "sim/SleepingTent.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/SaveChecks.h"

const TStateHooks<TSleepingTent> TSleepingTent::kStates[1] = {};

int32_t TSleepingTent::GetCapacity() const {
    return level >= 0 && level < kSleepingTentLevelCount ? kSleepingTentBeds[level] : 0;
}

int32_t TSleepingTent::Occupy() {
    if (occupiedBeds >= GetCapacity()) return 0;
    ++occupiedBeds;
    return 1;
}

int32_t TSleepingTent::Release() {
    if (occupiedBeds > 0) --occupiedBeds;
    return occupiedBeds;
}

// Lowering the level leaves the occupied beds as they are. With 6 occupied, a change from level 3
// to level 1 gives 3 beds, and Occupy answers 0 until Release has brought the count to 2.
void TSleepingTent::SetLevel(int32_t newLevel) {
    if (newLevel < 0 || newLevel >= kSleepingTentLevelCount) {
        WriteLog("Sleeping tent: level %d refused, levels are 0 to %d", newLevel, kSleepingTentLevelCount - 1);
        return;
    }
    if (newLevel > level) TCampState::AddPoints(kTentUpgradePoints);
    level = newLevel;
}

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
