// Interface actions: message and caption boxes, tutorial goals, tips, markers, highlights, the
// panel's and the journal's switches, the hints' switch, the notices, the fortune pop-up, the camp
// view's mouse and the naming dialog. The message box, the text input and the journal stand above
// this layer: they are reached through the table the application hands in (script/ScriptScreens.h).
#include "app/Application.h"
#include "core/Log.h"
#include "engine/Localization.h"
#include "script/ActionHandlers.h"
#include "script/ActionRanges.h"
#include "script/Hints.h"
#include "script/ScriptRegisters.h"
#include "script/ScriptMessage.h"
#include "script/ScriptScreens.h"
#include "script/ScriptTables.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "ui/FortunePopup.h"
#include "ui/Highlights.h"
#include "ui/Hud.h"
#include "ui/MapInput.h"
#include "ui/Markers.h"
#include "ui/Notices.h"
#include "ui/TipBalloon.h"

namespace {

constexpr int32_t kNameAllowedKey = 2;  // the text whose characters a name may hold
constexpr int32_t kNameMaximum = 8;
constexpr int32_t kNameCannotCancel = 0;

const TScriptMessage& MessageOf(const void* record) { return *static_cast<const TScriptMessage*>(record); }

// The naming dialog's answer: the walker whose id register 8 holds takes the name.
int NameWalker(const char16_t* text, int32_t, TApplication*) {
    const int32_t id = TScriptRegisters::Get(kRegNamedWalker);
    if (TWalker* w = TWalkers::FindById(id)) {
        w->SetName(text);
    } else {
        WriteLog("The name entered is given to no walker: none has id %d any more", id);
    }
    return 1;
}

}  // namespace

// --- Messages --------------------------------------------------------------------------------

// Each frame: once this record's box was shown (the box's last serial is the record's), done as
// soon as it is no longer visible; before that, shown when no other box is up. The box forgets
// its serial when its state is left, so a re-armed script shows its box again.
int32_t ActionShowMessageUpdate(int32_t, TApplication* app, const void* record, int32_t*) {
    const TScriptMessage& info = MessageOf(record);
    if (ScreensGetShownMessage() == info.serial) return ScreensIsMessageVisible() ? 0 : 1;
    if (!ScreensIsMessageVisible()) ScreensShowMessage(info, app);
    return 0;
}

// --- Tutorial goals and hints ------------------------------------------------------------------

void ActionSetTutorialMessageStart(int32_t, TApplication*, const void* record, int32_t*) {
    TTutorial::SetCurrent(RecordValue(record, 0));
}
void ActionClearTutorialMessageStart(int32_t, TApplication*, const void*, int32_t*) { TTutorial::ClearCurrent(); }
void ActionQueueTutorialMessageStart(int32_t, TApplication*, const void* record, int32_t*) {
    TTutorial::Push(RecordValue(record, 0));
}
void ActionUnqueueTutorialMessageStart(int32_t, TApplication*, const void* record, int32_t*) {
    TTutorial::Remove(RecordValue(record, 0));
}

void ActionSetHintsEnabledStart(int32_t, TApplication*, const void* record, int32_t*) {
    THints::SetEnabled(RecordValue(record, 0));
}

// --- Journal ---------------------------------------------------------------------------------

void ActionOpenJournalTabStart(int32_t, TApplication* app, const void* record, int32_t*) {
    ScreensSetJournalTab(RecordValue(record, 0));
    app->SetNextState(StateJournal);
}
void ActionSetJournalTabEnabledStart(int32_t, TApplication*, const void* record, int32_t*) {
    ScreensSetJournalTabEnabled(RecordValue(record, 0), RecordValue(record, 1));
}
void ActionMarkStorySeenStart(int32_t, TApplication*, const void* record, int32_t*) {
    ScreensUnlockStoryPage(RecordValue(record, 0));
}
void ActionWaitJournalClickStart(int32_t, TApplication*, const void*, int32_t*) { ScreensClearJournalClick(); }
int32_t ActionWaitJournalClickUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return ScreensWasJournalClicked() ? 1 : 0;
}

