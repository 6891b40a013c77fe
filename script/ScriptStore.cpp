#include "script/ScriptStore.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "puzzles/Puzzles.h"
#include "script/ActionRanges.h"
#include "script/ScriptOpcodes.h"
#include "script/Scenario.h"
#include "script/ScriptConditions.h"
#include "script/ScriptRegisters.h"

namespace {

TScript g_scripts[kMaxScripts];
int32_t g_count = 0;  // built scripts; while building, also the index of the open one
int32_t g_open = 0;   // 1 between BeginScript and EndScript
// The index of the first built script with each key below kKeyIndexSize, -1 for none: the
// storyline asks by key many times a frame (conditions 3, 4 and 63 in every untriggered script),
// and a walk along the store for each was most of a frame's scripting. Other keys are searched.
constexpr int32_t kKeyIndexSize = 1024;
int16_t g_firstOfKey[kKeyIndexSize];
bool g_keyIndexReady = false;  // filled with -1 at its first use

void ClearKeyIndex() {
    for (int16_t& index : g_firstOfKey) index = -1;
    g_keyIndexReady = true;
}

// The store's state count: moves whenever a script's triggered or running flag changes, and when
// the store is built, emptied or loaded or other tables are installed. A script that RunAll found
// idle keeps that count in g_idleAt: while the count stays, stepping it would do nothing, so
// RunAll passes over it without touching its record (most of the story's scripts wait on another
// script or are done, and their records lie far apart). Never saved; 0 in g_idleAt is never a
// count, so every script is stepped after a build, a load or a reset.
uint32_t g_stateCount = 1;
uint32_t g_idleAt[kMaxScripts];
uint32_t g_activeAt = 0;  // the state count of the list of scripts not idle (below); 0: none
// Tests: every script is stepped, and a step of one RunAll would have passed over that changes
// its flags or its action is counted.
bool g_checkIdle = false;
int32_t g_idleMisses = 0;

void NoteStateChange() {
    if (++g_stateCount != 0) return;
    // The count went round: no mark or list made before may be taken for a current one.
    for (uint32_t& at : g_idleAt) at = 0;
    g_activeAt = 0;
    g_stateCount = 1;
}

// The puzzles' solved flags count as the store's state too (scripts wait on them): a write
// seen since the last look moves the state count. Looked at before a frame's steps and after
// each step.
uint32_t g_seenSolvedChanges = 0;
void FollowPuzzles() {
    const uint32_t changes = TPuzzles::GetSolvedChanges();
    if (changes == g_seenSolvedChanges) return;
    g_seenSolvedChanges = changes;
    NoteStateChange();
}

const TActionRow* g_actions = kScriptActions;
const TConditionRow* g_conditions = kScriptConditions;
// Which unbuilt rows have written their log line in this run.
bool g_actionLogged[kActionOpcodeCount];
bool g_conditionLogged[kConditionOpcodeCount];
// The script whose step runs now, for the handlers' log lines; none between steps.
const TScript* g_stepped = nullptr;

// The game's actions check their records against their ranges; tests' probe tables do not.
bool ValuesFit(int32_t opcode, const void* record) {
    return g_actions != kScriptActions || FindValueOutOfRange(opcode, record, g_actions[opcode].valueCount) < 0;
}

void* CopyRecord(const void* values, int32_t count) {
    if (count == 0) return nullptr;
    const size_t bytes = static_cast<size_t>(count) * sizeof(int32_t);
    void* record = ::operator new(bytes);
    memcpy(record, values, bytes);
    return record;
}

// "script 12 (key 81)" or "script 12 (no key)", for the builders' log lines.
const char* NameScript(int32_t index, int32_t key) {
    static char text[64];
    if (key == kNoScriptKey) snprintf(text, sizeof text, "script %d (no key)", index);
    else snprintf(text, sizeof text, "script %d (key %d)", index, key);
    return text;
}

const char* NameOpenScript() { return NameScript(g_count, g_open ? g_scripts[g_count].GetKey() : kNoScriptKey); }

// Checks an Add against the open script and the opcode's row (its value count; any value for an
// opcode outside the table, which is refused first); logs a refusal. kind is "condition" or
// "action".
bool CheckAdd(const char* kind, int32_t opcode, int32_t opcodeCount, int32_t valueCount, int32_t used, int32_t capacity,
              const int32_t rowValueCount) {
    if (!g_open) {
        WriteLog("Script builder: %s %d added outside a script, not added", kind, opcode);
        return false;
    }
    if (opcode < 0 || opcode >= opcodeCount) {
        WriteLog("Script builder: %s: %s %d is not in the table, not added", NameOpenScript(), kind, opcode);
        return false;
    }
    if (used >= capacity) {
        WriteLog("Script builder: %s: %s %d would be number %d of at most %d, not added", NameOpenScript(), kind,
                 opcode, used + 1, capacity);
        return false;
    }
    if (valueCount != rowValueCount) {
        WriteLog("Script builder: %s: %s %d takes %d values, %d given, not added", NameOpenScript(), kind, opcode,
                 rowValueCount, valueCount);
        return false;
    }
    return true;
}

int32_t TestCondition(int32_t opcode, int32_t context, TApplication* app, const void* record) {
    const TConditionRow& row = g_conditions[opcode];
    if (!row.built || !row.test) {
        if (!g_conditionLogged[opcode]) {
            g_conditionLogged[opcode] = true;
            WriteLog("script condition %d (%s) not built", opcode, row.name);
        }
        return 0;
    }
    return row.test(context, app, record);
}

int32_t UpdateAction(int32_t opcode, int32_t context, TApplication* app, const void* record, int32_t* frames) {
    const TActionRow& row = g_actions[opcode];
    if (!row.built || !row.update || !ValuesFit(opcode, record)) return 1;
    return row.update(context, app, record, frames);
}

}  // namespace

