#pragma once
// The script registers: the small memory that actions share between their START and UPDATE and
// between one action and another (a character an action marked, the fast-speed flag parked
// while a scene runs, ...). Reset with the script store, saved and loaded in its section, never
// cleared by the game screen. Main thread only.
#include <cstdint>

class TSaveArchive;

constexpr int32_t kScriptRegisterCount = 11;
constexpr int32_t kScriptRegistersVersion = 5;

// What each register holds (kNone when nothing).
enum TScriptRegister : int32_t {
    kRegHungry = 0,        // pool index of the character marked as hungry
    kRegTired = 1,         // pool index of the character marked as tired
    kRegExhausted = 2,     // pool index of the character marked as exhausted
    kRegJustHired = 3,     // pool index of the character marked as just hired
    kRegTestE = 4,         // pool index of the character marked by a test no character passes
    kRegInRelation = 5,    // pool index of the marked character in relationship state 1
    kRegInRelation2 = 6,   // pool index of the marked character in relationship state 2
    kRegFastSpeed = 7,     // the fast-speed flag parked while a scene runs
    kRegNamedWalker = 8,   // id of the walker the name entry names
    kRegSelection = 9,     // the selected character when the wait for a selection change began
    kRegFlowerBed = 10,    // slot index of the flower bed that was found
};

class TScriptRegisters {
public:
    // Pick latch 0, every register none.
    static void Reset();
    static int32_t Get(int32_t reg);  // reg 0..kScriptRegisterCount-1
    static void Set(int32_t reg, int32_t value);
    // 1 once the player has begun picking a target while the wait for a pick runs.
    static int32_t GetPickLatch();
    static void SetPickLatch(int32_t latch);

    // Version 5: the pick latch, then registers 0, 1, 2, 3, 4, 7, 5, 6, 8, 9, 10. Older
    // versions hold fewer of them (5 and 6 from version 2, 8 from 3, 9 from 4, 10 from 5); a
    // register a file does not hold keeps its reset value. Load reads into the registers only
    // when every value fits: pool indices within their pool or none, the latch 0 or 1;
    // otherwise the archive is marked damaged and nothing changes.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
