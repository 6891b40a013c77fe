// The journal over a new game's camp, set up through the simulation's own operations: hiring and
// upgrading with their confirmations and what blocks them, the hire pages, the collections grid,
// the storyline's spreads and replays, the tabs, and the save section.
#include "ui/Journal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SaveArchive.h"
#include "platform/KeyCodes.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/CharacterQueries.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "tests/screens/CampScreenFixture.h"
#include "ui/Button.h"
#include "ui/ItemViews.h"

namespace {

using screens_test::CampScreenTest;

// Plays the journal as a player would: the tests set up a camp, open the journal over it, click at
// screen positions and read the result back from TJournal and the simulation. Journal, buildings,
// characters and money are static state shared by the fixture's helpers and the tests, so the camp
// has to be arranged before the journal opens and builds its page. The table tests call the row
// and page functions directly, with no screen. The save test feeds hand-built words to Load and
// checks what a good or a damaged section leaves behind.
constexpr int32_t kSleepingTentId = 2;   // the first sleeping tent
// Indexed by tab number: storyline, collections, hire, upgrade. The tabs stand 207 apart.
constexpr int32_t kTabLeft[kJournalTabCount] = {104, 311, 518, 725};

// Adds to the camp screen fixture the means to reach a tab, click a button and bring beds, money
// and crew to a known state.
class JournalTest : public CampScreenTest {
protected:
    // The reset drops unlocked pages, disabled tabs and the clicked flag that an earlier test left
    // in the static journal.
    void SetUp() override {
        CampScreenTest::SetUp();
        TJournal::Reset();
    }
    // The tab is chosen before the journal opens, so it comes up on that tab. The step then lets
    // the opened screen run a frame before the test looks at it.
    void OpenJournal(int32_t tab) {
        TJournal::SetTab(tab);
        OpenOverCamp(StateJournal);
        Step();
    }
    // Clicks the middle of the button on the screen and does not call its handler, so a disabled
    // button gets the chance to refuse. A null button fails the test but only leaves this helper;
    // the caller carries on.
    void ClickButton(TButton* button) {
        ASSERT_NE(button, nullptr);
        ClickAt(button->GetCenterX(), button->GetCenterY());
    }
    // Presses 60 right of the tab's left edge, so tab 0 is pressed at (164, 84) and tab 3 at (785,
    // 84).
    void PressTab(int32_t tab) { PressAt(kTabLeft[tab] + 60, 84); }
    // Beds for the crew: the first sleeping tent raised to a level (3 beds at 1, 5 at 2).
    static void SetBeds(int32_t level) { TBuildings::FindById(kSleepingTentId)->SetLevel(level); }
    // Adds the difference to what the camp already has: going from 1000 to 200 adds -800.
    static void SetMoney(int32_t money) { TCampState::AddMoney(money - TCampState::GetMoney()); }
    // `n` hired hands, ids from 20 up (never offered for hire).
    static void HireHands(int32_t n) {
        // The last argument is the hired flag. The tests pass 0 there for a character who is still
        // for hire.
        for (int32_t k = 0; k < n; ++k) MakeCharacter(20 + k, 0, 1, 1);
    }
    static int32_t EntryOfId(int32_t id) {
        for (int32_t e = 0; e < TJournal::GetHireEntryCount(); ++e)
            if (TJournal::GetHireCharacter(e)->GetId() == id) return e;
        return kNone;
    }
};

TEST(JournalTablesTest, UpgradeRowsByTypeAndLevel) {
    struct Case {
        const char* name;
        int32_t type, level;
        int32_t row;   // index in kUpgradeRows, or -1 for none
    };
    const Case kCases[] = {
        {"sleeping tent 0 -> 1", kBuildingSleepingTent, 0, 0},
        {"sleeping tent 2 -> 3", kBuildingSleepingTent, 2, 2},
        {"sleeping tent at its top", kBuildingSleepingTent, 3, -1},
        {"analyzing tent 1 -> 2", kBuildingAnalyzingTent, 1, 4},
        {"analyzing tent at its top", kBuildingAnalyzingTent, 2, -1},
        {"cooking tent 0 -> 1", kBuildingCookingTent, 0, 11},
        {"a food store has none", kBuildingFoodStore, 0, -1},
    };
    for (const Case& c : kCases) {
        // The level is the one the building has now, and the row found describes the step to the
        // next. A sleeping tent at level 2 gives row 2, and at level 3 there is no step left and
        // the result is null.
        const TUpgradeRow* row = FindUpgradeRow(c.type, c.level);
        // The row points into kUpgradeRows, so subtracting the table's start gives its index.
        EXPECT_EQ(row ? static_cast<int32_t>(row - kUpgradeRows) : -1, c.row) << c.name;
    }
    int32_t keyed = 0;
    // Adds 1 for a page with a key and 0 for one without.
    for (const TStoryPageRow& page : kStoryPages) keyed += page.scriptKey != kNone;
    EXPECT_EQ(keyed, 3) << "pages 1, 8 and 11 replay a scene";
}

TEST(JournalTablesTest, PagesOfEntries) {
    struct Case {
        const char* name;
        int32_t first, count, rows;
        int32_t wantFirst, wantLast;
    };
    // Both ends of a page are inclusive. With 7 entries and 6 rows the last page starts at 6, so a
    // start of 12 is pulled back to 6 and the page holds entry 6 alone. With no entries the last
    // is -1, below the first, so a loop over the page runs zero times.
    const Case kCases[] = {
        {"the first page of seven", 0, 7, 6, 0, 5},
        {"the second page of seven", 6, 7, 6, 6, 6},
        {"below 0 starts at 0", -6, 7, 6, 0, 5},
        {"past the end: the last page", 12, 7, 6, 6, 6},
        {"the last of page 2 hired: back to page 1", 6, 6, 6, 0, 5},
        {"four a page", 4, 8, 4, 4, 7},
        {"no entries", 0, 0, 6, 0, -1},
    };
    for (const Case& c : kCases) {
        const TJournalPage page = LayOutJournalPage(c.first, c.count, c.rows);
        EXPECT_EQ(page.first, c.wantFirst) << c.name;
        EXPECT_EQ(page.last, c.wantLast) << c.name;
    }
}

TEST_F(JournalTest, HiringSpendsTheMoneyHiresAndDropsTheRow) {
    SetBeds(1);
    SetMoney(1000);
    // Character 8 has the first hire row and character 1 a later one, so hiring 8 must move 1 up
    // to entry 0.
    MakeCharacter(8, 1, 3, 0);
    MakeCharacter(1, 2, 0, 0);
    OpenJournal(kJournalHire);
    ASSERT_EQ(TJournal::GetHireEntryCount(), 2);
    EXPECT_EQ(TJournal::GetHireRow(0)->price, 200) << "hire rows in the table's order";
    EXPECT_EQ(TJournal::GetHireCharacter(0)->GetId(), 8);
    EXPECT_STREQ(TJournal::GetHireRowText(0), "Hire.Character08");

    ClickButton(TJournal::GetHireButton(0));
    EXPECT_EQ(TJournal::GetSelectedEntry(), 0) << "the confirmation opens";
    EXPECT_EQ(TCampState::GetMoney(), 1000) << "nothing is spent before the confirmation";
    // Of a tab's trade buttons, 0 and 1 turn the page back and forward, 2 confirms and 3 cancels.
    ClickButton(TJournal::GetTradeButton(kJournalHire, 2));
    EXPECT_EQ(TJournal::GetSelectedEntry(), kNone);
    // The row's price of 200 is taken from 1000 once, at the confirmation.
    EXPECT_EQ(TCampState::GetMoney(), 800);
    EXPECT_EQ(TCharacters::FindById(8)->IsHired(), 1);
    ASSERT_EQ(TJournal::GetHireEntryCount(), 1) << "the hired character's row is gone";
    EXPECT_EQ(TJournal::GetHireCharacter(0)->GetId(), 1);

    // Cancel leaves everything as it was.
    ClickButton(TJournal::GetHireButton(0));
    ClickButton(TJournal::GetTradeButton(kJournalHire, 3));
    EXPECT_EQ(TJournal::GetSelectedEntry(), kNone);
    EXPECT_EQ(TCampState::GetMoney(), 800);
    EXPECT_EQ(TCharacters::FindById(1)->IsHired(), 0);
}

TEST_F(JournalTest, AHireNeedsAFreeBedAndTheMoney) {
    struct Case {
        const char* name;
        int32_t bedLevel, hired, money;
        bool enabled;
    };
    // Level 1 gives 3 beds, so 2 hired leave one free and 3 leave none. The price is 200: exactly
    // that much is enough and 199 is not. With 4 hired in 3 beds the free count would be negative,
    // which must block the hire just as zero does.
    const Case kCases[] = {
        {"a free bed and the money", 1, 2, 200, true},
        {"no free bed", 1, 3, 1000, false},
        {"too little money", 1, 0, 199, false},
        {"more hired than beds", 1, 4, 1000, false},
        {"no sleeping tent yet", 0, 0, 1000, false},
    };
    for (const Case& c : kCases) {
        // The previous pass ended in the main menu, so a later case starts a new game and the
        // hands hired before it take no beds here.
        if (g_application.GetState() != StateGame) StartNewGame();
        SetBeds(c.bedLevel);
        SetMoney(c.money);
        HireHands(c.hired);
        MakeCharacter(8, 1, 3, 0);
        ASSERT_EQ(CountBeds(), c.bedLevel == 1 ? 3 : 0) << c.name;
        OpenJournal(kJournalHire);
        ASSERT_EQ(TJournal::GetHireEntryCount(), 1) << c.name;
        EXPECT_EQ(TJournal::GetHireButton(0)->IsDisabled(), c.enabled ? 0 : 1) << c.name;
        EXPECT_STREQ(TJournal::GetHireRowText(0), c.enabled ? "Hire.Character08" : "Hire.NeedMoreBeds") << c.name;
        // The click is made on the disabled button too: it must leave the selection at none and
        // open no confirmation.
        ClickButton(TJournal::GetHireButton(0));
        EXPECT_EQ(TJournal::GetSelectedEntry(), c.enabled ? 0 : kNone) << c.name;
        // In the enabled case the confirmation is still open here, and a single Escape closes the
        // journal all the same.
        Key(kKeyEscape);
        ASSERT_TRUE(StepUntil(StateGame, 3)) << c.name;
        // Leaves the game so that the check at the top of the loop starts a fresh one.
        g_application.SetNextState(StateMainMenu);
        ASSERT_TRUE(StepUntil(StateMainMenu)) << c.name;
    }
}

TEST_F(JournalTest, SevenForHireMakeTwoPagesAndHiringTheLastFallsBackAPage) {
    // Five beds and no one hired, with ample money, so neither can block the hire on the second
    // page.
    SetBeds(2);
    SetMoney(10000);
    const int32_t kIds[] = {8, 1, 2, 3, 5, 6, 7};
    for (int32_t id : kIds) MakeCharacter(id, 0, 1, 0);
    OpenJournal(kJournalHire);
    ASSERT_EQ(TJournal::GetHireEntryCount(), 7);
    EXPECT_EQ(TJournal::GetHirePage().first, 0);
    EXPECT_EQ(TJournal::GetHirePage().last, 5);
    // On the first page only the forward button works, and on the last page only the back button.
    EXPECT_EQ(TJournal::GetTradeButton(kJournalHire, 0)->IsDisabled(), 1);
    EXPECT_EQ(TJournal::GetTradeButton(kJournalHire, 1)->IsDisabled(), 0);

    ClickButton(TJournal::GetTradeButton(kJournalHire, 1));
    EXPECT_EQ(TJournal::GetHirePage().first, 6);
    EXPECT_EQ(TJournal::GetHirePage().last, 6);
    EXPECT_EQ(TJournal::GetTradeButton(kJournalHire, 0)->IsDisabled(), 0);
    EXPECT_EQ(TJournal::GetTradeButton(kJournalHire, 1)->IsDisabled(), 1);
    // Entries are numbered through the whole list and not within a page, so the only row of the
    // second page is entry 6.
    const int32_t last = 6;
    EXPECT_EQ(TJournal::GetHireCharacter(last)->GetId(), 7);

    ClickButton(TJournal::GetHireButton(last));
    ClickButton(TJournal::GetTradeButton(kJournalHire, 2));
    EXPECT_EQ(TCharacters::FindById(7)->IsHired(), 1);
    EXPECT_EQ(TJournal::GetHireEntryCount(), 6);
    // Six entries fill exactly one page. A start left at 6 would point past the last entry and
    // show an empty page.
    EXPECT_EQ(TJournal::GetHirePage().first, 0) << "the page start falls back to the last page";
    EXPECT_EQ(TJournal::GetHirePage().last, 5);
}

TEST_F(JournalTest, AnUpgradeSpendsTheMoneyRaisesTheTentAndOffersItsNextLevel) {
    TBuilding* tent = TBuildings::FindById(kSleepingTentId);
    tent->SetEnabled(1);
    SetBeds(0);  // a tent not built up yet (the storyline's first step raises it to 1)
    SetMoney(5000);
    OpenJournal(kJournalUpgrade);
    int32_t entry = kNone;
    // The entry stays kNone if the tent is not listed, and the assertion below then stops the test
    // before the entry is used.
    for (int32_t e = 0; e < TJournal::GetUpgradeEntryCount(); ++e)
        if (TJournal::GetUpgradeBuilding(e) == tent) entry = e;
    ASSERT_EQ(entry, 0) << "building 2 comes first";
    EXPECT_STREQ(TJournal::GetUpgradeRow(entry)->title, "Upgrade.SleepingTent1");

    ClickButton(TJournal::GetUpgradeButton(entry));
    EXPECT_EQ(TJournal::GetSelectedEntry(), entry);
    ClickButton(TJournal::GetTradeButton(kJournalUpgrade, 2));
    // The first step costs 2000, taken from 5000.
    EXPECT_EQ(TCampState::GetMoney(), 3000);
    EXPECT_EQ(tent->GetLevel(), 1);
    EXPECT_EQ(CountBeds(), 3);
    EXPECT_EQ(TJournal::GetUpgradeBuilding(0), tent);
    EXPECT_STREQ(TJournal::GetUpgradeRow(0)->title, "Upgrade.SleepingTent2") << "the next level's row";
    EXPECT_EQ(TJournal::GetUpgradeButton(0)->IsDisabled(), 0) << "3000 buys it";

    // One less than the next step's price of 3000.
    SetMoney(2999);
    // Going to another tab and back builds the upgrade page again, so its button is judged by the
    // new amount of money.
    PressTab(kJournalHire);
    PressTab(kJournalUpgrade);
    EXPECT_EQ(TJournal::GetUpgradeButton(0)->IsDisabled(), 1) << "too little money";
}

TEST_F(JournalTest, TheUpgradeTabListsEnabledBuildingsWithARowLeft) {
    for (int32_t id : kUpgradeBuildingIds) TBuildings::FindById(id)->SetEnabled(1);
    // Has to follow the loop, which would switch building 9 on again.
    TBuildings::FindById(9)->SetEnabled(0);
    TBuildings::FindById(0)->SetLevel(2);   // the analyzing tent at its top
    // No money disables the buttons but keeps the rows: being listed depends on the building,
    // being able to buy on the money.
    SetMoney(0);
    OpenJournal(kJournalUpgrade);
    // The order is the journal's own and does not follow the ids. Buildings 9 and 0 are absent,
    // one disabled and the other without a further level.
    const int32_t kWant[] = {2, 10, 5, 17, 18, 6};
    ASSERT_EQ(TJournal::GetUpgradeEntryCount(), 6);
    for (int32_t e = 0; e < 6; ++e) {
        EXPECT_EQ(TJournal::GetUpgradeBuilding(e)->GetId(), kWant[e]) << e;
        EXPECT_EQ(TJournal::GetUpgradeButton(e)->IsDisabled(), 1) << e;
    }
    EXPECT_EQ(TJournal::GetUpgradePage().last, 3) << "four a page";
}

TEST_F(JournalTest, TheCollectionsGridPacksTheFoundItems) {
    // Collection 12 holds items 53..58; two of them found, one stored and one handed in, while
    // the collections are tracked (the storyline's first step stops the tracking).
    TCollections::SetTracking(1);
    // While tracking is on, storing a find starts its collection. Item 58 is moved before 55 so
    // that the order checked later cannot come from the order of finding.
    TItems::Get(58)->MoveTo(kItemStored, kNone);
    TItems::Get(55)->MoveTo(kItemHandedIn, kNone);
    // Without tracking: a find of collection 2, not started, and one of collection 0, which a
    // script starts.
    TCollections::SetTracking(0);
    TItems::Get(7)->MoveTo(kItemStored, kNone);
    TItems::Get(2)->MoveTo(kItemStored, kNone);
    // Started by hand because tracking is off and item 2 alone would not start it. Collection 2
    // stays unstarted, which leaves item 7 without a shown collection.
    TCollections::Get(0)->SetStarted(1);
    OpenJournal(kJournalCollections);

    ASSERT_EQ(TJournal::GetShownCollectionCount(), 2) << "the started collections";
    EXPECT_EQ(TJournal::GetShownCollection(0)->GetId(), 0);
    EXPECT_EQ(TJournal::GetShownCollection(1)->GetId(), 12);
    EXPECT_EQ(TJournal::GetSelectedCollection(), kNone);
    // Items 2, 55 and 58 belong to the shown collections 0 and 12, which leaves only item 7.
    EXPECT_EQ(TJournal::GetFilledSlotCount(), 1) << "unsorted: only the find outside the shown collections";
    // The unsorted view has as many frames as finds, whereas a chosen collection also has empty
    // frames for the items still to be found.
    EXPECT_EQ(TJournal::GetItemSlotCount(), 1);
    EXPECT_EQ(TJournal::GetSlotPicture(0), GetItemJournalPicture(7));
    EXPECT_EQ(TJournal::GetSlotCategory(0), TItems::Get(7)->GetCategory());

    // Buttons and the selection count positions among the shown collections, so 1 stands for
    // collection 12.
    ClickButton(TJournal::GetCollectionButton(1));
    EXPECT_EQ(TJournal::GetSelectedCollection(), 1);
    EXPECT_EQ(TJournal::GetItemSlotCount(), 6) << "a frame for each of its six items";
    ASSERT_EQ(TJournal::GetFilledSlotCount(), 2);
    EXPECT_EQ(TJournal::GetSlotPicture(0), GetItemJournalPicture(55)) << "found items first, in the collection's order";
    EXPECT_EQ(TJournal::GetSlotPicture(1), GetItemJournalPicture(58));

    // With kNone this is the button of the unsorted view.
    ClickButton(TJournal::GetCollectionButton(kNone));
    EXPECT_EQ(TJournal::GetSelectedCollection(), kNone);
    EXPECT_EQ(TJournal::GetFilledSlotCount(), 1);
}

TEST_F(JournalTest, TheStorylineTurnsOverUnlockedSpreadsAndReplaysKeyedPages) {
    // A spread shows two pages, 2s on the left and 2s + 1 on the right. Pages 0 to 3 open spreads
    // 0 and 1, and spread 2 stays shut because it begins at page 4.
    for (int32_t page = 0; page < 4; ++page) TJournal::UnlockStoryPage(page);
    OpenJournal(kJournalStoryline);
    // These pointers are taken once and used again after the tabs have been rebuilt, so the
    // buttons must remain the same objects throughout.
    TButton* previous = TJournal::GetStoryButton(0);
    TButton* next = TJournal::GetStoryButton(1);
    TButton* replayLeft = TJournal::GetStoryButton(2);
    TButton* replayRight = TJournal::GetStoryButton(3);
    struct Expect {
        const char* name;
        int32_t spread;
        int previousOn, nextOn, leftShown, rightShown;
    };
    // Turns the disabled and hidden flags round, so that 1 in a case means the button works or is
    // shown.
    auto check = [&](const Expect& e) {
        EXPECT_EQ(TJournal::GetSpread(), e.spread) << e.name;
        EXPECT_EQ(previous->IsDisabled() ? 0 : 1, e.previousOn) << e.name;
        EXPECT_EQ(next->IsDisabled() ? 0 : 1, e.nextOn) << e.name;
        EXPECT_EQ(replayLeft->IsHidden() ? 0 : 1, e.leftShown) << e.name;
        EXPECT_EQ(replayRight->IsHidden() ? 0 : 1, e.rightShown) << e.name;
    };
    check({"opened from the camp on the first spread; page 1 replays", 0, 0, 1, 0, 1});

    ClickButton(replayRight);
    // Replays are asked for by the page's script key and not by its page number.
    EXPECT_EQ(TJournal::WasStoryReplayed(307), 1);
    EXPECT_EQ(TJournal::WasStoryReplayed(308), 0);
    EXPECT_EQ(TJournal::WasStoryReplayed(12345), 0) << "no page has that key";

    ClickButton(next);
    check({"the second spread: no key, page 4 locked", 1, 1, 0, 0, 0});
    // The next button is disabled here, so this click has to change nothing.
    ClickButton(next);
    check({"a locked next spread stays shut", 1, 1, 0, 0, 0});
    ClickButton(previous);
    check({"back", 0, 0, 1, 0, 1});

    for (int32_t page = 0; page < kStoryPageCount; ++page) TJournal::UnlockStoryPage(page);
    PressTab(kJournalHire);
    PressTab(kJournalStoryline);
    EXPECT_EQ(TJournal::WasStoryReplayed(307), 0) << "building the tab again clears the replays";
    // Nine turns lead from spread 0 to spread 9, which holds pages 18 and 19, the last of the
    // twenty.
    for (int32_t s = 0; s < 9; ++s) ClickButton(next);
    check({"the last spread: page 19 on the right, no next", 9, 1, 0, 0, 0});
    // Three turns back lead from spread 9 to spread 6.
    ClickButton(previous);
    ClickButton(previous);
    ClickButton(previous);
    check({"spread 6: no key on pages 12 and 13", 6, 1, 1, 0, 0});
    ClickButton(previous);
    check({"spread 5: page 11 replays on the right", 5, 1, 1, 0, 1});
}

TEST_F(JournalTest, ALockedFirstPageShowsNoSpread) {
    // The reset in SetUp left no page unlocked, so there is no spread to show and none of the four
    // buttons can be used.
    OpenJournal(kJournalStoryline);
    EXPECT_EQ(TJournal::GetSpread(), kNone);
    EXPECT_EQ(TJournal::GetStoryButton(0)->IsDisabled(), 1);
    EXPECT_EQ(TJournal::GetStoryButton(1)->IsDisabled(), 1);
    EXPECT_EQ(TJournal::GetStoryButton(2)->IsHidden(), 1);
    EXPECT_EQ(TJournal::GetStoryButton(3)->IsHidden(), 1);
}

TEST_F(JournalTest, TabsSwitchOnlyToEnabledOnesAndOutOfRangeCallsChangeNothing) {
    TJournal::SetTabEnabled(kJournalCollections, 0);
    OpenJournal(kJournalStoryline);
    PressTab(kJournalCollections);
    EXPECT_EQ(TJournal::GetTab(), kJournalStoryline) << "a disabled tab cannot be chosen";
    PressTab(kJournalHire);
    EXPECT_EQ(TJournal::GetTab(), kJournalHire);
    EXPECT_EQ(TJournal::GetClickedFlag(), 1) << "a press in the journal";

    // The tabs are numbered 0 to 3, so these are the nearest numbers outside. The hire tab chosen
    // above must stay.
    TJournal::SetTab(4);
    TJournal::SetTab(-1);
    EXPECT_EQ(TJournal::GetTab(), kJournalHire);
    TJournal::SetTabEnabled(7, 0);
    TJournal::SetTabEnabled(-1, 0);
    // Tab 1 is left out because the test itself disabled it.
    for (int32_t tab : {0, 2, 3}) EXPECT_EQ(TJournal::IsTabEnabled(tab), 1) << tab;
    // Pages end at 19. No page has been unlocked in this test, so a write that landed on any page
    // would show up as a 1.
    TJournal::UnlockStoryPage(20);
    TJournal::UnlockStoryPage(-1);
    for (int32_t page = 0; page < kStoryPageCount; ++page) EXPECT_EQ(TJournal::IsStoryPageUnlocked(page), 0) << page;

    Key(kKeyEscape);
    EXPECT_TRUE(StepUntil(StateGame, 3)) << "Escape closes the journal";
    OpenJournal(kJournalStoryline);
    Key(kKeyEnter);
    Key(kKeySpace);
    Step();
    EXPECT_EQ(g_application.GetState(), StateJournal) << "Enter and Space do nothing";
    ClickButton(TJournal::GetCloseButton());
    EXPECT_TRUE(StepUntil(StateGame, 3)) << "the close button";
}

// Builds a journal section word by word: the version, a 1, the page count, one flag a page and,
// from version 2 on, the clicked flag. Only pages 0, 3, 6 and so on get the given flag, so page 1
// stays 0 and shows whether the flags land on their own pages.
std::vector<int32_t> JournalSection(int32_t version, int32_t pages, int32_t flag, int32_t clicked) {
    std::vector<int32_t> words = {version, 1, pages};
    for (int32_t p = 0; p < pages; ++p) words.push_back(p % 3 == 0 ? flag : 0);
    if (version >= 2) words.push_back(clicked);
    // A marker behind the section. A load that reads one word too many or too few will not find it
    // next.
    words.push_back(77);   // what the next section holds
    return words;
}

TEST(JournalSaveTest, VersionsAndDamage) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
        bool damaged;
        int32_t page0, clicked;
    };
    // Each case loads over a journal with no page unlocked and the clicked flag set.
    const Case kCases[] = {
        {"version 2", JournalSection(2, 20, 1, 0), false, 1, 0},
        {"version 1 keeps the clicked flag", JournalSection(1, 20, 1, 0), false, 1, 1},
        {"version 3 cannot be read", JournalSection(3, 20, 1, 0), true, 0, 1},
        {"more pages than the journal holds", JournalSection(2, 21, 1, 0), true, 0, 1},
        {"a page flag other than 0 or 1", JournalSection(2, 20, 5, 0), true, 0, 1},
        {"a clicked flag other than 0 or 1", JournalSection(2, 20, 1, 9), true, 0, 1},
    };
    for (const Case& c : kCases) {
        TJournal::Reset();
        // The archives hold 10 MiB each: on the heap.
        auto before = std::make_unique<TSaveArchive>();
        // Loads a good section first, with no page unlocked and the clicked flag at 1, so that a
        // value kept by the load under test can be told from one it wrote.
        for (int32_t w : JournalSection(2, 20, 0, 1)) before->WriteInt(w);
        TJournal::Load(before.get());
        ASSERT_EQ(TJournal::GetClickedFlag(), 1);
        auto archive = std::make_unique<TSaveArchive>();
        for (int32_t w : c.words) archive->WriteInt(w);
        TJournal::Load(archive.get());
        EXPECT_EQ(archive->IsDamaged(), c.damaged) << c.name;
        // A bad value is reported as damage, and the load must not have run past the end of the
        // archive to find it.
        EXPECT_FALSE(archive->IsOverrun()) << c.name;
        EXPECT_EQ(TJournal::IsStoryPageUnlocked(0), c.page0) << c.name;
        EXPECT_EQ(TJournal::IsStoryPageUnlocked(1), 0) << c.name;
        EXPECT_EQ(TJournal::GetClickedFlag(), c.clicked) << c.name;
        // After damage the reading position means nothing to the next section, so it is checked
        // only for a good load. In version 1 there is no clicked word, and a load that expected
        // one would swallow the 77.
        if (!c.damaged) {
            int32_t next = 0;
            archive->ReadInt(&next);
            EXPECT_EQ(next, 77) << c.name << ": the section ends where it began the next";
        }
    }

    TJournal::Reset();
    // Unlocked out of order, and including the last page, to show that each flag is saved under
    // its own page number.
    TJournal::UnlockStoryPage(19);
    TJournal::UnlockStoryPage(4);
    auto archive = std::make_unique<TSaveArchive>();
    TJournal::Save(archive.get());
    // The version, the 1, the page count, twenty page flags and the clicked flag make 24 words of
    // 4 bytes, 96 in all.
    EXPECT_EQ(archive->GetSize(), 4 * 24);
    // Without this reset the pages would still be unlocked from above and the load would prove
    // nothing.
    TJournal::Reset();
    TJournal::Load(archive.get());
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(19), 1);
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(4), 1);
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(5), 0);
}