// ---- one script ----

void TScript::Empty() {
    m_conditionCount = 0;
    m_actionCount = 0;
    m_triggered = 0;
    m_running = 0;
    m_current = -1;
    m_key = kNoScriptKey;
    m_frames = 0;
    NoteStateChange();
    for (int32_t i = 0; i < kMaxScriptConditions; ++i) {
        m_conditionOpcodes[i] = 0;
        m_conditionRecords[i] = nullptr;
    }
    for (int32_t i = 0; i < kMaxScriptActions; ++i) {
        m_actionOpcodes[i] = 0;
        m_actionRecords[i] = nullptr;
    }
}

void TScript::FreeArguments() {
    for (int32_t i = 0; i < m_conditionCount; ++i) {
        ::operator delete(m_conditionRecords[i]);
        m_conditionRecords[i] = nullptr;
    }
    m_conditionCount = 0;
    for (int32_t i = 0; i < m_actionCount; ++i) {
        ::operator delete(m_actionRecords[i]);
        m_actionRecords[i] = nullptr;
    }
    m_actionCount = 0;
}

void TScript::Rearm() {
    m_triggered = 0;
    m_running = 0;
    m_current = -1;
    NoteStateChange();
}

void TScript::Cancel() {
    m_triggered = 1;
    m_running = 0;
    NoteStateChange();
}

bool TScript::TestConditions(int32_t context, TApplication* app, int32_t first) {
    // Stops at the first condition that fails: those after it are not evaluated this frame.
    for (int32_t i = first; i < m_conditionCount; ++i)
        if (!TestCondition(m_conditionOpcodes[i], context, app, m_conditionRecords[i])) return false;
    return true;
}

void TScript::StartCurrent(int32_t context, TApplication* app) {
    m_frames = 0;
    const int32_t opcode = m_actionOpcodes[m_current];
    const TActionRow& row = g_actions[opcode];
    if (!row.built) {
        if (!g_actionLogged[opcode]) {
            g_actionLogged[opcode] = true;
            WriteLog("script action %d (%s) not built", opcode, row.name);
        }
        return;
    }
    // A value outside its range: one log line, no START, and the UPDATE answers done.
    if (g_actions == kScriptActions && !CheckActionValues(opcode, row.name, m_actionRecords[m_current], row.valueCount))
        return;
    if (row.start) row.start(context, app, m_actionRecords[m_current], &m_frames);
}

