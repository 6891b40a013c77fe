// The camp screen's orders as data: the scene's set-up, the frame's updates, the camp passes
// into the world list and its copies, the screen passes, the steps after drawing, every leave's
// steps and the scene's tear-down.
#include "app/Application.h"
#include "app/SaveGame.h"
#include "core/ProcessFlags.h"
#include "engine/Cursors.h"
#include "engine/Music.h"
#include "engine/RenderList.h"
#include "engine/SoundSystem.h"
#include "screens/GameScreen.h"
#include "script/EventSounds.h"
#include "script/Hints.h"
#include "script/ScreenFade.h"
#include "script/ScriptStore.h"
#include "script/Tutorial.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/CampScenery.h"
#include "ui/CharPanel.h"
#include "ui/FlyingSprites.h"
#include "ui/FortunePopup.h"
#include "ui/Highlights.h"
#include "ui/Hud.h"
#include "ui/InfoPopup.h"
#include "ui/ItemViews.h"
#include "ui/Journal.h"
#include "ui/MapBackground.h"
#include "ui/MapObjectViews.h"
#include "ui/MapSpots.h"
#include "ui/Markers.h"
#include "ui/Selection.h"
#include "ui/StatusIcons.h"
#include "ui/TipBalloon.h"
#include "ui/WalkerAvatars.h"
#include "ui/WorldOverlays.h"

