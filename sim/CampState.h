#pragma once
// The camp-wide bookkeeping, one set of statics for the whole run: progress points, money, the
// camp clock and day, the tent speed level of each skill with the work-speed factor that every
// work rate of the camp is multiplied by, the skill caps, the open map zone and a few counters
// other modules keep here; beside it the read-only puzzle-building definitions and the three
// game counters. A new game resets them (the fast-work flag keeps its value); the world tick
// advances the clock every tick, also while the world is held; each has its save section.
#include <cstdint>

#include "core/None.h"

class TSaveArchive;
struct TCharacter;

constexpr int32_t kCampStartPoints = 40000;
constexpr int32_t kCampMaxPoints = 1000000;
constexpr int32_t kTentUpgradePoints = 10000;    // a skill or sleeping tent raised to a higher level
constexpr int32_t kCampTicksPerDay = 15000;
constexpr int32_t kTentLevelCount = 4;           // tent speed levels 0..3
constexpr int32_t kCampZoneLimit = 9;            // zones 0..8
constexpr int32_t kCampSaveVersion = 3;
constexpr float kFastWorkFactor = 500.0f;        // every work speed while the fast-work flag is set

class TCampState {
public:
    // Points 40,000, camp ticks, day, money and counters 0, zone none, tent levels 0, caps 3.
    static void Reset();
    // Second tick counter + 1, camp ticks + 1, day := camp ticks / 15,000.
    static void Tick();

    // points + n, then at most 1,000,000; answers the sum before the cap.
    static int32_t AddPoints(int32_t n);
    static int32_t HasPoints(int32_t n);
    static int32_t GetPoints();
    static void AddMoney(int32_t n);
    // No floor: spending may take the money below 0.
    static void SpendMoney(int32_t n);
    static int32_t GetMoney();
    static int32_t GetCampTicks();
    static int32_t GetDay();
    static int32_t GetStoryFlag();

    // While set, every work speed is multiplied by 500 and sleep counts 500-fold. 0 at program
    // start; a new game keeps it.
    static int32_t GetFastWorkFlag();
    static void SetFastWorkFlag(int32_t flag);
    // Skill 0..4: the bare factor (1, or 500 with the fast-work flag) x the skill's row of
    // {1.0, 1.2, 1.5, 1.75} at its tent speed level, in single precision. Skill none, or one
    // outside 0..4: the bare factor.
    static float GetWorkSpeed(int32_t skill);
    static int32_t GetTentLevel(int32_t skill);
    // Level 0..3 of a skill 0..4; other values change nothing.
    static void SetTentLevel(int32_t skill, int32_t level);
    static int32_t GetSkillCap(int32_t skill);
    // The cap becomes 6 for level 1, 10 for level 2, 3 otherwise, when that is higher.
    static void RaiseSkillCap(int32_t skill, int32_t level);
    // 10 for every skill: the caps are kept only for the save.
    static int32_t GetMaxSkillLevel(int32_t skill);
    // Every hired character of the pool gains a level in each of its skills of this type, up to 10.
    static void LevelUpCharactersOfSkill(int32_t skill);

    static int32_t GetZone();
    // No zone: the world has been cleared (a new game opens zone 0).
    static void ClearZone();
    // Zone 0..8 becomes the open one: every node not occupied is blocked, the nodes of the zone's
    // id group that are not occupied are freed, then every map object's closed flag and every
    // building's blocked flag are applied again. Another zone is refused with a log line.
    static void OpenZone(int32_t zone);

    static int32_t GetDogDestinationCounter();
    static void SetDogDestinationCounter(int32_t value);
    static int32_t GetProposalCount();
    static void CountProposal();
    // Dog interval of zone 0..8 ({5, 5, 4, 4, 3, 3, 2, 2, 1}); 0 for another zone.
    static int32_t GetDogInterval(int32_t zone);

    // Version 3: the values in order, the skill count 5, tent levels, caps, proposal counter.
    static void Save(TSaveArchive* archive);
    // Reads up to the zone, opens the loaded zone at once, reads the rest; versions 1 and 2 keep
    // the new game's tent levels, caps and proposal counter.
    static void Load(TSaveArchive* archive);
};

// Three counters that nothing else reads; kept for the save (version 1, count 3, the values).
class TGameCounters {
public:
    static void Reset();
    static int32_t Get(int32_t i);  // 0 outside 0..2
    static void Save(TSaveArchive* archive);
    // All three 0, then the saved count (at most 3) of values.
    static void Load(TSaveArchive* archive);
};

// Puzzle-building definitions: one row per puzzle building, in puzzle order 0..8. The phase
// argument is the character work state 8..11 (survey, excavation, brushing, analysis), which
// stand for the skills 0..3.
constexpr int32_t kPuzzleCount = 9;
constexpr int32_t kFirstPuzzlePhase = 8;
constexpr int32_t kPuzzlePhaseCount = 4;
int32_t GetPuzzleBuildingByOrder(int32_t order);       // building id; none when no row has it
int32_t GetPuzzleOrderByBuilding(int32_t buildingId);  // order; none when no row has it
int32_t GetPuzzleTaskRequiredLevel(int32_t buildingId, int32_t phase);  // 0 outside the table
int32_t GetPuzzleTaskWorkersNeeded(int32_t buildingId, int32_t phase);  // 0 outside the table
// Hired, the building of its target (a slot) has a row, and it has the phase's skill at the
// row's level or above.
int32_t IsQualifiedForPuzzleTask(const TCharacter* character, int32_t phase);
// Characters of the pool whose target is that building's slot and that are qualified.
int32_t CountQualifiedPuzzleWorkers(int32_t buildingId, int32_t phase);
int32_t IsCharacterAtBuilding(const TCharacter* character, int32_t buildingId);
// In the sleeping state and its ticks in state / 25 (x 500 with the fast-work flag) above 60.
int32_t HasSleptEnough(const TCharacter* character);
