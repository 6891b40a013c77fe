// Building slots and pool: the layout's buildings, blocking, the tents' work places, items,
// capacities and the typed save records.
#include "sim/Buildings.h"

#include <gtest/gtest.h>

#include "map/NodeStates.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using BuildingsTest = SimTest;

// A row's number is both the slot and the id here, because the layout numbers its buildings from 0
// in the order it makes them. Later tests rely on these slots, so moving a row means changing them
// as well.
TEST_F(BuildingsTest, TheLayoutsBuildingsInTheirOrder) {
    // prev is the state before the switch made at creation: 0 for types 0 to 4, kNone for types 5
    // to 9.
    struct Case { int32_t type; int32_t prev; int16_t x, y; std::vector<int32_t> nodes; };
    const Case kCases[] = {
        /*  0 */ {7, kNone, 2684, 2533, {169, 170, 171, 172, 173, 174, 181}},
        /*  1 */ {1, 0, 1764, 3137, {107, 108}},
        /*  2 */ {2, 0, 110, 2951, {102}},
        /*  3 */ {3, 0, 160, 2590, {104}},
        /*  4 */ {0, 0, 915, 2400, {111}},
        /*  5 */ {6, kNone, 2674, 1975, {175, 176, 177, 178, 179, 180}},
        /*  6 */ {5, kNone, 1859, 2988, {165, 166, 167, 168, 182, 183}},
        /*  7 */ {4, 0, 2279, 1834, {184, 185}},
        /*  8 */ {0, 0, 132, 1556, {216, 217}},
        /*  9 */ {2, 0, 448, 2480, {218}},
        /* 10 */ {2, 0, 745, 2682, {272}},
        /* 11 */ {4, 0, 971, 1561, {464, 465, 496}},
        /* 12 */ {0, 0, 1097, 855, {466, 467, 495}},
        /* 13 */ {0, 0, 810, 780, {468, 469, 497, 498}},
        /* 14 */ {4, 0, 0, 0, {470, 471, 499, 500}},
        /* 15 */ {0, 0, 1137, 348, {472, 501, 502, 503}},
        /* 16 */ {0, 0, 1732, 0, {473, 474, 504, 505}},
        /* 17 */ {8, kNone, 2038, 2700, {506}},
        /* 18 */ {9, kNone, 1898, 2187, {507}},
    };
    ASSERT_EQ(TBuildings::Count(), 19);
    for (int32_t i = 0; i < 19; ++i) {
        const Case& c = kCases[i];
        const TBuilding* b = TBuildings::Get(i);
        EXPECT_EQ(b->GetId(), i);
        EXPECT_EQ(TBuildings::FindById(i), b);
        EXPECT_EQ(b->GetType(), c.type) << i;
        EXPECT_EQ(b->GetState(), 0) << i;
        EXPECT_EQ(b->GetPreviousState(), c.prev) << i << ": creation switches from the type's own states";
        EXPECT_EQ(b->GetLevel(), 0) << i;
        EXPECT_EQ(b->GetPosition(), TPackedPosition(c.x, c.y)) << i;
        std::vector<int32_t> nodes;
        for (int32_t k = 0; k < b->GetNodeCount(); ++k) nodes.push_back(b->GetNode(k));
        EXPECT_EQ(nodes, c.nodes) << i;
    }
    EXPECT_EQ(TBuildings::Get(19), nullptr);
    EXPECT_EQ(TBuildings::FindById(19), nullptr);
    // The optional second argument receives the slot of the building found. It starts at -1 so
    // that a call that leaves it untouched would show.
    int32_t at = -1;
    EXPECT_EQ(TBuildings::FindById(12, &at), TBuildings::Get(12));
    EXPECT_EQ(at, 12);
    // Puzzle buildings know their slot; their items are the layout's in order.
    EXPECT_EQ(TBuildings::Get(8)->As<TPuzzleBuilding>()->index, 8);
    EXPECT_EQ(TBuildings::Get(14)->As<TPuzzleBuilding2>()->index, 14);
    const TPuzzleBuilding* b8 = TBuildings::Get(8)->As<TPuzzleBuilding>();
    // Compared unsorted: 59 comes after 61, so the order itself is part of what is checked.
    EXPECT_EQ(std::vector<int32_t>(b8->items, b8->items + b8->itemCount), (std::vector<int32_t>{60, 61, 59, 62, 95, 96}));
}

