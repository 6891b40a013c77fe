/*
 * Runs the journal screen, whose four tabs share the single record g_journal. Enter binds the
 * common pictures and builds each tab; Frame then queues the current tab into one render list and
 * presents it, while HandleInput passes the mouse to that tab and rebuilds a tab when a click
 * switches to it. Reset puts the flags, tab and spread back to their starting values, and
 * ReleaseAll gives back the sprites. Only the page unlock flags and the clicked flag are saved.
 */
#include "ui/Journal.h"

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "core/SaveArchive.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "platform/WideFormat.h"
#include "script/ScriptStore.h"
#include "sim/CampState.h"
#include "sim/Items.h"
#include "ui/ItemViews.h"
#include "ui/JournalRecord.h"

namespace journal {
namespace {
TRecord g_journal;

constexpr int32_t kBackground = 1665;
constexpr int32_t kFirstTabPicture = 1703;
constexpr int32_t kTabLabelY = 91;
// Both ends count as inside, so the strips are 104..303, 311..510, 518..717 and 725..924. The
// seven-pixel gaps between them mean that no point belongs to two tabs.
constexpr int32_t kTabTop = 74, kTabBottom = 95, kTabWidth = 199;
constexpr int32_t kTabLeft[kJournalTabCount] = {104, 311, 518, 725};
constexpr int32_t kTabLabelX[kJournalTabCount] = {204, 411, 618, 825};
const char* const kTabLabels[kJournalTabCount] = {"Storyline", "Collections", "Hire", "Upgrade"};
constexpr int32_t kCategoryFrames[5] = {1027, 1026, 1028, 1025, 1024};   // by item category 0..4
constexpr int32_t kFoundKinds[2] = {5, 6};                                 // stored, handed in
constexpr int32_t kListButtonX = 96, kUnsortedY = 120, kListTop = 158, kListStep = 38;

// A null item counts as not found, and so does one that is still carried or queued at a table.
bool IsFound(const TItem* item) {
    return item && (item->GetLocationKind() == kFoundKinds[0] || item->GetLocationKind() == kFoundKinds[1]);
}

// ---- Storyline

bool IsSpreadSet() { return g_journal.spread != kNone; }
// The range check lets callers pass kNone when no spread is set.
bool IsUnlocked(int32_t page) { return page >= 0 && page < kStoryPageCount && g_journal.unlocked[page] == 1; }

// Spread s shows pages 2s and 2s + 1, so spread 3 binds pages 6 and 7. A locked page releases its
// sprite; otherwise the picture of the spread shown before would stay bound.
void BindPagePictures() {
    for (int32_t side = 0; side < 2; ++side) {
        TSprite& picture = g_journal.pagePictures[side];
        const int32_t page = IsSpreadSet() ? 2 * g_journal.spread + side : kNone;
        if (IsUnlocked(page)) {
            picture.Bind(kStoryPages[page].picture, 1, nullptr, 0);
        } else {
            picture.Release();
        }
    }
}

// Has to follow each change of the spread: it sets the arrows, the replay buttons and the page
// pictures together, and nothing else in the story tab refreshes them.
void UpdateStoryButtons() {
    TRecord& j = g_journal;
    j.previousSpread.SetEnabled(IsSpreadSet() && j.spread > 0 ? 1 : 0);
    // Only the left page of the next spread has to be unlocked. From spread 2 the arrow needs page
    // 6; page 7 may still be locked and then leaves its half blank.
    j.nextSpread.SetEnabled(IsSpreadSet() && j.spread < kStorySpreadCount - 1 && IsUnlocked(2 * (j.spread + 1)) ? 1 : 0);
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t page = IsSpreadSet() ? 2 * j.spread + side : kNone;
        if (IsUnlocked(page) && kStoryPages[page].scriptKey != kNone) {
            j.replay[side].Show();
        } else {
            j.replay[side].Hide();
        }
    }
    BindPagePictures();
}

void OnPreviousSpread(TApplication*, TButton*) {
    Click();
    if (IsSpreadSet() && g_journal.spread > 0) --g_journal.spread;
    UpdateStoryButtons();
}

void OnNextSpread(TApplication*, TButton*) {
    Click();
    TRecord& j = g_journal;
    // Tests the unlock flag again at the click, because the arrow's enabled state dates from the
    // last UpdateStoryButtons.
    if (IsSpreadSet() && j.spread < kStorySpreadCount - 1 && IsUnlocked(2 * (j.spread + 1))) ++j.spread;
    UpdateStoryButtons();
}

void OnReplay(TApplication*, TButton* button) {
    Click();
    if (!IsSpreadSet()) return;
    // The user value is the button's side, 0 or 1: on spread 3 the right button gives 2 * 3 + 1 =
    // page 7.
    const int32_t page = 2 * g_journal.spread + button->GetUserValue();
    if (page < 0 || page >= kStoryPageCount || kStoryPages[page].scriptKey == kNone) return;
    // Remembered per page so that WasStoryReplayed can later answer by script key.
    g_journal.replayed[page] = 1;
    TScriptStore::Rearm(kStoryPages[page].scriptKey);
}

void BuildStoryTab(TApplication* application) {
    TRecord& j = g_journal;
    // Coming from the game, the book opens at the first spread, or at none while page 0 is locked;
    // from any other state the spread is kept. A click on the tab also comes through here, so the
    // same rule applies when the player returns to it from another tab.
    if (application->GetPrevState() == StateGame) j.spread = j.unlocked[0] == 1 ? 0 : kNone;
    // A replay is therefore remembered only until this tab is next built.
    for (int32_t& flag : j.replayed) flag = 0;
    SetUpArrows(&j.previousSpread, &j.nextSpread, OnPreviousSpread, OnNextSpread);
    const int32_t replayX[2] = {120, 560};
    for (int32_t side = 0; side < 2; ++side) {
        j.replay[side].Setup(TButtonDesc{1700, 1701, 1702, 1702, 1699, replayX[side], 560, nullptr, nullptr, OnReplay});
        j.replay[side].SetUserValue(side);
    }
    j.spine.Bind(1697, 1, nullptr, 0);
    UpdateStoryButtons();
}

// Needs a spread to be set, which DrawStoryTab checks first; the page number is computed from it
// without another test.
void DrawStoryPage(int32_t side, int32_t x) {
    const int32_t page = 2 * g_journal.spread + side;
    if (!IsUnlocked(page)) return;
    QueueSprite(&g_journal.pagePictures[side], x - 13, 177);
    QueueKey(kStoryPages[page].header, x, 150, kFontJournalHeader, 0, 0);
    QueueKey(kStoryPages[page].body, x, 370, kFontMain14Orange, 0, 0);
}

void DrawStoryTab() {
    TRecord& j = g_journal;
    if (IsSpreadSet()) {
        DrawStoryPage(0, 114);
        QueueSprite(&j.spine, 500, 120);
        DrawStoryPage(1, 570);
    }
    j.previousSpread.Draw(&j.list);
    j.nextSpread.Draw(&j.list);
    for (TButton& replay : j.replay) {
        if (replay.IsHidden()) continue;
        replay.Draw(&j.list);
        QueueButtonLabel(&replay, "JournalStoryLinePlayPanscene", -5);
    }
}

// ---- Collections

bool InAShownCollection(int32_t item) {
    // Looks only at started collections, those in the shown list. A found item of a collection not
    // yet started is thus listed among the unsorted ones.
    for (int32_t i = 0; i < g_journal.shownCount; ++i)
        if (g_journal.shown[i]->ContainsItem(item)) return true;
    return false;
}

// The caller must make sure that a slot is free and that the item exists, as neither is checked
// here. Both loops in FillGrid stop at kJournalItemSlots, and IsFound has already turned away null
// items.
void FillSlot(int32_t item) {
    TItemSlot& slot = g_journal.slots[g_journal.filledSlots++];
    slot.picture = GetItemJournalPicture(item);
    slot.category = TItems::Get(item)->GetCategory();
    slot.sprite.Bind(slot.picture, 1, nullptr, 0);
}

void FillGrid() {
    TRecord& j = g_journal;
    // Clears the whole grid first, because the new selection may fill fewer slots than the old one
    // and would leave stale pictures behind.
    for (TItemSlot& slot : j.slots) {
        slot.sprite.Release();
        slot.picture = kNone;
        slot.category = kNone;
    }
    j.filledSlots = 0;
    // No selected collection means the unsorted list. It stops when the grid is full, so further
    // items are left out.
    if (j.selectedCollection == kNone) {
        for (int32_t item = 0; item < TItems::Count() && j.filledSlots < kJournalItemSlots; ++item) {
            if (!IsFound(TItems::Get(item)) || InAShownCollection(item)) continue;
            // Puzzle pieces drop out here, having no journal picture: item 8 gives kNone, while
            // item 2 gives 984.
            if (GetItemJournalPicture(item) == kNone) continue;
            FillSlot(item);
        }
        // The unsorted list has no empty frames, unlike a collection, which also shows places for
        // what is still to be found.
        j.slotCount = j.filledSlots;
        return;
    }
    const TCollection* collection = j.shown[j.selectedCollection];
    // A collection of five items with two found gets slotCount 5 and filledSlots 2, so the grid
    // shows two pictures and three empty frames.
    j.slotCount = collection->GetItemCount() < kJournalItemSlots ? collection->GetItemCount() : kJournalItemSlots;
    // Found items are packed to the front; the empty frames follow.
    for (int32_t i = 0; i < j.slotCount; ++i) {
        const int32_t item = collection->GetItem(i);
        if (IsFound(TItems::Get(item))) FillSlot(item);
    }
}

void OnCollectionButton(TApplication*, TButton* button) {
    Click();
    // Holds an index into the shown list, not a collection id; the unsorted button carries kNone.
    g_journal.selectedCollection = button->GetUserValue();
    FillGrid();
}

// Fills shown, icons and listButtons in parallel: index i means the same collection in all three.
void BuildCollectionsTab() {
    TRecord& j = g_journal;
    j.shownCount = 0;
    for (int32_t i = 0; i < TCollections::Count(); ++i) {
        const TCollection* collection = TCollections::Get(i);
        if (!collection || !collection->IsStarted()) continue;
        // The image goes by collection id, since skipping collections that are not started shifts
        // the list positions away from the ids.
        j.icons[j.shownCount].Bind(GetCollectionImage(collection->GetId()), 1, nullptr, 0);
        j.shown[j.shownCount++] = collection;
    }
    // An old index could point to another collection once the list has been rebuilt, so the
    // selection goes back to unsorted.
    j.selectedCollection = kNone;
    j.listHighlight.Bind(1677, 1, nullptr, 0);
    j.unsorted.Setup(TButtonDesc{1675, 1676, 1678, 1678, 1674, kListButtonX, kUnsortedY, nullptr, nullptr, OnCollectionButton});
    j.unsorted.SetUserValue(kNone);
    for (int32_t i = 0; i < j.shownCount; ++i) {
        j.listButtons[i].Setup(TButtonDesc{1675, 1676, 1678, 1678, 1674, kListButtonX, kListTop + kListStep * i, nullptr,
                                           nullptr, OnCollectionButton});
        j.listButtons[i].SetUserValue(i);
    }
    j.slotFrame.Bind(1691, 1, nullptr, 0);
    for (int32_t c = 0; c < 5; ++c) j.categoryFrames[c].Bind(kCategoryFrames[c], 1, nullptr, 0);
    // Must come after the list and the selection are set, because FillGrid reads both.
    FillGrid();
}

int32_t SlotX(int32_t slot) { return slot % 2 == 0 ? 500 : 710; }
// Two columns, filled row by row: slot 3 lies in row 1 of the right column, at x 710 and y 110 +
// 135 = 245.
int32_t SlotY(int32_t slot) { return 110 + 135 * (slot / 2); }

void DrawListEntry(TButton* button, bool selected) {
    if (selected) {
        QueueSprite(&g_journal.listHighlight, button->GetX(), button->GetY());
    } else {
        button->Draw(&g_journal.list);
    }
}

void DrawCollectionsTab() {
    TRecord& j = g_journal;
    DrawListEntry(&j.unsorted, j.selectedCollection == kNone);
    QueueKey("Journal.UnsortedItems", 171, 143, kFontMain14Orange, 0, 0);
    for (int32_t i = 0; i < j.shownCount; ++i) {
        const TCollection* collection = j.shown[i];
        DrawListEntry(&j.listButtons[i], j.selectedCollection == i);
        // Icon, name and count use the same step as the button, which keeps each row together:
        // entry 2 has its button at y 234, its icon at 233 and its texts at 257.
        QueueSprite(&j.icons[i], 121, 157 + kListStep * i);
        QueueTextId(GetCollectionNameTextId(collection->GetId()), 171, 181 + kListStep * i, kFontMain14Orange, 0, 0);
        // Two 32-bit numbers of at most 11 characters each, the three characters between them and
        // the terminator take 26 places, so 32 are enough.
        char16_t count[32];
        FormatWide(count, 32, u"%d / %d", {collection->CountFound(), collection->GetItemCount()});
        QueueWide(count, 371, 181 + kListStep * i, kFontMain14Orange, 0, 0);
    }
    for (int32_t s = 0; s < j.filledSlots; ++s) {
        const int32_t category = j.slots[s].category;
        // The category indexes a table of five frames; an item with a category outside 0..4 is
        // drawn without one.
        if (category >= 0 && category < 5) QueueSprite(&j.categoryFrames[category], SlotX(s), SlotY(s));
        QueueSprite(&j.slots[s].sprite, SlotX(s), SlotY(s));
    }
    // Runs to slotCount rather than filledSlots, so that the places of missing items get a frame
    // too.
    for (int32_t s = 0; s < j.slotCount; ++s) QueueSprite(&j.slotFrame, SlotX(s), SlotY(s));
}

void HandleCollectionsTab(const TMouseState& mouse) {
    TRecord& j = g_journal;
    j.unsorted.HandleMouse(mouse);
    // Safe to loop while callbacks run, since selecting a collection refills the grid but leaves
    // the shown list alone.
    for (int32_t i = 0; i < j.shownCount; ++i) j.listButtons[i].HandleMouse(mouse);
}

// ---- The book

void OnClose(TApplication* application, TButton*) {
    Click();
    // Only asks for the state change; the sprites stay bound until ReleaseAll.
    application->SetNextState(StateGame);
}

void BuildTab(int32_t tab, TApplication* application) {
    switch (tab) {
        case kJournalStoryline: BuildStoryTab(application); break;
        case kJournalCollections: BuildCollectionsTab(); break;
        case kJournalHire: BuildHireTab(); break;
        case kJournalUpgrade: BuildUpgradeTab(); break;
        default: break;
    }
}

// The enabled tab whose strip holds the point; kNone for none.
int32_t TabAt(int32_t x, int32_t y) {
    if (y < kTabTop || y > kTabBottom) return kNone;
    for (int32_t tab = 0; tab < kJournalTabCount; ++tab)
        if (g_journal.tabEnabled[tab] == 1 && x >= kTabLeft[tab] && x <= kTabLeft[tab] + kTabWidth) return tab;
    return kNone;
}


bool IsTab(int32_t tab) { return tab >= 0 && tab < kJournalTabCount; }
}  // namespace

