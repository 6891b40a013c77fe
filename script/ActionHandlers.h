#pragma once
// The handlers of the action rows (script/Actions.cpp), written in topic files beside it. Each
// START and UPDATE has the signature of script/ScriptTables.h.
#include <cstdint>

class TApplication;

// The camp: waits for work and states, the selection, characters and the dog, collections,
// money, zones and walk nodes, buildings and map objects (Actions_camp.cpp).
int32_t ActionWaitWorkAtMapObjectUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitWorkAtBuildingUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitNotWorkingAtMapObjectUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitNotWorkingAtBuildingUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitSkillTypeZeroInState4Update(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitWalkerClickedUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitTiredInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitExhaustedInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitTestEInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitHungryInStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitCharacterStateUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionClearSelectionStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectExhaustedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectByTestEStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectTiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectHungryStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionWaitSelectionChangeStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitSelectionChangeUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionWaitTargetPickStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
int32_t ActionWaitTargetPickUpdate(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionStartCollectionStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionCollectionOp30Start(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionAddMoneyStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetGroupNodesStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionAddCharacterStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionAddCharacterOnceStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSpawnWalkerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionTriggerPickupSpotStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionTriggerCyclingPropStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetPickupSpotsActiveStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCyclingPropsActiveStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingFlagAStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetMapObjectClosedStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingFlagBStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingObjectValueStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetMapObjectEnabledStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetCharacterScriptFlagStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionFreezeHungerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionFreezeEnergyStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetHungerStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectJustHiredStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionHideSecondSkillStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionDiscoverDigSiteStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetEnergyFloorStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetHungerCapStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSelectCharacterByIdStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionDeselectStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
void ActionSetBuildingLevelStart(int32_t context, TApplication* app, const void* record, int32_t* frames);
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