// --- Naming dialog ---------------------------------------------------------------------------

// {walker id, prompt text, initial text or none}: register 8 keeps the walker while the dialog
// is open; done once the dialog is neither open nor asked for.
void ActionAskNameStart(int32_t, TApplication* app, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    if (!TWalkers::FindById(id)) return ReportAbsentId(kActionAskName, "walker", id);
    TScriptRegisters::Set(kRegNamedWalker, id);
    const int32_t initial = RecordValue(record, 2);
    ScreensOpenTextInput(RecordValue(record, 1), kNameAllowedKey, kNameMaximum,
                         initial == kNone ? nullptr : TLocalization::GetWideText(initial), NameWalker, kNameCannotCancel,
                         app);
}
int32_t ActionAskNameUpdate(int32_t, TApplication* app, const void*, int32_t*) {
    return app->GetState() != StateTextInput && app->GetNextState() != StateTextInput;
}

// --- The camp view's mouse ---------------------------------------------------------------------

// 1 blocks (a pending order is dropped, a drag ends, the view ignores the mouse); any other
// value unblocks.
void ActionBlockMapInputStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (RecordValue(record, 0) == 1) TMapInput::Block();
    else TMapInput::Unblock();
}

// --- Tips --------------------------------------------------------------------------------------

// {tip, screen, closable, expires, point (x low, y high), at point, anchored}.
void ActionShowTipStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t tip = RecordValue(record, 0), screen = RecordValue(record, 1);
    const int32_t closable = RecordValue(record, 2), expires = RecordValue(record, 3);
    if (RecordValue(record, 5) == 1)
        TTipBalloon::ShowAt(tip, screen, closable, expires, static_cast<uint32_t>(RecordValue(record, 4)),
                            RecordValue(record, 6));
    else
        TTipBalloon::Show(tip, screen, closable, expires);
}
void ActionHideTipStart(int32_t, TApplication*, const void*, int32_t*) { TTipBalloon::Hide(); }
int32_t ActionWaitTipClosedUpdate(int32_t, TApplication*, const void*, int32_t*) { return !TTipBalloon::IsShown(); }

// --- The panel and the notices -----------------------------------------------------------------

int32_t ActionWaitCollectionHoverUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return THud::HasHoveredCollection() ? 1 : 0;
}
void ActionHudOp81Start(int32_t, TApplication*, const void* record, int32_t*) {
    THud::SetJournalButtonEnabled(RecordValue(record, 0));
}
void ActionHudOp87Start(int32_t, TApplication*, const void* record, int32_t*) {
    THud::SetMapButtonEnabled(RecordValue(record, 0));
}
void ActionHudOp150Start(int32_t, TApplication*, const void* record, int32_t*) {
    THud::SetFeaturedCollection(RecordValue(record, 0));
}
void ActionShowHighlightStart(int32_t, TApplication*, const void* record, int32_t*) {
    THighlights::Show(RecordValue(record, 0));
}
void ActionHideHighlightStart(int32_t, TApplication*, const void* record, int32_t*) {
    THighlights::Hide(RecordValue(record, 0));
}

int32_t IsNoticeOfKindShown(int32_t kind) {
    for (int32_t row = 0; row < TNotices::Count(); ++row)
        if (TNotices::GetKind(row) == kind) return 1;
    return 0;
}
int32_t ActionWaitNoticeGoneUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return !IsNoticeOfKindShown(RecordValue(record, 0));
}

void ActionSuppressFortunePopupStart(int32_t, TApplication*, const void* record, int32_t*) {
    TFortunePopup::SetSuppressed(RecordValue(record, 0));
}

// --- Markers -----------------------------------------------------------------------------------

namespace {

// The lowest pool slot whose character in play passes the test, none when nobody does.
template <typename TTest>
int32_t FirstCharacterSlot(TTest test) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c && c->GetId() != kNone && test(*c)) return i;
    }
    return kNone;
}

