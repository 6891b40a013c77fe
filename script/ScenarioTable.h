#pragma once
// The storyline's scripts as compiled data. data/Scenario.txt is turned into this table by the
// scenario converter while the game builds (tools/convert/ScenarioConverter.h); the table's
// object installs itself before main, and BuildScenario walks it into the script store. No
// scenario file is read at run time: a program linked without the table builds an empty store.
//
// Each script names its slice of the conditions and of the actions; each of those names its
// slice of the values. Most values are stored as the argument record holds them. Three forms
// are resolved when the store is built, because they depend on what the game has loaded:
//   - a wait (action 0) whose state is the screen state of a puzzle: its second value is the
//     puzzle, replaced by TPuzzles::GetScreenState;
//   - a pan (action 21) to a walk node: its first value is the node, replaced by the node's
//     point packed as the pan's int16 pair;
//   - a message or caption (actions 1 and 136): its values are the arguments of one of the
//     record's setters (TScenarioSetter), and the record is made by that setter, which draws the
//     box's serial.
#include <cstdint>

#include "script/ScriptTables.h"  // PackInt16Pair

enum TScenarioForm : int32_t {
    kScenarioValues = 0,       // the values are the record
    kScenarioPuzzleState = 1,  // action 0: value 1 is a puzzle, resolved to its screen state
    kScenarioNodePoint = 2,    // action 21: value 0 is a walk node, resolved to its packed point
    kScenarioSetter = 3,       // actions 1 and 136: the values are a setter's arguments
};

// The setters of a message record (script/ScriptMessage.h), with their argument counts.
enum TScenarioSetter : int32_t {
    kSetterNone = -1,
    kSetterText = 0,              // text
    kSetterTextWithPortrait,      // text, portrait, portrait x, portrait y
    kSetterTextAt,                // text, x, y, centre lines, centre block
    kSetterTextAtWithPortrait,    // text, x, y, portrait, portrait x, portrait y
    kSetterLayout,                // image, x, y, text, text x, text y, portrait, portrait x, portrait y
    kSetterCaption,               // fade first, fade back, text, x, y, portrait, portrait x, portrait y,
                                  // click to close, countdown, sound, script key
    kScenarioSetterCount
};

struct TScenarioSetterRow {
    const char* name;   // as the data file writes it
    int32_t argCount;
    int32_t textArg;    // the argument that is a text id
};
// kScenarioSetterCount rows, in setter order.
extern const TScenarioSetterRow kScenarioSetters[];

struct TScriptMessage;
// Fills a fresh record with the setter and its arguments (as many as the setter's row says);
// a setter outside the table leaves the defaults.
void MakeScenarioMessage(int32_t setter, const int32_t* args, TScriptMessage* message);

// One condition or action.
struct TScenarioOp {
    int32_t opcode;
    int32_t form;        // TScenarioForm
    int32_t setter;      // TScenarioSetter, kSetterNone unless the form is a setter's
    int32_t firstValue;  // index into the table's values
    int32_t valueCount;
    int32_t line;        // its line in data/Scenario.txt
};

struct TScenarioScript {
    int32_t key;  // INT_MAX: none
    int32_t firstCondition;
    int32_t conditionCount;
    int32_t firstAction;
    int32_t actionCount;
    int32_t line;
};

struct TScenarioTable {
    const TScenarioScript* scripts;
    int32_t scriptCount;
    const TScenarioOp* conditions;
    int32_t conditionCount;
    const TScenarioOp* actions;
    int32_t actionCount;
    const int32_t* values;
    int32_t valueCount;
};

// The compiled table registers itself here; none until then (and in programs without it).
void InstallScenarioTable(const TScenarioTable* table);
const TScenarioTable* GetScenarioTable();

