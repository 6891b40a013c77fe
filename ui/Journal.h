#pragma once
// The journal of application state 12, opened over the camp from the HUD, by the tutorial and by
// the storyline: a book of four tabs. Storyline shows the story's pages two at a time, as the
// storyline unlocks them, with a button that replays a page's scene; Collections lists the
// started collections and a grid of found items; Hire offers the characters that can be hired
// for money while there are beds for them; Upgrade offers the next level of each tent. Hiring and
// upgrading change the camp through the simulation's own operations (money, TCharacter::Hire,
// TBuilding::SetLevel), each after a confirmation on the book.
//
// Module statics. What lives for the whole game and is saved: the unlocked pages and the clicked
// flag (set by every left press in the journal; a script waits for it). What the scripts and the
// tutorial set before opening it: the current tab and which tabs are enabled. Everything else
// (pictures, buttons, entries, the page shown) is rebuilt by each enter from the camp as it is.
// The screen hook draws the greyed camp behind the book before Enter. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "ui/JournalTables.h"
#include "ui/MouseState.h"

class TApplication;
class TBuilding;
class TButton;
class TCharacter;
class TCollection;
class TRenderList;
class TSaveArchive;

constexpr int32_t kJournalTabCount = 4;
constexpr int32_t kJournalSaveVersion = 2;
constexpr int32_t kJournalHirePageRows = 6;
constexpr int32_t kJournalUpgradePageRows = 4;
constexpr int32_t kJournalItemSlots = 8;
constexpr int32_t kJournalCloseButtonX = 863;
constexpr int32_t kJournalCloseButtonY = 609;

enum TJournalTab : int32_t {
    kJournalStoryline = 0,
    kJournalCollections = 1,
    kJournalHire = 2,
    kJournalUpgrade = 3,
};

// A tab's list page: which entries are shown.
struct TJournalPage {
    int32_t first = 0;   // first visible entry
    int32_t last = -1;   // last visible entry; below first when there are none
};
// The page from a requested first entry, with `rows` rows a page and `count` entries: a first
// below 0 becomes 0, one at or past the count starts the last page.
TJournalPage LayOutJournalPage(int32_t first, int32_t count, int32_t rows);

class TJournal {
public:
    // A new game: every tab enabled, the Upgrade tab current, no page unlocked or replayed, the
    // clicked flag 0, no spread shown.
    static void Reset();

    // Screen hooks of state 12 (the camp behind is drawn by the hook first).
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    // Turns the journal's highlight indicators off.
    static void Leave(TApplication* application);
    static void HandleInput(const TMouseState& mouse);

    // Set by the tutorial and the storyline before the journal is opened (no rebuild). A tab
    // outside 0..3 is ignored.
    static void SetTab(int32_t tab);
    static int32_t GetTab();
    static void SetTabEnabled(int32_t tab, int32_t flag);
    static int32_t IsTabEnabled(int32_t tab);  // 0 outside
    // A page outside 0..19 is ignored.
    static void UnlockStoryPage(int32_t page);
    static int32_t IsStoryPageUnlocked(int32_t page);  // 0 outside
    // The replayed flag of the first page with that script key; 0 when no page has it.
    static int32_t WasStoryReplayed(int32_t scriptKey);
    static int32_t GetClickedFlag();
    static void ClearClickedFlag();

    // What the journal draws; the message box draws it as its backdrop.
    static TRenderList* GetRenderList();

    // Version 2; the storyline part (1, 20, the 20 unlocked flags); the clicked flag. A version-1
    // section has no clicked flag (it stays). A version or page count it cannot read marks the
    // archive damaged and changes nothing.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    // What the tests and the screen hook read.
    static int32_t GetSpread();
    static TButton* GetCloseButton();
    static TButton* GetStoryButton(int32_t which);  // 0 previous, 1 next, 2 replay left, 3 right
    static int32_t GetShownCollectionCount();
    static const TCollection* GetShownCollection(int32_t i);
    static int32_t GetSelectedCollection();  // kNone: the unsorted items
    static TButton* GetCollectionButton(int32_t i);  // kNone: the unsorted items' button
    static int32_t GetItemSlotCount();     // slot frames drawn
    static int32_t GetFilledSlotCount();   // slots with an item
    static int32_t GetSlotPicture(int32_t slot);   // animation id; kNone when empty
    static int32_t GetSlotCategory(int32_t slot);
    static int32_t GetHireEntryCount();
    static TCharacter* GetHireCharacter(int32_t entry);
    static const THireRow* GetHireRow(int32_t entry);
    static TButton* GetHireButton(int32_t entry);
    // The key of the text under the row: its own, or "Hire.NeedMoreBeds" while it cannot be hired.
    static const char* GetHireRowText(int32_t entry);
    static TJournalPage GetHirePage();
    static int32_t GetUpgradeEntryCount();
    static TBuilding* GetUpgradeBuilding(int32_t entry);
    static const TUpgradeRow* GetUpgradeRow(int32_t entry);
    static TButton* GetUpgradeButton(int32_t entry);
    static TJournalPage GetUpgradePage();
    // The Hire or Upgrade entry whose confirmation is open; kNone when none is.
    static int32_t GetSelectedEntry();
    // 0 previous page, 1 next page, 2 confirm, 3 cancel of the Hire or Upgrade tab.
    static TButton* GetTradeButton(int32_t tab, int32_t which);
    // Every picture released and the built content emptied (tests; the saved values stay).
    static void ReleaseAll();
};
