/*
 * Tracks which puzzle is open and keeps a solved flag and an attempt count for each. Enter makes a
 * puzzle current and uses the table to pick the mini-game to set up; Finish records a result but
 * keeps the puzzle current; Leave counts the attempt and clears it. Finish and Leave therefore
 * work only between an Enter and the next Leave. Solved flags are written through SetSolved, which
 * also moves a counter that others can watch.
 */
#include "puzzles/Puzzles.h"

#include "app/Application.h"
#include "core/Log.h"
#include "core/SaveArchive.h"
#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/PuzzleSlots.h"
#include "sim/Buildings.h"
#include "sim/PuzzleBuilding.h"

// Indexed by puzzle order. Order 7, for example, opens the word riddles screen with riddle 2.
const TPuzzleEntry kPuzzleEntries[kPuzzleCount] = {
    /* 0 */ {StateWordRiddles, 0},
    /* 1 */ {StateShuffle, 0},
    /* 2 */ {StateMirrors, 0},
    /* 3 */ {StateShuffle, 1},
    /* 4 */ {StateWordRiddles, 1},
    /* 5 */ {StateMirrors, 1},
    /* 6 */ {StateShuffle, 2},
    /* 7 */ {StateWordRiddles, 2},
    /* 8 */ {StateMirrors, 2},
};

namespace {

// Forces the building into its finished state, as a script forces a phase: no hook runs and
// its tick counters keep their values.
template <class TRecord>
void FinishBuilding(TRecord* record) {
    record->SetNextState(kPuzzleFinished);
    record->SwitchState();
}

struct TPuzzleRecord {
    int32_t current = kNoPuzzle;
    int32_t solved[kPuzzleCount] = {};
    int32_t attempts[kPuzzleCount] = {};
    int32_t enteredFlag = 0;
    int32_t leftFlag = 0;
};
TPuzzleRecord g_puzzles;
// Kept outside the record and not cleared by Reset. Compare it for a difference, not for size,
// since an unsigned counter wraps to 0.
uint32_t g_solvedChanges = 0;

void SetSolved(int32_t puzzle, int32_t solved) {
    g_puzzles.solved[puzzle] = solved;
    // Counts writes, not changes: writing the value already there moves it too.
    ++g_solvedChanges;
}

bool IsPuzzle(int32_t puzzle) { return puzzle >= 0 && puzzle < kPuzzleCount; }

}  // namespace

void TPuzzles::Reset() {
    for (int32_t i = 0; i < kPuzzleCount; ++i) {
        SetSolved(i, 0);
        g_puzzles.attempts[i] = 0;
    }
    g_puzzles.enteredFlag = 0;
    g_puzzles.leftFlag = 0;
}

void TPuzzles::Enter(int32_t puzzle, TApplication* application) {
    if (!IsPuzzle(puzzle)) {
        WriteLog("Puzzle %d does not exist; nothing is opened", puzzle);
        return;
    }
    g_puzzles.current = puzzle;
    // Reopening a solved puzzle clears its flag, so solving it again awards the points again.
    SetSolved(puzzle, 0);
    const TPuzzleEntry& entry = kPuzzleEntries[puzzle];
    application->SetNextState(entry.screenState);
    switch (entry.screenState) {
    case StateWordRiddles: TPuzzleSlots::SetUp(entry.level); break;
    case StateShuffle: TPuzzleShapes::SetLayout(entry.level); break;
    case StateMirrors: TMirrorsPuzzle::SetUp(entry.level); break;
    default: break;
    }
    g_puzzles.enteredFlag = 1;
}

void TPuzzles::Finish(int32_t success, TApplication*) {
    const int32_t puzzle = g_puzzles.current;
    if (!IsPuzzle(puzzle)) {
        WriteLog("A puzzle result %d came with no puzzle open; it is dropped", success);
        return;
    }
    // Read before SetSolved overwrites it. After Enter the first success finds 0 and awards the
    // points; a second success in the same visit finds 1 and awards none.
    const int32_t old = g_puzzles.solved[puzzle];
    SetSolved(puzzle, success);
    if (success != 1) return;
    if (old != 1) TCampState::AddPoints(kPuzzleSolvePoints);
    TBuilding* building = TBuildings::FindById(GetPuzzleBuildingByOrder(puzzle));
    // The building may be of either type. With no building both pointers are null and the log
    // branch runs, after the points have been given.
    if (TPuzzleBuilding* first = building ? building->As<TPuzzleBuilding>() : nullptr) {
        FinishBuilding(first);
    } else if (TPuzzleBuilding2* second = building ? building->As<TPuzzleBuilding2>() : nullptr) {
        FinishBuilding(second);
    } else {
        WriteLog("Puzzle %d has no puzzle building; its points and result are kept", puzzle);
    }
}