// The marker pairs over a character found by a test: each keeps the slot it marked in its own
// register under its own tag, so the unmarking removes exactly what its marking added.
struct TMarkPair {
    int32_t reg;
    int32_t tag;
    bool noneWhenNobody;  // the register becomes none when nobody passes; else it keeps its slot
};
constexpr TMarkPair kMarkHungry{kRegHungry, 0, false};
constexpr TMarkPair kMarkTired{kRegTired, 2, false};
constexpr TMarkPair kMarkExhausted{kRegExhausted, 3, false};
constexpr TMarkPair kMarkTestE{kRegTestE, 1, false};
constexpr TMarkPair kMarkJustHired{kRegJustHired, 4, false};
constexpr TMarkPair kMarkInRelation{kRegInRelation, 5, true};
constexpr TMarkPair kMarkInRelation2{kRegInRelation2, 6, true};
constexpr int32_t kFlowerBedTag = 29;

void MarkFound(const TMarkPair& pair, int32_t slot) {
    if (slot != kNone || pair.noneWhenNobody) TScriptRegisters::Set(pair.reg, slot);
    TMarkers::Add(kMarkCharacter, TScriptRegisters::Get(pair.reg), pair.tag);
}
void UnmarkFound(const TMarkPair& pair) {
    TMarkers::Remove(kMarkCharacter, TScriptRegisters::Get(pair.reg), pair.tag);
    TScriptRegisters::Set(pair.reg, kNone);
}

// The key of the thing a {id, tag} record names, or none after reporting it absent.
int32_t CharacterKey(int32_t opcode, int32_t id) {
    const int32_t slot = TCharacters::FindById(id) ? TCharacters::IndexOfId(id) : kNone;
    if (slot == kNone) ReportAbsentId(opcode, "character", id);
    return slot;
}
int32_t WalkerKey(int32_t opcode, int32_t id) {
    const int32_t index = TWalkers::FindById(id) ? TWalkers::IndexOfId(id) : kNone;
    if (index == kNone) ReportAbsentId(opcode, "walker", id);
    return index;
}
int32_t BuildingKey(int32_t opcode, int32_t id) {
    int32_t slot = kNone;
    const TBuilding* b = TBuildings::FindById(id, &slot);
    if (!b || b->GetType() == kNone) {
        ReportAbsentId(opcode, "building", id);
        return kNone;
    }
    return slot;
}
int32_t MapObjectKey(int32_t opcode, int32_t id) {
    int32_t slot = kNone;
    const TMapObject* o = TMapObjects::FindById(id, &slot);
    if (!o || o->GetType() == kNone) {
        ReportAbsentId(opcode, "map object", id);
        return kNone;
    }
    return slot;
}
// An item's id is its index.
int32_t ItemKey(int32_t opcode, int32_t id) {
    if (!TItems::Get(id)) {
        ReportAbsentId(opcode, "item", id);
        return kNone;
    }
    return id;
}

using TKeyOf = int32_t (*)(int32_t opcode, int32_t id);
void MarkById(int32_t opcode, TKeyOf keyOf, int32_t kind, const void* record, bool add) {
    const int32_t key = keyOf(opcode, RecordValue(record, 0));
    if (key == kNone) return;
    if (add) TMarkers::Add(kind, key, RecordValue(record, 1));
    else TMarkers::Remove(kind, key, RecordValue(record, 1));
}

// The flower bed action 155 remembered in register 10; none there leaves the markers alone.
void MarkFlowerBed(int32_t opcode, bool add) {
    const int32_t slot = TScriptRegisters::Get(kRegFlowerBed);
    if (slot == kNone) {
        WriteLog("Script action %d (%s): no flower bed was found; no marker changes", opcode,
                 kScriptActions[opcode].name);
        return;
    }
    if (add) TMarkers::Add(kMarkMapObject, slot, kFlowerBedTag);
    else TMarkers::Remove(kMarkMapObject, slot, kFlowerBedTag);
}

}  // namespace

