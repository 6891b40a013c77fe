/*
 * Gives the condition table one list of functions to point at, grouped by the topic file that
 * defines each. A handler receives the context, the application and an untyped record, and all it
 * can hand back is its 0 or 1. Unlike the action handlers it gets no frame counter, so whatever a
 * condition must remember between two calls has to live outside its parameters. CompareCount
 * stands apart: it takes plain numbers instead of a record, and an operator it does not know looks
 * the same to its caller as a comparison that fails.
 */
#pragma once
// The handlers of the condition rows (script/Conditions.cpp), written in topic files beside it.
// Each has the signature of script/ScriptTables.h and answers 1 when its condition holds.
#include <cstdint>

// A forward declaration is enough because the handlers take only a pointer; a source file that
// calls into the application must include app/Application.h itself.
class TApplication;

// Script state (Conditions_scripts.cpp).
int32_t CondNever(int32_t context, TApplication* app, const void* record);
// TScriptStore::FindByKey can answer null, and the actions that re-arm or cancel a script test for
// it. A handler that looks a script up by key needs the same test and must settle on 0 or 1 for an
// unknown key, since it has no third answer for an error.
int32_t CondScriptFinished(int32_t context, TApplication* app, const void* record);
int32_t CondScriptNotRunning(int32_t context, TApplication* app, const void* record);
int32_t CondScriptDoneOrSkipped(int32_t context, TApplication* app, const void* record);

