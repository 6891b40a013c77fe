#pragma once
// The characters module's deciders: the SelectNext hook of each state, which chooses the next
// state when the state finishes, may send the character off or put it onto a work place, and may
// raise a thought (sim/Character_decisions.cpp; the drop's decider in sim/Character_order.cpp).
// Beside them, what the states and deciders share about work at the puzzle buildings.
#include <cstdint>

struct TCharacter;

void DecideAfterStart(TCharacter& c);
void DecideWhenIdle(TCharacter& c);
void DecideAfterWalk(TCharacter& c);
void DecideAfterOrder(TCharacter& c);
void DecideAfterSurvey(TCharacter& c);
void DecideAfterExcavation(TCharacter& c);
void DecideAfterBrushing(TCharacter& c);
void DecideAfterAnalysis(TCharacter& c);
template <int32_t kState>
void DecideAfterPuzzleWork(TCharacter& c);
void DecideWhileWaiting(TCharacter& c);
void DecideAfterCooking(TCharacter& c);
void DecideAfterTakingFood(TCharacter& c);
void DecideAfterEating(TCharacter& c);
void DecideByDefault(TCharacter& c);
void DecideAfterEnjoying(TCharacter& c);
void DecideAfterResting(TCharacter& c);
void DecideAfterNapping(TCharacter& c);
void DecideAfterSleeping(TCharacter& c);
void DecideAfterCelebrating(TCharacter& c);
void DecideAfterGrowingFlower(TCharacter& c);

// The work of a state 8..11 at a puzzle building: its task (the state's number), the stages of a
// building it belongs to, the skill it needs and the buildings (by id) where it is done.
struct TPuzzleTask {
    int32_t state;
    int32_t firstStage, lastStage;
    int32_t skill;
    const int32_t* ids;
    int32_t idCount;
};
// Null outside 8..11.
const TPuzzleTask* PuzzleTaskOfState(int32_t state);
// The id of the first building of the task's list (of every puzzle building when the task is
// null) that is the character's target building; none when it is at none of them.
int32_t PuzzleBuildingOf(const TCharacter& c, const TPuzzleTask* task);
bool PuzzleStageIsTasks(int32_t stage, const TPuzzleTask* task);
// The task (8..11) a building's stage asks for: 8 for stages 0 and 1, 9, 10, 11 for 2, 3, 4;
// building 4 has only stages 2 and 3. None for a stage without a task.
int32_t TaskOfPuzzleStage(int32_t buildingId, int32_t stage);
