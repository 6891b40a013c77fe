// Flow actions: state requests, script control, no-ops and the waits on the application's own
// states. A state request takes effect at the next application step, so the actions after it
// still run in this frame.
#include "app/Application.h"
#include "app/SavedGames.h"
#include "script/ActionHandlers.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "sim/Session.h"

// {frames, state, count-in-pause}: a frame counts when the application is in that state (or in
// none yet) and, unless the flag is 1, the world is not held. Done once frames frames have
// counted, the starting frame included, so a wait of 0 frames or fewer ends where it starts.
int32_t ActionWaitUpdate(int32_t, TApplication* app, const void* record, int32_t* frames) {
    const int32_t length = RecordValue(record, 0);
    const int32_t state = RecordValue(record, 1);
    const int32_t countInPause = RecordValue(record, 2);
    const int32_t current = app->GetState();
    const bool counts = (current == kNone || current == state) && (countInPause == 1 || !TSession::IsWorldPaused());
    if (counts && *frames < length) ++*frames;
    return *frames >= length;
}

// The story's end: the profile's saved games go, and the next world tick shows the credits.
void ActionEndStoryStart(int32_t, TApplication*, const void*, int32_t*) {
    DeleteAllSavedGames();
    TSession::RequestAppState(1, StateCredits);
}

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
