/*
 * Turns a cook's time into food portions. StartCooking sets the cook and the busy state, whose
 * update hook adds work each tick at a rate set by skill level and camp work speed. Each full unit
 * of work becomes one portion in the first food store found, and StopCooking ends this by
 * returning to idle.
 */
#include "sim/CookingStation.h"

#include <cstdint>

#include "core/SaveArchive.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/SaveChecks.h"

// Entry n is 1000 / (1 - 0.05 * n): level 4 gives 1000 / 0.8 = 1250, and level 10 works twice as
// fast as level 0.
const float kCookingFactors[11] = {1000.0f,     1052.63159f, 1111.11108f, 1176.47058f, 1250.0f, 1333.33325f,
                                   1428.57141f, 1538.46155f, 1666.66675f, 1818.18188f, 2000.0f};

namespace {

constexpr int32_t kCookingSkill = 4;

void CookingTick(TCookingStation& station) {
    const TCharacter* cook = TCharacters::Get(station.cook);
    if (cook == nullptr) return;
    const TSkillLookup skill = cook->FindSkill(kCookingSkill);
    // A cook without the skill cooks nothing.
    if (!skill.found || skill.level < 0 || skill.level > kMaxSkillLevel) return;
    // The fraction is dropped when the rate is added to the work. A first skill of level 1 at work
    // speed 1 adds 1052 a tick, so a portion begun from zero takes 951 ticks.
    float rate = TCampState::GetWorkSpeed(kCookingSkill) * kCookingFactors[skill.level];
    if (skill.which == 1) rate = rate * kSecondSkillFactor;
    // Held below the int32 limit: with the fast-work flag a cook earns more than a portion a tick.
    const int64_t work = static_cast<int64_t>(station.cookingWork) + static_cast<int32_t>(rate);
    station.cookingWork = work > INT32_MAX ? INT32_MAX : static_cast<int32_t>(work);
    if (station.cookingWork < kWorkComplete) return;
    // The portion is counted and the work lowered even when the camp has no food store.
    if (TBuilding* store = TBuildings::FindFirstOfType(kBuildingFoodStore)) {
        if (TFoodStore* food = store->As<TFoodStore>()) food->AddPortion();
    }
    ++station.portionsCooked;
    // At most one portion is finished a tick and the surplus stays: 2,500,000 leaves 1,500,000,
    // enough for another portion on the next tick.
    station.cookingWork -= kWorkComplete;
}

}  // namespace

const TStateHooks<TCookingStation> TCookingStation::kStates[2] = {
    /* 0 idle    */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 1 cooking */ {nullptr, CookingTick, nullptr, nullptr, nullptr},
};

void TCookingStation::StartCooking(int32_t character) {
    cook = character;
    JumpTo(kCookingBusy);
    portionsCooked = 0;
}

// The portion count is kept, so the last cook's total can be read until the next StartCooking.
void TCookingStation::StopCooking() {
    JumpTo(kCookingIdle);
    cook = kNone;
}

void TCookingStation::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(cookingWork);
    a->WriteInt(portionsCooked);
    a->WriteInt(cook);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

void TCookingStation::Load(TSaveArchive* a) {
    const char* kSection = "cooking station";
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 2, kSection)) return;
    ReadTicks(a, &machine);
    // The limit is not kWorkComplete, because CookingTick can leave more than one portion's work
    // behind.
    if (!ReadIntIn(a, &cookingWork, 0, INT32_MAX, kSection)) return;
    a->ReadInt(&portionsCooked);
    if (!ReadIndexOrNone(a, &cook, kMaxCharacters, kSection)) return;
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}
