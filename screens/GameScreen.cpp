/*
 * Runs the camp screen as a fixed frame skeleton whose actual work comes from tables of function
 * pointers. A frame runs the update steps, fills the render lists from the pass tables, draws the
 * world list and then the screen list, runs the late steps and presents. The state requested by
 * then decides which copies of the camp are filled for the screen that follows. One static record
 * holds the request, drawing and save flags that connect Enter, the frame and the save functions.
 * RequestReset must come before Enter for the scene to be built.
 */
#include "screens/GameScreen.h"

#include "app/Application.h"
#include "app/SaveGame.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/Blitter.h"
#include "engine/RenderList.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "script/ScreenFade.h"
#include "sim/Session.h"
#include "ui/Camera.h"

namespace {

struct TGameScreenState {
    int32_t drawing = 1;
    int32_t resetRequest = 0;
    // Set by Enter when it builds a scene and used up at the end of the next frame, unless
    // DropProfileSave clears it first.
    int32_t profileSavePending = 0;
    // Not reset by a new game: it keeps what the last game left (0 when that ended in a pause).
    int32_t autosaveCounter = kAutosaveFrames;
    int16_t listener[2] = {0, 0};  // camera plus half the screen, for the sound
    int32_t backdropFilled = 0;
    int32_t mapCopyFilled = 0;
};

TGameScreenState g_screen;
TRenderList g_worldList;
TRenderList g_screenList;
TRenderList g_mapCopyList;
TRenderList g_backdropList;

// Null selects the game's own tables. Only the pointer is kept, so tables given to UseTables must
// outlive their use.
const TGameScreenTables* g_tables = nullptr;

const TGameScreenTables& Tables() { return g_tables ? *g_tables : GetGameScreenTables(); }

// The states drawn over the game, in the order the frame tests them.
const int32_t kOverGameStates[] = {StateMessageBox, StateInGameMenu, StateOverlay6,   StateOverlay21, StateOverlay10,
                                   StateOverlay11,  StateJournal,    StateOverlay13,  StateWordRiddles,
                                   StateShuffle,    StateMirrors,    StateTextInput,  StateMap};

void RunSteps(const TGameStep* steps, int32_t count, TApplication* app) {
    for (int32_t i = 0; i < count; ++i) {
        const TGameStep& s = steps[i];
        if (!s.run) continue;
        // Asked anew for each row, so a fade that an earlier row starts already holds back the
        // later ones of the same run.
        if (s.whileNoFade && IsFadeRunning()) continue;
        s.run(app);
    }
}

void QueueCampPass(const TCampPass& pass, TRenderList* list, int32_t which) {
    if (!pass.queue) return;
    if (pass.group) list->BeginGroup();
    pass.queue(list, which);
    if (pass.group) list->EndGroup();
}

// The camp passes into the world list (when world is set) and the copies that are asked for.
void QueueCampPasses(bool world, bool mapCopy, bool backdrop) {
    const TGameScreenTables& t = Tables();
    for (int32_t i = 0; i < t.campPassCount; ++i) {
        const TCampPass& pass = t.campPasses[i];
        // A pass function can run up to three times in a frame, once for each list, so it must not
        // advance any state. Going pass by pass keeps the table's order within each list.
        if (world) QueueCampPass(pass, &g_worldList, kWorldList);
        if (!pass.copied) continue;
        if (mapCopy) QueueCampPass(pass, &g_mapCopyList, kMapCopyList);
        if (backdrop) QueueCampPass(pass, &g_backdropList, kBackdropList);
    }
}

void QueueScreenPasses(bool screen, bool backdrop) {
    const TGameScreenTables& t = Tables();
    for (int32_t i = 0; i < t.screenPassCount; ++i) {
        const TScreenPass& pass = t.screenPasses[i];
        if (!pass.queue) continue;
        if (screen) pass.queue(&g_screenList);
        if (backdrop && pass.backdropToo) pass.queue(&g_backdropList);
    }
}

// The copies a state requested after the lists were filled: filled now, so that it still finds
// the camp behind it.
void FillLateCopies(int32_t nextState) {
    // A copy already filled in this frame is left out, since queuing again would put every entry
    // in twice. If a late step asks for the camp map when nothing was requested before, both
    // copies are filled, because StateMap counts as a state over the game too.
    const bool backdrop = TGameScreen::WantsBackdrop(nextState) && !g_screen.backdropFilled;
    const bool mapCopy = TGameScreen::WantsMapCopy(nextState) && !g_screen.mapCopyFilled;
    if (!backdrop && !mapCopy) return;
    QueueCampPasses(false, mapCopy, backdrop);
    QueueScreenPasses(false, backdrop);
    if (backdrop) g_screen.backdropFilled = 1;
    if (mapCopy) g_screen.mapCopyFilled = 1;
}

void WriteProfileSave(TApplication* app) {
    if (!g_screen.profileSavePending) return;
    if (TSaveGame::OpenForWrite(nullptr)) {
        TSaveGame::Save(app);
        TSaveGame::FreeStream();
    }
    // Cleared even when the file could not be opened, so there is one attempt for each new scene
    // and not one every frame.
    g_screen.profileSavePending = 0;
}

void CountAutosave(TApplication* app) {
    // A pause or fade sets the count to 0, so the first frame of play after it counts to -1 and
    // saves at once. From 1500, an uninterrupted run saves on its 1500th frame.
    if (TSession::IsWorldPaused() || IsFadeRunning()) {
        g_screen.autosaveCounter = 0;
        return;
    }
    g_screen.autosaveCounter -= 1;
    if (g_screen.autosaveCounter <= 0) {
        TSaveGame::Autosave(app);
        g_screen.autosaveCounter = kAutosaveFrames;
    }
}

bool IsFlag(int32_t v) { return v == 0 || v == 1; }

}  // namespace

