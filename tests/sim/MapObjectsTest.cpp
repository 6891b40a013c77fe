// The map-object slots and pool: ids, the drive, closing, empty slots, capacities, the section.
#include "sim/MapObjects.h"

#include <gtest/gtest.h>

#include <map>

#include "map/NodeStates.h"
#include "sim/BuiltInLayout.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using MapObjectsTest = SimTest;

// Builds a creation spec with chosen type, id, nodes and position. At most eight nodes are copied
// while nodeCount keeps the full list length, so a caller must pass no more than eight; the
// longest list in these tests has six.
TMapObjectSpec Spec(int32_t type, int32_t id, std::vector<int32_t> nodes, int16_t x = 100, int16_t y = 200) {
    TMapObjectSpec s;
    s.type = type;
    s.id = id;
    s.nodeCount = static_cast<int32_t>(nodes.size());
    for (size_t i = 0; i < nodes.size() && i < 8; ++i) s.nodes[i] = nodes[i];
    s.position = TPackedPosition(x, y);
    return s;
}

TEST_F(MapObjectsTest, NewGameGivesEveryObjectItsSlotAsId) {
    ASSERT_EQ(TMapObjects::Count(), 98);
    std::map<int32_t, int32_t> byType;
    for (int32_t i = 0; i < 98; ++i) {
        // Starts at a value no slot has, so a lookup that succeeds without writing the slot shows
        // up in the next check.
        int32_t at = -1;
        EXPECT_EQ(TMapObjects::FindById(i, &at), TMapObjects::Get(i)) << i;
        EXPECT_EQ(at, i);
        EXPECT_EQ(TMapObjects::Get(i)->GetId(), i);
        ++byType[TMapObjects::Get(i)->GetType()];
    }
    // Comparing whole maps also catches a type that should not be there, since it would add a key.
    // The counts add up to the 98 objects: 4 + 4 + 61 + 4 + 4 + 3 + 11 + 7.
    EXPECT_EQ(byType, (std::map<int32_t, int32_t>{{0, 4}, {1, 4}, {2, 61}, {3, 4}, {5, 4}, {6, 3}, {8, 11}, {9, 7}}));
    // Ids run from 0 to 97, so 98 is the first one nobody has. The pool still holds empty slots at
    // this point, and asking for kNone must not return one of them.
    EXPECT_EQ(TMapObjects::FindById(98), nullptr);
    EXPECT_EQ(TMapObjects::FindById(kNone), nullptr);
    // Every object entered its state 0 before the first tick.
    for (int32_t i = 0; i < 98; ++i) EXPECT_EQ(TMapObjects::Get(i)->GetState(), 0) << i;
}

// Creating an object ends with a switch into state 0, so the previous state shows what the type
// held before that switch: 0 for most of them, kNone for the pickup spot.
TEST_F(MapObjectsTest, CreationSwitchesFromEachTypesOwnInitialState) {
    struct Case { int32_t type; int32_t prev; };
    const Case kCases[] = {
        {kObjectAnalyzingTable, 0}, {kObjectBrushingTable, 0}, {kObjectDigSite, 0}, {kObjectDiningTable, 0},
        {kObjectCyclingProp, 0},    {kObjectSingleSpot, 0},    {kObjectCookingStation, 0}, {kObjectPlainSpot, 0},
        {kObjectPickupSpot, kNone}, {kObjectFlowerBed, 0},
    };
    TMapObjects::Reset();
    for (const Case& c : kCases) {
        // One object per type is made, so the type number can double as a unique id. The empty
        // node list keeps node marks out of this test.
        const int32_t slot = TMapObjects::Create(Spec(c.type, c.type, {}));
        ASSERT_NE(slot, kNone);
        EXPECT_EQ(TMapObjects::Get(slot)->GetPrevState(), c.prev) << "type " << c.type;
        EXPECT_EQ(TMapObjects::Get(slot)->GetState(), 0) << "type " << c.type;
        EXPECT_EQ(TMapObjects::Get(slot)->GetTicksInState(), 0) << "type " << c.type;
    }
}

