#pragma once
// Checked reads for the camp's loaders. A value that a loader goes on to use as a count, an
// index, a state or a level is read through one of these: a value outside its range marks the
// archive damaged (logged once, with the section's name and the value), nothing is stored, and
// the answer is false, so the loader returns at once. The whole-game load then leaves a fresh new
// game (sim/WorldSave.h).
#include <cstdint>
#include <cstring>

#include "core/None.h"
#include "core/SaveArchive.h"
#include "sim/StateMachine.h"

// lo..hi.
inline bool ReadIntIn(TSaveArchive* archive, int32_t* value, int32_t lo, int32_t hi, const char* section) {
    int32_t v = 0;
    archive->ReadInt(&v);
    if (v < lo || v > hi) {
        archive->MarkDamaged(section, v);
        return false;
    }
    *value = v;
    return true;
}

// 0..count-1, or none.
inline bool ReadIndexOrNone(TSaveArchive* archive, int32_t* value, int32_t count, const char* section) {
    int32_t v = 0;
    archive->ReadInt(&v);
    if (v != kNone && (v < 0 || v >= count)) {
        archive->MarkDamaged(section, v);
        return false;
    }
    *value = v;
    return true;
}

// Exactly the expected value (a fixed count that the layout of the section depends on).
inline bool ReadExpected(TSaveArchive* archive, int32_t expected, const char* section) {
    int32_t v = 0;
    archive->ReadInt(&v);
    if (v != expected) {
        archive->MarkDamaged(section, v);
        return false;
    }
    return true;
}

// Previous, current and next state, each a state of the kind or none.
inline void WriteStates(TSaveArchive* archive, const TMachineState& m) {
    archive->WriteInt(m.prevState);
    archive->WriteInt(m.state);
    archive->WriteInt(m.nextState);
}
inline bool ReadStates(TSaveArchive* archive, TMachineState* m, int32_t stateCount, const char* section) {
    TMachineState read = *m;
    if (!ReadIndexOrNone(archive, &read.prevState, stateCount, section)) return false;
    if (!ReadIndexOrNone(archive, &read.state, stateCount, section)) return false;
    if (!ReadIndexOrNone(archive, &read.nextState, stateCount, section)) return false;
    *m = read;
    return true;
}
// Total ticks, then ticks in state.
inline void WriteTicks(TSaveArchive* archive, const TMachineState& m) {
    archive->WriteInt(m.totalTicks);
    archive->WriteInt(m.ticksInState);
}
inline void ReadTicks(TSaveArchive* archive, TMachineState* m) {
    archive->ReadInt(&m->totalTicks);
    archive->ReadInt(&m->ticksInState);
}

// A float in lo..hi (a NaN is never in range); the damage names its bits.
inline bool ReadFloatIn(TSaveArchive* archive, float* value, float lo, float hi, const char* section) {
    float v = 0.0f;
    archive->ReadFloat(&v);
    if (!(v >= lo && v <= hi)) {
        int32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        archive->MarkDamaged(section, bits);
        return false;
    }
    *value = v;
    return true;
}
