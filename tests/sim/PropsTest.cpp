// The objects with a life of their own: pickup spots, flower beds, cycling props, and their draws.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "sim/CyclingProp.h"
#include "sim/FlowerBed.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;

using test::TReferenceRandom;

// Fixture for tests that need a pool holding nothing but the objects under test. Fresh empties the
// pool and gives each new object its loop index as id, so Spot(i) finds the i-th one. Run then
// updates the whole pool, which lets objects of one type affect each other as they do in the game.
class PropsTest : public SimTest {
protected:
    // An empty pool with `n` objects of the type.
    static void Fresh(int32_t type, int32_t n) {
        TMapObjects::Reset();
        for (int32_t i = 0; i < n; ++i) {
            TMapObjectSpec spec;
            spec.type = type;
            spec.id = i;
            TMapObjects::Create(spec);
        }
    }
    static void Run(int32_t ticks) {
        for (int32_t t = 0; t < ticks; ++t) TMapObjects::UpdateAll();
    }
    static TPickupSpot* Spot(int32_t i) { return TMapObjects::Get(i)->As<TPickupSpot>(); }
};

TEST_F(PropsTest, PickupCountdownsAreDrawnAtConstructionAndOnEnteringWaiting) {
    SeedGameRandom(77);
    Fresh(kObjectPickupSpot, 2);
    TReferenceRandom r{77};
    // Each spot draws twice, at construction and on entering waiting, and the first spot is
    // finished before the second begins. The order of these four draws must match that. The
    // initialisers run from left to right, so the reference stays in step with the game's
    // generator.
    const int construct0 = r.Pickup(), enter0 = r.Pickup(), construct1 = r.Pickup(), enter1 = r.Pickup();
    (void)construct0;
    (void)construct1;
    EXPECT_EQ(Spot(0)->countdown, enter0);
    EXPECT_EQ(Spot(1)->countdown, enter1);
    // The draw covers 3,000 values, from 9000 up to and including 11999.
    EXPECT_GE(enter0, 9000);
    EXPECT_LE(enter0, 11999);
}

TEST_F(PropsTest, PickupFlagHoldsTheCountdownsAndTheOffer) {
    Fresh(kObjectPickupSpot, 1);
    TPickupSpot* s = Spot(0);
    // With the flag at 0 neither the waiting countdown nor the time limit of an offer advances.
    SetPickupSpotsActive(0);
    s->countdown = 5;
    Run(100);
    EXPECT_EQ(s->countdown, 5) << "waiting stands still";
    // Forces the spot into offering without waiting for its countdown, which stands still here.
    s->SetNextState(kPickupOffering);
    s->SwitchState();
    // The time in the state starts from 0, so the 5,000 updates below clearly exceed the 3,000
    // after which an offer ends when the flag is set.
    s->machine.ticksInState = 0;
    Run(5000);
    EXPECT_EQ(s->GetState(), kPickupOffering) << "no time limit while the flag is 0";
    EXPECT_EQ(s->IsOfferingUntaken(), 1);
    // Taking the item is the other way out of an offer, and it does not depend on the flag.
    s->SetTaken(1);
    Run(1);
    EXPECT_EQ(s->GetState(), kPickupWaiting) << "a taken item ends the offer";
}

TEST_F(PropsTest, PickupCycleWithTheFlagSet) {
    SeedGameRandom(3);
    Fresh(kObjectPickupSpot, 1);
    TPickupSpot* s = Spot(0);
    s->countdown = 1;
    // A leftover flag from an earlier round, set on purpose so that the check on appearing has
    // something to see cleared.
    s->taken = 1;
    struct Step { const char* name; int32_t ticks; int32_t state; };
    // The tick counts add up along the rows, each going on where the last one stopped. Appearing
    // lasts 125 ticks, offering 3,000 and vanishing 125; the rows stop one tick short of a change
    // and then step over it.
    const Step kSteps[] = {
        {"the countdown runs out: appearing", 1, kPickupAppearing},
        {"124 ticks appearing", 124, kPickupAppearing},
        {"the 125th: offering", 1, kPickupOffering},
        {"2,999 ticks offering", 2999, kPickupOffering},
        {"the 3,000th: vanishing", 1, kPickupVanishing},
        {"125 ticks later: waiting", 125, kPickupWaiting},
    };
    for (const Step& st : kSteps) {
        Run(st.ticks);
        EXPECT_EQ(s->GetState(), st.state) << st.name;
        if (st.state == kPickupAppearing) {
            EXPECT_EQ(s->taken, 0) << "appearing clears the taken flag";
        }
    }
}

TEST_F(PropsTest, OnlyOneSpotOffersAtOnce) {
    SeedGameRandom(11);
    Fresh(kObjectPickupSpot, 2);
    Spot(0)->countdown = 1;
    Spot(1)->countdown = 1;
    // Taken after the setup draws and right before the tick, so the reference starts from the
    // state the game's generator has when the update begins.
    const uint32_t state = GetGameRandomState();
    Run(1);
    TReferenceRandom r{state};
    EXPECT_EQ(Spot(0)->GetState(), kPickupAppearing) << "the first in slot order offers";
    EXPECT_EQ(Spot(1)->GetState(), kPickupWaiting);
    // This is the very first draw after the saved state, which also shows that spot 0 used no
    // random number when it began to appear.
    EXPECT_EQ(Spot(1)->countdown, r.Pickup()) << "the other draws a new wait";
}

