// Interface actions: message and caption boxes, tutorial goals, the hints' switch, the journal's
// switches and the naming dialog. The message box, the text input and the journal stand above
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
#include "sim/Walkers.h"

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