TRecord& Record() { return g_journal; }

void Click() { PlaySfx(kClickSfx, false); }

void QueueTextId(int32_t textId, int32_t x, int32_t y, int32_t font, int32_t lines, int32_t block) {
    g_journal.list.AddText(TLocalization::GetGlyphs(textId), x, y, font, lines, block);
}

void QueueKey(const char* key, int32_t x, int32_t y, int32_t font, int32_t lines, int32_t block) {
    QueueTextId(TLocalization::FindKey(key), x, y, font, lines, block);
}

void QueueWide(const char16_t* text, int32_t x, int32_t y, int32_t font, int32_t lines, int32_t block) {
    // One static buffer serves every call, so this belongs to a single thread. TextToGlyphs is
    // given no size: the glyphs of a text must fit into the 512 entries.
    static int32_t glyphs[512];
    TLocalization::TextToGlyphs(glyphs, text);
    g_journal.list.AddText(glyphs, x, y, font, lines, block);
}

void QueueAmount(const char16_t* format, int32_t amount, int32_t x, int32_t y, int32_t font, int32_t lines,
                 int32_t block) {
    char16_t text[64];
    FormatWide(text, 64, format, {amount});
    QueueWide(text, x, y, font, lines, block);
}

void QueueSprite(TSprite* sprite, int32_t x, int32_t y) { g_journal.list.AddSprite(sprite, x, y, 0); }