void TScript::Step(int32_t context, TApplication* app, int32_t first) {
    // The stepped script is known to the handlers while this step runs, also when a handler
    // steps another script.
    struct TSteppedScope {
        const TScript* before;
        explicit TSteppedScope(const TScript* script) : before(g_stepped) { g_stepped = script; }
        ~TSteppedScope() { g_stepped = before; }
    } scope(this);
    if (!m_triggered) {
        if (!TestConditions(context, app, first)) return;
        m_triggered = 1;
        NoteStateChange();
        if (m_current < m_actionCount - 1) {
            m_running = 1;
            ++m_current;
            StartCurrent(context, app);
        }
    }
    // Every handler may cancel or re-arm this very script: the record is read again after each
    // call, and a script that is no longer running ends its step there. A self re-arm is thus
    // tested again in the next frame, never stepped on from current -1 in this one.
    while (m_running) {
        const int32_t done = UpdateAction(m_actionOpcodes[m_current], context, app, m_actionRecords[m_current], &m_frames);
        if (!m_running || !done) return;
        if (m_current >= m_actionCount - 1) {
            m_running = 0;
            NoteStateChange();
            return;
        }
        ++m_current;
        StartCurrent(context, app);
    }
}

// ---- the store ----

namespace {

// The conditions that read only what the state count follows: the other scripts' flags (and the
// skip request), the puzzles' solved flags.
bool IsFollowed(int32_t opcode) {
    return opcode == kCondFalse2 || opcode == kCondFalse16 || opcode == kCondScriptFinished ||
           opcode == kCondScriptNotRunning || opcode == kCondScriptDoneOrSkipped || opcode == kCondPuzzleSolved;
}

}  // namespace

bool TScript::IsIdle() const {
    if (m_triggered) return !m_running;
    // An untriggered script whose first condition fails on what the state count follows: its
    // test stops there, and those conditions read nothing else and change nothing.
    if (m_conditionCount == 0 || g_conditions != kScriptConditions) return false;
    const int32_t key = m_conditionRecords[0] ? RecordValue(m_conditionRecords[0], 0) : kNoScriptKey;
    switch (m_conditionOpcodes[0]) {
    case kCondFalse2:
    case kCondFalse16:
        return true;
    case kCondScriptFinished:
        return !TScriptStore::IsFinished(key);
    case kCondScriptNotRunning:
        return TScriptStore::IsRunning(key) != 0;
    case kCondScriptDoneOrSkipped:
        // The skip request counts only while the scene runs.
        return !TScriptStore::IsRunning(key) && !TScriptStore::IsFinished(key);
    case kCondPuzzleSolved:
        return !TPuzzles::IsSolved(key);
    default:
        return false;
    }
}

namespace {

// The scripts not idle at the end of the last RunAll, in index order, while the state count is
// still g_activeAt: RunAll then steps only them, without a look at the others.
// Each with the first condition of an untriggered one (none for another), which is tested
// before the script's own record is touched: for most of them it fails and ends the step.
struct TActive {
    int32_t index;
    int32_t firstOpcode;
    const void* firstRecord;
};
TActive g_active[kMaxScripts];
int32_t g_activeCount = 0;

// Marks script i idle or not after its step, which may have changed any script's flags or a
// puzzle's; true when marked idle.
bool MarkAfterStep(int32_t i) {
    FollowPuzzles();
    const bool idle = g_scripts[i].IsIdle();
    g_idleAt[i] = idle ? g_stateCount : 0;
    return idle;
}

// Steps script i and marks it.
bool StepAndMark(int32_t i, int32_t context, TApplication* app) {
    g_scripts[i].Step(context, app);
    return MarkAfterStep(i);
}

void ListActive() {
    g_activeCount = 0;
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_idleAt[i] == g_stateCount) continue;
        const TScript& s = g_scripts[i];
        const bool waiting = !s.IsTriggered() && s.GetConditionCount() > 0;
        g_active[g_activeCount++] = {i, waiting ? s.GetConditionOpcode(0) : kNone, waiting ? s.GetConditionRecord(0) : nullptr};
    }
    g_activeAt = g_stateCount;
}