// The camp (Conditions_camp.cpp).
int32_t CondByTestE(int32_t context, TApplication* app, const void* record);
int32_t CondByTestE2(int32_t context, TApplication* app, const void* record);
int32_t CondFirstExhausted(int32_t context, TApplication* app, const void* record);
int32_t CondFirstTired(int32_t context, TApplication* app, const void* record);
// ActionMarkHungryStart makes its own search when it runs, so a character that passed earlier may
// no longer pass. MarkFound then marks the slot still held in kRegHungry: with 4 there and nobody
// hungry, slot 4 gets the marker; with slot 7 found, the register becomes 7 first. The tired and
// exhausted marks work the same way with their own registers.
int32_t CondFirstHungry(int32_t context, TApplication* app, const void* record);
int32_t CondFirstBuildingType2Ready(int32_t context, TApplication* app, const void* record);
int32_t CondFirstWalkerState7(int32_t context, TApplication* app, const void* record);
int32_t CondFirstWalkerStateB(int32_t context, TApplication* app, const void* record);
int32_t CondFirstWalkerStateC(int32_t context, TApplication* app, const void* record);
int32_t CondWalkerTest35(int32_t context, TApplication* app, const void* record);
int32_t CondWalkerTest36(int32_t context, TApplication* app, const void* record);
int32_t CondWalkerTest37(int32_t context, TApplication* app, const void* record);
int32_t CondWalkerTest38(int32_t context, TApplication* app, const void* record);
int32_t CondFirstFortuneVisit(int32_t context, TApplication* app, const void* record);
int32_t CondWorkingAtMapObject(int32_t context, TApplication* app, const void* record);
int32_t CondAnyJustHired(int32_t context, TApplication* app, const void* record);
int32_t CondFirstNearPartner(int32_t context, TApplication* app, const void* record);
int32_t CondFirstHungryOrdered(int32_t context, TApplication* app, const void* record);
int32_t CondFirstExhaustedOrdered(int32_t context, TApplication* app, const void* record);
int32_t CondCollectionTest(int32_t context, TApplication* app, const void* record);
// The marker actions take a character's id from the record, while the registers and markers hold
// pool slots, so an id has to be converted before it is compared with either.
int32_t CondCharacterOrderPending(int32_t context, TApplication* app, const void* record);
int32_t CondSleepingCapacity(int32_t context, TApplication* app, const void* record);
int32_t CondLeftState4WithThought(int32_t context, TApplication* app, const void* record);
int32_t CondFirstCharacterState14(int32_t context, TApplication* app, const void* record);
int32_t CondFirstDigSiteReady(int32_t context, TApplication* app, const void* record);
int32_t CondFirstItemLocation1(int32_t context, TApplication* app, const void* record);
int32_t CondFirstItemLocation3(int32_t context, TApplication* app, const void* record);
int32_t CondFirstItemLocationC(int32_t context, TApplication* app, const void* record);
int32_t CondFirstItemLocationD(int32_t context, TApplication* app, const void* record);
int32_t CondFirstOwnedItemLocation5(int32_t context, TApplication* app, const void* record);
// The marker actions treat a building whose type is kNone as absent even when its id is found; a
// lookup here should agree with them, or a script could test a building it cannot mark.
int32_t CondBuildingLevel(int32_t context, TApplication* app, const void* record);
int32_t CondCountSkilled(int32_t context, TApplication* app, const void* record);
int32_t CondExcavationDone(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleBuildingTestA(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleBuildingTestB(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleBuildingTestC(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleBuildingState(int32_t context, TApplication* app, const void* record);
int32_t CondItemPlacedSolvable(int32_t context, TApplication* app, const void* record);
int32_t CondItemLocation(int32_t context, TApplication* app, const void* record);
int32_t CondNobodyInWorkState(int32_t context, TApplication* app, const void* record);
int32_t CondSomeoneInWorkState(int32_t context, TApplication* app, const void* record);
int32_t CondCharacterState4To3(int32_t context, TApplication* app, const void* record);
int32_t CondCarryingItemA(int32_t context, TApplication* app, const void* record);
int32_t CondCarryingItemB(int32_t context, TApplication* app, const void* record);
int32_t CondHasPoints(int32_t context, TApplication* app, const void* record);
int32_t CondHasMoney(int32_t context, TApplication* app, const void* record);
int32_t CondCharacterHired(int32_t context, TApplication* app, const void* record);
int32_t CondFirstCookingStationUse(int32_t context, TApplication* app, const void* record);
int32_t CondCountCollectedItems(int32_t context, TApplication* app, const void* record);
int32_t CondCountItemsB(int32_t context, TApplication* app, const void* record);
int32_t CondCountItemsC(int32_t context, TApplication* app, const void* record);
int32_t CondSkillLevel(int32_t context, TApplication* app, const void* record);
int32_t CondCampFlag(int32_t context, TApplication* app, const void* record);
// The two relation marks overwrite their register with kNone when nobody passes, unlike the hungry
// and tired marks, so no earlier slot survives a failed search.
int32_t CondRelationStateA(int32_t context, TApplication* app, const void* record);
int32_t CondFirstFlowerBedState1To0(int32_t context, TApplication* app, const void* record);
int32_t CondRelationStateB(int32_t context, TApplication* app, const void* record);
int32_t CondRelationStateC(int32_t context, TApplication* app, const void* record);
int32_t CondDiscoveredDigSiteActive(int32_t context, TApplication* app, const void* record);

// The puzzles (Conditions_puzzles.cpp).
int32_t CondPuzzleActive(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleActiveFirstTry(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleActiveRetry(int32_t context, TApplication* app, const void* record);
int32_t CondPuzzleSolved(int32_t context, TApplication* app, const void* record);
// After ActionExitPuzzleStart the application stays in the puzzle's state until its next step, so
// a test of app->GetState() in that same frame still sees the puzzle's screen.
int32_t CondPuzzleSolvedAndClosed(int32_t context, TApplication* app, const void* record);

// The application's states (Conditions_interface.cpp).
int32_t CondJournalOpen(int32_t context, TApplication* app, const void* record);
// A requested state becomes current only at the next application step. The journal wait therefore
// checks both GetState() and GetNextState(); a test of the current state alone would take a
// journal about to open for a closed one.
int32_t CondJournalLeft(int32_t context, TApplication* app, const void* record);
int32_t CondState14Once(int32_t context, TApplication* app, const void* record);

// The comparison of a count with n by operator: 0 equal, 1 not equal, 2 count < n,
// 3 count <= n, 4 count > n, 5 count >= n; any other operator answers 0.
int32_t CompareCount(int32_t count, int32_t op, int32_t n);

// The selection (Conditions_selection.cpp).
int32_t CondCharacterSelected(int32_t context, TApplication* app, const void* record);
int32_t CondNothingSelected(int32_t context, TApplication* app, const void* record);
int32_t CondSelectionTest(int32_t context, TApplication* app, const void* record);

// The camera, the tutorial and the journal (Conditions_interface.cpp).
int32_t CondCameraToBottom(int32_t context, TApplication* app, const void* record);
int32_t CondCameraMovedAndStopped(int32_t context, TApplication* app, const void* record);
int32_t CondTutorialActionRan(int32_t context, TApplication* app, const void* record);
// ActionOpenJournalTabStart sets the tab before it requests StateJournal, so the chosen tab does
// not by itself show that the journal is already open.
int32_t CondJournalTab(int32_t context, TApplication* app, const void* record);
int32_t CondStoryReplayed(int32_t context, TApplication* app, const void* record);
int32_t CondNoTipShown(int32_t context, TApplication* app, const void* record);
int32_t CondTipSeen(int32_t context, TApplication* app, const void* record);
// IsNoticeOfKindShown in Actions_interface.cpp gives the matching 1 or 0: it stops at the first
// row of the kind and answers 0 when there are no rows. ActionWaitNoticeGoneUpdate is its
// negation, so changing what counts as shown also changes when that wait ends.
int32_t CondNoticeShown(int32_t context, TApplication* app, const void* record);