// Blocking overwrites whatever state a node has, while unblocking leaves an occupied node as it
// is. The steps share one building, and each starts from the node states the step before it left.
TEST_F(BuildingsTest, BlockingAndUnblockingFollowTheRule) {
    TBuilding* store = TBuildings::Get(1);
    TNodeStates::SetState(107, kNodeOccupied);
    struct Step { const char* name; int32_t blocked; int32_t s107, s108; };
    // Node 107 shows the rule: occupied survives the first unblocking, is overwritten by blocked,
    // and comes back as free. The earlier occupation is not remembered across a block.
    const Step kSteps[] = {
        {"unblocked with a character on 107", 0, kNodeOccupied, kNodeFree},
        {"blocked: both, the occupied one too", 1, kNodeBlocked, kNodeBlocked},
        {"unblocked again: both free", 0, kNodeFree, kNodeFree},
        {"any flag but 1 frees", 2, kNodeFree, kNodeFree},
    };
    for (const Step& s : kSteps) {
        store->SetBlocked(s.blocked);
        // The flag is kept as given, so 2 reads back as 2 although it acts on the nodes like 0.
        EXPECT_EQ(store->GetBlocked(), s.blocked) << s.name;
        EXPECT_EQ(TNodeStates::GetState(107), s.s107) << s.name;
        EXPECT_EQ(TNodeStates::GetState(108), s.s108) << s.name;
    }
    // With both nodes free the first in the building's list is returned.
    EXPECT_EQ(store->GetFreeNode(), 107);
}

// A table is closed when the tent is blocked or its level is too low, and enabled when its level
// opens it and the tent is enabled. The two flags are followed separately, since blocking alters
// only the first.
TEST_F(BuildingsTest, TentsOpenTheirWorkPlacesByLevel) {
    TBuilding* tent = TBuildings::Get(5);  // tables 8 (from level 0), 9 (1), 10 (2)
    TMapObject* t8 = TMapObjects::FindById(8);
    TMapObject* t9 = TMapObjects::FindById(9);
    TMapObject* t10 = TMapObjects::FindById(10);
    // kNone leaves a setting alone, so the tent's state adds up from row to row and the rows
    // cannot be reordered. closed and on are listed for tables 8, 9 and 10.
    struct Step { const char* name; int32_t level, blocked, enabled; int32_t closed[3], on[3]; };
    // Table 10 shows how the flags combine: level 2 reached while blocked switches it on but keeps
    // it closed, and the unblocking then opens it. Back at level 1 it is closed and off again, so
    // enabling the tent does not switch it on.
    const Step kSteps[] = {
        {"level 0", 0, kNone, kNone, {0, 1, 1}, {1, 0, 0}},
        {"level 1", 1, kNone, kNone, {0, 0, 1}, {1, 1, 0}},
        {"blocked", kNone, 1, kNone, {1, 1, 1}, {1, 1, 0}},
        {"upgraded while blocked", 2, kNone, kNone, {1, 1, 1}, {1, 1, 1}},
        {"unblocked", kNone, 0, kNone, {0, 0, 0}, {1, 1, 1}},
        {"down to level 1", 1, kNone, kNone, {0, 0, 1}, {1, 1, 0}},
        {"disabled: passed to the places it opens", kNone, kNone, 0, {0, 0, 1}, {0, 0, 0}},
        {"enabled again", kNone, kNone, 1, {0, 0, 1}, {1, 1, 0}},
        {"level 2 takes the tent's flags", 2, kNone, kNone, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Step& s : kSteps) {
        if (s.level != kNone) tent->SetLevel(s.level);
        if (s.blocked != kNone) tent->SetBlocked(s.blocked);
        if (s.enabled != kNone) tent->SetEnabled(s.enabled);
        const TMapObject* places[3] = {t8, t9, t10};
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(places[k]->IsClosed(), s.closed[k]) << s.name << " table " << 8 + k;
            EXPECT_EQ(places[k]->IsEnabled(), s.on[k]) << s.name << " table " << 8 + k;
            // A table's first node must be blocked exactly when the table is closed, or characters
            // could be sent to a place that is not open.
            EXPECT_EQ(TNodeStates::GetState(places[k]->GetNode(0)) == kNodeBlocked, s.closed[k] == 1) << s.name << " table " << 8 + k;
        }
    }
    EXPECT_EQ(tent->GetAttachedCount(), 3);
    EXPECT_EQ(tent->GetAttached(2), 10);
    // The link goes both ways: the tent lists its tables' ids, and each table records the tent's
    // id.
    EXPECT_EQ(t9->GetBuilding(), 5);
}

