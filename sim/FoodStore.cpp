/*
 * Keeps the food store switching between two open variants until it is empty and its wait is over,
 * then lets it cook for itself. Portions and the empty countdown link the states: characters and
 * cooks change the portions at any time, while the hooks look at them only when a state updates or
 * ends. The closed state has no hooks, so only ForceState leads out of it.
 */
#include "sim/FoodStore.h"

#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "sim/SaveChecks.h"

namespace {

// The open variants: while empty the countdown runs down towards cooking for itself.
void CountDownWhileEmpty(TFoodStore& s) {
    // The wait pauses while there are portions and later continues from where it stood.
    if (s.portions == 0 && s.emptyCountdown > 0) --s.emptyCountdown;
}
int32_t FirstVariantOver(TFoodStore& s) { return s.machine.ticksInState > kFoodStoreFirstVariantTicks ? 1 : 0; }
int32_t SecondVariantOver(TFoodStore& s) { return s.machine.ticksInState > kFoodStoreSecondVariantTicks ? 1 : 0; }
// With portions or a countdown left a draw picks the next open variant; empty and done waiting,
// the store cooks for itself.
void SelectAfterOpen(TFoodStore& s) {
    if (s.portions != 0 || s.emptyCountdown != 0) {
        // Two draws in three pick the second variant.
        s.machine.nextState = GameRandom() % 3 != 0 ? kFoodStoreOpenSecond : kFoodStoreOpen;
    } else {
        s.machine.nextState = kFoodStoreCooking;
    }
}

void Cook(TFoodStore& s) {
    if (++s.cookingProgress >= kFoodStoreCookTicks) {
        ++s.portions;
        s.cookingProgress = 0;
    }
}
int32_t CookedEnough(TFoodStore& s) {
    // The progress test lets a started portion finish when a cook's delivery brings the count to 2
    // midway, so the store can end with 3.
    return s.portions >= kFoodStoreCookedPortions && s.cookingProgress == 0 ? 1 : 0;
}
void SelectAfterCooking(TFoodStore& s) {
    s.machine.nextState = kFoodStoreOpen;
    s.emptyCountdown = kFoodStoreEmptyWait;
}

}  // namespace

const TStateHooks<TFoodStore> TFoodStore::kStates[kFoodStoreStateCount] = {
    /* 0 open         */ {nullptr, CountDownWhileEmpty, nullptr, FirstVariantOver, SelectAfterOpen},
    /* 1 open, second */ {nullptr, CountDownWhileEmpty, nullptr, SecondVariantOver, SelectAfterOpen},
    /* 2 cooking      */ {nullptr, Cook, nullptr, CookedEnough, SelectAfterCooking},
    /* 3 closed       */ {nullptr, nullptr, nullptr, nullptr, nullptr},
};

void TFoodStore::TakePortion() {
    if (portions > 0) --portions;
}

// Any argument other than 1 closes the store.
void TFoodStore::ForceState(int32_t argument) { JumpTo(argument == 1 ? kFoodStoreOpen : kFoodStoreClosed); }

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
    if (!ReadStates(a, &machine, kFoodStoreStateCount, "food store")) return;
    ReadTicks(a, &machine);
    a->ReadInt(&level);
    a->ReadInt(&portions);
    a->ReadInt(&cookingProgress);
    a->ReadInt(&emptyCountdown);
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}