// Each tab over a camp with something on every page; the frames go to QUORVEL_FRAME_DIR when set.
TEST_F(JournalTest, EveryTabDrawsItsPage) {
    TCollections::SetTracking(1);  // the stored finds start their collections
    SetBeds(2);
    SetMoney(2500);
    const int32_t kIds[] = {8, 1, 2, 3, 5, 6, 7};
    for (int32_t k = 0; k < 7; ++k) MakeCharacter(kIds[k], k % 5, k, 0);
    // Three hired in the five beds of level 2 leave room, so the hire button used at the end is
    // enabled.
    HireHands(3);
    for (int32_t id : kUpgradeBuildingIds) TBuildings::FindById(id)->SetEnabled(1);
    TItems::Get(58)->MoveTo(kItemStored, kNone);
    TItems::Get(55)->MoveTo(kItemStored, kNone);
    TItems::Get(2)->MoveTo(kItemStored, kNone);
    for (int32_t page = 0; page < 4; ++page) TJournal::UnlockStoryPage(page);
    OpenJournal(kJournalStoryline);
    std::vector<std::vector<uint32_t>> frames;
    const char* const kNames[] = {"journal-storyline", "journal-collections", "journal-hire", "journal-upgrade"};
    for (int32_t tab = 0; tab < kJournalTabCount; ++tab) {
        PressTab(tab);
        // Item 2 starts collection 0, and items 55 and 58 start collection 12, so position 1 is
        // collection 12 with two of its six frames filled.
        if (tab == kJournalCollections) ClickButton(TJournal::GetCollectionButton(1));
        Step();
        EXPECT_EQ(TJournal::GetTab(), tab);
        SaveFrame(kNames[tab]);
        // The frame is kept for the comparison below, whether or not it was also written out.
        frames.push_back(HeadlessLastFrame());
    }
    // Compares each pair of tabs once. Two equal frames would mean that a tab drew nothing of its
    // own or that the switch did not reach the screen.
    for (int32_t a = 0; a < kJournalTabCount; ++a)
        for (int32_t b = a + 1; b < kJournalTabCount; ++b) EXPECT_NE(frames[a], frames[b]) << a << " and " << b;
    // Three hired in five beds: the first hire opens its confirmation over the page.
    PressTab(kJournalHire);
    Step();
    ASSERT_EQ(TJournal::GetHireButton(0)->IsDisabled(), 0);
    ClickButton(TJournal::GetHireButton(0));
    Step();
    EXPECT_EQ(TJournal::GetSelectedEntry(), 0);
    SaveFrame("journal-hire-confirmation");
    // The same tab was drawn before without the confirmation, so an equal frame would mean that
    // the confirmation is not drawn.
    EXPECT_NE(HeadlessLastFrame(), frames[kJournalHire]);
}

}  // namespace