// Steps a listed script; true when it is marked idle after. An untriggered script's first
// condition is tested here as its step would test it (with the script known as the stepped
// one); the step goes on from the second only when it holds.
bool StepListed(const TActive& a, int32_t context, TApplication* app) {
    if (a.firstOpcode == kNone) return StepAndMark(a.index, context, app);
    TScript& script = g_scripts[a.index];
    const TScript* before = g_stepped;
    g_stepped = &script;
    const int32_t held = TestCondition(a.firstOpcode, context, app, a.firstRecord);
    g_stepped = before;
    if (held) {
        script.Step(context, app, 1);
    } else if (!IsFollowed(a.firstOpcode)) {
        return false;  // it waits on the camp: not idle, as before
    }
    return MarkAfterStep(a.index);
}

// Tests: steps a script marked idle and counts a miss when the step changed it.
void StepIdleChecked(int32_t i, int32_t context, TApplication* app) {
    const TScript& script = *TScriptStore::GetScript(i);
    const int32_t triggered = script.IsTriggered(), running = script.IsRunning(), current = script.GetCurrent();
    StepAndMark(i, context, app);
    if (script.IsTriggered() != triggered || script.IsRunning() != running || script.GetCurrent() != current)
        ++g_idleMisses;
}

}  // namespace

void TScriptStore::RunAll(int32_t context, TApplication* app) {
    FollowPuzzles();
    int32_t from = 0;  // the first script left to the marks
    if (g_activeAt == g_stateCount) {
        if (g_checkIdle) {
            // The list must hold exactly the scripts not marked idle.
            int32_t k = 0;
            for (int32_t i = 0; i < g_count; ++i) {
                const bool listed = k < g_activeCount && g_active[k].index == i;
                if (listed) ++k;
                if (listed == (g_idleAt[i] == g_stateCount)) ++g_idleMisses;
            }
        } else {
            bool becameIdle = false;
            for (int32_t k = 0; k < g_activeCount; ++k) {
                const int32_t i = g_active[k].index;
                becameIdle = StepListed(g_active[k], context, app) || becameIdle;
                // A script's flags changed: the marks of the scripts after it are no longer sure.
                if (g_stateCount != g_activeAt) {
                    from = i + 1;
                    break;
                }
            }
            if (from == 0) {
                if (becameIdle) ListActive();
                return;
            }
        }
    }
    for (int32_t i = from; i < g_count; ++i) {
        if (g_idleAt[i] != g_stateCount) StepAndMark(i, context, app);
        else if (g_checkIdle) StepIdleChecked(i, context, app);
    }
    ListActive();
}

void TScriptStore::CheckIdleScripts(bool check) {
    g_checkIdle = check;
    g_idleMisses = 0;
}

int32_t TScriptStore::GetIdleMisses() { return g_idleMisses; }

TScript* TScriptStore::FindByKey(int32_t key) {
    if (key >= 0 && key < kKeyIndexSize) {
        if (!g_keyIndexReady) ClearKeyIndex();
        const int16_t index = g_firstOfKey[key];
        return index >= 0 ? &g_scripts[index] : nullptr;
    }
    for (int32_t i = 0; i < g_count; ++i)
        if (g_scripts[i].m_key == key) return &g_scripts[i];
    return nullptr;
}

int32_t TScriptStore::IsFinished(int32_t key) {
    const TScript* script = FindByKey(key);
    return script ? script->IsFinished() : 0;
}

int32_t TScriptStore::IsRunning(int32_t key) {
    const TScript* script = FindByKey(key);
    return script ? script->m_running : 0;
}

void TScriptStore::Rearm(int32_t key) {
    for (int32_t i = 0; i < g_count; ++i)
        if (g_scripts[i].m_key == key) g_scripts[i].Rearm();
}

void TScriptStore::Cancel(int32_t key) {
    for (int32_t i = 0; i < g_count; ++i)
        if (g_scripts[i].m_key == key) g_scripts[i].Cancel();
}

