// Cooking stations, dining tables and spots.
#include "sim/CookingStation.h"

#include <gtest/gtest.h>

#include "map/NodeStates.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/DiningTable.h"
#include "sim/MapObjects.h"
#include "sim/Spots.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;

class SpotsTest : public SimTest {
protected:
    // Looks the object up by its id, not by its index as Get does, and expects that id to be a
    // cooking station.
    TCookingStation* Station(int32_t id) { return TMapObjects::FindById(id)->As<TCookingStation>(); }
    int32_t StorePortions() { return TBuildings::FindFirstOfType(kBuildingFoodStore)->As<TFoodStore>()->GetPortions(); }
};

// The cooking skill, 4, counts whether it is a character's first or second. At 1666 units a tick a
// portion of 1,000,000 takes 601 ticks, since 600 x 1666 = 999,600 falls just short; at level 0 it
// takes exactly 1000.
TEST_F(SpotsTest, CookingRates) {
    struct Case { const char* name; int32_t firstType, firstLevel, secondType, secondLevel; int32_t perTick; };
    const Case kCases[] = {
        {"level 0", 4, 0, kNone, 0, 1000},
        {"level 5", 4, 5, kNone, 0, 1333},
        {"level 10, second skill", 0, 3, 4, 10, 1666},
        {"no cooking skill", 1, 5, kNone, 0, 0},
    };
    for (const Case& c : kCases) {
        // A station keeps unfinished work when its cook changes, so each case needs a new game to
        // start from 0.
        TWorld::NewGame();
        Stage(0, 0, c.firstType, c.firstLevel, c.secondType, c.secondLevel);
        TCookingStation* s = Station(14);
        s->StartCooking(0);
        s->Update();
        EXPECT_EQ(s->GetCookingWork(), c.perTick) << c.name;
    }
}

// Only the station is updated here, so the store's own cooking cannot add to the portions being
// compared.
TEST_F(SpotsTest, APortionEveryMillionUnits) {
    Stage(0, 0, 4, 0);
    TCookingStation* s = Station(14);
    const int32_t before = StorePortions();
    s->StartCooking(0);
    EXPECT_EQ(s->GetState(), kCookingBusy);
    for (int32_t t = 0; t < 999; ++t) s->Update();
    EXPECT_EQ(s->GetPortionsCooked(), 0);
    s->Update();
    EXPECT_EQ(s->GetPortionsCooked(), 1) << "the first portion after 1,000 ticks";
    // 1000 ticks of 1000 units reach the million exactly, and the finished portion takes all of
    // it, leaving no remainder.
    EXPECT_EQ(s->GetCookingWork(), 0);
    EXPECT_EQ(StorePortions(), before + 1);

    // A cook who stops at 600,000 leaves the work there for the next one.
    for (int32_t t = 0; t < 600; ++t) s->Update();
    s->StopCooking();
    EXPECT_EQ(s->GetState(), kCookingIdle);
    EXPECT_EQ(s->cook, kNone);
    EXPECT_EQ(s->GetCookingWork(), 600000);
    s->StartCooking(0);
    // Starting again resets the count of portions cooked but keeps the work, so at this rate 400
    // more ticks would finish the next portion.
    EXPECT_EQ(s->GetPortionsCooked(), 0);
    EXPECT_EQ(s->GetCookingWork(), 600000);
}

TEST_F(SpotsTest, FastWorkCarriesOverOnePortionATick) {
    TCampState::SetFastWorkFlag(1);
    TCampState::SetTentLevel(4, 3);
    Stage(0, 0, 4, 10);  // 2,000 x 1.75 x 500 = 1,750,000 a tick
    TCookingStation* s = Station(15);
    s->StartCooking(0);
    s->Update();
    s->Update();
    // Two ticks bring 3,500,000 units and two portions take 2,000,000 of them, which leaves
    // 1,500,000.
    EXPECT_EQ(s->GetPortionsCooked(), 2) << "one portion a tick at most";
    EXPECT_EQ(s->GetCookingWork(), 1500000) << "the rest carries over";
    // The work now grows by 750,000 a tick and reaches its limit after about 2,860 ticks, so 3000
    // are enough. The expected value is a sum held at INT32_MAX with one portion then taken out.
    for (int32_t t = 0; t < 3000; ++t) s->Update();
    EXPECT_EQ(s->GetCookingWork(), INT32_MAX - 1000000) << "held below the int32 limit";
}

TEST_F(SpotsTest, ACampWithoutAFoodStoreStillCountsPortions) {
    // Clears the buildings, so the finished portion has no store to go to; the station must still
    // count it and spend its million units.
    TBuildings::Reset();
    Stage(0, 0, 4, 0);
    TCookingStation* s = Station(16);
    s->StartCooking(0);
    for (int32_t t = 0; t < 1000; ++t) s->Update();
    EXPECT_EQ(s->GetPortionsCooked(), 1);
    EXPECT_EQ(s->GetCookingWork(), 0);
}

TEST_F(SpotsTest, SectionsAndFreeNodes) {
    struct Case { const char* name; int32_t id; std::vector<int32_t> words; };
    const Case kCases[] = {
        {"dining table", 3, {1, 0, 0, 0, 2, 2, 10, 1, 0}},
        {"single spot", 4, {1, 0, 0, 0, 2, 2, 1, 0}},
        {"cooking station", 14, {1, 0, 0, 0, 2, 2, 0, 0, kNone, 1, 0}},
    };
    for (const Case& c : kCases) {
        TMapObject* o = TMapObjects::FindById(c.id);
        o->Update();
        o->Update();
        auto a = test::NewArchive();
        // The first five words are the header and are skipped, so that only the words of the
        // object's own section are compared.
        const int32_t headerBytes = 5 * 4;
        o->Save(a.get());
        EXPECT_EQ(test::Words(*a, headerBytes), c.words) << c.name;
        // Loading from the archive just written must read it to its last byte; a position short of
        // the end would mean that Save and Load disagree about the fields.
        o->Load(a.get());
        EXPECT_EQ(a->GetReadPos(), a->GetSize()) << c.name;
    }
    TMapObject* spot = TMapObjects::FindById(5);
    const int32_t node = spot->As<TSingleSpot>()->GetNode();
    EXPECT_EQ(node, 109);
    EXPECT_EQ(spot->GetFreeNode(), 109);
    // A single spot has one node to offer, so once that is occupied there is no other to fall back
    // on.
    TNodeStates::SetState(109, kNodeOccupied);
    EXPECT_EQ(spot->GetFreeNode(), kNone);
}

}  // namespace