// Opening a zone frees nodes, but it must not undo the lock a tent's level puts on a table. Slot
// 5's tent is still at level 0, so of its tables only 8 may have a free node.
TEST_F(BuildingsTest, ALockedTablesNodeStaysBlockedThroughAZoneOpening) {
    TCampState::OpenZone(1);
    EXPECT_EQ(TNodeStates::GetState(179), kNodeBlocked) << "table 10 opens from level 2";
    EXPECT_EQ(TNodeStates::GetState(177), kNodeFree) << "table 8 is open from level 0";
    EXPECT_EQ(TNodeStates::GetState(176), kNodeFree) << "the tent's own door";
}

TEST_F(BuildingsTest, WhatATypeLacksChangesNothing) {
    // Both pools are emptied first, so the table and the store made below are each alone in slot 0
    // with id 0.
    TBuildings::Reset();
    TMapObjects::Reset();
    TMapObjectSpec table;
    table.type = kObjectBrushingTable;
    table.id = 0;
    TMapObjects::Create(table);
    TBuildingSpec spec;
    spec.type = kBuildingFoodStore;
    spec.id = 0;
    // Links the table at creation, as for a tent. A food store has no list of places, so only the
    // table's side of the link is made.
    spec.linked[0] = 0;
    spec.linkedCount = 1;
    ASSERT_EQ(TBuildings::Create(spec), 0);
    TBuilding* store = TBuildings::Get(0);
    EXPECT_EQ(store->GetAttachedCount(), 0);
    EXPECT_EQ(store->GetAttached(0), kNone);
    EXPECT_EQ(store->AttachMapObject(0, 0), kNone);
    EXPECT_EQ(TMapObjects::Get(0)->GetBuilding(), 0) << "the object still records its owner";
    // A food store holds no items either: the call is ignored, and the portions checked below are
    // still the 2 it starts with.
    store->AddItem(5);
    EXPECT_EQ(TMapObjects::Get(0)->IsClosed(), 0);
    EXPECT_EQ(store->As<TFoodStore>()->GetPortions(), 2);

    // A building without a type answers every query with a neutral value, kNone or 0.
    TBuilding empty;
    EXPECT_EQ(empty.GetType(), kNone);
    EXPECT_EQ(empty.GetState(), kNone);
    EXPECT_EQ(empty.GetLevel(), kNone);
    EXPECT_EQ(empty.GetTotalTicks(), 0);
    EXPECT_EQ(empty.GetBlocked(), 0);
    EXPECT_EQ(empty.CheckTransition(), 0);
    EXPECT_EQ(empty.GetId(), 0);
    // Nothing is expected of these calls except that they return: without a type there are no
    // nodes to block or store and no state to advance.
    empty.SetBlocked(1);
    empty.AddNode(3);
    empty.Update();
}

TEST_F(BuildingsTest, CapacitiesAreRefused) {
    // The layout fills slots 0 to 18, so these eleven bring the pool to its limit of 30. Create
    // returns the slot, which equals the id here because both go on from 19.
    for (int32_t i = 19; i < 30; ++i) {
        TBuildingSpec spec;
        spec.type = kBuildingSleepingTent;
        spec.id = i;
        EXPECT_EQ(TBuildings::Create(spec), i);
    }
    TBuildingSpec extra;
    extra.type = kBuildingSleepingTent;
    extra.id = 30;
    EXPECT_EQ(TBuildings::Create(extra), kNone) << "the 31st";
    EXPECT_EQ(TBuildings::Count(), 30);

    TBuilding* puzzle = TBuildings::Get(16);  // six items, four nodes
    // Items 1 and 2 raise the count from six to eight, and 3 is dropped without an error. The
    // nodes go the same way: 10 becomes the fifth and 11 is dropped.
    puzzle->AddItem(1);
    puzzle->AddItem(2);
    puzzle->AddItem(3);
    EXPECT_EQ(puzzle->As<TPuzzleBuilding>()->itemCount, 8) << "a ninth item is refused";
    puzzle->AddNode(10);
    puzzle->AddNode(11);
    EXPECT_EQ(puzzle->GetNodeCount(), 5) << "a sixth node is refused";
    TBuilding* tent = TBuildings::Get(2);
    tent->AddNode(12);
    EXPECT_EQ(tent->GetNodeCount(), 1);
    EXPECT_EQ(tent->GetNode(0), 12) << "a sleeping tent's node is replaced";
}

