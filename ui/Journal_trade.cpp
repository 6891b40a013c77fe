// The journal's Hire and Upgrade tabs: list pages of offers, each with its button, and the
// confirmation on the book that spends the money and hires or upgrades.
#include "engine/Fonts.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "ui/Avatars.h"
#include "ui/JournalRecord.h"

namespace journal {
namespace {
// The place where a row's background is drawn; the other parts of the row are offsets from it.
struct TSlot {
    int32_t x, y;
};
// Entry e stands at slot e - page.first: on a page that starts at 6, entry 8 takes slot 2, at
// (626, 104). A page may not have more rows than there are slots.
const TSlot kHireSlots[kJournalHirePageRows] = {{105, 108}, {358, 103}, {626, 104}, {110, 356}, {385, 354}, {626, 351}};
const TSlot kUpgradeSlots[kJournalUpgradePageRows] = {{61, 114}, {508, 114}, {61, 375}, {508, 375}};
// Added to the slot to place the row's button: the first hire button lands at (105 + 166, 108 +
// 97) = (271, 205).
constexpr int32_t kHireButtonDx = 166, kHireButtonDy = 97;
constexpr int32_t kUpgradeButtonDx = 321;
constexpr int32_t kSkillBarFrames = 11;   // levels 0..10
constexpr int32_t kSkillIcons[5] = {1794, 1795, 1797, 1798, 1796};   // by skill 0..4
constexpr int32_t kPortraitSet = 3;

// Counts everyone hired, including characters that have no row in kHireRows, since all of them
// count against the beds. Slots without a character or with the id kNone are passed over.
int32_t CountHired() {
    int32_t hired = 0;
    for (int32_t slot = 0; slot < TCharacters::Count(); ++slot) {
        const TCharacter* c = TCharacters::Get(slot);
        if (c && c->GetId() != kNone && c->IsHired() == 1) ++hired;
    }
    return hired;
}

// Places the visible rows' buttons and enables the page arrows.
template <typename TEntry>
void LayOut(TTradeTab* tab, TEntry* entries, TButton TEntry::*button, const TSlot* slots, int32_t rows, int32_t dx,
            int32_t dy) {
    // The first entry may arrive out of range, after a page step or because the list became
    // shorter, and is put right here. With no entries, last lies below first and the loop places
    // nothing.
    tab->page = LayOutJournalPage(tab->page.first, tab->count, rows);
    // Only the visible buttons are moved. Those on other pages keep an old position, so drawing
    // and mouse handling must keep to the same range from first to last.
    for (int32_t e = tab->page.first; e <= tab->page.last; ++e) {
        const TSlot& s = slots[e - tab->page.first];
        (entries[e].*button).SetPosition(s.x + dx, s.y + dy);
    }
    tab->previousPage.SetEnabled(tab->page.first > 0 ? 1 : 0);
    // With 15 entries and 6 rows, the page 0..5 has a next page because 5 < 14, while the page
    // 12..14 has none.
    tab->nextPage.SetEnabled(tab->page.last < tab->count - 1 ? 1 : 0);
}

void LayOutHire() {
    TRecord& j = Record();
    LayOut(&j.hire, j.hireEntries, &THireEntry::hire, kHireSlots, kJournalHirePageRows, kHireButtonDx, kHireButtonDy);
}
void LayOutUpgrade() {
    TRecord& j = Record();
    LayOut(&j.upgrade, j.upgradeEntries, &TUpgradeEntry::upgrade, kUpgradeSlots, kJournalUpgradePageRows, kUpgradeButtonDx, 0);
}

// Tells the tabs apart by the button's address, which lets both share the arrow and cancel
// callbacks. Any button other than these four counts as the Upgrade tab's, so a hire row's own
// button must not be passed in.
TTradeTab* TabOfButton(TButton* button) {
    TRecord& j = Record();
    if (button == &j.hire.previousPage || button == &j.hire.nextPage || button == &j.hire.confirm ||
        button == &j.hire.cancel)
        return &j.hire;
    return &j.upgrade;
}

void OnPreviousPage(TApplication*, TButton* button) {
    Click();
    TTradeTab* tab = TabOfButton(button);
    const bool hire = tab == &Record().hire;
    // The step is not checked here; LayOut turns a negative first into 0 and sets the arrows
    // again.
    tab->page.first -= hire ? kJournalHirePageRows : kJournalUpgradePageRows;
    if (hire) LayOutHire(); else LayOutUpgrade();
}

void OnNextPage(TApplication*, TButton* button) {
    Click();
    TTradeTab* tab = TabOfButton(button);
    const bool hire = tab == &Record().hire;
    tab->page.first += hire ? kJournalHirePageRows : kJournalUpgradePageRows;
    if (hire) LayOutHire(); else LayOutUpgrade();
}

// Clearing the selection is all it takes to close the confirmation: the panel is no longer drawn
// and the rows get the mouse again. The page stays where it was.
void OnCancel(TApplication*, TButton* button) {
    Click();
    TabOfButton(button)->selected = kNone;
}

// ---- Hire

void OnHireButton(TApplication*, TButton* button) {
    Click();
    // The user value is the entry's index in the packed list. Setting it opens the confirmation;
    // no money moves until OnConfirmHire.
    Record().hire.selected = button->GetUserValue();
}

void OnConfirmHire(TApplication*, TButton*) {
    Click();
    TRecord& j = Record();
    const int32_t e = j.hire.selected;
    // An index outside the list neither spends nor hires.
    if (e < 0 || e >= j.hire.count) return;
    // Price and character are read from the entry before the rebuild, which refills the entries
    // from index 0 and may put another character at e.
    TCampState::SpendMoney(j.hireEntries[e].row->price);
    j.hireEntries[e].character->Hire();
    j.hire.selected = kNone;
    // The hire changes more than one row: the character leaves the list, later entries move up by
    // one, and the money and beds left decide anew which buttons are enabled.
    BuildHireTab();
}

// ---- Upgrade

void OnUpgradeButton(TApplication*, TButton* button) {
    Click();
    Record().upgrade.selected = button->GetUserValue();
}

// Follows the same order as OnConfirmHire: the row's price and target level are used first, and
// only then is the list rebuilt.
void OnConfirmUpgrade(TApplication*, TButton*) {
    Click();
    TRecord& j = Record();
    const int32_t e = j.upgrade.selected;
    if (e < 0 || e >= j.upgrade.count) return;
    TCampState::SpendMoney(j.upgradeEntries[e].row->price);
    j.upgradeEntries[e].building->SetLevel(j.upgradeEntries[e].row->levelTo);
    j.upgrade.selected = kNone;
    // The rebuild looks the building up at its new level. A type 2 building raised from 0 to 1 is
    // now offered level 2 for 3000; one that reached its highest level drops out of the list.
    BuildUpgradeTab();
}

// The caller gives the label's vertical shift, as the two tabs use different ones.
void DrawConfirmationButtons(TTradeTab* tab, const char* confirmLabel, int32_t dy) {
    TRecord& j = Record();
    tab->confirm.Draw(&j.list);
    tab->cancel.Draw(&j.list);
    QueueButtonLabel(&tab->confirm, confirmLabel, dy);
    QueueButtonLabel(&tab->cancel, "Cancel", dy);
}

void DrawPageArrows(TTradeTab* tab) {
    tab->previousPage.Draw(&Record().list);
    tab->nextPage.Draw(&Record().list);
}

// Empties the tab's shared parts but keeps the page, so the next build lays out from the old first
// entry. A build must come before the tab is drawn again. The entries themselves are released by
// ReleaseTrade.
void ReleaseTab(TTradeTab* tab) {
    tab->previousPage.ReleaseSprite();
    tab->nextPage.ReleaseSprite();
    tab->confirmPanel.Release();
    tab->confirm.ReleaseSprite();
    tab->cancel.ReleaseSprite();
    tab->rowBackground.Release();
    tab->count = 0;
    tab->selected = kNone;
}
}  // namespace

// Builds the offers from the camp as it is now, on entering and again after each hire. Entries are
// packed from index 0 in table order, and the layout comes last because it needs the final count.
void BuildHireTab() {
    TRecord& j = Record();
    j.decorations[0].Bind(1697, 1, nullptr, 0);
    j.decorations[1].Bind(1698, 1, nullptr, 0);
    SetUpArrows(&j.hire.previousPage, &j.hire.nextPage, OnPreviousPage, OnNextPage);
    SetUpConfirmation(&j.hire, OnConfirmHire, OnCancel);
    j.hire.rowBackground.Bind(1692, 1, nullptr, 0);
    for (int32_t skill = 0; skill < 5; ++skill) j.skillIcons[skill].Bind(kSkillIcons[skill], 1, nullptr, 0);
    const int32_t money = TCampState::GetMoney();
    // Scripted hires may take the crew past the beds: a bed is still needed for each hire.
    const bool bedFree = CountHired() < CountBeds();
    j.hire.count = 0;
    for (const THireRow& row : kHireRows) {
        TCharacter* character = TCharacters::FindById(row.character);
        // Characters that are not in the camp's data or are already hired take no entry.
        if (!character || character->IsHired() == 1) continue;
        THireEntry& e = j.hireEntries[j.hire.count];
        e.row = &row;
        e.character = character;
        e.portrait.Bind(GetPortraitAnimation(kPortraitSet, row.character), 1, nullptr, 0);
        e.skillBar.Bind(1693, 1, nullptr, 0);
        // The level is held to 0..10 and then scaled to the bar's frames, multiplying before
        // dividing so the whole-number division loses little. With 22 frames, level 4 seeks to 4 *
        // 22 / 11 = 8; level 10 gives 20, still below the frame count.
        int32_t level = character->GetFirstSkillLevel();
        if (level < 0) level = 0;
        if (level > kSkillBarFrames - 1) level = kSkillBarFrames - 1;
        e.skillBar.Seek(level * e.skillBar.GetFrameCount() / kSkillBarFrames);
        e.hire.Setup(TButtonDesc{1680, 1681, 1682, 1682, 1679, 0, 0, nullptr, nullptr, OnHireButton});
        // Must equal the entry's index, since OnHireButton takes it as the selection; hence it is
        // set before the count goes up.
        e.hire.SetUserValue(j.hire.count);
        // Needs both a free bed and the full price. With a bed free and 450 money, the rows up to
        // 400 are enabled and those from 500 on are not.
        e.hire.SetEnabled(bedFree && money >= row.price ? 1 : 0);
        ++j.hire.count;
    }
    // A shorter list leaves old content behind it: after one hire the former last entry still
    // holds its character and pictures, which are cleared here.
    for (int32_t rest = j.hire.count; rest < kHireRowCount; ++rest) {
        THireEntry& e = j.hireEntries[rest];
        e.row = nullptr;
        e.character = nullptr;
        e.portrait.Release();
        e.skillBar.Release();
        e.hire.ReleaseSprite();
    }
    LayOutHire();
    j.hire.selected = kNone;
}

// Queues the visible rows, then the arrows, and last the confirmation if an entry is selected.
void DrawHireTab() {
    TRecord& j = Record();
    QueueSprite(&j.decorations[0], 70, 115);
    QueueSprite(&j.decorations[1], 903, 123);
    for (int32_t e = j.hire.page.first; e <= j.hire.page.last; ++e) {
        THireEntry& entry = j.hireEntries[e];
        const TSlot& s = kHireSlots[e - j.hire.page.first];
        QueueSprite(&j.hire.rowBackground, s.x, s.y);
        QueueSprite(&entry.portrait, s.x + 18, s.y + 21);
        QueueTextId(GetCharacterTypeNameTextId(entry.row->character), s.x + 132, s.y + 183, kFontButtons18Red, 1, 1);
        const int32_t skill = entry.character->GetFirstSkillType();
        // A first skill outside 0..4 has no icon, and the row is drawn without one.
        if (skill >= 0 && skill < 5) QueueSprite(&j.skillIcons[skill], s.x + 128, s.y + 43);
        QueueSprite(&entry.skillBar, s.x + 183, s.y + 32);
        QueueKey(TJournal::GetHireRowText(e), s.x + 60, s.y + 210, kFontMain12Gray, 0, 0);
        QueueAmount(u"Cost: $%d", entry.row->price, s.x + 135, s.y + 248, kFontMain14Black, 0, 0);
        entry.hire.Draw(&j.list);
    }
    DrawPageArrows(&j.hire);
    const int32_t e = j.hire.selected;
    // Without a selected entry the drawing ends here.
    if (e < 0 || e >= j.hire.count) return;
    QueueSprite(&j.hire.confirmPanel, 0, 0);
    QueueSprite(&j.hireEntries[e].portrait, 450, 245);
    QueueKey(j.hireEntries[e].row->confirmText, 512, 420, kFontMain18Black, 1, 0);
    QueueAmount(u"Cost: $%d", j.hireEntries[e].row->price, 512, 460, kFontMain18Black, 1, 0);
    DrawConfirmationButtons(&j.hire, "Hire", 4);
}

// The counterpart of BuildHireTab for tents: it goes through the fixed building ids, keeps those
// that have a next level, and packs them from index 0.
void BuildUpgradeTab() {
    TRecord& j = Record();
    SetUpArrows(&j.upgrade.previousPage, &j.upgrade.nextPage, OnPreviousPage, OnNextPage);
    SetUpConfirmation(&j.upgrade, OnConfirmUpgrade, OnCancel);
    j.upgrade.rowBackground.Bind(1707, 1, nullptr, 0);
    const int32_t money = TCampState::GetMoney();
    j.upgrade.count = 0;
    for (int32_t id : kUpgradeBuildingIds) {
        TBuilding* building = TBuildings::FindById(id);
        // A building that is missing or not enabled is not offered.
        if (!building || building->GetEnabled() != 1) continue;
        // The row depends on the present level, so each building shows just its next step, never a
        // later one.
        const TUpgradeRow* row = FindUpgradeRow(building->GetType(), building->GetLevel());
        if (!row) continue;
        TUpgradeEntry& e = j.upgradeEntries[j.upgrade.count];
        e.row = row;
        e.building = building;
        e.picture.Bind(row->picture, 1, nullptr, 0);
        e.upgrade.Setup(TButtonDesc{1667, 1668, 1669, 1669, 1666, 0, 0, nullptr, nullptr, OnUpgradeButton});
        e.upgrade.SetUserValue(j.upgrade.count);
        // Money is the only condition here; upgrades need no bed. With exactly 2000, a tent priced
        // at 2000 can be chosen.
        e.upgrade.SetEnabled(money >= row->price ? 1 : 0);
        ++j.upgrade.count;
    }
    // Clears what an earlier, longer list left in the entries past the count, for example after a
    // tent reached its highest level.
    for (int32_t rest = j.upgrade.count; rest < kUpgradeBuildingCount; ++rest) {
        TUpgradeEntry& e = j.upgradeEntries[rest];
        e.row = nullptr;
        e.building = nullptr;
        e.picture.Release();
        e.upgrade.ReleaseSprite();
    }
    // The page's first entry survives the rebuild, so the player stays on the same page unless the
    // list has become too short for it.
    LayOutUpgrade();
    j.upgrade.selected = kNone;
}

void DrawUpgradeTab() {
    TRecord& j = Record();
    for (int32_t e = j.upgrade.page.first; e <= j.upgrade.page.last; ++e) {
        TUpgradeEntry& entry = j.upgradeEntries[e];
        const TSlot& s = kUpgradeSlots[e - j.upgrade.page.first];
        QueueSprite(&j.upgrade.rowBackground, s.x, s.y);
        entry.upgrade.Draw(&j.list);
        QueueSprite(&entry.picture, s.x + 11, s.y + 12);
        QueueKey(entry.row->name, s.x + 256, s.y + 49, kFontMain14Black, 1, 1);
        QueueKey(entry.row->title, s.x + 283, s.y + 136, kFontMain14Red, 1, 1);
        QueueKey(entry.row->description, s.x + 223, s.y + 190, kFontMain14Gray, 1, 1);
        QueueAmount(u"$%d", entry.row->price, s.x + 405, s.y + 31, kFontMain14Orange, 1, 0);
    }
    DrawPageArrows(&j.upgrade);
    const int32_t e = j.upgrade.selected;
    // The row index e is checked against the count before the entry's row is read, as entries past
    // the count have a null row.
    if (e < 0 || e >= j.upgrade.count) return;
    QueueSprite(&j.upgrade.confirmPanel, 0, 0);
    QueueSprite(&j.upgradeEntries[e].picture, 410, 255);
    QueueKey(j.upgradeEntries[e].row->title, 512, 420, kFontMain18Black, 1, 0);
    QueueAmount(u"Cost: $%d", j.upgradeEntries[e].row->price, 512, 460, kFontMain18Black, 1, 0);
    DrawConfirmationButtons(&j.upgrade, "Upgrade", 3);
}

int32_t HandleTradeTab(int32_t tab, const TMouseState& mouse) {
    TRecord& j = Record();
    TTradeTab& trade = tab == kJournalHire ? j.hire : j.upgrade;
    // An open confirmation holds back the arrows and all rows, so the selected entry cannot change
    // while its price is being confirmed.
    if (trade.selected != kNone) {
        trade.confirm.HandleMouse(mouse);
        trade.cancel.HandleMouse(mouse);
        return 1;
    }
    trade.previousPage.HandleMouse(mouse);
    trade.nextPage.HandleMouse(mouse);
    for (int32_t e = trade.page.first; e <= trade.page.last; ++e) {
        if (tab == kJournalHire) {
            j.hireEntries[e].hire.HandleMouse(mouse);
        } else {
            j.upgradeEntries[e].upgrade.HandleMouse(mouse);
        }
        // A click that opened the confirmation leaves the other rows alone.
        if (trade.selected != kNone) break;
    }
    // Also answered in the call whose click has just opened a confirmation; the next call is the
    // first to answer 1.
    return 0;
}

// Runs over the full entry arrays and not up to the counts, which ReleaseTab has already set to 0.
void ReleaseTrade() {
    TRecord& j = Record();
    ReleaseTab(&j.hire);
    ReleaseTab(&j.upgrade);
    for (TSprite& s : j.decorations) s.Release();
    for (TSprite& s : j.skillIcons) s.Release();
    for (THireEntry& e : j.hireEntries) {
        e.portrait.Release();
        e.skillBar.Release();
        e.hire.ReleaseSprite();
    }
    for (TUpgradeEntry& e : j.upgradeEntries) {
        e.picture.Release();
        e.upgrade.ReleaseSprite();
    }
}

}  // namespace journal

