// The whole-game block: its rows, save -> load -> save, older payloads and damaged ones.
#include "sim/WorldSave.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "map/NodeStates.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "tests/sim/SimFixture.h"
#include "tests/sim/WorldChecker.h"

namespace {

using test::SimTest;

// Gives the tests two routes to the same block: SaveWords() writes it in one go, Rows() writes it
// row by row. Tests for old or damaged payloads change a word in the rows and put them together
// again with Join().
class WorldSaveTest : public SimTest {
protected:
    // A camp in play: zones opened, items released, carried, queued and stored, places closed,
    // a tent upgraded and blocked, the session's values changed.
    void Busy() {
        TCampState::OpenZone(2);
        Ticks(500);
        Stage(0, 3, 1, 4);
        TDigSite* site = TMapObjects::FindById(32)->GetDigSite();
        // The dig runs for 400 ticks before it is stopped, long enough for item 6 to come out; the
        // round trip later expects that item as kItemLying.
        site->StartExcavation(0);
        Ticks(400);
        TMapObjects::FindById(32)->GetDigSite()->StopExcavation();  // item 6 lies there
        TMapObjects::FindById(0)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript);
        TMapObjects::FindById(35)->SetClosed(1);
        TBuildings::Get(5)->SetLevel(1);
        TBuildings::Get(2)->SetBlocked(1);
        // Queued and stored items, placed as the tables' module would.
        TBrushingTable* table = TMapObjects::FindById(1)->As<TBrushingTable>();
        // Writing the queue directly means keeping three things in step by hand: the queue slot,
        // the site entry that hid item 18, and the item's own location. Without clearing the
        // entry, the world check would find the item in a queue and in a pending entry at once.
        table->queue[table->queueLength++] = 18;
        TMapObjects::FindById(32)->GetDigSite()->entries[1].item = kNone;
        TItems::Get(18)->MoveTo(kItemBrushing, 1);
        // Item 5 goes into storage in the same way, so its dig-site entry has to be cleared as
        // well.
        TItems::Get(5)->MoveTo(kItemStored, kNone);
        TMapObjects::FindById(33)->GetDigSite()->entries[0].item = kNone;
        TCharacters::ClearAll();
        TCampState::AddMoney(1234);
        // Items at the tables through their queues, a collection started, a named dog set off.
        TAnalyzingTable* analyzing = TMapObjects::FindById(2)->As<TAnalyzingTable>();
        analyzing->AddItem(kPickupItemId);
        analyzing->AddItem(kFlowerItemId);
        TCollections::Get(3)->SetStarted(1);
        TCollections::SetTracking(0);
        TWalker* dog = SpawnDog(7, 0);
        dog->SetName(u"Rex");
        WalkerGoTo(*dog, 40);
        // Switching and entering the state by hand puts the dog on its way at once, with the path
        // already set. The 77 ticks that follow leave it part of the way along, so the save
        // catches a walker in motion.
        dog->SetNextState(kWalkerWalking);
        dog->SwitchState();
        dog->Enter();
        Ticks(77);
        TSession::SetWorldPaused(1);
        TSession::RequestAppState(1, StateCredits);
    }

    // Each row's bytes in the order of the block.
    std::vector<std::vector<int32_t>> Rows() {
        std::vector<std::vector<int32_t>> out;
        for (int32_t r = 0; r < kWholeGameRowCount; ++r) {
            auto a = test::NewArchive();
            // A row without a save function would add an empty vector, so the index in the result
            // stays the row's index in the block.
            if (GetWholeGameRows()[r].save) GetWholeGameRows()[r].save(a.get());
            out.push_back(test::Words(*a));
        }
        return out;
    }

    // Rows are joined with nothing between them, which is right only because the block has no
    // separators either; the first test compares the two.
    static std::vector<int32_t> Join(const std::vector<std::vector<int32_t>>& rows) {
        std::vector<int32_t> all;
        for (const std::vector<int32_t>& r : rows) all.insert(all.end(), r.begin(), r.end());
        return all;
    }