// Finding by id follows the slots as they are made and emptied: the first slot with the id, none
// once the pool is emptied, ids far above the layout's found as well.
TEST_F(BuildingsTest, FindingByIdFollowsTheSlotsMadeAndEmptied) {
    // Returns the slot, not the id; the two differ in this test.
    auto make = [](int32_t id) {
        TBuildingSpec spec;
        spec.type = kBuildingSleepingTent;
        spec.id = id;
        return TBuildings::Create(spec);
    };
    // This look comes before a building is added, so an index built by it and not renewed would
    // miss slot 19 below.
    EXPECT_EQ(TBuildings::FindById(3), TBuildings::Get(3));
    EXPECT_EQ(make(40), 19);
    EXPECT_EQ(TBuildings::FindById(40), TBuildings::Get(19)) << "a building made after a look";
    // A second building with id 3 is accepted. Ids need not be unique, and the lower slot wins
    // when one is looked up.
    EXPECT_EQ(make(3), 20);
    EXPECT_EQ(TBuildings::FindById(3), TBuildings::Get(3)) << "the first slot with the id";
    EXPECT_EQ(make(5000), 21);
    int32_t at = kNone;
    EXPECT_EQ(TBuildings::FindById(5000, &at), TBuildings::Get(21));
    EXPECT_EQ(at, 21);
    EXPECT_EQ(TBuildings::FindById(-4), nullptr);
    TBuildings::DestroyAll();
    EXPECT_EQ(TBuildings::FindById(3), nullptr) << "an emptied pool";
    EXPECT_EQ(TBuildings::FindById(40), nullptr);
    // Slots are handed out from 0 again after the pool is emptied, so id 40 moves from slot 19 to
    // slot 0 and its old position must be forgotten.
    EXPECT_EQ(make(40), 0);
    at = kNone;
    EXPECT_EQ(TBuildings::FindById(40, &at), TBuildings::Get(0));
    EXPECT_EQ(at, 0);
    EXPECT_EQ(TBuildings::FindById(3), nullptr);
}

// Both counters must read 2 after two ticks: a building updated twice in one tick would show 4,
// and one that changed state on the way would have fewer ticks in its state than in total.
TEST_F(BuildingsTest, TheDriveUpdatesEveryBuildingOnce) {
    TBuildings::Tick();
    TBuildings::Tick();
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        EXPECT_EQ(TBuildings::Get(i)->GetTotalTicks(), 2) << i;
        EXPECT_EQ(TBuildings::Get(i)->GetTicksInState(), 2) << i;
    }
}