// A negative dy lifts the label above the button's centre, as the replay buttons do with -5.
void QueueButtonLabel(TButton* button, const char* key, int32_t dy) {
    QueueKey(key, button->GetCenterX(), button->GetCenterY() + dy, kFontButtons18Red, 1, 1);
}

// Places and pictures are fixed; a caller supplies only the callbacks.
void SetUpArrows(TButton* previous, TButton* next, TButtonCallback onPrevious, TButtonCallback onNext) {
    previous->Setup(TButtonDesc{1684, 1685, 1686, 1686, 1683, 418, 662, nullptr, nullptr, onPrevious});
    next->Setup(TButtonDesc{1688, 1689, 1690, 1690, 1687, 518, 656, nullptr, nullptr, onNext});
}

void SetUpConfirmation(TTradeTab* tab, TButtonCallback onConfirm, TButtonCallback onCancel) {
    tab->confirmPanel.Bind(1769, 1, nullptr, 0);
    tab->confirm.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, 346, 484, nullptr, nullptr, onConfirm});
    tab->cancel.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, 539, 484, nullptr, nullptr, onCancel});
}

}  // namespace journal

using journal::g_journal;
using journal::TRecord;

// Clamps a list position to a page; rows must be above zero. With 10 entries and 4 rows, a first
// of 12 becomes (9 / 4) * 4 = 8 and last becomes 9. An empty list gives first 0 and last -1, so a
// loop from first to last does nothing. A first already inside the list is kept as it is, even
// when it is no multiple of rows.
TJournalPage LayOutJournalPage(int32_t first, int32_t count, int32_t rows) {
    TJournalPage page;
    if (first < 0) first = 0;
    if (first >= count) first = count > 0 ? ((count - 1) / rows) * rows : 0;
    page.first = first;
    page.last = first + rows - 1 < count - 1 ? first + rows - 1 : count - 1;
    return page;
}

