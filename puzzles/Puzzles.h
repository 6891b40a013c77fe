#pragma once
// The puzzle manager: which of the nine puzzles (orders 0-8, one per puzzle building) is open,
// which are solved and how often each was left. It opens a puzzle (script action 32, the
// building's puzzle button), sets up its mini-game, records a result (the mini-games' logic and
// screens), and closes it (the exit answer, script action 33). The puzzle screens build their
// content only when they take the entered flag and release it only when they take the left
// flag, so a message box opened over a puzzle neither rebuilds nor releases it.
// One static record for the whole run, reset by a new game; the puzzles section of the
// whole-game save. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "sim/CampState.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kNoPuzzle = kNone;
constexpr int32_t kPuzzleSolvePoints = 50000;
constexpr int32_t kPuzzlesSaveVersion = 3;

// The mini-game of each puzzle order (kPuzzleCount orders, one per puzzle building): the application state of its screen and the riddle,
// level or layout it plays.
struct TPuzzleEntry {
    int32_t screenState;  // 3 word riddles, 4 shuffle, 5 mirrors
    int32_t level;        // riddle, shuffle level or mirrors layout index
};
extern const TPuzzleEntry kPuzzleEntries[kPuzzleCount];

class TPuzzles {
public:
    // New game: nothing solved, no attempts, both flags clear. The current puzzle is left as it
    // is (no puzzle is open when a new game starts).
    static void Reset();

    // Opens puzzle i: it becomes current and unsolved, its screen state is requested, its
    // mini-game is set up and the entered flag is set. An order outside 0..8 opens nothing and
    // writes a log line.
    static void Enter(int32_t puzzle, TApplication* application);
    // Records the current puzzle's result. Success awards 50,000 points when the puzzle was not
    // yet solved on this visit and finishes its building (state 6); the screen stays up.
    // Without a current puzzle it does nothing (log line).
    static void Finish(int32_t success, TApplication* application);
    // Closes the current puzzle: back to the camp (state 7), one more attempt, left flag set.
    // Without a current puzzle nothing happens.
    static void Leave(TApplication* application);
    static void LeaveByScript(int32_t ignored, TApplication* application);

    // 1 when puzzle i is current and the application shows its screen state.
    static int32_t IsActive(int32_t puzzle, TApplication* application);
    static int32_t IsSolved(int32_t puzzle);
    // Moves whenever a solved flag is written (a new game, an opening, a result, a mark, a
    // load): the scripts waiting on a puzzle look again only then.
    static uint32_t GetSolvedChanges();
    // Marks puzzle i solved with no points and no building change (script action 34).
    static void MarkSolved(int32_t puzzle);
    // The table's screen state and riddle/level/layout of puzzle i; kNone outside 0..8.
    static int32_t GetScreenState(int32_t puzzle);
    static int32_t GetLevel(int32_t puzzle);
    static int32_t HasCurrent();
    static int32_t GetCurrent();
    // 0 while no puzzle is current.
    static int32_t IsCurrentSolved();
    static int32_t GetAttempts(int32_t puzzle);

    // Return the flag and clear it.
    static int32_t TakeEnteredFlag();
    static int32_t TakeLeftFlag();

    // Version 3, the count 9, then nine pairs (solved, attempts). The current puzzle and the
    // flags are not saved.
    static void Save(TSaveArchive* archive);
    // Reads the version and the count (not used), the nine pairs; a version-2 section holds two
    // further ints, which are read and dropped.
    static void Load(TSaveArchive* archive);
};
