#include "app/ScriptScreenTable.h"

#include "screens/MessageBox.h"
#include "screens/TextInput.h"
#include "script/ScriptScreens.h"
#include "ui/Journal.h"

namespace {
const TScriptScreens kGameScreens = {
    TMessageBox::Show,         TMessageBox::IsVisible,   TMessageBox::GetShownId,
    TTextInput::Open,          TJournal::SetTab,         TJournal::SetTabEnabled,
    TJournal::UnlockStoryPage, TJournal::GetTab,         TJournal::WasStoryReplayed,
    TJournal::ClearClickedFlag, TJournal::GetClickedFlag,
};
}  // namespace

void HandScreensToScripts() { UseScriptScreens(&kGameScreens); }