bool IsFadeRunning() { return TScreenFade::GetState() != kFadeIdle; }

void TGameScreen::Enter(TApplication* app) {
    // The request is used up here, so returning from a screen shown over the game finds 0 and
    // keeps the scene.
    if (g_screen.resetRequest != 1) return;
    g_screen.resetRequest = 0;
    // Must precede the set-up steps: the step that loads a continued game may drop this pending
    // save again.
    g_screen.profileSavePending = 1;
    const TGameScreenTables& t = Tables();
    RunSteps(t.sceneInits, t.sceneInitCount, app);
}

void TGameScreen::Frame(TApplication* app) { RunFrame(app, 0); }

void TGameScreen::RunFrame(TApplication* app, int32_t /*context*/) {
    const TGameScreenTables& t = Tables();
    // Requested before the updates and before the lists are filled, so the menu gets its backdrop
    // from this same frame. An update step may still request another state over it.
    if (!IsWindowActive()) app->SetNextState(StateInGameMenu);
    RunSteps(t.frameUpdates, t.frameUpdateCount, app);

    // Read after the update steps, one of which moves the camera, so sound and picture use the
    // same position.
    g_screen.listener[0] = static_cast<int16_t>(TCamera::GetX() + kCameraScreenWidth / 2);
    g_screen.listener[1] = static_cast<int16_t>(TCamera::GetY() + kCameraScreenHeight / 2);
    TSoundSystem::Update(g_screen.listener);

    g_worldList.Clear();
    g_screenList.Clear();
    g_mapCopyList.Clear();
    g_backdropList.Clear();
    // The updates may have requested a state, so it is read only now. Both flags are set anew each
    // frame and tell FillLateCopies what has been done.
    const int32_t next = app->GetNextState();
    g_screen.backdropFilled = WantsBackdrop(next) ? 1 : 0;
    g_screen.mapCopyFilled = WantsMapCopy(next) ? 1 : 0;
    QueueCampPasses(true, g_screen.mapCopyFilled != 0, g_screen.backdropFilled != 0);
    QueueScreenPasses(true, g_screen.backdropFilled != 0);

    TVideo::SetViewOrigin(TCamera::GetX(), TCamera::GetY());
    // Only drawing and presenting are skipped when the flag is off; the updates, the queuing, the
    // late steps and the save counters still run.
    if (g_screen.drawing == 1) {
        DrawRenderList(&g_worldList, kDrawWorld, nullptr, nullptr);
        DrawRenderList(&g_screenList, kDrawScreen, nullptr, nullptr);
    }
    RunSteps(t.lateSteps, t.lateStepCount, app);
    // The state is asked for again because a late step may have changed it since the lists were
    // filled.
    FillLateCopies(app->GetNextState());
    if (g_screen.drawing == 1) TVideo::Present(GetMainWindowRef());

    WriteProfileSave(app);
    CountAutosave(app);
}