namespace {

// Used both to start the music in the set-up and to stop it in the tear-down, so the two must name
// the same playlist.
constexpr int32_t kInGamePlaylist = 1;

// Takes the array by reference and deduces its length, so a row added to a table is counted
// without further change. A plain pointer does not compile here.
template <class T, int32_t N>
constexpr int32_t CountOf(const T (&)[N]) {
    return N;
}

// True while a character is being carried. The passes below use it to leave that character out of
// the ordinary drawing and to queue it in CarriedCharacter instead.
bool Picking() { return TSelection::IsPicking() != 0; }

// --- Scene set-up ---------------------------------------------------------------------------

void SetUpCamera(TApplication*) {
    // Reset comes first so that it cannot undo the values that follow. The limits span the whole
    // camp, 0 to 3263 across and 0 to 3720 down, and are in place before the camera is put at 88,
    // 216.
    TCamera::Reset();
    TCamera::SetMapWidth(kCampMapWidth);
    TCamera::SetMapHeight(kCampMapHeight);
    TCamera::SetMinX(0);
    TCamera::SetMinY(0);
    TCamera::SetMaxX(kCampMapWidth);
    TCamera::SetMaxY(kCampMapHeight);
    TCamera::SetX(kCampStartX);
    TCamera::SetY(kCampStartY);
}

void ResetTutorial(TApplication*) { TTutorial::Reset(); }
void ResetScripts(TApplication*) { TScriptStore::Reset(); }
void InitItemViews(TApplication*) { TItemViews::Init(); }
void InitMapBackground(TApplication*) { TMapBackground::Init(); }
void InitBuildingViews(TApplication*) { TBuildingViews::Init(); }
void InitAvatars(TApplication*) { TAvatars::Init(); }
void InitWalkerAvatars(TApplication*) { TWalkerAvatars::Init(); }
void ResetThoughts(TApplication*) { TBalloons::ResetThoughts(); }
void InitMapObjectViews(TApplication*) { TMapObjectViews::Init(); }
void ResetMapSpots(TApplication*) { TMapSpots::Reset(); }
void InitMarkers(TApplication*) { TMarkers::Init(); }
// A new story: no page unlocked, every tab back (a continued game lays its own over it).
void ResetJournal(TApplication*) { TJournal::Reset(); }
void InitScreenFade(TApplication*) { TScreenFade::Init(); }
void InitScenery(TApplication*) { TCampScenery::Init(); }
void InitFlyingSprites(TApplication*) { TFlyingSprites::Init(); }
void InitHints(TApplication*) { THints::Init(); }
void EnableHints(TApplication*) { THints::Enable(); }
void InitEventSounds(TApplication*) { TEventSounds::Init(); }
void InitHud(TApplication*) { THud::Init(); }
void InitCharPanel(TApplication*) { TCharPanel::Init(); }
void InitTipBalloon(TApplication*) { TTipBalloon::Init(); }
void InitHighlights(TApplication*) { THighlights::Init(); }
void InitInfoPopup(TApplication*) { TInfoPopup::Init(); }
void ResetFortunePopup(TApplication*) { TFortunePopup::Reset(); }
void InitWorldOverlays(TApplication*) { TWorldOverlays::Init(); }

void StartInGameMusic(TApplication*) {
    // The history is pushed before the switch, while the earlier music is still the current one.
    // PopMusic in the tear-down is the counterpart, so each set-up needs exactly one tear-down.
    TMusic::PushHistory();
    TMusic::SwitchTo(kInGamePlaylist);
}

// Comes before the continued game row, so that a speed flag restored by TGameScreen::Load is not
// set back to 0.
void NormalSpeed(TApplication*) { SetFastSpeed(0); }

// Continue: the newest valid save is laid over the new world. Loading restores the application
// record, so the game state is asked for again. A file the load refuses leaves the new world,
// and no profile save is written over the player's saves for it.
void LoadContinuedGame(TApplication* app) {
    // Any other value means a new game, which keeps the fresh world and its pending profile save.
    if (app->GetContinueFlag() != 1) return;
    // Without a usable save the game starts as a new one, and the pending profile save is still
    // written after its first frame. Only a save that was found and then refused by the load drops
    // it.
    if (TSaveGame::LoadNewest(0) == 1) {
        if (!TSaveGame::Load(app)) TGameScreen::DropProfileSave();
    }
    // Reached on each path past the flag test, so the stream is freed whether the load worked,
    // failed or never began.
    TSaveGame::FreeStream();
    app->SetNextState(StateGame);
    app->SetContinueFlag(0);
}

// The camp map never shows the glints of the dig sites (933, the plain overlay, stays).
void HideGlintsOnTheMap(TApplication*) {
    // The hidden marks belong to the map copy list alone, so the world and backdrop lists still
    // show these sprites. Clearing a list each frame only resets its counts, so setting the marks
    // once for each scene is enough.
    static const int32_t kGlints[] = {929, 930, 931, 932, 934, 935, 936, 937, 938, 939, 940};
    for (int32_t id : kGlints) TGameScreen::GetMapCopyList()->SetHidden(id, 1);
}

// Runs from top to bottom, once for each new scene. The continued game row must stay below every
// row that resets or initialises a module, or that row would wipe what the save restored. Hints
// are enabled only after their Init.
const TGameStep kSceneInits[] = {
    {"camera", SetUpCamera, 0},
    {"tutorial", ResetTutorial, 0},
    {"script store", ResetScripts, 0},
    {"item views", InitItemViews, 0},
    {"map background", InitMapBackground, 0},
    {"building views", InitBuildingViews, 0},
    {"avatars", InitAvatars, 0},
    {"walker avatars", InitWalkerAvatars, 0},
    {"balloon thoughts", ResetThoughts, 0},
    {"map-object views", InitMapObjectViews, 0},
    {"map spots", ResetMapSpots, 0},
    {"journal", ResetJournal, 0},
    {"markers", InitMarkers, 0},
    {"screen fade", InitScreenFade, 0},
    {"camp scenery", InitScenery, 0},
    {"flying sprites", InitFlyingSprites, 0},
    {"event detectors", InitHints, 0},
    {"hint notices", EnableHints, 0},
    {"event sounds", InitEventSounds, 0},
    {"hud", InitHud, 0},
    {"character panel", InitCharPanel, 0},
    {"tip balloon", InitTipBalloon, 0},
    {"information popup", InitInfoPopup, 0},
    {"highlights", InitHighlights, 0},
    {"fortune popup", ResetFortunePopup, 0},
    {"world overlays", InitWorldOverlays, 0},
    {"in-game music", StartInGameMusic, 0},
    {"normal speed", NormalSpeed, 0},
    {"continued game", LoadContinuedGame, 0},
    {"map copy hides the glints", HideGlintsOnTheMap, 0},
};

// --- Frame updates --------------------------------------------------------------------------

void EvaluateEvents(TApplication* app) { THints::EvaluateEvents(app); }
void UpdateHints(TApplication*) { THints::Update(); }
void UpdateEventSounds(TApplication* app) { TEventSounds::Update(app); }
// Runs ahead of the avatar, fade, camera and view updates in the table, so what a script changes
// there is picked up within the same frame.
void RunScripts(TApplication* app) { TScriptStore::RunAll(0, app); }
void UpdateAvatars(TApplication*) { TAvatars::Update(); }
void UpdateWalkerAvatars(TApplication*) { TWalkerAvatars::Update(); }
void StepScreenFade(TApplication*) { TScreenFade::Step(); }
// RunFrame reads the camera for the sound listener and the view origin after all updates, so both
// use the position this step leaves.
void UpdateCamera(TApplication*) { TCamera::Update(); }
void UpdateMapBackground(TApplication*) { TMapBackground::Update(); }
void UpdateStatusIcons(TApplication*) { TStatusIcons::UpdateAll(); }
void UpdateBalloons(TApplication*) { TBalloons::Update(); }
void UpdateMapObjectViews(TApplication*) { TMapObjectViews::Update(); }
void UpdateItemViews(TApplication*) { TItemViews::Update(); }
void UpdateMapSpots(TApplication*) { TMapSpots::Update(); }
void UpdateScenery(TApplication*) { TCampScenery::Update(); }
void UpdateFlyingSprites(TApplication*) { TFlyingSprites::Update(); }
void UpdateBuildingViews(TApplication*) { TBuildingViews::Update(); }
void TickMarkers(TApplication*) { TMarkers::Tick(); }
void TickHighlights(TApplication*) { THighlights::Tick(); }
void BeginTutorialFrame(TApplication*) { TTutorial::BeginFrame(); }
void TickTipBalloon(TApplication*) { TTipBalloon::Tick(); }
void UpdateHud(TApplication*) { THud::Update(); }
void ApplyCursor(TApplication*) { TCursors::Apply(); }

// Order matters: events are evaluated before the scripts run, the views update after both, and the
// cursor is applied last, once the HUD has been updated. The fade steps before the tip balloon
// row, the only one held back by a fade, so that row sees this frame's fade state.
const TGameStep kFrameUpdates[] = {
    {"event detectors", EvaluateEvents, 0},
    {"hint notices", UpdateHints, 0},
    {"event sounds", UpdateEventSounds, 0},
    {"scripts", RunScripts, 0},
    {"avatars", UpdateAvatars, 0},
    {"walker avatars", UpdateWalkerAvatars, 0},
    {"screen fade", StepScreenFade, 0},
    {"camera", UpdateCamera, 0},
    {"map background", UpdateMapBackground, 0},
    {"status icons", UpdateStatusIcons, 0},
    {"balloons", UpdateBalloons, 0},
    {"map-object views", UpdateMapObjectViews, 0},
    {"item views", UpdateItemViews, 0},
    {"map spots", UpdateMapSpots, 0},
    {"camp scenery", UpdateScenery, 0},
    {"flying sprites", UpdateFlyingSprites, 0},
    {"building views", UpdateBuildingViews, 0},
    {"markers", TickMarkers, 0},
    {"highlights", TickHighlights, 0},
    {"tutorial", BeginTutorialFrame, 0},
    {"tip balloon", TickTipBalloon, 1},
    {"hud", UpdateHud, 0},
    {"cursor", ApplyCursor, 0},
};

// --- Camp passes ----------------------------------------------------------------------------

void Ground(TRenderList* l, int32_t) { TMapBackground::Draw(l); }
// Queued right after the ground, long before the opaque buildings, so items and map objects of the
// later passes lie over these buildings.
void SeeThroughBuildings(TRenderList* l, int32_t) { TBuildingViews::DrawSeeThrough(l); }
void BackScenery(TRenderList* l, int32_t) { TCampScenery::DrawBack(l); }

// Building parts come in three layers: 0 here beneath the items, 1 among the buildings and 2 in
// PartsAbove. Map objects have two, 0 here and 1 among the buildings.
void PartsAndObjectsBelow(TRenderList* l, int32_t) {
    TBuildingViews::DrawParts(0, l);
    TMapObjectViews::Draw(0, l);
}

void Items(TRenderList* l, int32_t) { TItemViews::Draw(l); }

void BuildingsAndObjects(TRenderList* l, int32_t which) {
    // The map copy takes objects and parts before the opaque buildings, the other two lists after
    // them. The order of the calls is therefore part of the result and cannot be merged into one.
    if (which == kMapCopyList) {
        TMapObjectViews::Draw(1, l);
        TBuildingViews::DrawParts(1, l);
        TBuildingViews::DrawOpaque(l);
    } else {
        TBuildingViews::DrawOpaque(l);
        TMapObjectViews::Draw(1, l);
        TBuildingViews::DrawParts(1, l);
    }
    TItemViews::DrawLate(l);
    TCampScenery::DrawSorted(l);
    // The world overlays pass further down is not copied, so the backdrop would lack the overlays
    // without this call. The world list gets them from that pass, and the map copy has none.
    if (which == kBackdropList) TWorldOverlays::Draw(l);
}

void PartsAbove(TRenderList* l, int32_t) { TBuildingViews::DrawParts(2, l); }
void DigSitesBelow(TRenderList* l, int32_t) { TMapObjectViews::DrawDigSites(0, l); }
// The second argument leaves out the carried character, whose shadow would otherwise stay on the
// ground while the character is drawn at the top.
void CharacterShadows(TRenderList* l, int32_t) { TAvatars::DrawShadows(l, Picking() ? 1 : 0); }
void DogShadows(TRenderList* l, int32_t) { TWalkerAvatars::DrawShadows(l); }

// The copies hold the ring outside their character group, before it.
void RingInTheCopies(TRenderList* l, int32_t which) {
    // Three passes share the ring, and at most one queues it into a given list. This one serves
    // the copies, Characters serves the world list, and RingWhileCarrying takes over in the world
    // list during a carry. None draws it during a fade.
    if (which != kWorldList && !Picking() && !IsFadeRunning()) TAvatars::DrawSelectionRing(l);
}

void Characters(TRenderList* l, int32_t which) {
    // With 1 the carried character and its status icon are passed over here, since
    // CarriedCharacter queues them later; without this they would appear twice.
    const int32_t skip = Picking() ? 1 : 0;
    TAvatars::DrawAll(l, skip);
    // Status icons go into the world list only, so neither the backdrop nor the camp map shows
    // them.
    if (which == kWorldList) {
        if (!Picking() && !IsFadeRunning()) TAvatars::DrawSelectionRing(l);
        TStatusIcons::DrawAll(l, skip);
    }
    TWalkerAvatars::DrawAll(l);
    // These dig sites share the characters' group, while those of DigSitesBelow are queued
    // earlier, beneath the shadows.
    TMapObjectViews::DrawDigSites(1, l);
}

void Birds(TRenderList* l, int32_t) { TFlyingSprites::Draw(l); }
void FrontScenery(TRenderList* l, int32_t) { TCampScenery::DrawFront(l); }
void WorldOverlays(TRenderList* l, int32_t) {
    if (!IsFadeRunning()) TWorldOverlays::Draw(l);
}

// Leaves out the carried character's balloon, which CarriedCharacter queues by itself.
void Balloons(TRenderList* l, int32_t) { TBalloons::Draw(l, Picking() ? 1 : 0); }

void RingWhileCarrying(TRenderList* l, int32_t) {
    // Comes after the scenery and balloons, so during a carry the ring is not covered by them.
    if (Picking() && !IsFadeRunning()) TAvatars::DrawSelectionRing(l);
}

void SurveyMarker(TRenderList* l, int32_t) {
    if (Picking()) DrawSurveyMarker(l);
}

// The carried character comes last, above every other camp sprite.
void CarriedCharacter(TRenderList* l, int32_t) {
    // Character, icon and balloon are exactly what the ordinary passes skipped under the same
    // test, so the two sides must change together. As this pass is not copied, a carried character
    // is missing from both copies.
    if (!Picking()) return;
    TAvatars::DrawSelected(l);
    TStatusIcons::DrawSelected(l);
    TBalloons::DrawSelected(l);
    DrawTargetMarker(l);
}

void Markers(TRenderList* l, int32_t) {
    if (!IsFadeRunning()) TMarkers::Draw(l);
}

// The tip balloon anchored to a map point scrolls with the camp; one on the screen stands over the
// panels.
void TipOnTheCamp(TRenderList* l, int32_t) {
    // The anchored test here and its opposite in TipOnTheScreen mean that a shown balloon is
    // queued by just one of the two passes. Neither is copied, so a backdrop never holds the
    // balloon.
    if (!IsFadeRunning() && TTipBalloon::IsShown() && TTipBalloon::IsAnchored()) TTipBalloon::Draw(l, GetApplication());
}

void TipOnTheScreen(TRenderList* l) {
    if (!IsFadeRunning() && TTipBalloon::IsShown() && !TTipBalloon::IsAnchored()) TTipBalloon::Draw(l, GetApplication());
}

// The rows run from back to front: a later row covers an earlier one, so moving a row changes what
// hides what. The third column wraps the pass in a group and must stay 0 for passes that open
// groups of their own. The last column admits the pass to the map copy and the backdrop; birds,
// balloons, markers and all that belongs to a carry exist in the world list only.
const TCampPass kCampPasses[] = {
    {"ground", Ground, 0, 1},
    {"see-through buildings", SeeThroughBuildings, 0, 1},
    {"back scenery", BackScenery, 1, 1},
    {"building parts and map objects below", PartsAndObjectsBelow, 1, 1},
    {"items", Items, 0, 1},
    {"buildings, map objects, parts, late items, sorted scenery", BuildingsAndObjects, 1, 1},
    {"building parts above", PartsAbove, 1, 1},
    {"dig sites below", DigSitesBelow, 1, 1},
    // The shadows make their own depth-sorted groups.
    {"character shadows", CharacterShadows, 0, 1},
    {"dog shadows", DogShadows, 0, 1},
    {"selection ring in the copies", RingInTheCopies, 0, 1},
    {"characters, status icons, dog, dig sites above", Characters, 1, 1},
    {"flying sprites", Birds, 1, 0},
    {"front scenery", FrontScenery, 1, 1},
    {"world overlays", WorldOverlays, 0, 0},
    {"balloons", Balloons, 0, 0},
    {"selection ring while carrying", RingWhileCarrying, 0, 0},
    {"survey marker", SurveyMarker, 0, 0},
    {"carried character", CarriedCharacter, 1, 0},
    {"markers", Markers, 0, 0},
    {"tip balloon on the camp", TipOnTheCamp, 1, 0},
};

// --- Screen passes and the steps after drawing ----------------------------------------------

void DrawInfoPopup(TRenderList* l) {
    if (!IsFadeRunning()) TInfoPopup::Draw(l);
}

// The panel slides and draws; its live view reads this frame's world list.
void DrawCharPanel(TRenderList* l) { TCharPanel::Draw(l, TGameScreen::GetWorldList()); }
// Queued a second time on a frame that fills the backdrop, so the HUD stays visible behind the
// state drawn over the game.
void DrawHud(TRenderList* l) { THud::Draw(l); }
void DrawCharPanelTooltips(TRenderList* l) { TCharPanel::DrawTooltips(l); }
void DrawHighlights(TRenderList* l) { THighlights::DrawAll(l); }
void DrawScreenFade(TRenderList* l) { TScreenFade::Draw(l); }

// The fade is last so that it covers the panels as well. Only the HUD and the fade go into the
// backdrop too; the character panel moves its slide while drawing, so a second call in the same
// frame would move it twice. These passes must run after the camp passes, because the panel reads
// the filled world list.
const TScreenPass kScreenPasses[] = {
    {"information popup", DrawInfoPopup, 0},
    {"character panel", DrawCharPanel, 0},
    {"hud", DrawHud, 1},
    {"character panel tooltips", DrawCharPanelTooltips, 0},
    {"tip balloon on the screen", TipOnTheScreen, 0},
    {"highlights", DrawHighlights, 0},
    {"screen fade", DrawScreenFade, 1},
};

void ShowFortune(TApplication* app) { TFortunePopup::Frame(app); }

// The popup runs after both lists are drawn, so it comes on top of them, and before the frame is
// presented. During a fade the row is passed over. If it requests a state, the frame fills the
// missing copies right afterwards.
const TGameStep kLateSteps[] = {
    {"fortune popup", ShowFortune, 1},
};

// --- Leaving --------------------------------------------------------------------------------

void EndCarry(TApplication*) { TSelection::OrderSelected(kNone, kNone, kNone); }
void EndDrag(TApplication*) { TCamera::EndDrag(); }
// Clears the direction, so that the camera does not go on scrolling by itself after the return to
// the camp.
void EndScroll(TApplication*) { TCamera::SetScrollDirection(kNone); }

// Runs on every leave, even toward a screen that is only shown over the game. Enter does nothing
// on the way back from such a screen, so a carry, drag or scroll left open here would still be
// active then.
const TGameStep kLeaveSteps[] = {
    {"carry ends", EndCarry, 0},
    {"drag ends", EndDrag, 0},
    {"scroll ends", EndScroll, 0},
};

void StopInGameMusic(TApplication*) { TMusic::Stop(kInGamePlaylist); }
// Comes after the in-game playlist has been stopped, and undoes the push made by StartInGameMusic.
void PopMusic(TApplication*) { TMusic::PopHistory(); }
void ClearScripts(TApplication*) { TScriptStore::Clear(); }
void ReleaseMarkers(TApplication*) { TMarkers::Release(); }
void ClearBalloons(TApplication*) { TBalloons::Clear(); }
void ClearMapSpots(TApplication*) { TMapSpots::Clear(); }
void ClearAvatars(TApplication*) { TAvatars::Clear(); }
void ClearWalkerAvatars(TApplication*) { TWalkerAvatars::Clear(); }
void ClearMapObjectViews(TApplication*) { TMapObjectViews::Clear(); }
void ClearBuildingViews(TApplication*) { TBuildingViews::Clear(); }
void ClearItemViews(TApplication*) { TItemViews::Clear(); }
void ClearStatusIcons(TApplication*) { TStatusIcons::Clear(); }
void ReleaseScreenFade(TApplication*) { TScreenFade::Release(); }
void ClearFlyingSprites(TApplication*) { TFlyingSprites::Clear(); }
void ClearScenery(TApplication*) { TCampScenery::Clear(); }
void ReleaseTipBalloon(TApplication*) { TTipBalloon::Release(); }
void ReleaseHighlights(TApplication*) { THighlights::Release(); }
void ReleaseInfoPopup(TApplication*) { TInfoPopup::Release(); }
void StopFortunePopup(TApplication*) { TFortunePopup::Stop(); }
void ReleaseWorldOverlays(TApplication*) { TWorldOverlays::Release(); }
// Silences effects that are still playing, so none started in the camp sounds on in the menu or
// the credits.
void StopEffects(TApplication*) { TSoundSystem::StopEffects(); }

// Runs after the leave steps, and only toward quitting, the main menu or the credits. The carry
// has therefore ended before the avatars and views it refers to are cleared, and the scripts are
// cleared before the views they can act on. A module that gains resources in its set-up row needs
// its release here, or they stay held until the next scene.
const TGameStep kSceneTeardown[] = {
    {"in-game music", StopInGameMusic, 0},
    {"music history", PopMusic, 0},
    {"script store", ClearScripts, 0},
    {"markers", ReleaseMarkers, 0},
    {"balloons", ClearBalloons, 0},
    {"map spots", ClearMapSpots, 0},
    {"avatars", ClearAvatars, 0},
    {"walker avatars", ClearWalkerAvatars, 0},
    {"map-object views", ClearMapObjectViews, 0},
    {"building views", ClearBuildingViews, 0},
    {"item views", ClearItemViews, 0},
    {"status icons", ClearStatusIcons, 0},
    {"screen fade", ReleaseScreenFade, 0},
    {"flying sprites", ClearFlyingSprites, 0},
    {"camp scenery", ClearScenery, 0},
    {"tip balloon", ReleaseTipBalloon, 0},
    {"information popup", ReleaseInfoPopup, 0},
    {"highlights", ReleaseHighlights, 0},
    {"fortune popup", StopFortunePopup, 0},
    {"world overlays", ReleaseWorldOverlays, 0},
    {"sound effects", StopEffects, 0},
};

// Filled by position, so each table and its count must follow the field order of
// TGameScreenTables. Five of the tables have the same row type, and swapping two of them would
// compile and run the wrong steps.
const TGameScreenTables kTables = {
    kSceneInits,    CountOf(kSceneInits),    kFrameUpdates, CountOf(kFrameUpdates), kCampPasses,
    CountOf(kCampPasses), kScreenPasses,     CountOf(kScreenPasses), kLateSteps,     CountOf(kLateSteps),
    kLeaveSteps,    CountOf(kLeaveSteps),    kSceneTeardown, CountOf(kSceneTeardown),
};

}  // namespace

// The tables are constant and live as long as the program, so the reference can be kept.
const TGameScreenTables& GetGameScreenTables() { return kTables; }
