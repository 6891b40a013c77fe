#pragma once
// The journal's statics and the helpers its tab files share (ui/Journal.cpp, ui/Journal_trade.cpp).
// Internal to the journal.
#include <cstdint>

#include "core/None.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "sim/Collections.h"
#include "ui/Button.h"
#include "ui/Journal.h"

class TBuilding;
class TCharacter;

namespace journal {

constexpr int32_t kClickSfx = 8;

struct THireEntry {
    const THireRow* row = nullptr;
    TCharacter* character = nullptr;
    TSprite portrait;
    TButton hire;        // its user value is the entry's index
    TSprite skillBar;
};

struct TUpgradeEntry {
    const TUpgradeRow* row = nullptr;
    TBuilding* building = nullptr;
    TSprite picture;
    TButton upgrade;     // its user value is the entry's index
};

struct TItemSlot {
    TSprite sprite;
    int32_t picture = kNone;
    int32_t category = kNone;
};

// The Hire and Upgrade tabs' shared parts: page buttons, the confirmation and the page.
struct TTradeTab {
    TButton previousPage;
    TButton nextPage;
    TSprite confirmPanel;
    TButton confirm;
    TButton cancel;
    TSprite rowBackground;
    TJournalPage page;
    int32_t count = 0;
    int32_t selected = kNone;   // the entry whose confirmation is open
};

struct TRecord {
    // Lives for the whole game.
    int32_t tabEnabled[kJournalTabCount] = {1, 1, 1, 1};
    int32_t currentTab = kJournalUpgrade;
    int32_t unlocked[kStoryPageCount] = {};
    int32_t clicked = 0;
    // Rebuilt by each enter.
    int32_t spread = kNone;
    int32_t replayed[kStoryPageCount] = {};

    TSprite background;
    TSprite tabPictures[kJournalTabCount];
    TButton close;

    // Storyline.
    TButton previousSpread;
    TButton nextSpread;
    TButton replay[2];          // left, right page
    TSprite spine;
    TSprite pagePictures[2];

    // Collections.
    const TCollection* shown[kMaxCollections] = {};
    TSprite icons[kMaxCollections];
    int32_t shownCount = 0;
    int32_t selectedCollection = kNone;
    TSprite listHighlight;
    TButton unsorted;
    TButton listButtons[kMaxCollections];
    TSprite slotFrame;
    TSprite categoryFrames[5];
    TItemSlot slots[kJournalItemSlots];
    int32_t filledSlots = 0;
    int32_t slotCount = 0;

    // Hire.
    TTradeTab hire;
    TSprite decorations[2];
    TSprite skillIcons[5];
    THireEntry hireEntries[kHireRowCount];

    // Upgrade.
    TTradeTab upgrade;
    TUpgradeEntry upgradeEntries[kUpgradeBuildingCount];

    TRenderList list;
};

TRecord& Record();

void Click();
// A text id's glyphs, or a UTF-16 text's.
void QueueKey(const char* key, int32_t x, int32_t y, int32_t font, int32_t lines, int32_t block);
void QueueTextId(int32_t textId, int32_t x, int32_t y, int32_t font, int32_t lines, int32_t block);
void QueueWide(const char16_t* text, int32_t x, int32_t y, int32_t font, int32_t lines, int32_t block);
// "Cost: $%d" or "$%d" with the amount.
void QueueAmount(const char16_t* format, int32_t amount, int32_t x, int32_t y, int32_t font, int32_t lines,
                 int32_t block);
void QueueSprite(TSprite* sprite, int32_t x, int32_t y);
// A button's label centred both ways at its centre moved by (0, dy).
void QueueButtonLabel(TButton* button, const char* key, int32_t dy);
// The storyline's arrow buttons at a place, as the page buttons of every tab use them.
void SetUpArrows(TButton* previous, TButton* next, TButtonCallback onPrevious, TButtonCallback onNext);
void SetUpConfirmation(TTradeTab* tab, TButtonCallback onConfirm, TButtonCallback onCancel);

void BuildHireTab();
void BuildUpgradeTab();
void DrawHireTab();
void DrawUpgradeTab();
// The tab's buttons get the mouse; while a confirmation is open only its two. Answers 1 when a
// confirmation was open, which ends the journal's input for the frame.
int32_t HandleTradeTab(int32_t tab, const TMouseState& mouse);
void ReleaseTrade();

}  // namespace journal