    // The words a save function writes.
    template <class F>
    static int32_t WordCount(F save) {
        auto a = test::NewArchive();
        save(a.get());
        // The size is in bytes and a word is four of them.
        return a->GetSize() / 4;
    }

    static std::vector<int32_t> SaveWords() {
        auto a = test::NewArchive();
        SaveAllSubsystems(a.get());
        return test::Words(*a);
    }
};

TEST_F(WorldSaveTest, SixteenRowsInFileOrder) {
    const char* kNames[kWholeGameRowCount] = {
        "whole-game version", "camp state", "walkers", "walk-node states", "game counters", "characters",
        "map objects", "items", "collections", "buildings", "puzzles", "world-hold flag", "pair-event countdown",
        "application-state request", "requested application state", "world ticks"};
    // False means that the row must have both a save and a load function, so as it stands no row
    // may lack either.
    const bool kEmpty[kWholeGameRowCount] = {false, false, false, false, false, false, false, false,
                                             false, false, false, false, false, false, false, false};
    for (int32_t r = 0; r < kWholeGameRowCount; ++r) {
        EXPECT_STREQ(GetWholeGameRows()[r].name, kNames[r]) << r;
        EXPECT_EQ(GetWholeGameRows()[r].save == nullptr, kEmpty[r]) << kNames[r];
        EXPECT_EQ(GetWholeGameRows()[r].load == nullptr, kEmpty[r]) << kNames[r];
    }
    const std::vector<std::vector<int32_t>> rows = Rows();
    EXPECT_EQ(rows[0], (std::vector<int32_t>{2}));
    // One word for the version, one for the count and 536 states: 538 words.
    EXPECT_EQ(rows[3].size(), 2u + 536u) << "the walk-node states: version, count, states";
    EXPECT_EQ(rows[5], (std::vector<int32_t>{1, 0})) << "the characters: version, no character";
    EXPECT_EQ(rows[11], (std::vector<int32_t>{0}));
    EXPECT_EQ(rows[13], (std::vector<int32_t>{0}));
    EXPECT_EQ(rows[14], (std::vector<int32_t>{kNone}));
    EXPECT_EQ(rows[15], (std::vector<int32_t>{0}));
    // Shows that the block is nothing but its rows in order, which the tests that patch single
    // rows depend on.
    EXPECT_EQ(Join(rows), SaveWords());
}

TEST_F(WorldSaveTest, SaveLoadSaveIsByteIdentical) {
    struct Case { const char* name; bool busy; };
    const Case kCases[] = {{"after a new game", false}, {"after a busy run", true}};
    for (const Case& c : kCases) {
        // Starts both cases from the same kind of world, so nothing the first case loaded reaches
        // the second.
        TWorld::NewGame();
        if (c.busy) Busy();
        const std::vector<int32_t> first = SaveWords();
        auto a = test::ArchiveOf(first);
        // With another seed, a random value that the block failed to restore would differ in the
        // second save instead of matching by luck.
        SeedGameRandom(4242);  // the load's new game draws its own countdowns
        LoadAllSubsystems(a.get());
        EXPECT_FALSE(a->IsDamaged()) << c.name;
        // The load must use up the whole archive; words left over would mean that a row reads less
        // than it writes.
        EXPECT_EQ(a->GetReadPos(), a->GetSize()) << c.name;
        EXPECT_EQ(SaveWords(), first) << c.name;
        // Equal bytes cannot reveal a value that neither save writes, so what Busy() set is also
        // read back from the loaded world.
        if (c.busy) {
            ASSERT_EQ(TWalkers::Count(), 1);
            EXPECT_EQ(TWalkers::Get(0)->IsWalking(), 1) << "the dog is loaded mid-walk";
            EXPECT_EQ(std::u16string(TWalkers::Get(0)->GetName()), u"Rex");
            EXPECT_EQ(TMapObjects::FindById(2)->As<TAnalyzingTable>()->GetItemCount(), 2);
            EXPECT_EQ(TBuildings::Get(5)->GetLevel(), 1);
            EXPECT_EQ(TCollections::Get(3)->IsStarted(), 1);
            EXPECT_EQ(TCollections::IsTracking(), 0);
            EXPECT_EQ(TSession::IsWorldPaused(), 1);
            EXPECT_EQ(TSession::GetRequestedAppState(), StateCredits);
            EXPECT_EQ(TItems::Get(6)->GetLocationKind(), kItemLying);
            EXPECT_EQ(TCampState::GetZone(), 2);
            EXPECT_EQ(TCampState::GetMoney(), 1234);
        }
        const std::vector<std::string> problems = test::CheckWorld();
        EXPECT_TRUE(problems.empty()) << c.name << test::Problems(problems);
    }
}