void TScriptStore::Reset() { ResetWith(BuildScenario); }

void TScriptStore::ResetWith(TScriptBuilder builder) {
    // Clearing first frees whatever an earlier game built, so no record leaks.
    Clear();
    for (TScript& script : g_scripts) script.Empty();
    if (builder) builder();
    if (g_open) {
        WriteLog("Script builder: %s was never ended, dropped", NameOpenScript());
        g_scripts[g_count].FreeArguments();
        g_scripts[g_count].Empty();
        g_open = 0;
    }
    TScriptConditions::Reset();
    TScriptRegisters::Reset();
    NoteStateChange();
}

void TScriptStore::Clear() {
    // An open script (a builder that never ended it) owns records too.
    const int32_t last = g_open ? g_count : g_count - 1;
    for (int32_t i = 0; i <= last && i < kMaxScripts; ++i) g_scripts[i].FreeArguments();
    g_count = 0;
    g_open = 0;
    ClearKeyIndex();
    NoteStateChange();
}

bool TScriptStore::BeginScript(int32_t key) {
    if (g_open) {
        WriteLog("Script builder: %s is still open, script with key %d not begun", NameOpenScript(), key);
        return false;
    }
    if (g_count >= kMaxScripts) {
        WriteLog("Script builder: %s would be one more than %d, not begun", NameScript(g_count, key), kMaxScripts);
        return false;
    }
    TScript& script = g_scripts[g_count];
    script.FreeArguments();
    script.Empty();
    script.m_key = key;
    g_open = 1;
    return true;
}

bool TScriptStore::AddCondition(int32_t opcode, std::initializer_list<int32_t> values) {
    return AddConditionBlock(opcode, values.begin(), static_cast<int32_t>(values.size()));
}

bool TScriptStore::AddConditionBlock(int32_t opcode, const int32_t* values, int32_t count) {
    TScript& script = g_scripts[g_open ? g_count : 0];
    const bool known = opcode >= 0 && opcode < kConditionOpcodeCount;
    const int32_t rowCount = known ? g_conditions[opcode].valueCount : -1;
    if (!CheckAdd("condition", opcode, kConditionOpcodeCount, count, script.m_conditionCount, kMaxScriptConditions,
                  rowCount))
        return false;
    script.m_conditionOpcodes[script.m_conditionCount] = opcode;
    script.m_conditionRecords[script.m_conditionCount] = CopyRecord(values, count);
    ++script.m_conditionCount;
    return true;
}

bool TScriptStore::AddAction(int32_t opcode, std::initializer_list<int32_t> values) {
    return AddActionBlock(opcode, values.begin(), static_cast<int32_t>(values.size()));
}

bool TScriptStore::AddActionBlock(int32_t opcode, const void* block, int32_t valueCount) {
    TScript& script = g_scripts[g_open ? g_count : 0];
    const bool known = opcode >= 0 && opcode < kActionOpcodeCount;
    const int32_t rowCount = known ? g_actions[opcode].valueCount : -1;
    if (!CheckAdd("action", opcode, kActionOpcodeCount, valueCount, script.m_actionCount, kMaxScriptActions, rowCount))
        return false;
    script.m_actionOpcodes[script.m_actionCount] = opcode;
    script.m_actionRecords[script.m_actionCount] = CopyRecord(block, valueCount);
    ++script.m_actionCount;
    return true;
}

bool TScriptStore::EndScript() {
    if (!g_open) {
        WriteLog("Script builder: script end without a script begun, ignored");
        return false;
    }
    g_open = 0;
    if (!g_keyIndexReady) ClearKeyIndex();
    const int32_t key = g_scripts[g_count].m_key;
    if (key >= 0 && key < kKeyIndexSize && g_firstOfKey[key] < 0) g_firstOfKey[key] = static_cast<int16_t>(g_count);
    ++g_count;
    NoteStateChange();
    return true;
}

