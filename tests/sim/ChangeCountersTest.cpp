// The pools' change counts that readers keep their findings by (the event detectors): each
// operation that can change what a reader found moves its count, and the world's tick, which
// only advances clocks, leaves it. A missed move would let a reader miss a change.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/SaveArchive.h"
#include "sim/Buildings.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using ChangeCounts = SimTest;

// One row of the table: `count` is read before and after `operation`, and `moves` says whether the
// two readings must differ.
struct CountCase {
    const char* name;
    std::function<uint32_t()> count;
    std::function<void()> operation;
    bool moves;
};

uint32_t ItemEntries() { return TItems::GetEntryChanges(); }
uint32_t Discoveries() { return TDigSite::GetDiscoveryChanges(); }
uint32_t MapObjectRecords() { return TMapObjects::GetRecordChanges(); }
uint32_t BuildingRecords() { return TBuildings::GetRecordChanges(); }

// As gives null for an object of another type, so the scan passes over those. The result is null
// when there is no dig site at all, and the rows below use it unchecked: they rely on a new game
// having one.
TDigSite* FirstDigSite() {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i)
        if (TDigSite* site = TMapObjects::Get(i)->As<TDigSite>()) return site;
    return nullptr;
}

// Saves and loads through the same archive without a rewind, as reading keeps its own position.
// The ASSERT needs a void function and leaves only this one, not the test that called it.
template <typename TSave, typename TLoad>
void RoundTrip(TSave save, TLoad load) {
    auto a = std::make_unique<TSaveArchive>();  // too large for the stack
    save(a.get());
    load(a.get());
    ASSERT_FALSE(a->IsDamaged());
}

TEST_F(ChangeCounts, MoveWithTheOperationsThatChangeWhatAReaderFound) {
    const CountCase kCases[] = {
        {"an item moved", ItemEntries, [] { TItems::Get(5)->MoveTo(kItemStored, 0); }, true},
        {"an item cleared", ItemEntries, [] { TItems::Get(5)->Clear(); }, true},
        {"the items defined", ItemEntries, [] { TItems::DefineAll(); }, true},
        {"the items loaded", ItemEntries,
         [] { RoundTrip([](TSaveArchive* a) { TItems::Save(a); }, [](TSaveArchive* a) { TItems::Load(a); }); },
         true},
        {"items: the world ticked", ItemEntries, [this] { Ticks(3); }, false},
        {"a dig site discovered", Discoveries, [] { FirstDigSite()->SetDiscovered(1, 0); }, true},
        {"a dig site undiscovered", Discoveries, [] { FirstDigSite()->SetDiscovered(0, 0); }, true},
        {"the map objects loaded", Discoveries,
         [] {
             // The archive holds just what the pool already has, yet the count must move: a reader
             // cannot tell that a load brought back the same records.
             RoundTrip([](TSaveArchive* a) { TMapObjects::Save(a); }, [](TSaveArchive* a) { TMapObjects::Load(a); });
         },
         true},
        {"dig sites: the world ticked", Discoveries, [this] { Ticks(3); }, false},
        {"a map object's record made", MapObjectRecords,
         [] { TMapObjects::Get(TMapObjects::Count())->Create(kObjectPlainSpot, 900, TMapObjects::Count()); },
         true},
        {"a map object's record emptied", MapObjectRecords, [] { TMapObjects::Get(3)->Destroy(); }, true},
        {"the map objects reset", MapObjectRecords, [] { TMapObjects::Reset(); }, true},
        {"map objects: the world ticked", MapObjectRecords, [this] { Ticks(3); }, false},
        {"a building's record made", BuildingRecords, [] { TBuildings::Get(2)->Create(kBuildingFoodStore, 950, 2); },
         true},
        {"a building's record emptied", BuildingRecords, [] { TBuildings::Get(2)->Destroy(); }, true},
        {"the buildings destroyed", BuildingRecords, [] { TBuildings::DestroyAll(); }, true},
        {"buildings: the world ticked", BuildingRecords, [this] { Ticks(3); }, false},
    };
    for (const CountCase& c : kCases) {
        // Some operations destroy records or whole pools, so each row starts from a fresh game.
        TWorld::NewGame();
        Ticks(2);
        // Read after the new game and the two ticks, so that only the operation lies between the
        // readings.
        const uint32_t before = c.count();
        c.operation();
        // Only a difference is asked for, not its size, since one operation may move a count
        // several times, as a load or a reset over many records can.
        EXPECT_EQ(c.count() != before, c.moves) << c.name;
    }
}

// A new game makes every record again, so a reader never keeps one of the game before.
TEST_F(ChangeCounts, ANewGameMovesEveryCount) {
    // The counts are taken from the game the fixture started. They must differ after the next one,
    // so a new game may not set a count back to the value it had here; a reader comparing counts
    // would then keep findings about records that have been replaced.
    const uint32_t items = ItemEntries(), objects = MapObjectRecords(), buildings = BuildingRecords();
    TWorld::NewGame();
    EXPECT_NE(ItemEntries(), items);
    EXPECT_NE(MapObjectRecords(), objects);
    EXPECT_NE(BuildingRecords(), buildings);
}

}  // namespace