TEST_F(WorldSaveTest, LoadsStoreFlagsWithoutApplyingThemAgain) {
    // A script may free a closed object's node or enable a place its tent left disabled: the
    // load keeps the node states and the flags as they were saved.
    TMapObject* spot = TMapObjects::FindById(17);
    spot->SetClosed(1);
    // Comes after SetClosed(), so that the node and the flag disagree on purpose; the tent and its
    // place 14 are set in the same order. A load that ran the setters again would undo this. The
    // world check is not used here, because it reports a closed object with a free node.
    TNodeStates::SetState(spot->GetNode(0), kNodeFree);
    TBuilding* tent = TBuildings::Get(6);
    tent->SetEnabled(0);
    TMapObjects::FindById(14)->SetEnabled(1);
    auto a = test::ArchiveOf(SaveWords());
    LoadAllSubsystems(a.get());
    ASSERT_FALSE(a->IsDamaged());
    EXPECT_EQ(TMapObjects::FindById(17)->IsClosed(), 1);
    EXPECT_EQ(TNodeStates::GetState(TMapObjects::FindById(17)->GetNode(0)), kNodeFree);
    EXPECT_EQ(TBuildings::Get(6)->GetEnabled(), 0);
    EXPECT_EQ(TMapObjects::FindById(14)->IsEnabled(), 1);
}

