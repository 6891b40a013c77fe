// Brushing and analyzing tables at work: choosing an item, the work tick, handing a finished item
// on, the queue's head, passing the queue on when disabled, and the tents keeping queues even.
#include "sim/WorkTables.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "sim/Buildings.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using WorkTablesTest = SimTest;

// The camp's tables by map-object id: 1 and 2 stand alone, 8..10 belong to the brushing tent
// (building 5), 11..13 to the analyzing tent (building 0); open from tent levels 0, 1 and 2.
TBrushingTable* Brushing(int32_t id) { return TMapObjects::Get(id)->As<TBrushingTable>(); }
// Returns the table part of the map object with this id. The ids must be those of analyzing
// tables, as listed above.
TAnalyzingTable* Analyzing(int32_t id) { return TMapObjects::Get(id)->As<TAnalyzingTable>(); }
TItem* Item(int32_t i) { return TItems::Get(i); }

template <class TTable>
std::vector<int32_t> Queue(const TTable* t) {
    // Copies only the entries below the queue length. Whatever the array holds behind them is not
    // part of the queue.
    return std::vector<int32_t>(t->queue, t->queue + t->queueLength);
}

// Items 20..n of groups as given, queued at the table in order.
template <class TTable>
void QueueWithGroups(TTable* t, const std::vector<int32_t>& groups, int32_t firstItem = 20) {
    for (size_t i = 0; i < groups.size(); ++i) {
        // The group is set before the item is queued, so the table never sees it with its old one.
        // The items are numbered upwards: the third entry is item 22.
        Item(firstItem + static_cast<int32_t>(i))->group = groups[i];
        t->AddItem(firstItem + static_cast<int32_t>(i));
    }
}

TEST_F(WorkTablesTest, ChooseItemTakesTheHighestGroupWithinTheLevelFirstOnATie) {
    struct Case { const char* name; std::vector<int32_t> groups; int32_t level, item, index; };
    const Case kCases[] = {
        {"groups 3, 5, 5, 2 at level 5: the first of group 5", {3, 5, 5, 2}, 5, 21, 1},
        {"level 4: group 3 ahead of 2", {3, 5, 5, 2}, 4, 20, 0},
        {"level 2: only the last qualifies", {3, 5, 5, 2}, 2, 23, 3},
        {"level 1: none qualifies", {3, 5, 5, 2}, 1, kNone, 77},
        {"no level (none) lets every item qualify", {3, 5, 5, 2}, kNone, 21, 1},
        {"an empty queue", {}, 10, kNone, 77},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TBrushingTable* t = Brushing(1);
        QueueWithGroups(t, c.groups);
        // A marker that is no valid index, so the cases without a choice can show that the output
        // was left alone.
        int32_t index = 77;
        // An item qualifies when its group is not above the level. With groups 3, 5, 5, 2 at level
        // 5, index 1 wins with item 21, and the equal group at index 2 does not replace it.
        EXPECT_EQ(t->ChooseItem(c.level, &index), c.item) << c.name;
        EXPECT_EQ(index, c.index) << c.name << ": none leaves the index untouched";
    }
}

