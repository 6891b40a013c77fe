/*
 * Runs a prop through an endless cycle of idle, starting, active and stopping. Entering idle draws
 * a random countdown, and when it reaches 0 the prop starts; the later states end by their time in
 * state. The hooks only set the next state and leave the switch to the state machine.
 */
#include "sim/CyclingProp.h"

#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "sim/SaveChecks.h"

namespace {

// Shared by all props and not written by Save. While it is not 1, idle countdowns stand still and
// active props do not move on to stopping.
int32_t g_cyclingPropsActive = 1;

constexpr int32_t kActiveTicks = 4500;

void IdleEnter(TCyclingProp& p) { p.idleCountdown = DrawCyclingPropCountdown(); }
void IdleUpdate(TCyclingProp& p) {
    // The enabled flag is not tested here, so a disabled prop's countdown still runs down, and the
    // prop can start as soon as it is enabled again.
    if (g_cyclingPropsActive == 1 && p.idleCountdown > 0) --p.idleCountdown;
}
int32_t IdleFinished(TCyclingProp& p) {
    return p.enabled == 1 && g_cyclingPropsActive == 1 && p.idleCountdown == 0 ? 1 : 0;
}
int32_t PassedOneTick(TCyclingProp& p) { return p.machine.ticksInState > 1 ? 1 : 0; }
int32_t ActiveFinished(TCyclingProp& p) {
    return g_cyclingPropsActive == 1 && p.machine.ticksInState > kActiveTicks ? 1 : 0;
}
void ToStarting(TCyclingProp& p) { p.machine.nextState = kPropStarting; }
void ToActive(TCyclingProp& p) { p.machine.nextState = kPropActive; }
void ToStopping(TCyclingProp& p) { p.machine.nextState = kPropStopping; }
void ToIdle(TCyclingProp& p) { p.machine.nextState = kPropIdle; }

}  // namespace

const TStateHooks<TCyclingProp> TCyclingProp::kStates[4] = {
    /* 0 idle     */ {IdleEnter, IdleUpdate, nullptr, IdleFinished, ToStarting},
    /* 1 starting */ {nullptr, nullptr, nullptr, PassedOneTick, ToActive},
    /* 2 active   */ {nullptr, nullptr, nullptr, ActiveFinished, ToStopping},
    /* 3 stopping */ {nullptr, nullptr, nullptr, PassedOneTick, ToIdle},
};

void SetCyclingPropsActive(int32_t flag) { g_cyclingPropsActive = flag; }
int32_t GetCyclingPropsActive() { return g_cyclingPropsActive; }

int32_t DrawCyclingPropCountdown() {
    // Dividing by a double keeps the fraction, which integer division would lose. A draw of 0
    // gives 3000 ticks, 16384 gives 6000 and 32767 gives 9000.
    return static_cast<int32_t>(GameRandom() / 32767.0 * 6000 + 3000);
}

void TCyclingProp::SetEnabled(int32_t flag) {
    enabled = flag;
    // Disabling cuts the cycle short from whatever state it is in, without passing through
    // stopping.
    if (flag == 0) JumpTo(kPropIdle);
}

void TCyclingProp::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(idleCountdown);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

void TCyclingProp::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 4, "cycling prop")) return;
    ReadTicks(a, &machine);
    a->ReadInt(&idleCountdown);
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}