TEST_F(WorldSaveTest, ABlockSavedWithNoWorldLoadsBackAsNoWorld) {
    Busy();
    TWorld::Clear();
    EXPECT_EQ(TCampState::GetZone(), kNone);
    const std::vector<int32_t> first = SaveWords();
    auto a = test::ArchiveOf(first);
    // The extra word must stay unread: the load has to stop at the end of its own block, 4 bytes
    // before the end of the archive.
    a->WriteInt(777);  // what follows the block
    LoadAllSubsystems(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(a->GetReadPos(), a->GetSize() - 4);
    EXPECT_EQ(TMapObjects::Count(), 0);
    EXPECT_EQ(TBuildings::Count(), 0);
    EXPECT_EQ(TItems::Get(0)->GetId(), kNone);
    EXPECT_EQ(SaveWords(), first);
    // A block of a world in play is refused over no world only when it is damaged.
    TWorld::NewGame();
    // The block is taken while the world exists and loaded after it is cleared, so the load has to
    // build the pools itself.
    auto b = test::ArchiveOf(SaveWords());
    TWorld::Clear();
    LoadAllSubsystems(b.get());
    EXPECT_FALSE(b->IsDamaged());
    EXPECT_EQ(TMapObjects::Count(), 98);
}

TEST_F(WorldSaveTest, VersionOnePayloadEndsWithFourValues) {
    Busy();
    std::vector<std::vector<int32_t>> rows = Rows();
    // With row 14 emptied, the payload ends with the hold flag, the countdown, the request flag
    // and the ticks. A loader that still read a requested state would take 99 for it and run out
    // of words for the ticks.
    rows[0] = {1};
    rows[14].clear();  // version 1 holds no requested state
    rows[15] = {99};
    auto a = test::ArchiveOf(Join(rows));
    LoadAllSubsystems(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    // Busy() requested StateCredits, but an old payload has no room for it. The request flag is
    // still loaded as 1, and the state falls back to the main menu.
    EXPECT_EQ(TSession::GetRequestedAppState(), StateMainMenu);
    EXPECT_EQ(TSession::GetAppStateRequestFlag(), 1);
    EXPECT_EQ(TSession::GetWorldTicks(), 99);
}

TEST_F(WorldSaveTest, DamagedBlocksLeaveAFreshNewGame) {
    Busy();
    const std::vector<std::vector<int32_t>> rows = Rows();
    // Table 1 follows slot 0 and its slot header; its queue length is the ninth word of its record.
    const int32_t tableQueueAt = 2 + WordCount([](TSaveArchive* a) { TMapObjects::Get(0)->Save(a); }) + 5 + 8;
    // Puzzle building 4 follows slots 0..3; its worker count is the thirteenth word of its record.
    int32_t puzzleWorkersAt = 2 + 3 + 12;
    // The sizes of the records before it are measured and not written down as numbers, so the
    // offset follows when one of them grows.
    for (int32_t s = 0; s < 4; ++s) puzzleWorkersAt += WordCount([s](TSaveArchive* a) { TBuildings::Get(s)->Save(a); });
    // Guards the offset: Busy() queued one item at table 1, so another value means the layout has
    // moved and the cases below would damage some other word.
    ASSERT_EQ(rows[6][tableQueueAt], 1) << "table 1's queue length";
    ASSERT_EQ(rows[9][puzzleWorkersAt], 0) << "puzzle building 4's worker count";
    struct Case { const char* name; int32_t row, word, value; };
    // A case names a row, a word within it and the value to put there. "A walk-node state of 3"
    // writes to word 2 + 40 of row 3: past the version and the count, that is the state of node
    // 40.
    const Case kCases[] = {
        {"camp zone 9", 1, 6, 9},
        {"a walk-node state of 3", 3, 2 + 40, 3},
        {"four game counters", 4, 1, 4},
        {"97 map objects", 6, 1, 97},
        {"a map object of another type", 6, 3, 5},
        {"96 items", 7, 1, 96},
        {"an item in kind 8", 7, 2 + 13, 8},
        {"18 buildings", 9, 1, 18},
        {"a requested state of 26", 14, 0, 26},
        {"six walkers", 2, 1, 6},
        {"a walker's path beyond its capacity", 2, 18, 538},
        {"fourteen collections", 8, 1, 14},
        {"a queue of 129 at table 1", 6, tableQueueAt, 129},
        {"six workers at puzzle building 4", 9, puzzleWorkersAt, 6},
    };
    for (const Case& c : kCases) {
        // Starts from a copy of the good rows, so exactly one word is damaged per case and the
        // refusal can come only from that word.
        std::vector<std::vector<int32_t>> bad = rows;
        bad[c.row][c.word] = c.value;
        auto a = test::ArchiveOf(Join(bad));
        LoadAllSubsystems(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        // The values below differ from those Busy() left, such as zone 2, 1234 money and item 6
        // lying. They show that neither the old world nor a half-loaded one survives the refusal.
        EXPECT_EQ(TSession::GetWorldTicks(), 0) << c.name << ": a fresh new game";
        EXPECT_EQ(TCampState::GetZone(), 0) << c.name;
        EXPECT_EQ(TCampState::GetMoney(), 0) << c.name;
        EXPECT_EQ(TItems::Get(6)->GetLocationKind(), kItemHidden) << c.name;
        EXPECT_EQ(TSession::IsWorldPaused(), 0) << c.name;
        const std::vector<std::string> problems = test::CheckWorld();
        EXPECT_TRUE(problems.empty()) << c.name << test::Problems(problems);
    }
    // A block cut short inside the items.
    std::vector<int32_t> all = Join(rows);
    size_t upToItems = 0;
    // Adds up rows 0 to 6, which end with the map objects. Keeping 100 words more cuts the block
    // inside row 7, so the load fails only after several rows have been read.
    for (int32_t r = 0; r < 7; ++r) upToItems += rows[r].size();
    all.resize(upToItems + 100);
    auto cut = test::ArchiveOf(all);
    LoadAllSubsystems(cut.get());
    EXPECT_TRUE(cut->IsDamaged()) << "cut short";
    EXPECT_EQ(TCampState::GetZone(), 0);
}

}  // namespace
