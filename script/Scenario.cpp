/*
 * Walks the installed scenario table and adds its scripts to the script store, with one begin and
 * end pair per script. Condition values go in straight from the table, while actions pass through
 * a resolver that swaps puzzles and walk nodes for run-time values and makes message records. The
 * puzzles' screen states and the walk graph must therefore be ready before a build. The table is
 * only pointed at, not copied, so it must stay alive for later builds.
 */
#include "script/Scenario.h"

#include "core/Log.h"
#include "map/PackedPosition.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "script/ScenarioTable.h"
#include "script/ScriptMessage.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"

namespace {

// Null is a constant initializer, so a table installed by another file's static constructor before
// main is not wiped by this file's own start-up.
const TScenarioTable* g_table = nullptr;

// The camp's walk graph: the scenes' pans name its nodes.
constexpr int32_t kCampGraph = 0;

void AddResolvedAction(const TScenarioTable& table, const TScenarioOp& op) {
    const int32_t* v = table.values + op.firstValue;
    int32_t record[kScriptMessageValueCount];
    // The swaps below write to this copy because the table is const and a later build needs the
    // original puzzle and node numbers again.
    for (int32_t i = 0; i < op.valueCount && i < kScriptMessageValueCount; ++i) record[i] = v[i];
    switch (op.form) {
        case kScenarioPuzzleState:
            record[1] = TPuzzles::GetScreenState(v[1]);
            break;
        case kScenarioNodePoint: {
            const TPackedPosition* point = TWayGraph::GetNodePoint(kCampGraph, v[0]);
            if (!point) WriteLog("Scenario line %d: walk node %d has no point; the pan goes to (0, 0)", op.line, v[0]);
            record[0] = point ? PackInt16Pair(point->x, point->y) : 0;
            break;
        }
        case kScenarioSetter: {
            TScriptMessage message;
            MakeScenarioMessage(op.setter, v, &message);
            // The record was made fresh with its own serial, so it is stored whole and the copied
            // values are not used.
            TScriptStore::AddActionRecord(op.opcode, message);
            return;
        }
        default:
            break;
    }
    TScriptStore::AddActionBlock(op.opcode, op.valueCount ? record : nullptr, op.valueCount);
}

}  // namespace

const TScenarioSetterRow kScenarioSetters[kScenarioSetterCount] = {
    {"SetText", 1, 0},
    {"SetTextWithPortrait", 4, 0},
    {"SetTextAt", 5, 0},
    {"SetTextAtWithPortrait", 6, 0},
    {"SetLayout", 9, 3},
    {"SetCaption", 12, 2},
};

// Reads v by position without a count: a caption takes v[0] to v[11], so the caller must supply as
// many values as the setter's row names.
void MakeScenarioMessage(int32_t setter, const int32_t* v, TScriptMessage* message) {
    using namespace message_record;
    TScriptMessage& m = *message;
    switch (setter) {
        case kSetterText: SetText(m, v[0]); break;
        case kSetterTextWithPortrait: SetTextWithPortrait(m, v[0], v[1], v[2], v[3]); break;
        case kSetterTextAt: SetTextAt(m, v[0], v[1], v[2], v[3], v[4]); break;
        case kSetterTextAtWithPortrait: SetTextAtWithPortrait(m, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case kSetterLayout: SetLayout(m, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]); break;
        case kSetterCaption: SetCaption(m, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]); break;
        default: break;
    }
}

void InstallScenarioTable(const TScenarioTable* table) { g_table = table; }

const TScenarioTable* GetScenarioTable() { return g_table; }

void BuildScenario() {
    if (!g_table) return;
    const TScenarioTable& table = *g_table;
    for (int32_t s = 0; s < table.scriptCount; ++s) {
        const TScenarioScript& script = table.scripts[s];
        TScriptStore::BeginScript(script.key);
        for (int32_t c = 0; c < script.conditionCount; ++c) {
            const TScenarioOp& op = table.conditions[script.firstCondition + c];
            TScriptStore::AddConditionBlock(op.opcode, table.values + op.firstValue, op.valueCount);
        }
        for (int32_t a = 0; a < script.actionCount; ++a) AddResolvedAction(table, table.actions[script.firstAction + a]);
        TScriptStore::EndScript();
    }
}
