// Dig sites: excavation and survey rates, releases, depths, discovery, segments, the section.
#include "sim/DigSite.h"

#include <gtest/gtest.h>

#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;

class DigSiteTest : public SimTest {
protected:
    // The id must belong to a map object that is a dig site, since the lookup result is used
    // without a check.
    TDigSite* Site(int32_t id) { return TMapObjects::FindById(id)->GetDigSite(); }
    // One update of the site, as the pool's drive gives it.
    static void Tick(TDigSite* site, int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) site->Update();
    }
};

// Progress per tick is a whole number with the fraction cut off: 499.999969 gives 499, and five
// sixths of 400 gives 333. From the level 0 rate of 400, tent level 1 makes 480 and fast work
// 200000. A visible second excavation skill is used even when the first is better, so level 10 as
// first and level 0 as second gives 333, not 533.
TEST_F(DigSiteTest, ExcavationRates) {
    struct Case {
        const char* name;
        int32_t firstType, firstLevel, secondType, secondLevel, secondHidden;
        int32_t tentLevel, fast;
        int32_t perTick;
    };
    const Case kCases[] = {
        {"level 4, first skill: the stored factor is 499.999969", 1, 4, kNone, 0, 0, 0, 0, 499},
        {"level 0, first skill", 1, 0, kNone, 0, 0, 0, 0, 400},
        {"level 0, second skill: five sixths", 3, 2, 1, 0, 0, 0, 0, 333},
        {"level 6 is slower than level 5", 1, 6, kNone, 0, 0, 0, 0, 380},
        {"level 10", 1, 10, kNone, 0, 0, 0, 0, 533},
        {"tent level 1", 1, 0, kNone, 0, 0, 1, 0, 480},
        {"fast work", 1, 0, kNone, 0, 0, 0, 1, 200000},
        {"the second skill wins over the first", 1, 10, 1, 0, 0, 0, 0, 333},
        {"a hidden second skill counts for nothing", 3, 2, 1, 4, 1, 0, 0, 0},
        {"no excavation skill: nothing", 0, 5, 2, 5, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TCampState::SetTentLevel(1, c.tentLevel);
        TCampState::SetFastWorkFlag(c.fast);
        TCharacter* digger = Stage(0, 0, c.firstType, c.firstLevel);
        digger->SetSecondSkill(c.secondType, c.secondLevel, c.secondHidden);
        TDigSite* site = Site(23);
        // The argument is the digger's slot in the character pool. The rate is worked out from
        // that character's skills during the update.
        site->StartExcavation(0);
        EXPECT_EQ(site->GetState(), kDigSiteExcavating);
        EXPECT_EQ(site->IsBusy(), 1);
        Tick(site);
        EXPECT_EQ(site->excavationProgress, c.perTick) << c.name;
        // Cleared by the test itself so that fast work cannot carry over into a later row.
        TCampState::SetFastWorkFlag(0);
    }
}

// At 400 per tick, 2499 ticks give 999600 and one more reaches the full 1000000. The five extra
// ticks would add 2000 if progress were not capped.
TEST_F(DigSiteTest, AtLevelZeroTwoThousandFiveHundredTicksDigTheWholeSite) {
    Stage(0, 0, 1, 0);
    TDigSite* site = Site(23);
    site->StartExcavation(0);
    Tick(site, 2499);
    EXPECT_EQ(site->excavationProgress, 999600);
    Tick(site);
    EXPECT_EQ(site->excavationProgress, 1000000);
    Tick(site, 5);
    EXPECT_EQ(site->excavationProgress, 1000000) << "never above the full scale";
}

// A stop releases the shallowest pending item that progress has reached, and just that one.
// Progress 460000 is past three depths, yet the first stop gives item 6 and drops back to 150000,
// and the same progress next gives item 18. At 449999, one short of item 25, nothing is released
// and progress is kept.
TEST_F(DigSiteTest, OneExcavationReleasesOneItemAndFallsBackToItsDepth) {
    Stage(0, 0, 1, 0);
    TDigSite* site = Site(32);  // items 6, 18, 25, 58 at 150,000, 300,005, 450,000, 600,000
    struct Step { int32_t progress; int32_t released; int32_t after; };
    const Step kSteps[] = {{460000, 6, 150000}, {460000, 18, 300005}, {449999, kNone, 449999}, {1000000, 25, 450000}};
    for (const Step& s : kSteps) {
        site->StartExcavation(0);
        // Written directly to skip the digging ticks; the stop judges only the progress it finds.
        site->excavationProgress = s.progress;
        site->StopExcavation();
        EXPECT_EQ(site->excavationProgress, s.after) << s.progress;
        EXPECT_EQ(site->GetState(), kDigSiteIdle);
        EXPECT_EQ(site->digger, kNone);
        EXPECT_EQ(site->IsBusy(), s.released == kNone ? 1 : 0) << "busy until an item is released";
        if (s.released != kNone) {
            const TItem* item = TItems::Get(s.released);
            EXPECT_EQ(item->GetLocationKind(), kItemLying);
            EXPECT_EQ(item->IsAnalysed(), 1);
            EXPECT_EQ(item->GetPosition(nullptr), TMapObjects::FindById(32)->GetPosition(nullptr));
        }
    }
    EXPECT_EQ(site->GetEntryCount(), 4) << "released entries stay";
    // Released entries keep their places in the list, so the search for a pending item has to step
    // over them: three are gone and 58 is the last.
    EXPECT_EQ(site->FirstPendingItem(), 58);
}

TEST_F(DigSiteTest, EqualDepthsReleaseInTheOrderAdded) {
    // A site built on its own starts without hidden items, which leaves all five places free for
    // the entries below.
    TDigSite site(5);
    const THiddenItemEntry kAdded[] = {{5, 500, 40}, {5, 300, 41}, {5, 500, 42}, {5, 300, 43}, {5, 100, 44}};
    for (const THiddenItemEntry& e : kAdded) EXPECT_TRUE(site.AddEntry(e));
    // Depth 1 would sort ahead of everything else, so the refusal comes from the full list and not
    // from the entry's position.
    EXPECT_FALSE(site.AddEntry({5, 1, 45})) << "five entries at most";
    const int32_t kOrder[] = {44, 41, 43, 40, 42};
    // Entries are kept sorted by depth, and equal depths keep the order they were added: 44 at
    // 100, then 41 and 43 at 300, then 40 and 42 at 500.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(site.GetEntryItem(i), kOrder[i]) << i;
}

// Two separate marks are followed. The just-discovered one lasts through the first update and is
// gone after the second. The discovery itself holds until digging reaches the next item, and then
// both the flag and its finder are cleared.
TEST_F(DigSiteTest, DiscoveryClearsWhenTheNextDepthIsReached) {
    Stage(0, 0, 1, 0);
    TDigSite* site = Site(23);  // item 0 at 150,000: 375 ticks at level 0
    site->SetDiscovered(1, kDiscoveredByScript);
    EXPECT_EQ(site->WasJustDiscovered(), 1) << "in the tick of the discovery";
    site->StartExcavation(0);
    Tick(site);
    EXPECT_EQ(site->WasJustDiscovered(), 1) << "and in the next";
    Tick(site);
    EXPECT_EQ(site->WasJustDiscovered(), 0);
    // With the two updates above this makes 374, one short of the 375 that reach depth 150000.
    Tick(site, 372);
    EXPECT_EQ(site->IsDiscovered(), 1) << "374 ticks: 149,600";
    EXPECT_EQ(site->HasReachedItem(), 0);
    Tick(site);
    EXPECT_EQ(site->HasReachedItem(), 1);
    EXPECT_EQ(site->IsDiscovered(), 0);
    EXPECT_EQ(site->GetDiscoveredBy(), kNone);
}

// A segment runs from the last released depth, or from 0, to the next pending one. Once item 6 is
// out, the second is 300005 less 150000, or 150005 long. Progress within a segment is capped at
// its length: 400000 lies 250000 into the second but counts as 150005.
TEST_F(DigSiteTest, Segments) {
    TDigSite* site = Site(32);
    struct Step { const char* name; int32_t progress; bool release; int32_t length, index, done; };
    const Step kSteps[] = {
        {"start", 0, false, 150000, 0, 0},
        {"into the first", 100000, false, 150000, 0, 100000},
        {"past the first, not released", 200000, false, 150000, 0, 150000},
        {"first released", 200000, true, 150005, 1, 0},
        {"into the second", 400000, false, 150005, 1, 150005},
    };
    for (const Step& s : kSteps) {
        site->excavationProgress = s.progress;
        if (s.release) site->StopExcavation();
        // Starts at a value no segment has, so an index left unwritten would be noticed.
        int32_t index = -1;
        EXPECT_EQ(site->GetSegmentLength(&index), s.length) << s.name;
        EXPECT_EQ(index, s.index) << s.name;
        EXPECT_EQ(site->GetSegmentProgress(), s.done) << s.name;
    }
    for (int32_t i = 0; i < 3; ++i) {
        // Set back to full each time, because every release drops progress to the depth of the
        // item just freed, which is short of the next one.
        site->excavationProgress = 1000000;
        site->StopExcavation();
    }
    int32_t index = -1;
    EXPECT_EQ(site->GetSegmentLength(&index), 0) << "none pending";
    // With nothing pending the index is the entry count, one past the last entry, and the length
    // is 0. Code that divides by the length must check for this first.
    EXPECT_EQ(index, 4);
    EXPECT_EQ(site->GetSegmentProgress(), 0);
}

TEST_F(DigSiteTest, StopSurveyLeavesARunningExcavationAlone) {
    TDigSite* site = Site(23);
    site->StartExcavation(3);
    // Set directly because StartSurvey would also switch the state to surveying, and the test
    // needs a surveyor on a site that is still being dug.
    site->surveyor = 0;
    site->StopSurvey();
    EXPECT_EQ(site->GetState(), kDigSiteExcavating);
    EXPECT_EQ(site->digger, 3);
    EXPECT_EQ(site->surveyor, kNone);
    site->StopExcavation();
    site->StartSurvey(1);
    EXPECT_EQ(site->GetState(), kDigSiteSurveying);
    EXPECT_EQ(site->surveyor, 1);
    // Here the site really is surveying, so the same call that left the digging state alone now
    // returns it to idle.
    site->StopSurvey();
    EXPECT_EQ(site->GetState(), kDigSiteIdle);
    EXPECT_EQ(site->GetPrevState(), kDigSiteSurveying);
    EXPECT_EQ(site->surveyor, kNone);
}

// The rate depends on the surveyor's level and the group of the item below. A level under the
// group is still allowed and gets the lowest rate, 2000. A second skill works at five sixths, as
// in digging: 1666.67 is cut to 1666.
TEST_F(DigSiteTest, SurveyRates) {
    struct Case { const char* name; int32_t site; int32_t skill, level, which; int32_t perTick; };
    const Case kCases[] = {
        {"level 3 over an item of group 0", 32, 0, 3, 0, 2352},
        {"level 0 below an item of group 1: index 0", 34, 0, 0, 0, 2000},
        {"level 10 over group 0", 32, 0, 10, 0, 3000},
        {"second skill", 32, 0, 0, 1, 1666},
        {"no survey skill: nothing", 32, 2, 5, 0, 0},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        // For the second-skill row the first skill is a filler of another type, so the rate can
        // come only from the second.
        TCharacter* ch = c.which == 0 ? Stage(0, 0, c.skill, c.level) : Stage(0, 0, 3, 9, c.skill, c.level);
        (void)ch;
        TDigSite* site = Site(c.site);
        site->StartSurvey(0);
        site->digger = 0;
        Tick(site);
        EXPECT_EQ(site->surveyProgress, c.perTick) << c.name;
    }
    TWorld::NewGame();
    TDigSite* site = Site(32);
    site->StartSurvey(0);
    Tick(site, 10);
    EXPECT_EQ(site->surveyProgress, 0) << "without a surveyor's level nothing is surveyed";
}

// An item is offered when the level is at least its group and the owned flag matches whether a
// puzzle building owns it. Level 10 therefore does not help a free search at site 23, whose item
// is owned.
TEST_F(DigSiteTest, PendingItemQueries) {
    // Site 23 holds item 0 (group 0, puzzle building 4's); site 34 item 15 (group 1, no owner).
    struct Case { const char* name; int32_t site, level, owned; int32_t answer; };
    const Case kCases[] = {
        {"an owned item for an owned search", 23, 10, 1, 0},
        {"an owned item for a free search", 23, 10, 0, kNone},
        {"a free item below its group", 34, 0, 0, kNone},
        {"a free item at its group", 34, 1, 0, 15},
    };
    for (const Case& c : kCases) EXPECT_EQ(Site(c.site)->FirstPendingItemFor(c.level, c.owned), c.answer) << c.name;
    TDigSite* site = Site(34);
    EXPECT_EQ(site->FirstPendingItemIfDiscovered(), kNone);
    // Level 5 is more than enough for group 1, so the refusal comes from the missing discovery.
    // After it, level 1 succeeds and level 0 still fails: both conditions must hold.
    EXPECT_EQ(site->FirstPendingItemIfReachable(5), kNone);
    site->SetDiscovered(1, kDiscoveredByDog);
    EXPECT_EQ(site->FirstPendingItemIfDiscovered(), 15);
    EXPECT_EQ(site->FirstPendingItemIfReachable(1), 15);
    EXPECT_EQ(site->FirstPendingItemIfReachable(0), kNone);
    EXPECT_EQ(site->HasPendingItems(), 1);
}

// The first call names a real site but an unknown item. The other two name places without a dig
// site, so they have to be turned away before any entry list is touched.
TEST_F(DigSiteTest, HiddenItemsThatDoNotFitAreRefused) {
    const int32_t before = Site(23)->GetEntryCount();
    AddHiddenItem({23, 10, 97});   // no such item
    AddHiddenItem({1, 10, 5});     // a brushing table
    AddHiddenItem({99, 10, 5});    // an empty slot
    EXPECT_EQ(Site(23)->GetEntryCount(), before);
}

TEST_F(DigSiteTest, SectionBytesAndLoad) {
    Stage(0, 0, 1, 0);
    TDigSite* site = Site(30);  // items 59 and 96
    site->StartExcavation(0);
    Tick(site, 3);
    site->SetDiscovered(1, kDiscoveredByLooking);
    site->excavationProgress = 150000;
    // Releases item 59 at its depth of 150000, so the saved section holds one emptied entry,
    // written as kNone, beside the pending 96.
    site->StopExcavation();
    site->SetDogFindFlag(1);
    auto a = test::NewArchive();
    site->Save(a.get());
    EXPECT_EQ(test::Words(*a), (std::vector<int32_t>{1, 2, 0, 0, 3, 3, 30, kNone, kNone, 0, 150000, 2, kNone, 96,
                                                     1, 1, 3, 1, 0, 0, 0}));
    // The new game puts both items back in the ground, so the empty first entry found after the
    // load can only come from the archive.
    TWorld::NewGame();
    site = Site(30);
    site->Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(site->GetEntryItem(0), kNone) << "released entries stay released";
    EXPECT_EQ(site->GetEntryDepth(1), 350000) << "depths come from the layout";
    EXPECT_EQ(site->GetNodeCount(), 2);

    // Each row spoils one word of the good section, with at as its position among the 21 words
    // written above. Several values sit just past a limit: digger 25 is one above the last slot
    // and progress 1000001 one above full scale.
    struct Case { const char* name; int32_t at, value; };
    const Case kCases[] = {
        {"a digger outside the pool", 7, 25}, {"a surveyor outside the pool", 8, 5}, {"a state of no site", 2, 3},
        {"an entry count the layout has not", 11, 3}, {"an item the entry never held", 13, 95},
        {"progress above the scale", 10, 1000001}, {"discovered by no one known", 20, 3},
    };
    for (const Case& c : kCases) {
        std::vector<int32_t> words = test::Words(*a);
        words[c.at] = c.value;
        auto bad = test::ArchiveOf(words);
        // Every row loads into a fresh game, so a partly read section from the row before cannot
        // affect the result.
        TWorld::NewGame();
        Site(30)->Load(bad.get());
        EXPECT_TRUE(bad->IsDamaged()) << c.name;
    }
}

}  // namespace
