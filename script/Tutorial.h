#pragma once
// The tutorial goals: the current goal and a queue of up to kTutorialQueueCapacity further goals,
// each an index into the fixed table of kTutorialGoalCount goals (script/Tutorial.cpp), every
// goal a text and a camera action that shows the player where to act. Script actions set, clear,
// queue and unqueue goals; the HUD shows the current goal and runs its action when clicked, a
// goal notice runs the action of the goal it names; the event detectors watch the current goal
// and the queue. Reset for a new world by the game screen, saved with the game. Main thread only.
#include <cstdint>

#include "core/None.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kTutorialGoalCount = 49;
constexpr int32_t kTutorialQueueCapacity = 15;
constexpr int32_t kNoTutorialGoal = kNone;
constexpr int32_t kTutorialSaveVersion = 1;
constexpr float kTutorialPanSpeed = 100.0f;

// What a goal's click does to show the player where to act.
enum TGoalAction : int32_t {
    kGoalNothing = 0,
    kGoalPanToMapObject,        // argument: map-object id
    kGoalPanToHungryOrEating,   // the first character at its hunger maximum or eating (state 15)
    kGoalPanToExhausted,        // the first exhausted character
    kGoalPanToTired,            // the first tired character
    kGoalPanToBlossom,          // the first pickup spot in state 1 or 2
    kGoalPanToBuilding,         // argument: building id
    kGoalOpenJournal,           // argument: journal tab; then the journal is asked for
    kGoalActionCount
};

// One row of the goal table.
struct TTutorialGoal {
    int32_t textId;
    int32_t action;    // TGoalAction
    int32_t argument;  // by the action; none when it takes none
};

// Row `goal` of the table; null outside 0..kTutorialGoalCount-1.
const TTutorialGoal* GetTutorialGoal(int32_t goal);

class TTutorial {
public:
    // No current goal, an empty queue (every place none), the action-ran flag 0.
    static void Reset();
    // Once a frame from the game screen, after the scripts: forgets that the goal's action ran.
    static void BeginFrame();
    // A goal outside the table, other than none, is refused with a log line.
    static void SetCurrent(int32_t goal);
    static void ClearCurrent();
    // Appends the goal to the queue; a goal outside the table, or one more than the queue holds,
    // is refused with a log line.
    static void Push(int32_t goal);
    // Removes queued entries equal to the goal, keeping the order of the others. The scan goes on
    // at the next place after a removal, so an equal entry that has just moved into the scanned
    // place stays queued.
    static void Remove(int32_t goal);
    static int32_t GetCurrent();
    static int32_t GetQueueCount();
    // Queue place 0..count-1; none outside.
    static int32_t GetQueued(int32_t index);
    // The goal's text id; none outside the table.
    static int32_t GetTextId(int32_t goal);
    // The glyphs of the goal's text (empty outside the table).
    static const int32_t* GetText(int32_t goal);
    // The HUD's goal click: runs the current goal's camera action, then notes that it ran.
    static void RunAction(TApplication* app);
    // A goal notice's click: runs that goal's action; the flag stays as it is.
    static void RunActionOf(int32_t goal, TApplication* app);
    // 1 between RunAction and the next BeginFrame: the scripts of the click's frame see it.
    static int32_t WasActionRun();

    // Version 1, current goal, queue count, the queued goals, action-ran flag. The load checks
    // every value (goals within the table or none for the current one, the count 0..15, the
    // flag 0 or 1) before it keeps any: one that does not fit marks the archive damaged and
    // nothing changes.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
