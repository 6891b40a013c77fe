// Conditions on the other scripts and on the scene's skip request.
#include "script/ConditionHandlers.h"
#include "script/ScreenFade.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"

int32_t CondNever(int32_t, TApplication*, const void*) { return 0; }

int32_t CondScriptFinished(int32_t, TApplication*, const void* record) {
    return TScriptStore::IsFinished(RecordValue(record, 0));
}

int32_t CondScriptNotRunning(int32_t, TApplication*, const void* record) {
    return TScriptStore::IsRunning(RecordValue(record, 0)) == 0;
}

// The clean-up of a cut scene: it holds once the scene has finished, or while the scene runs
// and the player asked to skip it, so the clean-up runs whether the scene was skipped or not.
int32_t CondScriptDoneOrSkipped(int32_t, TApplication*, const void* record) {
    const int32_t key = RecordValue(record, 0);
    return (TScreenFade::IsSkipRequested() && TScriptStore::IsRunning(key)) || TScriptStore::IsFinished(key);
}