// A cycling prop whose idle countdown has run out leaves idle in the tick that finds it so: the
// new state is entered in that same tick, and the next switch comes two updates later.
TEST_F(MapObjectsTest, AnObjectSwitchesAtMostOnceATick) {
    TMapObjects::Reset();
    TMapObjects::Create(Spec(kObjectCyclingProp, 0, {}));
    TCyclingProp* prop = TMapObjects::Get(0)->As<TCyclingProp>();
    prop->idleCountdown = 0;
    // One expected state per tick: tick 0 finds the countdown at 0 and enters starting, tick 1
    // stays there, and tick 2 moves on to active.
    const int32_t kStates[] = {kPropStarting, kPropStarting, kPropActive};
    for (int32_t tick = 0; tick < 3; ++tick) {
        TMapObjects::UpdateAll();
        EXPECT_EQ(prop->GetState(), kStates[tick]) << "tick " << tick;
    }
    // The third tick has just entered active, so the count for the state is back at 0, while the
    // total goes on through the switches and stands at 3.
    EXPECT_EQ(prop->GetTicksInState(), 0);
    EXPECT_EQ(prop->GetTotalTicks(), 3);
}

TEST_F(MapObjectsTest, ClosingBlocksEveryNodeAndOpeningFreesThemAll) {
    TMapObject* table = TMapObjects::FindById(7);  // a dining table with nodes 162, 163, 164
    ASSERT_EQ(table->GetNodeCount(), 3);
    struct Step { const char* name; int32_t occupy; int32_t closed; int32_t states[3]; };
    // The rows build on one another and must run in this order. kNone in the occupy or closed
    // column leaves that part alone. The second row opens a table that is already open, which must
    // not free node 163. The last row opens one that was closed, and there the earlier occupation
    // of 163 is not brought back.
    const Step kSteps[] = {
        {"occupy the middle node", 163, kNone, {kNodeFree, kNodeOccupied, kNodeFree}},
        {"open again: the occupied node stays", kNone, 0, {kNodeFree, kNodeOccupied, kNodeFree}},
        {"close: the occupied node is blocked too", kNone, 1, {kNodeBlocked, kNodeBlocked, kNodeBlocked}},
        {"open: all three free", kNone, 0, {kNodeFree, kNodeFree, kNodeFree}},
    };
    for (const Step& s : kSteps) {
        if (s.occupy != kNone) TNodeStates::SetState(s.occupy, kNodeOccupied);
        if (s.closed != kNone) table->SetClosed(s.closed);
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(TNodeStates::GetState(table->GetNode(k)), s.states[k]) << s.name << " node " << k;
    }
    // With all three nodes free the first in list order is returned; once 162 is occupied the
    // search moves on to 163.
    EXPECT_EQ(table->GetFreeNode(), 162);
    TNodeStates::SetState(162, kNodeOccupied);
    EXPECT_EQ(table->GetFreeNode(), 163) << "the first free node in order";
}

TEST_F(MapObjectsTest, EmptySlotAnswersAndIgnores) {
    // A new game fills slots 0 to 97, so slot 99 exists but holds no object. Get hands out such a
    // slot as a real pointer, and callers have to tell it by its type, kNone.
    TMapObject* empty = TMapObjects::Get(99);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetType(), kNone);
    EXPECT_EQ(empty->GetState(), kNone);
    EXPECT_EQ(empty->GetPrevState(), kNone);
    EXPECT_EQ(empty->GetNextState(), kNone);
    EXPECT_EQ(empty->GetTotalTicks(), 0);
    EXPECT_EQ(empty->GetTicksInState(), 0);
    EXPECT_EQ(empty->IsClosed(), 0);
    EXPECT_EQ(empty->IsEnabled(), 0);
    EXPECT_EQ(empty->IsFinished(), 0);
    EXPECT_EQ(empty->GetNodeCount(), 0);
    EXPECT_EQ(empty->GetFreeNode(), kNone);
    const int32_t node = 3;
    // The mark is cleared first because the new game's layout may have set it. A mark found after
    // the calls below could then come only from them.
    TNodeStates::SetOwnerMark(node, 0);
    // The changing calls must also be harmless on an empty slot. AddNode in particular may not
    // claim the node for an object that does not exist.
    empty->AddNode(node);
    empty->SetClosed(1);
    empty->Update();
    empty->SwitchState();
    EXPECT_EQ(TNodeStates::GetOwnerMark(node), 0);
    // Null is kept for indices outside the pool, whose valid range is 0 to 99.
    EXPECT_EQ(TMapObjects::Get(100), nullptr);
    EXPECT_EQ(TMapObjects::Get(-1), nullptr);
}