// Touches only flags, tab and spread; pictures, buttons and the collection list are set up by
// Enter.
void TJournal::Reset() {
    TRecord& j = g_journal;
    for (int32_t& flag : j.tabEnabled) flag = 1;
    j.currentTab = kJournalUpgrade;
    for (int32_t& flag : j.unlocked) flag = 0;
    for (int32_t& flag : j.replayed) flag = 0;
    j.clicked = 0;
    j.spread = kNone;
}

void TJournal::Enter(TApplication* application) {
    TRecord& j = g_journal;
    j.background.Bind(journal::kBackground, 1, nullptr, 0);
    for (int32_t tab = 0; tab < kJournalTabCount; ++tab) j.tabPictures[tab].Bind(journal::kFirstTabPicture + tab, 1, nullptr, 0);
    j.close.Setup(TButtonDesc{1671, 1672, 1673, 1673, 1670, kJournalCloseButtonX, kJournalCloseButtonY, nullptr, nullptr,
                              journal::OnClose});
    // Builds each tab, not just the current one, because SetTab merely changes the index and
    // relies on the tab being ready.
    for (int32_t tab = 0; tab < kJournalTabCount; ++tab) journal::BuildTab(tab, application);
    journal::Click();
}

void TJournal::Frame(TApplication* application) {
    TRecord& j = g_journal;
    // Scripts run before anything is queued, so a change they make to the journal's tabs or pages
    // is read by this frame's drawing.
    TScriptStore::RunAll(0, application);
    j.list.Clear();
    journal::QueueSprite(&j.background, 0, 0);
    if (journal::IsTab(j.currentTab)) journal::QueueSprite(&j.tabPictures[j.currentTab], 36, 58);
    for (int32_t tab = 0; tab < kJournalTabCount; ++tab)
        if (j.tabEnabled[tab] == 1)
            journal::QueueKey(journal::kTabLabels[tab], journal::kTabLabelX[tab], journal::kTabLabelY,
                              kFontJournalTabSelected, 1, 0);
    switch (j.currentTab) {
        case kJournalStoryline: journal::DrawStoryTab(); break;
        case kJournalCollections: journal::DrawCollectionsTab(); break;
        case kJournalHire: journal::DrawHireTab(); break;
        case kJournalUpgrade: journal::DrawUpgradeTab(); break;
        default: break;
    }
    journal::QueueAmount(u"$%d", TCampState::GetMoney(), 410, 60, kFontMain18Orange, 0, 0);
    // The close button is ticked here because HandleInput uses the call without a tick; ticking in
    // both places would run its animation too fast.
    j.close.Tick();
    j.close.Draw(&j.list);
    TCursors::Apply();
    TVideo::RestoreFrame();
    // The whole list is drawn in one go between restoring and presenting the frame, so everything
    // to be shown must be queued above.
    DrawRenderList(&j.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TJournal::Leave(TApplication*) {}

void TJournal::HandleInput(const TMouseState& mouse) {
    TRecord& j = g_journal;
    // Any left press on the screen counts, whether or not it hits a button, and the flag stays set
    // until ClearClickedFlag.
    if (mouse.leftPressed) j.clicked = 1;
    switch (j.currentTab) {
        case kJournalStoryline:
            j.previousSpread.HandleMouse(mouse);
            j.nextSpread.HandleMouse(mouse);
            for (TButton& replay : j.replay) replay.HandleMouse(mouse);
            break;
        case kJournalCollections: journal::HandleCollectionsTab(mouse); break;
        case kJournalHire:
        case kJournalUpgrade:
            // When the trade tab has taken the mouse, neither the close button nor the tab strips
            // may react to it.
            if (journal::HandleTradeTab(j.currentTab, mouse)) return;
            break;
        default: break;
    }
    j.close.HandleMouseNoTick(mouse);
    if (!mouse.leftHeld) return;
    const int32_t tab = journal::TabAt(mouse.x, mouse.y);
    // The test above is for a held button, not a fresh press, so this check keeps the current tab
    // from being rebuilt on each call while the button stays down.
    if (tab == kNone || tab == j.currentTab) return;
    journal::Click();
    j.currentTab = tab;
    // Rebuilding on entry picks up collections started and items found since the tab was last
    // built.
    journal::BuildTab(tab, mouse.application);
}

// Does not look at the enabled flag; that flag limits only what the mouse can choose through
// TabAt.
void TJournal::SetTab(int32_t tab) {
    if (journal::IsTab(tab)) g_journal.currentTab = tab;
}
int32_t TJournal::GetTab() { return g_journal.currentTab; }

void TJournal::SetTabEnabled(int32_t tab, int32_t flag) {
    // Any value but 1 is stored as 0, as the readers compare the flag with 1.
    if (journal::IsTab(tab)) g_journal.tabEnabled[tab] = flag == 1 ? 1 : 0;
}
int32_t TJournal::IsTabEnabled(int32_t tab) { return journal::IsTab(tab) ? g_journal.tabEnabled[tab] : 0; }

// Sets the flag only. The arrows and page pictures follow at the next UpdateStoryButtons, at the
// latest when the tab is rebuilt.
void TJournal::UnlockStoryPage(int32_t page) {
    if (page >= 0 && page < kStoryPageCount) g_journal.unlocked[page] = 1;
}
int32_t TJournal::IsStoryPageUnlocked(int32_t page) { return journal::IsUnlocked(page) ? 1 : 0; }

// The first page with the key decides, and an unknown key gives 0. Asking for kNone can match a
// page without a script, whose flag OnReplay never sets.
int32_t TJournal::WasStoryReplayed(int32_t scriptKey) {
    for (int32_t page = 0; page < kStoryPageCount; ++page)
        if (kStoryPages[page].scriptKey == scriptKey) return g_journal.replayed[page];
    return 0;
}

int32_t TJournal::GetClickedFlag() { return g_journal.clicked; }
void TJournal::ClearClickedFlag() { g_journal.clicked = 0; }
TRenderList* TJournal::GetRenderList() { return &g_journal.list; }

// The order is fixed by Load: version, a constant 1 that Load skips, the page count, one flag per
// page, then the clicked flag.
void TJournal::Save(TSaveArchive* archive) {
    archive->WriteInt(kJournalSaveVersion);
    archive->WriteInt(1);
    archive->WriteInt(kStoryPageCount);
    for (int32_t flag : g_journal.unlocked) archive->WriteInt(flag);
    archive->WriteInt(g_journal.clicked);
}

void TJournal::Load(TSaveArchive* archive) {
    int32_t version = 0;
    archive->ReadInt(&version);
    if (version < 1 || version > kJournalSaveVersion) {
        archive->MarkDamaged("journal version", version);
        return;
    }
    archive->SkipInt(1);
    int32_t pages = 0;
    archive->ReadInt(&pages);
    // Every journal ever written holds the twenty pages: another count cannot be laid out.
    if (pages != kStoryPageCount) {
        archive->MarkDamaged("journal story pages", pages);
        return;
    }
    // Values are read into locals and copied only after all checks have passed, so a damaged save
    // leaves the journal as it was.
    int32_t unlocked[kStoryPageCount];
    for (int32_t& flag : unlocked) {
        archive->ReadInt(&flag);
        if (flag != 0 && flag != 1) {
            archive->MarkDamaged("journal story page flag", flag);
            return;
        }
    }
    // Version 1 has no clicked flag; the current value is then kept.
    int32_t clicked = g_journal.clicked;
    if (version >= 2) {
        archive->ReadInt(&clicked);
        if (clicked != 0 && clicked != 1) {
            archive->MarkDamaged("journal clicked flag", clicked);
            return;
        }
    }
    for (int32_t page = 0; page < kStoryPageCount; ++page) g_journal.unlocked[page] = unlocked[page];
    g_journal.clicked = clicked;
}

int32_t TJournal::GetSpread() { return g_journal.spread; }
TButton* TJournal::GetCloseButton() { return &g_journal.close; }

TButton* TJournal::GetStoryButton(int32_t which) {
    switch (which) {
        case 0: return &g_journal.previousSpread;
        case 1: return &g_journal.nextSpread;
        case 2: return &g_journal.replay[0];
        case 3: return &g_journal.replay[1];
        default: return nullptr;
    }
}

int32_t TJournal::GetShownCollectionCount() { return g_journal.shownCount; }
const TCollection* TJournal::GetShownCollection(int32_t i) {
    return i >= 0 && i < g_journal.shownCount ? g_journal.shown[i] : nullptr;
}
int32_t TJournal::GetSelectedCollection() { return g_journal.selectedCollection; }
TButton* TJournal::GetCollectionButton(int32_t i) {
    // The same convention as the selected collection: kNone stands for the unsorted list.
    if (i == kNone) return &g_journal.unsorted;
    return i >= 0 && i < g_journal.shownCount ? &g_journal.listButtons[i] : nullptr;
}
int32_t TJournal::GetItemSlotCount() { return g_journal.slotCount; }
int32_t TJournal::GetFilledSlotCount() { return g_journal.filledSlots; }
// Slots from filledSlots on are empty frames and answer kNone.
int32_t TJournal::GetSlotPicture(int32_t slot) {
    return slot >= 0 && slot < g_journal.filledSlots ? g_journal.slots[slot].picture : kNone;
}
int32_t TJournal::GetSlotCategory(int32_t slot) {
    return slot >= 0 && slot < g_journal.filledSlots ? g_journal.slots[slot].category : kNone;
}

// Gives back sprites and empties the lists, while the current tab, the spread and the story flags
// keep their values.
void TJournal::ReleaseAll() {
    TRecord& j = g_journal;
    j.background.Release();
    for (TSprite& s : j.tabPictures) s.Release();
    j.close.ReleaseSprite();
    j.previousSpread.ReleaseSprite();
    j.nextSpread.ReleaseSprite();
    for (TButton& b : j.replay) b.ReleaseSprite();
    j.spine.Release();
    for (TSprite& s : j.pagePictures) s.Release();
    for (TSprite& s : j.icons) s.Release();
    // With the count at zero the getters no longer hand out collections or buttons from the old
    // list; the slot counts below are cleared for the same reason.
    j.shownCount = 0;
    j.listHighlight.Release();
    j.unsorted.ReleaseSprite();
    for (TButton& b : j.listButtons) b.ReleaseSprite();
    j.slotFrame.Release();
    for (TSprite& s : j.categoryFrames) s.Release();
    for (journal::TItemSlot& slot : j.slots) slot.sprite.Release();
    j.filledSlots = 0;
    j.slotCount = 0;
    journal::ReleaseTrade();
    j.list.Clear();
}
