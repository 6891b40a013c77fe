#include "script/Tutorial.h"

// The tutorial goals are not built yet.
void TTutorial::Reset() {}
void TTutorial::BeginFrame() {}
void TTutorial::SetCurrent(int32_t) {}
void TTutorial::ClearCurrent() {}
void TTutorial::Push(int32_t) {}
void TTutorial::Remove(int32_t) {}
int32_t TTutorial::GetCurrent() { return kNoTutorialGoal; }
int32_t TTutorial::GetQueueCount() { return 0; }
int32_t TTutorial::GetQueued(int32_t) { return kNoTutorialGoal; }
int32_t TTutorial::GetTextId(int32_t) { return kNone; }
const int32_t* TTutorial::GetText(int32_t) {
    static const int32_t kEmpty[1] = {0};
    return kEmpty;
}
void TTutorial::RunAction(TApplication*) {}
void TTutorial::RunActionOf(int32_t, TApplication*) {}
int32_t TTutorial::WasActionRun() { return 0; }
void TTutorial::Save(TSaveArchive*) {}
void TTutorial::Load(TSaveArchive*) {}
