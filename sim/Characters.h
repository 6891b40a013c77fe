#pragma once
// The camp's characters: 25 records in static storage (slots 0..24) and a count, one past the
// highest slot in use. Slot indices are the characters' handles everywhere (partners, work
// places, views, scripts). A new game resets the pool, leaving the game clears it; the storyline
// creates the characters (the characters module adds creation, the per-tick drive and the save).
#include <cstdint>

#include "sim/Character.h"

constexpr int32_t kMaxCharacters = 25;

class TCharacters {
public:
    // Init with its own slot on every record (skills untouched), count 0.
    static void Reset();
    // Clear on every record, count 0.
    static void ClearAll();
    static int32_t Count();
    // Slots below the count are in play. Creation and the load move it; tests stage characters
    // with it. Clamped to 0..25.
    static void SetCount(int32_t count);
    // The record of slot 0..24; null for another slot.
    static TCharacter* Get(int32_t slot);
};