TEST_F(MapObjectsTest, PoolsAndNodeListsRefuseWhatDoesNotFit) {
    // The new game leaves room for exactly two more objects. They get slots 98 and 99, and the
    // next request returns kNone and leaves the count at 100.
    EXPECT_EQ(TMapObjects::Create(Spec(kObjectSingleSpot, 98, {})), 98);
    EXPECT_EQ(TMapObjects::Create(Spec(kObjectSingleSpot, 99, {})), 99);
    EXPECT_EQ(TMapObjects::Create(Spec(kObjectSingleSpot, 100, {})), kNone) << "the 101st";
    EXPECT_EQ(TMapObjects::Count(), 100);

    TMapObjects::Reset();
    EXPECT_EQ(TMapObjects::Create(Spec(12, 0, {})), kNone) << "no such type";
    struct Case { const char* name; int32_t type; std::vector<int32_t> nodes; std::vector<int32_t> kept; };
    // Three policies for surplus nodes are covered: list types keep the first four and drop the
    // rest, spot types keep the last node given, and the pickup spot takes none.
    const Case kCases[] = {
        {"dig site: four", kObjectDigSite, {10, 11, 12, 13, 14}, {10, 11, 12, 13}},
        {"dining table: four", kObjectDiningTable, {20, 21, 22, 23, 24, 25}, {20, 21, 22, 23}},
        {"cycling prop: four", kObjectCyclingProp, {30, 31, 32, 33, 34}, {30, 31, 32, 33}},
        {"single spot: the last replaces", kObjectSingleSpot, {40, 41}, {41}},
        {"brushing table: the last replaces", kObjectBrushingTable, {50, 51}, {51}},
        {"pickup spot: none", kObjectPickupSpot, {60}, {}},
    };
    for (const Case& c : kCases) {
        // Clears the owner marks left from earlier, so that a mark seen afterwards was set while
        // this object was created.
        for (int32_t n : c.nodes) TNodeStates::SetOwnerMark(n, 0);
        // The pool was reset and fills from slot 0, so the current count serves as an unused id
        // for the next object.
        const int32_t slot = TMapObjects::Create(Spec(c.type, TMapObjects::Count(), c.nodes));
        const TMapObject* o = TMapObjects::Get(slot);
        std::vector<int32_t> kept;
        for (int32_t k = 0; k < o->GetNodeCount(); ++k) kept.push_back(o->GetNode(k));
        EXPECT_EQ(kept, c.kept) << c.name;
        for (int32_t n : c.kept) EXPECT_EQ(TNodeStates::GetOwnerMark(n), 1) << c.name << " node " << n;
        if (c.type == kObjectDigSite) {
            // Node 14 is the fifth of the dig site's list. The mark has to follow acceptance, or a
            // node would count as owned by an object that does not list it.
            EXPECT_EQ(TNodeStates::GetOwnerMark(14), 0) << "a refused node gets no mark";
        }
    }
}

