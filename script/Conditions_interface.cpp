// Conditions on the application's states, the camera, the tutorial, the tips, the notices and the
// journal. The previous
// state stays until the next switch, so the journal counts as just opened for its whole stay and
// as just left until the next switch.
#include "app/Application.h"
#include "script/ActionHandlers.h"
#include "script/ConditionHandlers.h"
#include "script/ScriptConditions.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptScreens.h"
#include "script/ScriptTables.h"
#include "script/Tutorial.h"
#include "sim/Session.h"
#include "ui/Camera.h"
#include "ui/TipBalloon.h"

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

// --- The camera --------------------------------------------------------------------------------

// The first world tick of a new game: the view jumps to the camp's bottom-left corner.
int32_t CondCameraToBottom(int32_t, TApplication*, const void*) {
    if (TSession::GetWorldTicks() != 1) return 0;
    TCamera::SetX(0);
    TCamera::SetY(TCamera::GetMapHeight() - TCamera::GetScreenHeight());
    return 1;
}

// Only in the camp state: the first evaluation stores the view's position and arms; it holds
// (and disarms) once the position differs from the stored start and equals the last one seen.
int32_t CondCameraMovedAndStopped(int32_t, TApplication* app, const void*) {
    if (app->GetState() != StateGame) return 0;
    const int32_t x = TCamera::GetX(), y = TCamera::GetY();
    if (!TScriptConditions::Get(kLatchCameraArmed)) {
        TScriptConditions::Set(kLatchCameraStartX, x);
        TScriptConditions::Set(kLatchCameraStartY, y);
        TScriptConditions::Set(kLatchCameraLastX, x);
        TScriptConditions::Set(kLatchCameraLastY, y);
        TScriptConditions::Set(kLatchCameraArmed, 1);
        return 0;
    }
    const bool moved = x != TScriptConditions::Get(kLatchCameraStartX) || y != TScriptConditions::Get(kLatchCameraStartY);
    const bool still = x == TScriptConditions::Get(kLatchCameraLastX) && y == TScriptConditions::Get(kLatchCameraLastY);
    if (moved && still) {
        TScriptConditions::Set(kLatchCameraArmed, 0);
        return 1;
    }
    TScriptConditions::Set(kLatchCameraLastX, x);
    TScriptConditions::Set(kLatchCameraLastY, y);
    return 0;
}

// --- The tutorial and the journal ---------------------------------------------------------------

// The player clicked the current goal in this frame (the click comes before the scripts).
int32_t CondTutorialActionRan(int32_t, TApplication*, const void*) { return TTutorial::WasActionRun(); }

int32_t CondJournalTab(int32_t, TApplication*, const void* record) {
    return ScreensGetJournalTab() == RecordValue(record, 0);
}

int32_t CondStoryReplayed(int32_t, TApplication*, const void* record) {
    return ScreensWasStoryReplayed(RecordValue(record, 0)) ? 1 : 0;
}

// --- Tips and notices ----------------------------------------------------------------------------

int32_t CondNoTipShown(int32_t, TApplication*, const void*) { return !TTipBalloon::IsShown(); }

// A tip outside 0..73 was never seen (and is not the none of an empty balloon).
int32_t CondTipSeen(int32_t, TApplication*, const void* record) {
    const int32_t tip = RecordValue(record, 0);
    if (tip < 0 || tip >= kTipCount) return 0;
    return (TTipBalloon::IsShown() && TTipBalloon::GetCurrent() == tip) || TTipBalloon::WasShown(tip);
}

int32_t CondNoticeShown(int32_t, TApplication*, const void* record) {
    return IsNoticeOfKindShown(RecordValue(record, 0));
}
