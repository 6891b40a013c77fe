// Actions on the puzzles and the camp's zones, all done at once.
#include "app/Application.h"
#include "core/Log.h"
#include "puzzles/Puzzles.h"
#include "script/ActionHandlers.h"
#include "script/PuzzleScreens.h"
#include "script/ScriptTables.h"
#include "sim/CampState.h"

namespace {
const TPuzzleScreens* g_screens = nullptr;
}  // namespace

void UsePuzzleScreens(const TPuzzleScreens* screens) { g_screens = screens; }
const TPuzzleScreens* GetPuzzleScreens() { return g_screens; }

void ActionEnterPuzzleStart(int32_t, TApplication* app, const void* record, int32_t*) {
    TPuzzles::Enter(RecordValue(record, 0), app);
}

// Closes the puzzle and then its screen, whose own leave does not run: the state machine
// leaves the puzzle's state only at the next step, after this frame has drawn it.
void ActionExitPuzzleStart(int32_t, TApplication* app, const void* record, int32_t*) {
    const int32_t puzzle = RecordValue(record, 0);
    WriteLog("Exit puzzle %d by scripts", puzzle);
    if (!TPuzzles::HasCurrent() || TPuzzles::GetCurrent() != puzzle) {
        WriteLog("Puzzle %d is not the open one; nothing is closed", puzzle);
        return;
    }
    const int32_t kind = TPuzzles::GetScreenState(puzzle) - StateWordRiddles;
    TPuzzles::LeaveByScript(0, app);
    if (g_screens && kind >= 0 && kind < kPuzzleScreenKinds && g_screens->leave[kind]) g_screens->leave[kind](app);
}

void ActionMarkPuzzleSolvedStart(int32_t, TApplication*, const void* record, int32_t*) {
    TPuzzles::MarkSolved(RecordValue(record, 0));
}

void ActionOpenZoneStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCampState::OpenZone(RecordValue(record, 0));
}