TEST_F(MapObjectsTest, SectionBytesAndLoadOverTheRebuiltWorld) {
    TMapObjects::Reset();
    TMapObjects::Create(Spec(kObjectSingleSpot, 7, {40}, 305, 2905));
    TMapObjects::Create(Spec(kObjectDiningTable, 8, {41, 42}, -3, 12));
    TMapObjects::Get(1)->SetBuilding(4);
    // One update moves both tick counters of each record to 1, so the expected words below are not
    // just zeros there.
    TMapObjects::UpdateAll();
    auto a = test::NewArchive();
    TMapObjects::Save(a.get());
    // A position is one word with x in the low half and y in the high half: 2905 * 65536 + 305 =
    // 190382385.
    const int32_t pos0 = 305 | (2905 << 16);
    // A negative x has to be cut to 16 bits before packing. -3 becomes 0xFFFD, and with y = 12 the
    // word is 0x000CFFFD; an uncut -3 would fill the upper half with ones and wipe out y.
    const int32_t pos1 = static_cast<int32_t>(0xFFFDu | (12u << 16));
    // The second word is the object count. Each object then has five header words (a leading 1,
    // type, id, building, position) followed by its own record, which is one word longer for the
    // dining table because of its reserved field.
    EXPECT_EQ(test::Words(*a), (std::vector<int32_t>{1, 2,
                                                     1, 5, 7, kNone, pos0, 1, 0, 0, 0, 1, 1, 1, 0,
                                                     1, 3, 8, 4, pos1, 1, 0, 0, 0, 1, 1, 10, 1, 0}));

    // The load keeps type, id and building of the world and takes the position and the record.
    TMapObjects::Get(0)->SetPosition(TPackedPosition(1, 1));
    // The archive holds building 4 for this table. Clearing it here shows after the load that the
    // world's value wins, whereas the changed position and reserved count are overwritten from the
    // archive.
    TMapObjects::Get(1)->SetBuilding(kNone);
    TMapObjects::Get(1)->As<TDiningTable>()->reserved = 3;
    TMapObjects::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    // Ending exactly at the archive's size shows that Load consumes as many words as Save wrote.
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(TMapObjects::Get(0)->GetPosition(nullptr), TPackedPosition(305, 2905));
    EXPECT_EQ(TMapObjects::Get(1)->GetBuilding(), kNone);
    EXPECT_EQ(TMapObjects::Get(1)->As<TDiningTable>()->reserved, 10);

    struct Case { const char* name; int32_t at, value; };
    // The second column is an index into the word list above: 1 is the object count, 3 the first
    // object's type, and 8 lies in the first object's record, after its five header words at 2 to
    // 6.
    const Case kCases[] = {{"a count the world has not", 1, 3}, {"a type the slot has not", 3, 7},
                           {"a state the type has not", 8, 1}};
    for (const Case& c : kCases) {
        // Each row starts again from the good words, so exactly one value is wrong at a time.
        std::vector<int32_t> words = test::Words(*a);
        words[c.at] = c.value;
        auto bad = test::ArchiveOf(words);
        TMapObjects::Load(bad.get());
        EXPECT_TRUE(bad->IsDamaged()) << c.name;
    }
}

TEST_F(MapObjectsTest, WorkTableSections) {
    struct Case { const char* name; int32_t id; std::vector<int32_t> words; };
    TBrushingTable* brushing = TMapObjects::FindById(8)->As<TBrushingTable>();
    brushing->queue[0] = 6;
    brushing->queue[1] = 18;
    brushing->queueLength = 2;
    brushing->worker = 4;
    brushing->currentIndex = 1;
    brushing->JumpTo(kTableWorking);
    // A single update gives the analyzing table 1 in both tick counters, while the brushing table
    // is not updated and keeps 0 in both.
    TMapObjects::FindById(2)->Update();
    // The expected words start after the five header words, which the 20 bytes passed to Words
    // skip. Of the brushing table's queue just the two used entries are written, right after the
    // length: 2, 6, 18, then the current index 1.
    const Case kCases[] = {
        {"brushing table", 8, {1, 8, 0, 1, 1, 0, 0, 4, 2, 6, 18, 1, 1, 0}},
        {"analyzing table", 2, {1, 2, 0, 0, 0, 1, 1, kNone, 0, kNone, 1, 0}},
    };
    for (const Case& c : kCases) {
        auto a = test::NewArchive();
        TMapObjects::FindById(c.id)->Save(a.get());
        EXPECT_EQ(test::Words(*a, 20), c.words) << c.name;
        // The object reads back its own output, so this checks that the words are accepted and
        // fully consumed, not that changed fields are restored.
        TMapObjects::FindById(c.id)->Load(a.get());
        EXPECT_FALSE(a->IsDamaged()) << c.name;
        EXPECT_EQ(a->GetReadPos(), a->GetSize()) << c.name;
    }
    EXPECT_EQ(brushing->GetNode(), 177) << "the spot node is the layout's, not saved";
    struct Bad { const char* name; int32_t at, value; };
    // The 5 steps over the header words and the second number is the place in the record: 7 the
    // worker, 8 the queue length, 9 the first queued item. Each value has to be refused by Load
    // before it can serve as an index or a loop bound.
    const Bad kBad[] = {{"a queue longer than 128", 5 + 8, 129}, {"an item outside the table", 5 + 9, 97},
                        {"a worker outside the pool", 5 + 7, 25}};
    auto good = test::NewArchive();
    TMapObjects::FindById(8)->Save(good.get());
    for (const Bad& b : kBad) {
        std::vector<int32_t> words = test::Words(*good);
        words[b.at] = b.value;
        auto bad = test::ArchiveOf(words);
        TMapObjects::FindById(8)->Load(bad.get());
        EXPECT_TRUE(bad->IsDamaged()) << b.name;
    }
}

}  // namespace