TEST_F(WorkTablesTest, TheWorkTickTakesTheWorkersRateOffTheItem) {
    struct Case {
        const char* name;
        bool brushing;
        int32_t firstType, firstLevel, secondType, secondLevel, group, amount;
    };
    // The rate depends on the skill level minus the item's group, not below 0. Level 5 on group 2
    // is index 3 and gives 1,058; level 1 on group 3 would be -2 and counts as 0, giving 900. A
    // matching second skill works at five sixths: 900 becomes 750.
    const Case kCases[] = {
        {"brushing level 2 on group 2", true, 2, 2, kNone, 0, 2, 900},
        {"three levels above the group", true, 2, 5, kNone, 0, 2, 1058},
        {"below the group counts as index 0", true, 2, 1, kNone, 0, 3, 900},
        {"ten above: the last factor", true, 2, 10, kNone, 0, 0, 2400},
        {"the second skill at five sixths (rounds to 750.0 in single precision)", true, 0, 5, 2, 2, 2, 750},
        {"a worker without the skill adds nothing", true, 3, 5, kNone, 0, 0, 0},
        {"analyzing level 4 on group 0", false, 3, 4, kNone, 0, 0, 1187},
        {"analyzing level 8 on group 2", false, 3, 8, kNone, 0, 2, 1809},
        {"analyzing with the brushing skill only", false, 2, 8, kNone, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        Stage(0, 3, c.firstType, c.firstLevel, c.secondType, c.secondLevel);
        Item(20)->group = c.group;
        TMapObject* slot = TMapObjects::Get(c.brushing ? 1 : 2);
        if (c.brushing) {
            Brushing(1)->AddItem(20);
            // The level passed here only decides which items may be chosen, and 10 lets the item
            // through in all cases. The rate comes from the worker's own skills.
            Brushing(1)->StartBrushing(0, 10);
        } else {
            Analyzing(2)->AddItem(20);
            Analyzing(2)->StartAnalyzing(0, 10);
        }
        slot->Update();
        const int32_t left = c.brushing ? Item(20)->GetBrushingWork() : Item(20)->GetAnalysisWork();
        // Work counts down from complete to 0, so the progress of the single tick is the
        // difference.
        EXPECT_EQ(kWorkComplete - left, c.amount) << c.name;
    }
}

TEST_F(WorkTablesTest, BrushingAnItemTakes1112TicksTheLastOneTheRest) {
    Stage(0, 3, 2, 2);
    Item(20)->group = 2;
    TBrushingTable* t = Brushing(1);
    t->AddItem(20);
    t->StartBrushing(0, GetTableWorkLevel(*TCharacters::Get(0), 2));
    EXPECT_EQ(t->GetCurrentItem(), 20);
    // 1,111 ticks of 900 take off 999,900 and leave 100 of 1,000,000. The next tick has less left
    // than its rate and must stop at 0.
    for (int32_t i = 0; i < 1111; ++i) TMapObjects::Get(1)->Update();
    EXPECT_EQ(Item(20)->GetBrushingWork(), 100);
    EXPECT_EQ(t->IsCurrentItemDone(), 0);
    TMapObjects::Get(1)->Update();
    EXPECT_EQ(Item(20)->GetBrushingWork(), 0);
    EXPECT_EQ(t->IsCurrentItemDone(), 1);
    // The worker is still at the table after the item is done, so further ticks go on until
    // someone stops the work.
    TMapObjects::Get(1)->Update();
    EXPECT_EQ(Item(20)->GetBrushingWork(), 0) << "never below 0";
}

TEST_F(WorkTablesTest, TheWorkLevelIsTheSecondSkillsWhenItIsOfTheTablesKind) {
    struct Case { const char* name; int32_t firstType, firstLevel, secondType, secondLevel, hidden, level; };
    const Case kCases[] = {
        {"first skill", 2, 4, kNone, 0, 0, 4},
        {"second skill wins", 2, 4, 2, 7, 0, 7},
        {"a hidden second skill counts", 0, 4, 2, 6, 1, 6},
        {"neither: every item qualifies", 0, 4, 1, 6, 0, kNone},
    };
    for (const Case& c : kCases) {
        // The first skill is set anew for each case and the second one after it, hidden or not.
        // The level asked for below is that of skill type 2, the brushing skill.
        TCharacter* ch = Stage(0, 3, c.firstType, c.firstLevel);
        ch->SetSecondSkill(c.secondType, c.secondLevel, c.hidden);
        EXPECT_EQ(GetTableWorkLevel(*ch, 2), c.level) << c.name;
    }
}

TEST_F(WorkTablesTest, StoppingBeforeTheEndKeepsTheItemAndItsWork) {
    Stage(0, 3, 2, 2);
    TBrushingTable* t = Brushing(1);
    QueueWithGroups(t, {0, 1});
    // At level 0 only item 20, of group 0, qualifies. Item 21 has group 1 and is left for the
    // later start at level 2, where its higher group wins.
    t->StartBrushing(0, 0);
    EXPECT_EQ(t->GetCurrentItem(), 20);
    for (int32_t i = 0; i < 10; ++i) TMapObjects::Get(1)->Update();
    // Stopping always frees the table and its worker, but an unfinished item stays in its place in
    // the queue with the work done so far.
    t->StopBrushing();
    EXPECT_EQ(Queue(t), (std::vector<int32_t>{20, 21}));
    EXPECT_EQ(Item(20)->GetBrushingWork(), kWorkComplete - 10 * 999) << "level 2 on group 0: factor 2";
    EXPECT_EQ(t->GetState(), kTableIdle);
    EXPECT_EQ(t->GetWorker(), kNone);
    EXPECT_EQ(t->GetCurrentIndex(), kNone);
    EXPECT_EQ(Item(20)->GetLocationKind(), kItemBrushing);
    t->StartBrushing(0, 2);
    EXPECT_EQ(t->GetCurrentItem(), 21) << "the next start chooses again";
}

TEST_F(WorkTablesTest, AFinishedItemGoesToTheEmptiestEnabledAnalyzingTable) {
    // Enabled analyzing tables after a new game: 2 (slot 2) and 11 (slot 11).
    struct Case { const char* name; int32_t at2, at11; int32_t to; int32_t drawn; };
    // The shortest queue wins, and on a tie the first table in slot order. The last column is 1
    // where the item meets an empty queue, since only the head of a queue is drawn.
    const Case kCases[] = {
        {"both empty: the first in slot order, drawn", 0, 0, 2, 1},
        {"the second is emptier", 1, 0, 11, 1},
        {"a tie of one each: the first, behind its item", 1, 1, 2, 0},
        {"the first is emptier", 1, 3, 2, 0},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        for (int32_t i = 0; i < c.at2; ++i) Analyzing(2)->AddItem(40 + i);
        for (int32_t i = 0; i < c.at11; ++i) Analyzing(11)->AddItem(50 + i);
        TBrushingTable* t = Brushing(1);
        t->AddItem(20);
        t->StartBrushing(0, 10);
        // Finishes the item by hand, so the stop below finds it done and hands it on without a
        // thousand ticks of work.
        Item(20)->SetBrushingWork(0);
        t->StopBrushing();
        EXPECT_EQ(t->GetItemCount(), 0) << c.name;
        const TAnalyzingTable* target = Analyzing(c.to);
        EXPECT_EQ(target->queue[target->queueLength - 1], 20) << c.name;
        EXPECT_EQ(Item(20)->GetLocationKind(), kItemAnalyzing) << c.name;
        EXPECT_EQ(Item(20)->IsAnalysed(), c.drawn) << c.name;
    }
}

TEST_F(WorkTablesTest, ABrushedItemWaitsWhileNoAnalyzingTableIsEnabled) {
    // Writes the field directly, so that nothing is passed on; only the missing target matters
    // here.
    Analyzing(2)->enabled = 0;
    Analyzing(11)->enabled = 0;
    TBrushingTable* t = Brushing(1);
    t->AddItem(20);
    t->StartBrushing(0, 10);
    Item(20)->SetBrushingWork(0);
    t->StopBrushing();
    EXPECT_EQ(Queue(t), (std::vector<int32_t>{20})) << "kept, its work done";
    EXPECT_EQ(Item(20)->GetLocationKind(), kItemBrushing);
    EXPECT_EQ(t->GetState(), kTableIdle);
    TMapObjects::Get(11)->SetEnabled(1);
    // No tick is needed between start and stop: the item's work is already at 0, and the stop is
    // what looks for a table to take it.
    t->StartBrushing(0, 10);
    t->StopBrushing();
    EXPECT_EQ(Queue(Analyzing(11)), (std::vector<int32_t>{20})) << "handed on at the next stop";
    EXPECT_EQ(t->GetItemCount(), 0);
}

TEST_F(WorkTablesTest, AnAnalysedItemIsStored) {
    TAnalyzingTable* t = Analyzing(2);
    QueueWithGroups(t, {3, 1});
    t->StartAnalyzing(0, 10);
    ASSERT_EQ(t->GetCurrentItem(), 20);
    // Finished analysis has no further table to go to, so the stop takes the item off the queue
    // and stores it.
    Item(20)->SetAnalysisWork(0);
    t->StopAnalyzing();
    EXPECT_EQ(Item(20)->GetLocationKind(), kItemStored);
    EXPECT_EQ(Queue(t), (std::vector<int32_t>{21}));
    EXPECT_EQ(Item(21)->IsAnalysed(), 1) << "the new head is drawn";
    EXPECT_EQ(t->GetCurrentIndex(), kNone);
}

TEST_F(WorkTablesTest, DisablingPassesTheQueueOnToTheEnabledTablesOfItsType) {
    // Analyzing: dealt out in turn among the tables still enabled (2 and 12).
    TMapObjects::Get(12)->SetEnabled(1);
    TAnalyzingTable* from = Analyzing(11);
    for (int32_t i = 0; i < 5; ++i) from->AddItem(30 + i);
    // The items go in turn, in slot order: 30 to table 2, 31 to table 12, 32 to table 2 again.
    // Both queues were empty, so 30 and 31 become heads and are drawn.
    TMapObjects::Get(11)->SetEnabled(0);
    EXPECT_EQ(from->GetItemCount(), 0);
    EXPECT_EQ(Queue(Analyzing(2)), (std::vector<int32_t>{30, 32, 34}));
    EXPECT_EQ(Queue(Analyzing(12)), (std::vector<int32_t>{31, 33}));
    EXPECT_EQ(Item(30)->IsAnalysed(), 1);
    EXPECT_EQ(Item(32)->IsAnalysed(), 0);
    EXPECT_EQ(Item(31)->IsAnalysed(), 1);

    // Brushing: a draw picks the target of each item among 1 and 9 (8 is the one disabled).
    TMapObjects::Get(9)->SetEnabled(1);
    TBrushingTable* b = Brushing(8);
    for (int32_t i = 0; i < 6; ++i) b->AddItem(40 + i);
    // Taken after the items are queued and right before the disabling, so that the reference
    // starts at the very draw that places item 40.
    test::TReferenceRandom r{GetGameRandomState()};
    std::vector<int32_t> want1, want9;
    // One draw per item, in queue order. Two tables remain, so the remainder picks between them in
    // slot order: 0 is table 1, 1 is table 9.
    for (int32_t i = 0; i < 6; ++i) (r.Next() % 2 == 0 ? want1 : want9).push_back(40 + i);
    TMapObjects::Get(8)->SetEnabled(0);
    EXPECT_EQ(Queue(Brushing(1)), want1);
    EXPECT_EQ(Queue(Brushing(9)), want9);
    EXPECT_EQ(Item(40)->GetLocationKind(), kItemBrushing);
}

TEST_F(WorkTablesTest, DisablingTheLastEnabledTableOfItsTypeKeepsItsQueue) {
    // Leaves table 11 as the last enabled analyzing table, so its queue will have no target.
    TMapObjects::Get(2)->SetEnabled(0);
    TAnalyzingTable* t = Analyzing(11);
    t->AddItem(30);
    t->AddItem(31);
    const uint32_t before = GetGameRandomState();
    TMapObjects::Get(11)->SetEnabled(0);
    EXPECT_EQ(Queue(t), (std::vector<int32_t>{30, 31}));
    // The table is disabled all the same. Its items stay in its queue rather than being lost.
    EXPECT_EQ(t->IsEnabled(), 0);
    // Table 1 has no items, so this makes no draw either and leaves 8 as the last enabled brushing
    // table.
    TMapObjects::Get(1)->SetEnabled(0);
    Brushing(8)->AddItem(32);
    TMapObjects::Get(8)->SetEnabled(0);
    EXPECT_EQ(Queue(Brushing(8)), (std::vector<int32_t>{32}));
    EXPECT_EQ(GetGameRandomState(), before) << "no draw with nowhere to go";
}

TEST_F(WorkTablesTest, AWorkedTableDisabledUnderItsWorkerReadsNoStaleEntry) {
    Stage(0, 3, 2, 5);
    TBrushingTable* t = Brushing(8);
    t->AddItem(20);
    t->AddItem(21);
    t->StartBrushing(0, 5);
    // Points at the second entry, so that after the queue has moved away the index lies beyond the
    // length of 0.
    t->currentIndex = 1;
    TMapObjects::Get(8)->SetEnabled(0);
    ASSERT_EQ(t->GetItemCount(), 0);
    // The worker has not stopped, so the index is still in use. Each reader has to compare it with
    // the queue length, or it would act on an item that now belongs to another table.
    EXPECT_EQ(t->GetCurrentItem(), kNone);
    EXPECT_EQ(t->IsCurrentItemDone(), 0);
    EXPECT_EQ(t->TakeCurrentItem(), kNone);
    const int32_t work21 = Item(21)->GetBrushingWork();
    TMapObjects::Get(8)->Update();
    EXPECT_EQ(Item(21)->GetBrushingWork(), work21) << "the work tick touches no item";
    // Stopping must work with nothing to hand on, and still set the table back to idle.
    t->StopBrushing();
    EXPECT_EQ(t->GetItemCount(), 0);
    EXPECT_EQ(t->GetState(), kTableIdle);
}

TEST_F(WorkTablesTest, RemovingEntriesMovesTheHeadFlagAndTheCurrentIndex) {
    // The index drops by one when the removed position is at or before it: removing 0 or 2 with
    // current 2 gives 1, while removing 3 with current 1 leaves 1.
    struct Case { const char* name; int32_t remove, current; std::vector<int32_t> left; int32_t currentAfter; };
    const Case kCases[] = {
        {"the head: the new head is drawn", 0, kNone, {21, 22, 23}, kNone},
        {"behind the current entry: the index stays", 3, 1, {20, 21, 22}, 1},
        {"before the current entry: the index follows", 0, 2, {21, 22, 23}, 1},
        {"the current entry's own index: it moves forward", 2, 2, {20, 21, 23}, 1},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TBrushingTable* t = Brushing(1);
        QueueWithGroups(t, {0, 0, 0, 0});
        t->currentIndex = c.current;
        // Remembered before the removal, because the entries behind it move up and the position
        // then holds another item.
        const int32_t removed = t->queue[c.remove];
        t->RemoveItemAt(c.remove);
        EXPECT_EQ(Queue(t), c.left) << c.name;
        EXPECT_EQ(t->GetCurrentIndex(), c.currentAfter) << c.name;
        EXPECT_EQ(Item(c.left[0])->IsAnalysed(), 1) << c.name << ": the head is drawn";
        if (c.remove == 0) { EXPECT_EQ(Item(removed)->IsAnalysed(), 0) << c.name << ": the old head is not"; }
        EXPECT_EQ(Item(c.left[1])->IsAnalysed(), 0) << c.name;
    }
}

// The brushing tent with two usable tables A (8) and B (9).
class RebalanceTest : public SimTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as the building and its tables are looked up in the
        // world it provides.
        SimTest::SetUp();
        // Table 9 opens at tent level 1. Without this the tent would have a single usable table
        // and nothing to even out.
        TBuildings::Get(5)->SetLevel(1);
        a_ = Brushing(8);
        b_ = Brushing(9);
        tent_ = TBuildings::Get(5)->As<TBrushingTent>();
        ASSERT_EQ(b_->IsEnabled(), 1);
        ASSERT_EQ(b_->IsClosed(), 0);
    }
    TBrushingTable* a_ = nullptr;
    TBrushingTable* b_ = nullptr;
    TBrushingTent* tent_ = nullptr;
};

