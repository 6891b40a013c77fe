// Flow actions: state requests, script control, no-ops and the waits on the application's own
// states. A state request takes effect at the next application step, so the actions after it
// still run in this frame.
#include "app/Application.h"
#include "script/ActionHandlers.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"

void ActionQuitGameStart(int32_t, TApplication* app, const void*, int32_t*) { app->SetNextState(StateQuit); }

void ActionRearmScriptStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TScript* script = TScriptStore::FindByKey(RecordValue(record, 0))) script->Rearm();
}

void ActionCancelScriptStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TScript* script = TScriptStore::FindByKey(RecordValue(record, 0))) script->Cancel();
}

void ActionRequestState83Start(int32_t, TApplication* app, const void*, int32_t*) { app->SetNextState(StateGame); }

void ActionRequestState88Start(int32_t, TApplication* app, const void*, int32_t*) { app->SetNextState(StateMap); }

// Done once the state is neither current nor requested: a box or a journal that is about to
// open counts as open.
static int32_t NeitherCurrentNorRequested(const TApplication* app, int32_t state) {
    return app->GetState() != state && app->GetNextState() != state;
}

int32_t ActionWaitJournalClosedUpdate(int32_t, TApplication* app, const void*, int32_t*) {
    return NeitherCurrentNorRequested(app, StateJournal);
}

int32_t ActionWaitMessageClosedUpdate(int32_t, TApplication* app, const void*, int32_t*) {
    return NeitherCurrentNorRequested(app, StateMessageBox);
}