using journal::Record;

int32_t TJournal::GetHireEntryCount() { return Record().hire.count; }
// This and the other entry getters test against the count, not the array size, and answer null
// outside it. What they return belongs to the present list: the next build may put another offer
// at the same index.
TCharacter* TJournal::GetHireCharacter(int32_t entry) {
    return entry >= 0 && entry < Record().hire.count ? Record().hireEntries[entry].character : nullptr;
}
const THireRow* TJournal::GetHireRow(int32_t entry) {
    return entry >= 0 && entry < Record().hire.count ? Record().hireEntries[entry].row : nullptr;
}
TButton* TJournal::GetHireButton(int32_t entry) {
    return entry >= 0 && entry < Record().hire.count ? &Record().hireEntries[entry].hire : nullptr;
}
const char* TJournal::GetHireRowText(int32_t entry) {
    if (entry < 0 || entry >= Record().hire.count) return "";
    const journal::THireEntry& e = Record().hireEntries[entry];
    return e.hire.IsDisabled() ? "Hire.NeedMoreBeds" : e.row->rowText;
}
TJournalPage TJournal::GetHirePage() { return Record().hire.page; }
int32_t TJournal::GetUpgradeEntryCount() { return Record().upgrade.count; }
TBuilding* TJournal::GetUpgradeBuilding(int32_t entry) {
    return entry >= 0 && entry < Record().upgrade.count ? Record().upgradeEntries[entry].building : nullptr;
}
const TUpgradeRow* TJournal::GetUpgradeRow(int32_t entry) {
    return entry >= 0 && entry < Record().upgrade.count ? Record().upgradeEntries[entry].row : nullptr;
}
TButton* TJournal::GetUpgradeButton(int32_t entry) {
    return entry >= 0 && entry < Record().upgrade.count ? &Record().upgradeEntries[entry].upgrade : nullptr;
}
TJournalPage TJournal::GetUpgradePage() { return Record().upgrade.page; }

// Looks at the current tab only, so a selection left on the other trade tab is not reported.
int32_t TJournal::GetSelectedEntry() {
    const journal::TRecord& j = Record();
    if (j.currentTab == kJournalHire) return j.hire.selected;
    if (j.currentTab == kJournalUpgrade) return j.upgrade.selected;
    return kNone;
}

// Answers null for a tab that has no trade buttons and for a number outside 0..3. The buttons live
// in the journal's record, so the caller does not own them.
TButton* TJournal::GetTradeButton(int32_t tab, int32_t which) {
    if (tab != kJournalHire && tab != kJournalUpgrade) return nullptr;
    journal::TTradeTab& t = tab == kJournalHire ? Record().hire : Record().upgrade;
    switch (which) {
        case 0: return &t.previousPage;
        case 1: return &t.nextPage;
        case 2: return &t.confirm;
        case 3: return &t.cancel;
        default: return nullptr;
    }
}