TEST_F(PropsTest, NoOfferWhileACharacterCarriesThePickupItem) {
    SeedGameRandom(12);
    Fresh(kObjectPickupSpot, 1);
    // The character carries the item from the start, so when the countdown runs out the spot draws
    // a new wait instead of appearing.
    Stage(0, 0, 0, 0)->SetCarriedItem(kPickupItemId);
    Spot(0)->countdown = 1;
    const uint32_t state = GetGameRandomState();
    Run(1);
    EXPECT_EQ(Spot(0)->GetState(), kPickupWaiting);
    EXPECT_EQ(Spot(0)->countdown, TReferenceRandom{state}.Pickup());
    TCharacters::Get(0)->SetCarriedItem(kFlowerItemId);
    Spot(0)->countdown = 1;
    Run(1);
    EXPECT_EQ(Spot(0)->GetState(), kPickupAppearing) << "the flower does not stop it";
}

TEST_F(PropsTest, DisablingDropsToStateZeroWithoutHooks) {
    Fresh(kObjectPickupSpot, 2);
    TMapObject* o = TMapObjects::Get(1);
    Spot(1)->SetNextState(kPickupOffering);
    Spot(1)->SwitchState();
    // A marker value: entering waiting through its hook would replace it with a draw of at least
    // 9000.
    Spot(1)->countdown = 42;
    o->SetEnabled(0);
    EXPECT_EQ(o->GetState(), kPickupWaiting);
    EXPECT_EQ(o->GetPrevState(), kPickupOffering);
    EXPECT_EQ(Spot(1)->countdown, 42) << "no hook ran";
    // An enabled spot would begin to appear on the first update with this countdown, so three
    // quiet ticks show that disabling holds it.
    Spot(1)->countdown = 0;
    Run(3);
    EXPECT_EQ(o->GetState(), kPickupWaiting) << "a disabled spot never offers";
}

TEST_F(PropsTest, FlowerBeds) {
    struct Case { const char* name; int32_t fast; int32_t ticksToBlossom; };
    // Growth has to reach 1,000,000. At work speed 1 a tended bed gains 1,000 a tick, hence 1,000
    // ticks. With fast work one tick is not enough and the second completes it.
    const Case kCases[] = {{"work speed 1", 0, 1000}, {"fast work", 1, 2}};
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TCampState::SetFastWorkFlag(c.fast);
        TMapObject* o = TMapObjects::FindById(91);
        TFlowerBed* bed = o->As<TFlowerBed>();
        for (int32_t t = 0; t < 10; ++t) DriveRecord(*o, kNoKeptState);
        EXPECT_EQ(bed->GetGrowth(), 0) << c.name << ": an untended bed does not grow";
        // Growth depends on a gardener being set; the ten ticks before this one left it at 0.
        bed->SetGardener(0);
        // Stops one tick before the end, so the next drive shows both the last step of growth and
        // the change to blossoming within one tick.
        for (int32_t t = 0; t < c.ticksToBlossom - 1; ++t) DriveRecord(*o, kNoKeptState);
        EXPECT_EQ(bed->GetState(), kBedGrowing) << c.name;
        DriveRecord(*o, kNoKeptState);
        EXPECT_EQ(bed->GetGrowth(), 1000000) << c.name;
        EXPECT_EQ(bed->GetState(), kBedBlossoming) << c.name;
        EXPECT_EQ(bed->blossom, 1) << c.name;
        // Puts the flag back after each row, so fast work does not stay on when the loop is done.
        TCampState::SetFastWorkFlag(0);
    }
}

TEST_F(PropsTest, BlossomWiltsOrIsPicked) {
    TMapObject* o = TMapObjects::FindById(92);
    TFlowerBed* bed = o->As<TFlowerBed>();
    bed->blossom = 1;
    bed->JumpTo(kBedBlossoming);
    // One tick short of the limit: 10,499 here and one more below make 10,500.
    for (int32_t t = 0; t < 10499; ++t) DriveRecord(*o, kNoKeptState);
    EXPECT_EQ(bed->GetState(), kBedBlossoming);
    DriveRecord(*o, kNoKeptState);
    EXPECT_EQ(bed->GetState(), kBedWilted) << "an unpicked blossom wilts after 10,500 ticks";
    DriveRecord(*o, kNoKeptState);
    EXPECT_EQ(bed->GetState(), kBedWilted);
    // A leftover amount that makes the reset visible: the bed must start again from 0, and the
    // tick that switches it back adds no growth of its own.
    bed->growth = 500;
    bed->SetGardener(2);
    DriveRecord(*o, kNoKeptState);
    EXPECT_EQ(bed->GetState(), kBedGrowing) << "the next gardener sends it back to growing";
    EXPECT_EQ(bed->GetGrowth(), 0);

    // Skips the growing: with the full amount already there, one tick is enough to blossom.
    bed->growth = 1000000;
    DriveRecord(*o, kNoKeptState);
    ASSERT_EQ(bed->GetState(), kBedBlossoming);
    // Picking sets things up for the next tick, which sends the bed to growing instead of letting
    // it run the 10,500 ticks and wilt.
    bed->PickFlower();
    DriveRecord(*o, kNoKeptState);
    EXPECT_EQ(bed->GetState(), kBedGrowing) << "a picked flower leaves the blossom at once";
}

