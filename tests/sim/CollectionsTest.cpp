// The collections: starting while tracking, completing and paying once, handing in, the section.
#include "sim/Collections.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/CampState.h"
#include "sim/Items.h"
#include "sim/WorldSave.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using CollectionsTest = SimTest;

// Goes through the item's own MoveTo because that move is what starts the item's collection while
// tracking is on. The start is immediate; only completion needs a tick.
void Store(int32_t item) { TItems::Get(item)->MoveTo(kItemStored, kNone); }

TEST_F(CollectionsTest, TheBuiltInCollections) {
    ASSERT_EQ(TCollections::Count(), kMaxCollections);
    struct Case { int32_t id, reward; std::vector<int32_t> items; };
    const Case kCases[] = {{0, 1500, {2, 3}}, {4, 3500, {23, 20, 22, 21}}, {12, 7000, {53, 54, 55, 56, 57, 58}}};
    for (const Case& c : kCases) {
        const TCollection* col = TCollections::Get(c.id);
        EXPECT_EQ(col->GetId(), c.id);
        EXPECT_EQ(col->GetReward(), c.reward) << c.id;
        // Compares the items in stored order, which need not be ascending: collection 4 keeps 23,
        // 20, 22, 21.
        EXPECT_EQ(std::vector<int32_t>(col->items, col->items + col->GetSize()), c.items) << c.id;
    }
    EXPECT_EQ(TCollections::FindByItem(16), TCollections::Get(2));
    EXPECT_EQ(TCollections::FindByItem(0), nullptr) << "a puzzle building's item";
    EXPECT_EQ(TCollections::IsTracking(), 1);
}

// Follows collection 0 through its whole life with items 2 and 3: started by the first store,
// completed by the tick after the second, then handed in. Money is compared with the starting
// amount throughout, so a second payment at any stage would show.
TEST_F(CollectionsTest, StoringEveryItemCompletesAndPaysOnce) {
    const int32_t points = TCampState::GetPoints(), money = TCampState::GetMoney();
    TCollection* c = TCollections::Get(0);
    // One tick goes by first so that the expected start tick is 1 and can be told from a field
    // left at zero.
    TCollections::Tick();
    Store(2);
    EXPECT_EQ(c->IsStarted(), 1);
    EXPECT_EQ(c->startTick, 1);
    Store(3);
    EXPECT_EQ(c->IsCompleted(), 0) << "completion waits for the collection tick";
    TCollections::Tick();
    EXPECT_EQ(c->IsCompleted(), 1);
    EXPECT_EQ(c->completionTick, 2);
    EXPECT_EQ(TCampState::GetMoney(), money + 1500);
    EXPECT_EQ(TCampState::GetPoints(), points + kCollectionPoints);
    // Taking item 3 out and storing it again recreates the condition that completed the
    // collection. Since it is already completed, the next tick must not pay again.
    TItems::Get(3)->MoveTo(kItemCarried, kNone);
    Store(3);
    TCollections::Tick();
    EXPECT_EQ(TCampState::GetMoney(), money + 1500) << "paid once";
    // Handing in moves the items on from storage, yet they still count as found, so the count
    // stays 2.
    c->HandIn();
    EXPECT_EQ(c->IsHandedIn(), 1);
    EXPECT_EQ(TItems::Get(2)->GetLocationKind(), kItemHandedIn);
    EXPECT_EQ(c->CountFound(), 2);
    TCollections::Tick();
    EXPECT_EQ(TCampState::GetMoney(), money + 1500) << "handing in pays nothing";
}

TEST_F(CollectionsTest, TrackingOffStartsNothingAndSwitchingItOnStartsTheFound) {
    TCollections::SetTracking(0);
    Store(4);
    TItems::Get(20)->MoveTo(kItemHandedIn, kNone);
    Store(40);
    EXPECT_EQ(TCollections::Get(1)->IsStarted(), 0);
    EXPECT_EQ(TCollections::Get(4)->IsStarted(), 0);
    // Switching tracking on looks back over items found while it was off. Items 4, 20 and 40 start
    // collections 1, 4 and 9, while collection 0 has nothing found and stays unstarted.
    TCollections::SetTracking(1);
    EXPECT_EQ(TCollections::Get(1)->IsStarted(), 1);
    EXPECT_EQ(TCollections::Get(4)->IsStarted(), 1) << "a handed-in item counts as found";
    EXPECT_EQ(TCollections::Get(9)->IsStarted(), 1);
    EXPECT_EQ(TCollections::Get(0)->IsStarted(), 0);
}

// Starting and completing use different tests. Both items of collection 0 count as found here, but
// completion wants each of them in storage, and item 2 has already been handed in.
TEST_F(CollectionsTest, AHandedInItemKeepsACollectionFromCompleting) {
    TItems::Get(2)->MoveTo(kItemHandedIn, kNone);
    Store(3);
    TCollections::Tick();
    EXPECT_EQ(TCollections::Get(0)->IsStarted(), 1);
    EXPECT_EQ(TCollections::Get(0)->IsCompleted(), 0);
}

TEST_F(CollectionsTest, TheSectionKeepsFlagsAndTracking) {
    Store(2);
    Store(3);
    TCollections::Tick();
    // Collection 1 is only started while collection 0 is completed and handed in, so their saved
    // flags differ and mixed-up records would be noticed.
    TCollections::Get(1)->SetStarted(1);
    TCollections::Get(0)->HandIn();
    TCollections::SetTracking(0);
    auto a = test::NewArchive();
    TCollections::Save(a.get());
    const std::vector<int32_t> w = test::Words(*a);
    // Version and count, then 13 records of eight words, then the tracking flag: 107 words. The
    // first record therefore fills words 2 to 9 and the second words 10 to 17.
    ASSERT_EQ(w.size(), 2u + 13u * 8u + 1u);
    EXPECT_EQ(w[0], 2);
    EXPECT_EQ(w[1], 13);
    EXPECT_EQ((std::vector<int32_t>(w.begin() + 2, w.begin() + 10)), (std::vector<int32_t>{1, 1, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ((std::vector<int32_t>(w.begin() + 10, w.begin() + 18)), (std::vector<int32_t>{1, 1, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(w.back(), 0);

    TWorld::NewGame();
    EXPECT_EQ(TCollections::IsTracking(), 1) << "a new game tracks, as a fresh start does";
    TCollections::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(TCollections::IsTracking(), 0);
    EXPECT_EQ(TCollections::Get(0)->IsCompleted(), 1);
    EXPECT_EQ(TCollections::Get(0)->IsHandedIn(), 1);
    EXPECT_EQ(TCollections::Get(1)->IsStarted(), 1);
    EXPECT_EQ(TCollections::Get(0)->GetReward(), 1500) << "rewards come from the table";

    // A version-1 section has no tracking flag: the new game's stays.
    std::vector<int32_t> v1(w.begin(), w.end() - 1);
    // Dropping the last word and relabelling the version turns the saved section into an older
    // one. Ending exactly at its size shows that the loader did not try to read the flag.
    v1[0] = 1;
    TWorld::NewGame();
    auto old = test::ArchiveOf(v1);
    TCollections::Load(old.get());
    EXPECT_FALSE(old->IsDamaged());
    EXPECT_EQ(TCollections::IsTracking(), 1);
    EXPECT_EQ(old->GetReadPos(), old->GetSize());

    std::vector<int32_t> bad = w;
    bad[1] = 14;
    auto damaged = test::ArchiveOf(bad);
    TCollections::Load(damaged.get());
    EXPECT_TRUE(damaged->IsDamaged()) << "a record count other than 13";
}

}  // namespace
