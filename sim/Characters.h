#pragma once
// The camp's characters: 25 records in static storage (slots 0..24) and a count, one past the
// highest slot in use (slots below it may be removed records). Slot indices are the characters'
// handles everywhere (partners, work places, views, scripts); the id (character type) is the key
// the storyline uses. A new game resets the pool, the storyline's scripts create the characters,
// the world tick drives them, leaving the game clears them; the whole-game block saves them as
// its sixth row.
#include <cstdint>

#include "sim/Character.h"

class TSaveArchive;

constexpr int32_t kMaxCharacters = 25;
constexpr int32_t kCharactersSaveVersion = 1;

class TCharacters {
public:
    // Init with its own slot on every record (skills untouched), count 0; the energy floor and
    // the hunger cap back to 0 and 1,000,000.
    static void Reset();
    // Clear on every record, count 0.
    static void ClearAll();
    // Slot `count`: Init, id, energy, hunger, both skills, hired when the record says so, the start
    // node (standing at its point), then into state 0 with its enter hook; count + 1. Answers the
    // slot; none, with a log line and nothing written, when all 25 are in use.
    static int32_t Create(const TCharacterSpec& spec);
    // Clear on that slot; removing the last slot in use shrinks the count past every removed
    // record below it. A slot outside the pool changes nothing.
    static void Remove(int32_t slot);
    static int32_t Count() { return s_count; }
    // Slots below the count are in play. Creation and the load move it; tests stage characters
    // with it. Clamped to 0..25.
    static void SetCount(int32_t count);
    // The record of slot 0..24; null for another slot.
    static TCharacter* Get(int32_t slot) { return slot >= 0 && slot < kMaxCharacters ? &s_records[slot] : nullptr; }
    // The first record below the count with that id; null when none (and for the id none, which
    // removed records carry).
    static TCharacter* FindById(int32_t id);
    // Its slot, or none.
    static int32_t IndexOfId(int32_t id);
    // Once per world tick, also while the world is held: every active record in slot order
    // driven through its state machine (a state outside 0..30 is not driven), then the
    // relationship step of every active record.
    static void UpdateAll();
    // Version 1, count, then each record below the count.
    static void Save(TSaveArchive* archive);
    // Clears and resets the pool, then reads the records into slots 0..count-1; a count above 25
    // marks the archive damaged.
    static void Load(TSaveArchive* archive);

private:
    // Kept in the class so that Get and Count are inlined where the records are read one by one.
    static TCharacter s_records[kMaxCharacters];
    static int32_t s_count;
};