void ActionMarkHungryStart(int32_t, TApplication*, const void*, int32_t*) {
    MarkFound(kMarkHungry, FirstCharacterSlot([](const TCharacter& c) { return c.IsHungerMax(); }));
}
void ActionUnmarkHungryStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkHungry); }
void ActionMarkTiredStart(int32_t, TApplication*, const void*, int32_t*) {
    MarkFound(kMarkTired, FirstCharacterSlot([](const TCharacter& c) { return c.IsTired(); }));
}
void ActionUnmarkTiredStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkTired); }
void ActionMarkExhaustedStart(int32_t, TApplication*, const void*, int32_t*) {
    MarkFound(kMarkExhausted, FirstCharacterSlot([](const TCharacter& c) { return c.IsExhausted(); }));
}
void ActionUnmarkExhaustedStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkExhausted); }
// Its test is passed by nobody: the register keeps what it holds.
void ActionMarkByTestEStart(int32_t, TApplication*, const void*, int32_t*) { MarkFound(kMarkTestE, kNone); }
void ActionUnmarkByTestEStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkTestE); }
void ActionMarkJustHiredStart(int32_t, TApplication*, const void*, int32_t*) {
    MarkFound(kMarkJustHired, FirstCharacterSlot([](const TCharacter& c) { return c.WasJustHired(); }));
}
void ActionUnmarkJustHiredStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkJustHired); }
void ActionMarkInRelationStart(int32_t, TApplication*, const void*, int32_t*) {
    MarkFound(kMarkInRelation,
              FirstCharacterSlot([](const TCharacter& c) { return c.GetRelationState() == kRelationThinkingOf; }));
}
void ActionClearInRelationMarkStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkInRelation); }
void ActionMarkInRelation2Start(int32_t, TApplication*, const void*, int32_t*) {
    MarkFound(kMarkInRelation2,
              FirstCharacterSlot([](const TCharacter& c) { return c.GetRelationState() == kRelationThoughtOf; }));
}
void ActionUnmarkInRelationStart(int32_t, TApplication*, const void*, int32_t*) { UnmarkFound(kMarkInRelation2); }

void ActionMarkBuildingStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionMarkBuilding, BuildingKey, kMarkBuilding, r, true);
}
void ActionUnmarkBuildingStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionUnmarkBuilding, BuildingKey, kMarkBuilding, r, false);
}
void ActionMarkMapObjectStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionMarkMapObject, MapObjectKey, kMarkMapObject, r, true);
}
void ActionUnmarkMapObjectStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionUnmarkMapObject, MapObjectKey, kMarkMapObject, r, false);
}
void ActionMarkCharacterStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionMarkCharacter, CharacterKey, kMarkCharacter, r, true);
}
void ActionUnmarkCharacterStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionUnmarkCharacter, CharacterKey, kMarkCharacter, r, false);
}
void ActionMarkItemStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionMarkItem, ItemKey, kMarkItem, r, true);
}
void ActionUnmarkItemStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionUnmarkItem, ItemKey, kMarkItem, r, false);
}
void ActionMarkWalkerStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionMarkWalker, WalkerKey, kMarkWalker, r, true);
}
void ActionUnmarkWalkerStart(int32_t, TApplication*, const void* r, int32_t*) {
    MarkById(kActionUnmarkWalker, WalkerKey, kMarkWalker, r, false);
}
void ActionMarkRemembered2Start(int32_t, TApplication*, const void*, int32_t*) {
    MarkFlowerBed(kActionMarkRemembered2, true);
}
void ActionUnmarkRemembered2Start(int32_t, TApplication*, const void*, int32_t*) {
    MarkFlowerBed(kActionUnmarkRemembered2, false);
}
// {point (x low, y high), tag}.
void ActionMarkerOp163Start(int32_t, TApplication*, const void* r, int32_t*) {
    TMarkers::AddAtPoint(static_cast<uint32_t>(RecordValue(r, 0)), RecordValue(r, 1));
}
void ActionMarkerOp164Start(int32_t, TApplication*, const void* r, int32_t*) {
    TMarkers::RemoveAtPoint(static_cast<uint32_t>(RecordValue(r, 0)), RecordValue(r, 1));
}
