#include "script/ScriptStore.h"

void TScriptStore::RunAll(int32_t, TApplication*) {}
void TScriptStore::Reset() {}
void TScriptStore::Clear() {}
