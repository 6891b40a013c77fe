/*
 * Takes a flower bed from growing to blossoming and then to wilted or back to growing. Growth
 * rises only while a gardener is set, and a wilted bed waits for one. PickFlower does not change
 * the state: it clears the blossom flag, which the blossoming state's finish test and successor
 * choice then read.
 */
#include "sim/FlowerBed.h"

#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/SaveChecks.h"

namespace {

// A bed coming from wilted still holds full growth; without this reset it would count as grown at
// once.
void GrowingEnter(TFlowerBed& b) { b.growth = 0; }
// A tended bed grows by the bare work speed x 1,000 a tick.
void GrowingUpdate(TFlowerBed& b) {
    if (b.gardener == kNone) return;
    // At a work speed of 1.0 a bed gains 1,000 a tick and is grown after 1,000 tended ticks.
    const int32_t grown = static_cast<int32_t>(TCampState::GetWorkSpeed(kNone) * 1000.0f + static_cast<float>(b.growth));
    b.growth = grown > kWorkComplete ? kWorkComplete : grown;
}
int32_t Grown(TFlowerBed& b) { return b.growth > kWorkComplete - 1 ? 1 : 0; }
void ToBlossoming(TFlowerBed& b) {
    b.blossom = 1;
    b.machine.nextState = kBedBlossoming;
}
int32_t BlossomOver(TFlowerBed& b) { return b.machine.ticksInState >= kBlossomTicks || b.blossom == 0 ? 1 : 0; }
// A flag still at 1 means the time ran out unpicked, so the bed wilts; a picked flower left it at
// 0.
void AfterBlossom(TFlowerBed& b) { b.machine.nextState = b.blossom == 1 ? kBedWilted : kBedGrowing; }
int32_t Tended(TFlowerBed& b) { return b.gardener != kNone ? 1 : 0; }
void ToGrowing(TFlowerBed& b) { b.machine.nextState = kBedGrowing; }

}  // namespace

const TStateHooks<TFlowerBed> TFlowerBed::kStates[3] = {
    /* 0 growing    */ {GrowingEnter, GrowingUpdate, nullptr, Grown, ToBlossoming},
    /* 1 blossoming */ {nullptr, nullptr, nullptr, BlossomOver, AfterBlossom},
    /* 2 wilted     */ {nullptr, nullptr, nullptr, Tended, ToGrowing},
};

void TFlowerBed::PickFlower() {
    blossom = 0;
    growth = 0;
}

void TFlowerBed::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(enabled);
    a->WriteInt(closed);
    a->WriteInt(gardener);
    a->WriteInt(blossom);
    a->WriteInt(growth);
}

void TFlowerBed::Load(TSaveArchive* a) {
    const char* kSection = "flower bed";
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 3, kSection)) return;
    ReadTicks(a, &machine);
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
    if (!ReadIndexOrNone(a, &gardener, kMaxCharacters, kSection)) return;
    a->ReadInt(&blossom);
    ReadIntIn(a, &growth, 0, kWorkComplete, kSection);
}
