#pragma once
// What the values of a script action's argument record may be. One row per action opcode in
// script/ActionRanges.cpp, beside the handler table, naming for each 32-bit value of the record
// the range it must lie in (zones, collections, walk nodes, states, text ids, ...). The engine
// checks a record against its row before the action's START and before every UPDATE: a value
// outside its range makes the action do nothing and finish at once, with one log line when it
// starts, so no handler ever indexes a table with a value from a script's data.
//
// Ids of characters, walkers, buildings, map objects and items are not ranged: a handler looks
// them up, and one that names nothing is reported by ReportAbsentId (one log line naming action,
// script key and id; nothing changes; a wait on it is done).
#include <cstdint>

// The ranges. kArgAny: any value (amounts, flags, ids, tags, packed points).
enum TArgRange : uint8_t {
    kArgAny = 0,
    kArgAppState,           // application state 0..25
    kArgZone,               // camp zone 0..8
    kArgCollection,         // collection 0..12
    kArgCollectionOrNone,
    kArgNodeGroup,          // id group 0..117
    kArgWalkNode,           // walk node 0..535
    kArgCharacterState,     // 0..30
    kArgWalkerState,        // 0..16
    kArgFacing,             // 0..7
    kArgCharacterType,      // the id a new character gets, 0..29
    kArgSkillOrNone,        // skill type 0..4 or none
    kArgSkillLevel,         // 0..10
    kArgMapObjectType,      // 0..9
    kArgBuildingType,       // 0..9
    kArgPuzzle,             // puzzle order 0..8
    kArgTip,                // tip 0..73
    kArgTipScreen,          // 0 camp, 1 journal, 2 camp map
    kArgGoal,               // tutorial goal 0..48
    kArgIndicator,          // highlight indicator 0..19
    kArgNoticeKind,         // the event a notice stands for, 0..51
    kArgTextId,             // 0..1107
    kArgTextIdOrNone,
    kArgJournalTab,         // 0 storyline, 1 collections, 2 hire, 3 upgrade
    kArgJournalPage,        // storyline page 0..19
    kArgEffect,             // sound effect 0..159
    kArgEffectOrNone,
    kArgAnimation,          // animation 0..2061
    kArgAnimationOrNone,
    kArgOwnerKind,          // who a balloon belongs to: 0 character, 1 walker, 2 map point, 3 walk node
    kArgRangeCount
};

// The most values an action's record holds (a message box's record).
constexpr int32_t kMaxRangedValues = 22;

// One action's row: the range of each value of its record, in record order; values past the
// record's count are kArgAny.
struct TActionRanges {
    TArgRange values[kMaxRangedValues];
};

// kActionOpcodeCount rows, in opcode order.
extern const TActionRanges kScriptActionRanges[];

// What a range admits: low..high, and the value none (INT_MAX) when noneToo.
struct TArgRangeBounds {
    const char* name;
    int32_t low;
    int32_t high;
    bool noneToo;
};
const TArgRangeBounds& GetArgRangeBounds(TArgRange range);
bool IsInArgRange(TArgRange range, int32_t value);

// The index of the first value of an action's record that lies outside its range, or -1 when
// all fit (and for an opcode outside the table or a null record).
int32_t FindValueOutOfRange(int32_t opcode, const void* record, int32_t valueCount);
// The engine's check at an action's START: false and one log line (action, script key, value,
// range) when a value lies outside its range.
bool CheckActionValues(int32_t opcode, const char* name, const void* record, int32_t valueCount);

// The handlers' report of an id that names nothing: one log line naming the action, the key of
// the script being stepped and the id, e.g. "no map object with id 999". `what` names the kind
// of thing ("character", "walker", "building", "map object", "item", "collection").
void ReportAbsentId(int32_t opcode, const char* what, int32_t id);
