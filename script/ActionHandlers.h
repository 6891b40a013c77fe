#pragma once
// The handlers of the action rows (script/Actions.cpp), written in topic files beside it. Each
// START and UPDATE has the signature of script/ScriptTables.h.
#include <cstdint>

class TApplication;

// Flow, script control and waits (Actions_flow.cpp).
int32_t ActionWaitUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionEndStoryStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionQuitGameStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRearmScriptStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRequestState83Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitJournalClosedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRequestState88Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionCancelScriptStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitMessageClosedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);

// The puzzles and the camp's zones (Actions_puzzles.cpp).
void ActionEnterPuzzleStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionExitPuzzleStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkPuzzleSolvedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionOpenZoneStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
