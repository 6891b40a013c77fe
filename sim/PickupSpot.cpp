/*
 * Runs the pickup spot's cycle from a table of hooks: waiting counts down, appearing and vanishing
 * are timed, and an offer ends when the item is taken or its time is up. The finish tests decide
 * when a state ends, and the last hook of each row puts the state to follow into nextState. Spots
 * share one active flag, and a spot leaves waiting through its test only when a scan of the map
 * objects and characters finds no other turn running.
 */
#include "sim/PickupSpot.h"

#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"

namespace {

int32_t g_pickupSpotsActive = 1;

constexpr int32_t kShowTicks = 124;    // appearing and vanishing last longer than this
constexpr int32_t kOfferTicks = 3000;  // an untaken offer ends after this

// Only one spot of the camp is out of waiting at once, and none while a character carries the
// pickup item.
bool AnotherTurnIsRunning() {
    // The asking spot is itself still waiting, so the scan does not count it as another turn.
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (o->GetType() == kObjectPickupSpot && o->GetState() != kPickupWaiting) return true;
    }
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TItem* carried = TItems::Get(TCharacters::Get(i)->GetCarriedItem());
        if (carried != nullptr && carried->GetId() == kPickupItemId) return true;
    }
    return false;
}

void DrawCountdown(TPickupSpot& s) { s.countdown = DrawPickupCountdown(); }
void WaitingUpdate(TPickupSpot& s) {
    // The enabled flag is not looked at here, so a disabled spot counts down too and may be due as
    // soon as it is enabled again.
    if (g_pickupSpotsActive == 1 && s.countdown > 0) --s.countdown;
}
int32_t WaitingFinished(TPickupSpot& s) {
    if (s.enabled != 1 || g_pickupSpotsActive == 0 || s.countdown != 0) return 0;
    // A spot that comes due during another turn does not queue: it starts a whole new wait of 9000
    // to 11999 ticks.
    if (AnotherTurnIsRunning()) {
        s.countdown = DrawPickupCountdown();
        return 0;
    }
    return 1;
}
void AppearingEnter(TPickupSpot& s) { s.taken = 0; }
int32_t ShownLongEnough(TPickupSpot& s) { return s.machine.ticksInState > kShowTicks ? 1 : 0; }
int32_t OfferingFinished(TPickupSpot& s) {
    // The active flag holds back only the timeout; a taken item ends the offer whatever the flag
    // is.
    return s.taken == 1 || (g_pickupSpotsActive == 1 && s.machine.ticksInState >= kOfferTicks) ? 1 : 0;
}
void ToAppearing(TPickupSpot& s) { s.machine.nextState = kPickupAppearing; }
void ToOffering(TPickupSpot& s) { s.machine.nextState = kPickupOffering; }
// A taken item leaves nothing to fade out, so vanishing is skipped.
void AfterOffer(TPickupSpot& s) { s.machine.nextState = s.taken == 1 ? kPickupWaiting : kPickupVanishing; }
void ToWaiting(TPickupSpot& s) { s.machine.nextState = kPickupWaiting; }

}  // namespace

const TStateHooks<TPickupSpot> TPickupSpot::kStates[4] = {
    /* 0 waiting   */ {DrawCountdown, WaitingUpdate, nullptr, WaitingFinished, ToAppearing},
    /* 1 appearing */ {AppearingEnter, nullptr, nullptr, ShownLongEnough, ToOffering},
    /* 2 offering  */ {DrawCountdown, nullptr, nullptr, OfferingFinished, AfterOffer},
    /* 3 vanishing */ {nullptr, nullptr, nullptr, ShownLongEnough, ToWaiting},
};

void SetPickupSpotsActive(int32_t flag) { g_pickupSpotsActive = flag; }
int32_t GetPickupSpotsActive() { return g_pickupSpotsActive; }

int32_t DrawPickupCountdown() { return GameRandom() % 3000 + 9000; }

void TPickupSpot::SetEnabled(int32_t flag) {
    enabled = flag;
    if (flag == 0) JumpTo(kPickupWaiting);
}

void TPickupSpot::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(countdown);
    a->WriteInt(taken);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

void TPickupSpot::Load(TSaveArchive* a) {
    a->SkipInt(1);
    // ReadStates stores nothing unless all three states are valid, so this return leaves the spot
    // as it was.
    if (!ReadStates(a, &machine, 4, "pickup spot")) return;
    ReadTicks(a, &machine);
    a->ReadInt(&countdown);
    a->ReadInt(&taken);
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}