TEST_F(PropsTest, CyclingPropCycle) {
    SeedGameRandom(21);
    Fresh(kObjectCyclingProp, 1);
    TReferenceRandom r{21};
    // Skips the draw made at construction; the one made on entering idle replaces it and is the
    // value to compare.
    r.Prop();
    TCyclingProp* p = TMapObjects::Get(0)->As<TCyclingProp>();
    EXPECT_EQ(p->idleCountdown, r.Prop()) << "drawn again on entering idle";
    // Replaces the random wait with a fixed one, so that the rows below can count exact updates.
    p->idleCountdown = 3000;
    struct Step { const char* name; int32_t ticks; int32_t state; };
    // The counts continue from row to row. Starting and stopping last two ticks each, and active
    // lasts 4,501, so 4,500 ticks are still active and one more ends it.
    const Step kSteps[] = {
        {"2,999 updates idle", 2999, kPropIdle},   {"the 3,000th leaves idle", 1, kPropStarting},
        {"one tick starting", 1, kPropStarting},   {"the second: active", 1, kPropActive},
        {"4,500 ticks active", 4500, kPropActive}, {"the 4,501st: stopping", 1, kPropStopping},
        {"two ticks later idle", 2, kPropIdle},
    };
    for (const Step& s : kSteps) {
        Run(s.ticks);
        EXPECT_EQ(p->GetState(), s.state) << s.name;
    }
    // Coming back to idle draws a new wait, from 3000 to 9000 inclusive, in place of the one used
    // up.
    EXPECT_GE(p->idleCountdown, 3000);
    EXPECT_LE(p->idleCountdown, 9000);
}

TEST_F(PropsTest, CyclingFlagHoldsTheProp) {
    Fresh(kObjectCyclingProp, 1);
    TCyclingProp* p = TMapObjects::Get(0)->As<TCyclingProp>();
    SetCyclingPropsActive(0);
    p->idleCountdown = 10;
    Run(50);
    EXPECT_EQ(p->idleCountdown, 10);
    EXPECT_EQ(p->GetState(), kPropIdle);
    p->JumpTo(kPropActive);
    // Well beyond the 4,501 ticks after which an active prop stops when the flag is set.
    Run(6000);
    EXPECT_EQ(p->GetState(), kPropActive) << "active until the flag is set";
    TMapObjects::Get(0)->SetEnabled(0);
    EXPECT_EQ(p->GetState(), kPropIdle);
    EXPECT_EQ(p->idleCountdown, 10) << "no hook ran";
    // With the flag set and no countdown left, an enabled prop would leave idle at once, so
    // disabling is the one thing holding it here.
    SetCyclingPropsActive(1);
    p->idleCountdown = 0;
    Run(2);
    EXPECT_EQ(p->GetState(), kPropIdle) << "a disabled prop stays idle";
}

TEST_F(PropsTest, Sections) {
    Fresh(kObjectFlowerBed, 1);
    TMapObjects::Get(0)->As<TFlowerBed>()->SetGardener(3);
    // Two updates of a tended bed give 2 in both tick counters and a growth of 2 * 1000 = 2000,
    // the last word.
    Run(2);
    auto a = test::NewArchive();
    TMapObjects::Get(0)->Save(a.get());
    EXPECT_EQ(test::Words(*a, 20), (std::vector<int32_t>{1, 0, 0, 0, 2, 2, 1, 0, 3, 0, 2000}));
    Fresh(kObjectPickupSpot, 1);
    Spot(0)->countdown = 77;
    Spot(0)->taken = 1;
    auto b = test::NewArchive();
    TMapObjects::Get(0)->Save(b.get());
    // The second word is the previous state: a new pickup spot has kNone there, where the bed and
    // the prop have 0. The 77 and the 1 after it are the countdown and the taken flag set above.
    EXPECT_EQ(test::Words(*b, 20), (std::vector<int32_t>{1, kNone, 0, 0, 0, 0, 77, 1, 1, 0}));
    Fresh(kObjectCyclingProp, 1);
    TMapObjects::Get(0)->As<TCyclingProp>()->idleCountdown = 4000;
    TMapObjects::Get(0)->SetClosed(1);
    auto c = test::NewArchive();
    TMapObjects::Get(0)->Save(c.get());
    // The last word is the closed flag, 1 here because the prop was closed before saving.
    EXPECT_EQ(test::Words(*c, 20), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 4000, 1, 1}));
}

}  // namespace