void TScriptStore::Save(TSaveArchive* archive) {
    archive->WriteInt(kScriptStoreVersion);
    archive->WriteInt(g_count);
    archive->WriteInt(g_open);
    for (int32_t i = 0; i < g_count; ++i) {
        const TScript& s = g_scripts[i];
        archive->WriteInt(kScriptRecordVersion);
        archive->WriteInt(s.m_actionCount);
        archive->WriteInt(s.m_conditionCount);
        archive->WriteInt(s.m_triggered);
        archive->WriteInt(s.m_running);
        archive->WriteInt(s.m_current);
    }
    TScriptConditions::Save(archive);
    TScriptRegisters::Save(archive);
}

void TScriptStore::Load(TSaveArchive* archive) {
    // After a damaged section the read position means nothing: read no further.
    if (archive->IsDamaged()) return;
    archive->SkipInt(kScriptStoreVersion);
    int32_t savedCount = 0;
    int32_t open = 0;
    archive->ReadInt(&savedCount);
    archive->ReadInt(&open);
    // The saved progress fits only the scripts this store built: the same number of them, each
    // with as many actions and conditions.
    if (savedCount != g_count) {
        archive->MarkDamaged("script count", savedCount);
        return;
    }
    if (open != 0 && open != 1) {
        archive->MarkDamaged("script store open flag", open);
        return;
    }
    // The scripts' progress is read whole and laid over them only once the latches and the
    // registers have loaded too, so that a refused section leaves the scripts as Reset built them.
    struct TProgress {
        int32_t triggered, running, current;
    };
    static TProgress progress[kMaxScripts];
    for (int32_t i = 0; i < g_count; ++i) {
        const TScript& s = g_scripts[i];
        int32_t actions = 0, conditions = 0;
        TProgress& p = progress[i];
        archive->SkipInt(kScriptRecordVersion);
        archive->ReadInt(&actions);
        archive->ReadInt(&conditions);
        archive->ReadInt(&p.triggered);
        archive->ReadInt(&p.running);
        archive->ReadInt(&p.current);
        if (actions != s.m_actionCount) return archive->MarkDamaged("script action count", actions);
        if (conditions != s.m_conditionCount) return archive->MarkDamaged("script condition count", conditions);
        if (p.triggered != 0 && p.triggered != 1) return archive->MarkDamaged("script triggered flag", p.triggered);
        if (p.running != 0 && p.running != 1) return archive->MarkDamaged("script running flag", p.running);
        if (p.current < -1 || p.current > s.m_actionCount - 1) return archive->MarkDamaged("script current action", p.current);
        // A running script's next UPDATE is that of its current action, which must exist.
        if (p.running == 1 && p.current < 0) return archive->MarkDamaged("script current action", p.current);
    }
    // A section cut short reads as zeros, which may all look like fitting values.
    if (archive->IsOverrun()) return archive->MarkDamaged("script store", archive->GetReadPos());
    TScriptConditions::Load(archive);
    TScriptRegisters::Load(archive);
    if (archive->IsDamaged()) return;
    for (int32_t i = 0; i < g_count; ++i) {
        TScript& s = g_scripts[i];
        s.m_triggered = progress[i].triggered;
        s.m_running = progress[i].running;
        s.m_current = progress[i].current;
        // A wait resumed after loading counts its full number of frames again.
        s.m_frames = 0;
    }
    g_open = open;
    NoteStateChange();
}

int32_t TScriptStore::GetCount() { return g_count; }
int32_t TScriptStore::GetSteppedKey() { return g_stepped ? g_stepped->GetKey() : kNoScriptKey; }
int32_t TScriptStore::IsOpen() { return g_open; }
TScript* TScriptStore::GetScript(int32_t index) { return index >= 0 && index < g_count ? &g_scripts[index] : nullptr; }

void TScriptStore::UseTables(const TActionRow* actions, const TConditionRow* conditions) {
    g_actions = actions ? actions : kScriptActions;
    g_conditions = conditions ? conditions : kScriptConditions;
    for (bool& logged : g_actionLogged) logged = false;
    for (bool& logged : g_conditionLogged) logged = false;
    NoteStateChange();
}

const TActionRow* TScriptStore::GetActionTable() { return g_actions; }
const TConditionRow* TScriptStore::GetConditionTable() { return g_conditions; }
