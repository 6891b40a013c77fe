/*
 * Gives the action table and the topic files one shared set of prototypes for the functions that
 * carry out script actions. A Start returns nothing and an Update returns an int32_t, and both
 * take the same four arguments: a context number, the application, a read-only record without a
 * type and a writable frame value. An action may have a Start, an Update or both, and the two
 * halves of one action share the name before the suffix. No state is declared here. The last
 * declaration is a plain query outside this scheme, with a parameter list of its own.
 */
#pragma once
// The handlers of the action rows (script/Actions.cpp), written in topic files beside it. Each
// START and UPDATE has the signature of script/ScriptTables.h.
#include <cstdint>

// The handlers take the application only by pointer, so this declaration is enough here. A file
// that calls its methods needs the full class.
class TApplication;


// The camp: waits for work and states, the selection, characters and the dog, collections,
// money, zones and walk nodes, buildings and map objects (Actions_camp.cpp).
int32_t ActionWaitWorkAtMapObjectUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The record comes as a const void pointer, so the compiler cannot check that a row's record is of
// the type its handler reads. When a row is pointed at another handler, compare the record types
// by hand. The record is also read-only, so a wait that has to remember something between calls
// must keep it elsewhere, for example in the frame value.
int32_t ActionWaitWorkAtBuildingUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The negative waits are functions of their own and not a flag on the positive ones. A row chooses
// the sense by the function it names, and a change to how work is tested has to be considered for
// all four.
int32_t ActionWaitNotWorkingAtMapObjectUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitNotWorkingAtBuildingUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Like the other waits before ActionClearSelectionStart, this one has no Start, so whatever it
// needs to know has to be found in the Update itself.
int32_t ActionWaitSkillTypeZeroInState4Update(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitWalkerClickedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Tired, exhausted, TestE and hungry return below as selections and again as marks in the
// interface group. A change to what one of these conditions means should be checked in all three
// families. The order differs between the families, so do not match them by position.
int32_t ActionWaitTiredInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitExhaustedInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitTestEInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitHungryInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitCharacterStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The first Start of the header. It returns nothing, so a handler of this kind cannot report
// through its result that it found nothing to act on.
void ActionClearSelectionStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectExhaustedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectByTestEStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectTiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectHungryStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// One of the few actions with both halves. Its row needs the Start as well as the Update, since a
// row with the Update alone would miss whatever the Start prepares.
void ActionWaitSelectionChangeStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitSelectionChangeUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Also in two halves, with a Start and an Update that belong in the same row.
void ActionWaitTargetPickStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitTargetPickUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// From here to the end of the camp group there are only Starts.
void ActionStartCollectionStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionCollectionOp30Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionAddMoneyStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetGroupNodesStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionAddCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Has the same signature as the plain form above, so exchanging the two in a row compiles without
// any message.
void ActionAddCharacterOnceStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSpawnWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionTriggerPickupSpotStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionTriggerCyclingPropStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetPickupSpotsActiveStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCyclingPropsActiveStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The A and B forms differ only in name and are not next to each other; take care to name the
// intended one in a row.
void ActionSetBuildingFlagAStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetMapObjectClosedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingFlagBStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingObjectValueStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetMapObjectEnabledStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCharacterScriptFlagStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionFreezeHungerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionFreezeEnergyStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetHungerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The just hired character has handlers in three groups: this selection, a pan in the camera group
// and a pair of marks in the interface group.
void ActionSelectJustHiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHideSecondSkillStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionDiscoverDigSiteStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetEnergyFloorStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetHungerCapStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectCharacterByIdStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionDeselectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingLevelStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The two phases are separate actions with the same signature, so the compiler does not notice
// when one is used for the other.
void ActionForcePuzzleBuildingPhaseAStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionForcePuzzleBuildingPhaseBStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectInRelationStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionForceCharacterStateStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetMayWanderStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCollectionTrackingStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetMayPairStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetRelationStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPauseRelationStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionFindFlowerBedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);

// Flow, script control and waits (Actions_flow.cpp).
int32_t ActionWaitUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// If a definition's parameters drift from the prototype here, it becomes a separate overload and
// the declared function stays undefined, which shows only when linking. A different return type
// alone is refused by the compiler where both are visible. Change the prototype and the definition
// together.
void ActionEndStoryStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionQuitGameStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRearmScriptStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRequestState83Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
// An Update without a Start, standing between Starts. The return types differ, so the compiler
// refuses to put it into a field meant for a Start.
int32_t ActionWaitJournalClosedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRequestState88Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionCancelScriptStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitMessageClosedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);

