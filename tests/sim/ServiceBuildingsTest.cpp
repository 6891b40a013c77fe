// The food store's cycle, the sleeping tents' beds and the fortune teller's visits.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using ServiceBuildingsTest = SimTest;

// Building 1 is the food store, 2, 9 and 10 the sleeping tents, 3 the fortune teller.
TFoodStore* Store() { return TBuildings::Get(1)->As<TFoodStore>(); }
TSleepingTent* Tent() { return TBuildings::Get(2)->As<TSleepingTent>(); }
TFortuneTeller* Teller() { return TBuildings::Get(3)->As<TFortuneTeller>(); }
// The same slot as Store(), left as the plain building record, because DriveRecord takes the
// record and not the typed view.
TBuilding* StoreSlot() { return TBuildings::Get(1); }

// Drives the store's record alone instead of ticking the world, so other buildings neither move on
// nor take numbers from the game's generator between the store's draws.
void TickStore(int32_t n) {
    for (int32_t i = 0; i < n; ++i) DriveRecord(*StoreSlot(), kNoKeptState);
}

// A new store holds two portions, and both must be taken before the ticks start, or the open
// variant would end in a draw instead of cooking. The change comes on tick 689, one past the 688
// of the variant. Cooking then yields a portion every 377 ticks, and the second one, at 2 x 377 =
// 754, reopens the store and sets the wait before it may cook again.
TEST_F(ServiceBuildingsTest, AnEmptiedStoreCooksTwoPortionsThenWaits) {
    TFoodStore* s = Store();
    ASSERT_EQ(s->GetPortions(), 2);
    s->TakePortion();
    s->TakePortion();
    TickStore(688);
    EXPECT_EQ(s->GetState(), kFoodStoreOpen) << "the first variant lasts 688 ticks";
    TickStore(1);
    EXPECT_EQ(s->GetState(), kFoodStoreCooking) << "empty with no countdown: it cooks";
    TickStore(376);
    EXPECT_EQ(s->GetPortions(), 0);
    TickStore(1);
    EXPECT_EQ(s->GetPortions(), 1) << "after 377 ticks";
    TickStore(376);
    EXPECT_EQ(s->GetState(), kFoodStoreCooking);
    TickStore(1);
    EXPECT_EQ(s->GetPortions(), 2) << "after 754 ticks";
    EXPECT_EQ(s->GetState(), kFoodStoreOpen);
    EXPECT_EQ(s->emptyCountdown, kFoodStoreEmptyWait);
    s->TakePortion();
    s->TakePortion();
    // Three takes against a stock of two: the last one finds nothing and must leave the count at
    // 0.
    s->TakePortion();
    EXPECT_EQ(s->GetPortions(), 0) << "never below 0";
    TickStore(10);
    EXPECT_EQ(s->emptyCountdown, kFoodStoreEmptyWait - 10) << "the wait runs only while empty";
}

// Portions from a cook raise the stock at once but do not break off the round. At 10 + 367 = 377
// ticks the store adds its own portion to the two brought in, and with 3 in stock it opens there
// instead of cooking on to tick 754.
TEST_F(ServiceBuildingsTest, ACooksPortionCountsButTheCookingFinishesItsRound) {
    TFoodStore* s = Store();
    s->portions = 0;
    TickStore(689);
    ASSERT_EQ(s->GetState(), kFoodStoreCooking);
    s->AddPortion();
    s->AddPortion();
    TickStore(10);
    EXPECT_EQ(s->GetState(), kFoodStoreCooking) << "its own round is under way";
    TickStore(367);
    EXPECT_EQ(s->GetPortions(), 3);
    EXPECT_EQ(s->GetState(), kFoodStoreOpen);
}

// The reference generator copies the game's state before any tick, so its first number foretells
// the store's draw only while nothing else draws during the 689 ticks. A remainder of 1 or 2
// selects the second variant and 0 repeats the first, so the second comes up about two times in
// three.
TEST_F(ServiceBuildingsTest, AnOpenVariantEndsInADrawWhileThereIsFood) {
    test::TReferenceRandom r{GetGameRandomState()};
    TickStore(689);
    const int32_t want = r.Next() % 3 != 0 ? kFoodStoreOpenSecond : kFoodStoreOpen;
    EXPECT_EQ(Store()->GetState(), want);
    EXPECT_EQ(Store()->GetTicksInState(), 0);
}

// Closing keeps the tick counter running: 5 open ticks and 2000 closed ones make 2005. Reopening
// does not reset it either, so the next tick finds the variant's 688 long past and ends it. The
// store still has food, so the state that follows is a draw; the test therefore checks the
// previous state and the reset counter, not the new state.
TEST_F(ServiceBuildingsTest, AClosedStoreStaysClosedAndReopensWithItsTicks) {
    TFoodStore* s = Store();
    TickStore(5);
    s->ForceState(0);
    EXPECT_EQ(s->GetState(), kFoodStoreClosed);
    EXPECT_EQ(s->GetPrevState(), kFoodStoreOpen);
    TickStore(2000);
    EXPECT_EQ(s->GetState(), kFoodStoreClosed);
    EXPECT_EQ(s->GetTicksInState(), 2005) << "no hook ran and no counter was reset";
    s->ForceState(1);
    EXPECT_EQ(s->GetState(), kFoodStoreOpen);
    EXPECT_EQ(s->GetNextState(), kFoodStoreOpen);
    TickStore(1);
    EXPECT_EQ(s->GetTicksInState(), 0) << "closed longer than 688 ticks, state 0 ends at once";
    EXPECT_EQ(s->GetPrevState(), kFoodStoreOpen);
}

