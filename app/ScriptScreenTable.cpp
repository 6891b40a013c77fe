#include "app/ScriptScreenTable.h"

#include "screens/MessageBox.h"
#include "screens/TextInput.h"
#include "script/ScriptScreens.h"

namespace {
// The journal is not part of the game yet: its entries stay empty until it is.
const TScriptScreens kGameScreens = {
    TMessageBox::Show,     TMessageBox::IsVisible, TMessageBox::GetShownId, TTextInput::Open,
    nullptr,               nullptr,                nullptr,                 nullptr,
    nullptr,               nullptr,                nullptr,
};
}  // namespace

void HandScreensToScripts() { UseScriptScreens(&kGameScreens); }