// a1..a5 are items 31..35, b1 is item 41.
TEST_F(RebalanceTest, TheSurplusIsDealtFromTheEndOfThePool) {
    for (int32_t i = 31; i <= 35; ++i) a_->AddItem(i);
    b_->AddItem(41);
    // Both heads stay and 32 to 35 form the pool. Dealt from its end in turn, 35 goes to A, 34 to
    // B, 33 to A and 32 to B, which leaves three items at each table.
    tent_->Rebalance();
    EXPECT_EQ(Queue(a_), (std::vector<int32_t>{31, 35, 33}));
    EXPECT_EQ(Queue(b_), (std::vector<int32_t>{41, 34, 32}));
    EXPECT_EQ(tent_->CountQueuedItems(), 6);
    EXPECT_EQ(Item(34)->GetLocationKind(), kItemBrushing);
    // The heads were not moved, so the drawn flag stays with item 31 and the items dealt behind it
    // do not get it.
    EXPECT_EQ(Item(31)->IsAnalysed(), 1);
    EXPECT_EQ(Item(35)->IsAnalysed(), 0);
}

TEST_F(RebalanceTest, AWorkedTableKeepsItsCurrentItemAndGetsOneFirst) {
    for (int32_t i = 31; i <= 35; ++i) a_->AddItem(i);
    b_->AddItem(41);
    a_->StartBrushing(0, 10);
    // Besides its head, A now also keeps item 34, so the pool is 32, 33 and 35. A is given 35
    // before the turns begin; then 33 goes to A and 32 to B.
    a_->currentIndex = 3;  // a4
    tent_->Rebalance();
    EXPECT_EQ(Queue(a_), (std::vector<int32_t>{31, 34, 35, 33}));
    // The current item moved from index 3 to index 1 in the new queue, so the index has to be set
    // along with it.
    EXPECT_EQ(a_->GetCurrentItem(), 34);
    EXPECT_EQ(Queue(b_), (std::vector<int32_t>{41, 32}));
}