// Levels 0 to 3 give 0, 3, 5 and 6 beds. Points come once for each rise, however many levels it
// skips, and a repeated, lowered or refused level pays nothing.
TEST_F(ServiceBuildingsTest, BedsFollowTheLevelAndTheUpgradePaysOnce) {
    TSleepingTent* t = Tent();
    EXPECT_EQ(t->GetCapacity(), 0);
    EXPECT_EQ(t->Occupy(), 0) << "a level-0 tent has no beds";
    const int32_t start = TCampState::GetPoints();
    struct Step { const char* name; int32_t level; int32_t beds; int32_t points; };
    // The rows build on each other, since each starts from the level the row before left. The two
    // refused levels therefore expect the 5 beds of level 2, and reordering rows would change the
    // expected values.
    const Step kSteps[] = {
        {"up to 1", 1, 3, kTentUpgradePoints},
        {"1 again", 1, 3, 0},
        {"up to 3", 3, 6, kTentUpgradePoints},
        {"down to 2", 2, 5, 0},
        {"4 is refused", 4, 5, 0},
        {"-1 is refused", -1, 5, 0},
    };
    int32_t points = start;
    for (const Step& s : kSteps) {
        TBuildings::Get(2)->SetLevel(s.level);
        points += s.points;
        EXPECT_EQ(t->GetCapacity(), s.beds) << s.name;
        EXPECT_EQ(TCampState::GetPoints(), points) << s.name;
    }
    // The last accepted step left the tent at level 2, so exactly five guests fit.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(t->Occupy(), 1);
    EXPECT_EQ(t->Occupy(), 0) << "the sixth bed of a level-2 tent";
    EXPECT_EQ(t->GetFreeBeds(), 0);
    EXPECT_EQ(t->Release(), 4);
    // Four beds are still taken after the first release, so the last two of these six calls
    // release from an empty tent.
    for (int32_t i = 0; i < 6; ++i) t->Release();
    EXPECT_EQ(t->GetOccupiedBeds(), 0) << "never below 0";
}

// The test repeats the teller's draws on a copy of the generator, so both must take numbers in the
// same order and amount on every visit. One number too many on either side would shift all later
// expectations.
TEST_F(ServiceBuildingsTest, VisitsBringFortunesInOrderThenOneInEight) {
    TFortuneTeller* f = Teller();
    test::TReferenceRandom r{GetGameRandomState()};
    int32_t drawn = 0, index = kNone;
    const int32_t money = TCampState::GetMoney();
    for (int32_t visit = 1; visit <= 400; ++visit) {
        // The first visit short-circuits and takes no number for the chance. Later, raw values 0
        // to 4095 pass, because 0.125 x 32767 = 4095.875; that is 4096 of the 32768 values,
        // exactly one in eight.
        if (drawn == 0 || r.Next() / 32767.0 <= 0.125) {
            // The first seven fortunes come in order as 0 to 6 and use no further number. From the
            // eighth on, a second number picks one of 7 to 19: a raw value of 20 gives 7 + 20 % 13
            // = 14.
            index = drawn < 7 ? drawn : 7 + r.Next() % 13;
            ++drawn;
        }
        f->Visit();
        ASSERT_EQ(f->GetFortuneCount(), drawn) << "visit " << visit;
        ASSERT_EQ(f->GetFortuneIndex(), index) << "visit " << visit;
        ASSERT_EQ(f->GetVisits(), visit);
        ASSERT_EQ(TCampState::GetMoney(), money + 100 * visit) << "every visit pays";
        if (visit == 1) { EXPECT_EQ(index, 0) << "the first visit always draws fortune 0"; }
        if (drawn == 8) { EXPECT_GE(index, 7); }
    }
    // With 399 visits at one in eight, plus the certain first draw, about 51 draws are expected;
    // the bounds leave wide room on both sides.
    EXPECT_GT(drawn, 20) << "about one visit in eight draws";
    EXPECT_LT(drawn, 90);
}

// After 538 ticks the countdown stands at 1; tick 539 flips the state and reloads the countdown in
// the same step, so the way back takes 539 ticks as well.
TEST_F(ServiceBuildingsTest, TheFortuneTellerAlternatesEvery539Ticks) {
    TBuilding* slot = TBuildings::Get(3);
    for (int32_t i = 0; i < 538; ++i) DriveRecord(*slot, kNoKeptState);
    EXPECT_EQ(slot->GetState(), 0);
    EXPECT_EQ(Teller()->animationCountdown, 1);
    DriveRecord(*slot, kNoKeptState);
    EXPECT_EQ(slot->GetState(), 1);
    EXPECT_EQ(Teller()->animationCountdown, kFortuneTellerStateTicks);
    for (int32_t i = 0; i < 539; ++i) DriveRecord(*slot, kNoKeptState);
    EXPECT_EQ(slot->GetState(), 0);
}

}  // namespace
