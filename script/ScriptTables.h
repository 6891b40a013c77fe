#pragma once
// The handler tables of the script engine: one row per action opcode and one per condition
// opcode (script/ScriptOpcodes.h), in opcode order. A row names its opcode, holds its handlers,
// the number of 32-bit values its argument record holds, and whether it is built. The rows are
// data in script/Actions.cpp and script/Conditions.cpp; the handlers live in topic files beside
// them (Actions_flow.cpp, Conditions_camp.cpp, ...).
//
// An action begins with its START, then gets its first UPDATE in the same frame and one UPDATE a
// frame until that answers 1 (done). A row without START does nothing when the action begins; a
// row without UPDATE is done at once, so the next action starts in the same frame. A condition
// answers 1 when it holds.
//
// A row not built yet stands in its table under its name: its action logs "script action N
// (name) not built" the first time it starts in a run and is done at once; its condition logs
// the same way and answers 0.
#include <cstdint>

#include "script/ScriptOpcodes.h"

class TApplication;

// Every handler receives the frame's context value (passed through from RunAll, read by no
// handler), the application and the argument record (none for opcodes without values). Actions
// also get the running script's frame count: 0 when the action starts, kept by the store apart
// from the record and never saved, so a wait that is loaded or re-armed counts from 0 again.
using TActionStart = void (*)(int32_t context, TApplication* app, const void* record, int32_t* frames);
using TActionUpdate = int32_t (*)(int32_t context, TApplication* app, const void* record, int32_t* frames);
using TConditionTest = int32_t (*)(int32_t context, TApplication* app, const void* record);

struct TActionRow {
    const char* name;       // the catalogue name
    TActionStart start;     // none: nothing to do when the action begins
    TActionUpdate update;   // none: done at once
    int32_t valueCount;     // 32-bit fields of the argument record; 0: no record
    bool built;
};

struct TConditionRow {
    const char* name;
    TConditionTest test;
    int32_t valueCount;
    bool built;
};

// The game's tables, kActionOpcodeCount and kConditionOpcodeCount rows.
extern const TActionRow kScriptActions[];
extern const TConditionRow kScriptConditions[];

// The i-th 32-bit value of an argument record.
inline int32_t RecordValue(const void* record, int32_t i) { return static_cast<const int32_t*>(record)[i]; }

// Two int16 fields that a record holds in one 32-bit value (a map point, the camera's top and
// right limits): the first in the low half, the second in the high half. A script's data gives
// them as two values; its builder packs them with PackInt16Pair.
constexpr int32_t PackInt16Pair(int32_t low, int32_t high) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                                static_cast<uint16_t>(low));
}
inline int32_t RecordLowHalf(const void* record, int32_t i) {
    return static_cast<int16_t>(static_cast<uint32_t>(RecordValue(record, i)) & 0xFFFFu);
}
inline int32_t RecordHighHalf(const void* record, int32_t i) {
    return static_cast<int16_t>(static_cast<uint32_t>(RecordValue(record, i)) >> 16);
}

