#pragma once
// The memories of the script conditions: the latches of the one-shot conditions (each holds at
// most once a game, in the one evaluation that finds its event), the camera positions of the
// condition that waits for the camera to move and stop, and the selection last seen. Reset
// with the script store, saved in its section, never cleared during play. Main thread only.
#include <cstdint>

class TApplication;
class TSaveArchive;

constexpr int32_t kScriptLatchCount = 38;
constexpr int32_t kScriptLatchesVersion = 4;

// Latches 0..4 belong to the camera condition; the others are fired flags of one condition each.
enum TScriptLatch : int32_t {
    kLatchCameraStartX = 0,
    kLatchCameraStartY = 1,
    kLatchCameraLastX = 2,
    kLatchCameraLastY = 3,
    kLatchCameraArmed = 4,
};

// The fired-flag latch of a one-shot condition, kNone for a condition without one.
int32_t LatchOfCondition(int32_t opcode);

class TScriptConditions {
public:
    // Every latch 0, the selection latch none.
    static void Reset();
    static int32_t Get(int32_t latch);  // latch 0..kScriptLatchCount-1
    static void Set(int32_t latch, int32_t value);
    static int32_t GetSelectionLatch();
    static void SetSelectionLatch(int32_t selection);

    // A one-shot condition: 0 once its latch is set; otherwise 1 when the event holds now, and
    // the latch is set then. The event is not looked at once the latch is set.
    static int32_t FireOnce(int32_t opcode, int32_t (*event)(TApplication* app), TApplication* app);

    // Version 4: latches 0..36, the selection latch, latch 37. Older versions hold latches 0..29
    // (version 1), 30..34 (from 2), 35, 36 and the selection latch (from 3), 37 (from 4); what a
    // file does not hold keeps its reset value. Load changes the latches only when every value
    // fits (fired flags and the armed flag 0 or 1, the selection a pool index or none);
    // otherwise the archive is marked damaged.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