TEST_F(BuildingsTest, SaveRecordsOfEveryType) {
    // One tick sets the counters to 1, so they can be told from the zeros in the records.
    TBuildings::Tick();
    TPuzzleBuilding* p = TBuildings::Get(4)->As<TPuzzleBuilding>();
    p->workers[0] = 3;
    p->workers[1] = 1;
    p->workerCount = 2;
    p->surveyWork = 123;
    TBuildings::Get(3)->As<TFortuneTeller>()->visits = 4;
    TBuildings::Get(6)->SetLevel(1);
    // Each record opens with a version, the type's tag and the id, and the type's own record
    // follows with a version of its own. That one is 2 for the fortune teller and 1 for the
    // others.
    struct Case { const char* name; int32_t slot; std::vector<int32_t> words; };
    // A puzzle building's record varies in length, as the worker count is followed by that many
    // workers: slot 4 has 2, then 3 and 1, while slot 7 has 0 and goes straight on to its last two
    // words.
    const Case kCases[] = {
        {"analyzing tent", 0, {1, 7, 0, 1, kNone, 0, 0, 1, 1, 0, 1, 0}},
        {"food store", 1, {1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 2, 0, 0, 1, 0}},
        {"sleeping tent", 2, {1, 2, 2, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0}},
        {"fortune teller", 3, {1, 3, 3, 2, 0, 0, 0, 1, 1, 0, 4, kNone, 0, 1, 0, 538}},
        {"puzzle building", 4, {1, 0, 4, 1, 0, 0, 0, 4, 1, 1, 0, 123, 1000000, 1000000, 1000000, 2, 3, 1, 1, 0}},
        {"cooking tent", 6, {1, 5, 6, 1, kNone, 0, 0, 1, 1, 1, 1, 0}},
        {"second kind", 7, {1, 4, 7, 1, 0, 0, 0, 7, 1, 1, 0, 1000000, 1000000, 1000000, 1000000, 0, 1, 0}},
    };
    for (const Case& c : kCases) {
        auto a = test::NewArchive();
        TBuildings::Get(c.slot)->Save(a.get());
        EXPECT_EQ(test::Words(*a), c.words) << c.name;
    }
    auto all = test::NewArchive();
    TBuildings::Save(all.get());
    // The new game puts slot 6 back to level 0, so the level 1 found after loading can only have
    // come from the archive.
    TWorld::NewGame();
    TBuildings::Load(all.get());
    EXPECT_FALSE(all->IsDamaged());
    // Load must read exactly as many words as Save wrote; otherwise whatever follows in a save
    // would be read from the wrong place.
    EXPECT_EQ(all->GetReadPos(), all->GetSize());
    auto again = test::NewArchive();
    TBuildings::Save(again.get());
    EXPECT_EQ(test::Words(*again), test::Words(*all));
    EXPECT_EQ(TBuildings::Get(6)->GetLevel(), 1);
    EXPECT_EQ(TMapObjects::FindById(15)->IsClosed(), 1) << "a loaded level is not applied to the places";
}

TEST_F(BuildingsTest, FortuneTellerVersionOneHasNoVisits) {
    // Version 2 keeps the visits between the fortunes drawn and the fortune's index. Here 3 is
    // followed directly by 5, so a reader that expected visits would take 5 for them and shift
    // every later field by one word.
    auto a = test::ArchiveOf({1, 0, 1, 1, 50, 10, 3, 5, 0, 1, 0, 200});
    TFortuneTeller* f = TBuildings::Get(3)->As<TFortuneTeller>();
    f->Load(a.get());
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(f->fortunesDrawn, 3);
    EXPECT_EQ(f->visits, 0);
    EXPECT_EQ(f->fortuneIndex, 5);
    EXPECT_EQ(f->animationCountdown, 200);
}

TEST_F(BuildingsTest, DamagedBuildingRecords) {
    auto a = test::NewArchive();
    TBuildings::Save(a.get());
    const std::vector<int32_t> words = test::Words(*a);
    // Offsets: version, count, then slot 0 (the analyzing tent): version, tag, id, its record.
    struct Case { const char* name; int32_t at, value; };
    // The first two words are the version and the count, and three more lead to slot 0's own
    // record at word 5. Its state is therefore word 7 and its level word 11.
    const Case kCases[] = {
        {"a count the world has not", 1, 18},
        {"a tag the slot has not", 3, 6},
        {"a tent level of 4", 2 + 3 + 6, 4},
        {"a tent state of 1", 2 + 3 + 2, 1},
    };
    for (const Case& c : kCases) {
        // Each case damages a fresh copy, so a refusal is due to that one word alone.
        std::vector<int32_t> bad = words;
        bad[c.at] = c.value;
        auto b = test::ArchiveOf(bad);
        TBuildings::Load(b.get());
        EXPECT_TRUE(b->IsDamaged()) << c.name;
    }
    // The last word is the worker count, after the version, three words of state, the slot, two
    // tick counters, the level and four amounts of work.
    auto workers = test::ArchiveOf({1, 0, 0, 0, 4, 0, 0, 0, 1, 1, 1, 1, 6});
    TBuildings::Get(4)->As<TPuzzleBuilding>()->Load(workers.get());
    EXPECT_TRUE(workers->IsDamaged()) << "six workers";
    // In version 2 the visits are the eighth word, which makes the ninth, 20, the fortune's index.
    auto fortune = test::ArchiveOf({2, 0, 0, 0, 0, 0, 0, 0, 20});
    TBuildings::Get(3)->As<TFortuneTeller>()->Load(fortune.get());
    EXPECT_TRUE(fortune->IsDamaged()) << "fortune 20";
}

}  // namespace