// The puzzles and the camp's zones (Actions_puzzles.cpp).
void ActionEnterPuzzleStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Entering and leaving are separate actions without an Update, and so is marking a puzzle as
// solved.
void ActionExitPuzzleStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkPuzzleSolvedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionOpenZoneStart(int32_t context, TApplication* app, const void* record, int32_t* frames);

// Camera, scenes and actors (Actions_camera.cpp).
void ActionPanToStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// This pan and the one to the selection have an Update of their own; the other pans below have
// only a Start.
int32_t ActionPanToUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPanToSelectedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionPanToSelectedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Has no Update, so nothing in this action itself can hold the script until the camera arrives.
// The wait for a still camera is declared as a separate action below.
void ActionPanToBuildingStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPanToMapObjectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Needs no Start and is not tied by name to one kind of pan.
int32_t ActionWaitCameraStillUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCameraLimitsStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPanToWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPanToJustHiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPanToRememberedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Beginning and ending a scene are two Starts, and the waits for the scene card and the fade are
// actions of their own. The order between them therefore comes from the script's rows and not from
// these functions.
void ActionBeginSceneStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionEndSceneStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitSceneCardUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitFadeIdleUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Suspending and resuming are separate actions, so a script that uses the first has to reach the
// second by its own rows.
void ActionSuspendExtrasStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionResumeExtrasStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRemoveSceneActorsStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionShowFlyingSpritesStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHideFlyingSpritesStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionShowSceneSpriteStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHideSceneSpriteStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The six declarations from here have a counterpart for walkers further down, in the same order:
// place, remove, set the state, walk, and the two halves of the arrival wait. Look at the other
// set when changing one.
void ActionPlaceCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRemoveCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCharacterStateStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionWalkCharacterToStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Walking and waiting for the arrival are separate actions, which lets a script start several
// walks before it waits for one. The wait itself has two halves that belong in one row.
void ActionWaitCharacterArrivedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitCharacterArrivedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionPlaceWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionRemoveWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetWalkerStateStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionWalkWalkerToStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The walker form of the arrival wait, again with a Start and an Update for the same row.
void ActionWaitWalkerArrivedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitWalkerArrivedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// This and the next have no counterpart among the character actions.
void ActionWalkerOp46Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionWalkerOp47Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSayStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnsayStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetStatusEffectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionClearStatusEffectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The sound actions have only Starts, so none of them can hold the script until a sound has ended.
void ActionPlaySoundStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionStopSoundStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionStopEventSoundsStart(int32_t context, TApplication* app, const void* record, int32_t* frames);

// The interface (Actions_interface.cpp).
int32_t ActionShowMessageUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Setting and queueing are separate actions, each with its own removal: clear goes with set, and
// unqueue with queue.
void ActionSetTutorialMessageStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionClearTutorialMessageStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionQueueTutorialMessageStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnqueueTutorialMessageStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetHintsEnabledStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionOpenJournalTabStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetJournalTabEnabledStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkStorySeenStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// A pair for one row: the Start, and the Update that follows it.
void ActionWaitJournalClickStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitJournalClickUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// Asking for a name also takes both halves. The answer depends on the player and can take many
// frames, so it cannot be finished within the Start.
void ActionAskNameStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionAskNameUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// From here to ActionMarkerOp164Start there are only Starts.
void ActionBlockMapInputStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionShowTipStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHideTipStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHudOp81Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHudOp87Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHudOp150Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionShowHighlightStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHideHighlightStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSuppressFortunePopupStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The marks come as pairs of actions, one to set and one to remove, instead of one action with a
// switch. A new kind of mark in this style needs both functions, and both need a row before a
// script can use them.
void ActionMarkHungryStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkHungryStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkTiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkTiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkExhaustedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkExhaustedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkByTestEStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkByTestEStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkJustHiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkJustHiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// This condition breaks the pattern of the other marks, with two functions that mark and two that
// remove. The names do not settle which removal belongs to which mark, so read the definitions
// before pairing them in a script.
void ActionMarkInRelationStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionClearInRelationMarkStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkInRelation2Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkInRelationStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
// From here the regular pairs resume, now for single things such as a building or an item, where
// the pairs above go by a condition.
void ActionMarkBuildingStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkBuildingStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkMapObjectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkMapObjectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkItemStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkItemStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkRemembered2Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionUnmarkRemembered2Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkerOp163Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionMarkerOp164Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
// The last three handlers are waits with an Update only, so they have no step of their own that
// runs before the first test.
int32_t ActionWaitTipClosedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitCollectionHoverUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitNoticeGoneUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
// 1 when a notice of that kind is on screen (also condition 62).
int32_t IsNoticeOfKindShown(int32_t kind);
