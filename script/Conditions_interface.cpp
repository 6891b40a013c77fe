// Conditions on the application's states. The previous state stays until the next switch, so
// the journal counts as just opened for its whole stay and as just left until the next switch.
#include "app/Application.h"
#include "script/ConditionHandlers.h"
#include "script/ScriptConditions.h"
#include "script/ScriptOpcodes.h"

int32_t CondJournalOpen(int32_t, TApplication* app, const void*) {
    return app->GetState() == StateJournal && app->GetPrevState() != StateJournal;
}

int32_t CondJournalLeft(int32_t, TApplication* app, const void*) {
    return app->GetState() != StateJournal && app->GetPrevState() == StateJournal;
}

static int32_t InCampMap(TApplication* app) { return app->GetState() == StateMap; }

int32_t CondState14Once(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondState14Once, InCampMap, app);
}
