/*
 * Connects scripts to the message box, text input and journal through one constant table of
 * function pointers. A message call through its first entry reaches ShowScriptMessage, which
 * copies the record field by field and returns the box's own result.
 */
#include "app/ScriptScreenTable.h"

#include "screens/MessageBox.h"
#include "screens/TextInput.h"
#include "script/ScriptMessage.h"
#include "script/ScriptScreens.h"
#include "ui/Journal.h"

// A script's record shown as the box's own: the same fields and serial, no callback.
int32_t ShowScriptMessage(const TScriptMessage& m, TApplication* app) {
    // A field added to both records must be copied here too, or the script's value never reaches
    // the box.
    TMessageInfo info;
    info.image = m.image;
    info.imageX = m.imageX;
    info.imageY = m.imageY;
    info.text = m.text;
    info.textX = m.textX;
    info.textY = m.textY;
    info.centreLines = m.centreLines;
    info.centreBlock = m.centreBlock;
    info.portrait = m.portrait;
    info.portraitX = m.portraitX;
    info.portraitY = m.portraitY;
    info.callerState = m.callerState;
    info.sound = m.sound;
    info.kind = m.kind;
    info.buttons = m.buttons;
    info.callback = nullptr;
    info.countdown = m.countdown;
    info.fadeFirst = m.fadeFirst;
    info.fadeBack = m.fadeBack;
    info.serial = m.serial;
    info.scriptKey = m.scriptKey;
    info.clickToClose = m.clickToClose;
    return TMessageBox::Show(info, app);
}

namespace {

// Entries are matched by position, so their order must follow TScriptScreens' members; swapping
// two of the same signature would still compile.
const TScriptScreens kGameScreens = {
    ShowScriptMessage,         TMessageBox::IsVisible,   TMessageBox::GetShownId,
    TTextInput::Open,          TJournal::SetTab,         TJournal::SetTabEnabled,
    TJournal::UnlockStoryPage, TJournal::GetTab,         TJournal::WasStoryReplayed,
    TJournal::ClearClickedFlag, TJournal::GetClickedFlag,
};

}  // namespace

// Only the address is passed; the table has static storage, so the pointer stays valid after this
// returns.
void HandScreensToScripts() { UseScriptScreens(&kGameScreens); }