TEST_F(RebalanceTest, TakingAFinishedItemSparesTheEntryNowAtTheOldIndex) {
    // a1 a2 a3 a4 a5 with a2 worked and finished: taking it leaves a3 at the old index, which the
    // rebalancing spares, and the table, still working, gets one item more.
    for (int32_t i = 31; i <= 35; ++i) a_->AddItem(i);
    b_->AddItem(41);
    a_->StartBrushing(0, 10);
    a_->currentIndex = 1;
    Item(32)->SetBrushingWork(0);
    // The order inside the stop shows in the result: the item is taken and the queues evened out
    // while the table still counts as working. The pool of 34 and 35 then goes to A entirely, 35
    // first and 34 in its turn.
    a_->StopBrushing();
    EXPECT_EQ(Queue(a_), (std::vector<int32_t>{31, 33, 35, 34}));
    EXPECT_EQ(Queue(b_), (std::vector<int32_t>{41}));
    EXPECT_EQ(Item(32)->GetLocationKind(), kItemAnalyzing);
    EXPECT_EQ(a_->GetState(), kTableIdle);
}

TEST_F(RebalanceTest, OneUsableTableOrNoneChangesNothing) {
    for (int32_t i = 31; i <= 35; ++i) a_->AddItem(i);
    // A closed table does not take part, even though it is enabled. With A alone the queue must
    // keep its order, not just its items.
    TMapObjects::Get(9)->SetClosed(1);
    tent_->Rebalance();
    EXPECT_EQ(Queue(a_), (std::vector<int32_t>{31, 32, 33, 34, 35}));
}

}  // namespace
