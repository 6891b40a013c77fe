/*
 * Alternates two animation states by a countdown and handles visits, which do not depend on the
 * state. A visit may change the current fortune, and it pays the camp and is counted whether or
 * not the fortune is new.
 */
#include "sim/FortuneTeller.h"

#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/SaveChecks.h"

namespace {

// Each state lasts one run of the animation countdown, which the update counts down after the
// state's own update (none).
void StartCountdown(TFortuneTeller& f) { f.animationCountdown = kFortuneTellerStateTicks; }
void CountDown(TFortuneTeller& f) {
    if (f.animationCountdown > 0) --f.animationCountdown;
}
int32_t CountdownOver(TFortuneTeller& f) { return f.animationCountdown == 0 ? 1 : 0; }
void SelectSecond(TFortuneTeller& f) { f.machine.nextState = 1; }
void SelectFirst(TFortuneTeller& f) { f.machine.nextState = 0; }

}  // namespace

const TStateHooks<TFortuneTeller> TFortuneTeller::kStates[2] = {
    /* 0 */ {StartCountdown, CountDown, nullptr, CountdownOver, SelectSecond},
    /* 1 */ {StartCountdown, CountDown, nullptr, CountdownOver, SelectFirst},
};

void TFortuneTeller::Visit() {
    // The first visit skips the chance draw. Later, random values 0 to 4,095 out of 0 to 32,767
    // pass, which is one in eight.
    const bool draw = fortunesDrawn == 0 || GameRandom() / 32767.0 <= kNewFortuneChance;
    if (draw) {
        // Fortunes drawn doubles as the next index until it reaches 7; after that a remainder of 0
        // to 12 gives 7 to 19, and repeats are possible.
        fortuneIndex = fortunesDrawn < kOrderedFortunes ? fortunesDrawn
                                                         : kOrderedFortunes + GameRandom() % (kFortuneCount - kOrderedFortunes);
        ++fortunesDrawn;
    }
    TCampState::AddMoney(kFortuneVisitMoney);
    ++visits;
}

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
    // Reading visits from a version 1 record would take the fortune index in its place and shift
    // every later field.
    if (version > 1) a->ReadInt(&visits);
    if (!ReadIndexOrNone(a, &fortuneIndex, kFortuneCount, kSection)) return;
    a->ReadInt(&level);
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
    a->ReadInt(&animationCountdown);
}