void TGameScreen::Leave(TApplication* app) {
    const TGameScreenTables& t = Tables();
    RunSteps(t.leaveSteps, t.leaveStepCount, app);
    const int32_t next = app->GetNextState();
    // Any other state is shown over the game: the scene stays as it is.
    if (next == StateQuit || next == StateMainMenu || next == StateCredits)
        RunSteps(t.sceneTeardown, t.sceneTeardownCount, app);
}

void TGameScreen::RequestReset() { g_screen.resetRequest = 1; }
int32_t TGameScreen::GetResetRequest() { return g_screen.resetRequest; }
void TGameScreen::ClearResetRequest() { g_screen.resetRequest = 0; }
void TGameScreen::EnableDrawing() { g_screen.drawing = 1; }
void TGameScreen::DisableDrawing() { g_screen.drawing = 0; }
int TGameScreen::IsDrawingEnabled() { return g_screen.drawing; }

TRenderList* TGameScreen::GetWorldList() { return &g_worldList; }
TRenderList* TGameScreen::GetScreenList() { return &g_screenList; }
TRenderList* TGameScreen::GetBackdropList() { return &g_backdropList; }
TRenderList* TGameScreen::GetMapCopyList() { return &g_mapCopyList; }
int32_t TGameScreen::IsBackdropFilled() { return g_screen.backdropFilled; }
int32_t TGameScreen::IsMapCopyFilled() { return g_screen.mapCopyFilled; }

int32_t TGameScreen::GetProfileSavePending() { return g_screen.profileSavePending; }
void TGameScreen::DropProfileSave() { g_screen.profileSavePending = 0; }
int32_t TGameScreen::GetAutosaveCounter() { return g_screen.autosaveCounter; }
void TGameScreen::SetAutosaveCounter(int32_t frames) { g_screen.autosaveCounter = frames; }

void TGameScreen::Save(TSaveArchive* archive) {
    archive->WriteInt(kGameScreenSaveVersion);
    archive->WriteInt(g_screen.drawing);
    archive->WriteInt(g_screen.profileSavePending);
    archive->WriteInt(GetFastSpeed());
}

void TGameScreen::Load(TSaveArchive* archive) {
    // Everything is read into locals and checked first, so a refused archive leaves the running
    // state as it was. A version 1 record has no speed flag, and the current speed then stays.
    int32_t version = 0, drawing = 0, pending = 0, fast = 0;
    archive->ReadInt(&version);
    if (version < 1 || version > kGameScreenSaveVersion) {
        archive->MarkDamaged("game screen version", version);
        return;
    }
    archive->ReadInt(&drawing);
    archive->ReadInt(&pending);
    if (version >= 2) archive->ReadInt(&fast);
    if (!IsFlag(drawing) || !IsFlag(pending)) {
        // Reports the offending value: if drawing is a valid flag, pending must be the bad one.
        archive->MarkDamaged("game screen flags", IsFlag(drawing) ? pending : drawing);
        return;
    }
    g_screen.drawing = drawing;
    g_screen.profileSavePending = pending;
    if (version >= 2) SetFastSpeed(fast);
}

const TGameScreenTables& TGameScreen::GetTables() { return Tables(); }
void TGameScreen::UseTables(const TGameScreenTables* tables) { g_tables = tables; }

bool TGameScreen::WantsBackdrop(int32_t nextState) {
    for (int32_t s : kOverGameStates)
        if (s == nextState) return true;
    return false;
}

bool TGameScreen::WantsMapCopy(int32_t nextState) { return nextState == StateMap; }
