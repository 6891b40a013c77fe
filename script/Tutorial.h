#pragma once
// The tutorial goals: the current goal and a queue of further goals, each an index into a fixed
// table of kTutorialGoalCount goals, every goal a text and a camera action that shows the player
// where to act. The HUD shows the current goal and runs its action when clicked; script actions
// set, clear, queue and unqueue goals. Reset for a new world by the game screen, saved with the
// game. Main thread only.
//
// Not built yet: every operation does nothing and every query answers none or 0.
#include <cstdint>

#include "core/None.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kTutorialGoalCount = 49;
constexpr int32_t kTutorialQueueCapacity = 15;
constexpr int32_t kNoTutorialGoal = kNone;

class TTutorial {
public:
    static void Reset();
    // Once a frame from the game screen: forgets that the current goal's action ran.
    static void BeginFrame();
    static void SetCurrent(int32_t goal);
    static void ClearCurrent();
    static void Push(int32_t goal);
    static void Remove(int32_t goal);
    static int32_t GetCurrent();
    static int32_t GetQueueCount();
    static int32_t GetQueued(int32_t index);
    static int32_t GetTextId(int32_t goal);
    static const int32_t* GetText(int32_t goal);  // glyphs of the goal's text
    // The HUD's goal click: runs the current goal's camera action and notes that it ran.
    static void RunAction(TApplication* app);
    // A goal notice's click: runs that goal's action.
    static void RunActionOf(int32_t goal, TApplication* app);
    static int32_t WasActionRun();
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
