// Conditions on the puzzles: open on its screen (first visit or a later one), solved, and solved
// with its screen fully closed.
#include "app/Application.h"
#include "puzzles/Puzzles.h"
#include "script/ConditionHandlers.h"
#include "script/PuzzleScreens.h"
#include "script/ScriptTables.h"

int32_t CondPuzzleActive(int32_t, TApplication* app, const void* record) {
    return TPuzzles::IsActive(RecordValue(record, 0), app);
}

int32_t CondPuzzleActiveFirstTry(int32_t, TApplication* app, const void* record) {
    const int32_t puzzle = RecordValue(record, 0);
    return TPuzzles::IsActive(puzzle, app) && TPuzzles::GetAttempts(puzzle) == 0;
}

int32_t CondPuzzleActiveRetry(int32_t, TApplication* app, const void* record) {
    const int32_t puzzle = RecordValue(record, 0);
    return TPuzzles::IsActive(puzzle, app) && TPuzzles::GetAttempts(puzzle) > 0;
}

int32_t CondPuzzleSolved(int32_t, TApplication*, const void* record) { return TPuzzles::IsSolved(RecordValue(record, 0)); }

// A box shown over the puzzle's screen still shows it behind the box.
int32_t CondPuzzleSolvedAndClosed(int32_t, TApplication* app, const void* record) {
    const int32_t puzzle = RecordValue(record, 0);
    if (!TPuzzles::IsSolved(puzzle) || TPuzzles::IsActive(puzzle, app)) return 0;
    const TPuzzleScreens* screens = GetPuzzleScreens();
    const bool boxOverIt = screens && screens->isBoxVisible && screens->boxCallerState && screens->isBoxVisible() &&
                           screens->boxCallerState() == TPuzzles::GetScreenState(puzzle);
    return boxOverIt ? 0 : 1;
}