void TPuzzles::Leave(TApplication* application) {
    const int32_t puzzle = g_puzzles.current;
    // Since current is cleared below, a second call stops here and a visit adds one attempt, not
    // two.
    if (!IsPuzzle(puzzle)) return;
    application->SetNextState(StateGame);
    g_puzzles.attempts[puzzle] += 1;
    g_puzzles.current = kNoPuzzle;
    g_puzzles.leftFlag = 1;
}

void TPuzzles::LeaveByScript(int32_t, TApplication* application) { Leave(application); }

int32_t TPuzzles::IsActive(int32_t puzzle, TApplication* application) {
    // Both tests are needed: a puzzle stays current while another state, such as a message box,
    // shows over it.
    return IsPuzzle(puzzle) && g_puzzles.current == puzzle &&
           application->GetState() == kPuzzleEntries[puzzle].screenState;
}

uint32_t TPuzzles::GetSolvedChanges() { return g_solvedChanges; }

int32_t TPuzzles::IsSolved(int32_t puzzle) { return IsPuzzle(puzzle) ? g_puzzles.solved[puzzle] : 0; }

void TPuzzles::MarkSolved(int32_t puzzle) {
    if (IsPuzzle(puzzle)) SetSolved(puzzle, 1);
}

int32_t TPuzzles::GetScreenState(int32_t puzzle) {
    return IsPuzzle(puzzle) ? kPuzzleEntries[puzzle].screenState : kNone;
}

int32_t TPuzzles::GetLevel(int32_t puzzle) { return IsPuzzle(puzzle) ? kPuzzleEntries[puzzle].level : kNone; }

int32_t TPuzzles::HasCurrent() { return IsPuzzle(g_puzzles.current); }

int32_t TPuzzles::GetCurrent() { return g_puzzles.current; }

// The check keeps kNoPuzzle from being used as an index.
int32_t TPuzzles::IsCurrentSolved() { return HasCurrent() ? g_puzzles.solved[g_puzzles.current] : 0; }

int32_t TPuzzles::GetAttempts(int32_t puzzle) { return IsPuzzle(puzzle) ? g_puzzles.attempts[puzzle] : 0; }

// Reading consumes the flag, so a second call before the next Enter returns 0. One reader should
// own it.
int32_t TPuzzles::TakeEnteredFlag() {
    const int32_t flag = g_puzzles.enteredFlag;
    g_puzzles.enteredFlag = 0;
    return flag;
}

int32_t TPuzzles::TakeLeftFlag() {
    const int32_t flag = g_puzzles.leftFlag;
    g_puzzles.leftFlag = 0;
    return flag;
}

void TPuzzles::Save(TSaveArchive* archive) {
    archive->WriteInt(kPuzzlesSaveVersion);
    archive->WriteInt(kPuzzleCount);
    // Load reads the pairs in this same order, solved before attempts; a change here needs a new
    // version and a matching branch there.
    for (int32_t i = 0; i < kPuzzleCount; ++i) {
        archive->WriteInt(g_puzzles.solved[i]);
        archive->WriteInt(g_puzzles.attempts[i]);
    }
}

void TPuzzles::Load(TSaveArchive* archive) {
    int32_t version = 0;
    archive->ReadInt(&version);
    archive->SkipInt(kPuzzleCount);
    for (int32_t i = 0; i < kPuzzleCount; ++i) {
        int32_t solved = 0, attempts = 0;
        archive->ReadInt(&solved);
        archive->ReadInt(&attempts);
        // A pair is stored only once both of its values pass. Pairs before a damaged one have
        // already been stored by then.
        if (solved != 0 && solved != 1) {
            archive->MarkDamaged("puzzle solved flag", solved);
            return;
        }
        if (attempts < 0) {
            archive->MarkDamaged("puzzle attempts", attempts);
            return;
        }
        SetSolved(i, solved);
        g_puzzles.attempts[i] = attempts;
    }
    // The extra values must be consumed, or whatever is read next from the archive would start two
    // ints too early.
    if (version == 2) {
        int32_t dropped;
        archive->ReadInt(&dropped);
        archive->ReadInt(&dropped);
    }
}
