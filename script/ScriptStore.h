#pragma once
// The storyline's scripts. A script is two lists: conditions, tested every frame until they all
// hold, and actions, which then run one after the other, each for as many frames as it needs.
// The one store holds up to kMaxScripts scripts of up to kMaxScriptConditions conditions and
// kMaxScriptActions actions. It is built in code when the camp game screen is entered for a new
// or loaded game (Reset), stepped once a frame by the frames of the game screen and of the
// states shown over it (RunAll), emptied when the game is left for good (Clear), and saved with
// the game: only each script's progress is saved, the scripts themselves are built again.
//
// Keys are how other scripts and modules name a script (kNoScriptKey: a script without one).
// Every operation by key takes the scripts in index order; a key that no script has answers 0
// or none and changes nothing. Argument records are allocated by the builders and freed by
// Clear; nothing is allocated while stepping. Main thread only.
//
// Before an action of the game's table starts, and before each of its UPDATEs, its record is
// checked against the action's ranges (script/ActionRanges.h): a value outside them makes the
// action do nothing and finish at once, with one log line at its start.
#include <cstdint>
#include <initializer_list>

#include "core/None.h"
#include "script/ScriptTables.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kMaxScripts = 300;
constexpr int32_t kMaxScriptConditions = 32;
constexpr int32_t kMaxScriptActions = 128;
constexpr int32_t kNoScriptKey = kNone;
constexpr int32_t kScriptStoreVersion = 1;   // the store's section
constexpr int32_t kScriptRecordVersion = 1;  // each script's sub-section

// Builds the scripts of a store, with BeginScript, the Add helpers and EndScript.
using TScriptBuilder = void (*)();

// One script. Untriggered (triggered 0, current -1) -> triggered and running (current: the
// action in progress) -> finished (triggered 1, running 0). Rearm returns it to untriggered,
// Cancel sends it to finished from any state.
class TScript {
public:
    // One frame: tests the conditions until one fails or all hold; once triggered, runs the
    // action in progress and every following one that is done at once. The step ends when an
    // action is not done yet, when the last one is done, or when an action leaves the script no
    // longer running (it cancelled or re-armed its own script).
    void Step(int32_t context, TApplication* app) { Step(context, app, 0); }
    // The same step when the conditions before `first` were tested in it and held (the store's
    // frame tests an untriggered script's first condition before it steps it).
    void Step(int32_t context, TApplication* app, int32_t first);
    // Triggered 0, running 0, current -1: the conditions are tested again from the next step.
    void Rearm();
    // Triggered 1, running 0, current unchanged: finished, no further action runs.
    void Cancel();

    int32_t GetKey() const { return m_key; }
    int32_t IsTriggered() const { return m_triggered; }
    int32_t IsRunning() const { return m_running; }
    int32_t IsFinished() const { return m_triggered == 1 && m_running == 0; }
    int32_t GetCurrent() const { return m_current; }  // -1 before the first action
    int32_t GetActionCount() const { return m_actionCount; }
    int32_t GetConditionCount() const { return m_conditionCount; }
    int32_t GetActionOpcode(int32_t i) const { return m_actionOpcodes[i]; }
    int32_t GetConditionOpcode(int32_t i) const { return m_conditionOpcodes[i]; }
    const void* GetActionRecord(int32_t i) const { return m_actionRecords[i]; }
    const void* GetConditionRecord(int32_t i) const { return m_conditionRecords[i]; }
    // A step would do nothing until a script's flags or a puzzle's solved flag change: finished,
    // or untriggered with a first condition on those that fails.
    bool IsIdle() const;

private:
    friend class TScriptStore;

    void Empty();          // an empty, untriggered record without key; records are not freed
    void FreeArguments();  // frees and nulls every record, both counts 0
    bool TestConditions(int32_t context, TApplication* app, int32_t first);
    void StartCurrent(int32_t context, TApplication* app);

    int32_t m_conditionOpcodes[kMaxScriptConditions];
    void* m_conditionRecords[kMaxScriptConditions];
    int32_t m_conditionCount;
    int32_t m_actionOpcodes[kMaxScriptActions];
    void* m_actionRecords[kMaxScriptActions];
    int32_t m_triggered;
    int32_t m_running;
    int32_t m_current;
    int32_t m_actionCount;
    int32_t m_key;
    int32_t m_frames;  // frames counted by the action in progress; 0 when it starts, never saved
};

class TScriptStore {
public:
    // Steps the built scripts 0..count-1 in index order, once each. Called once a frame by the
    // frames of the camp screen, the message box, the three puzzle screens and the journal.
    // A script a step would leave as it is (finished, or waiting on another script's flags or on
    // a puzzle) is passed over until a script's triggered or running flag or a puzzle's solved
    // flag changes.
    static void RunAll(int32_t context, TApplication* app);
    // Tests: with check on, RunAll steps every script, and counts each step of a script it would
    // have passed over that changed the script's flags or its action (0 when passing over is
    // exact). Switching clears the count.
    static void CheckIdleScripts(bool check);
    static int32_t GetIdleMisses();

    // 1 when the first script with the key is triggered and not running.
    static int32_t IsFinished(int32_t key);
    // The running flag of the first script with the key.
    static int32_t IsRunning(int32_t key);
    // The first script with the key, none when no script has it.
    static TScript* FindByKey(int32_t key);
    // Every script with the key: Rearm (the journal's replay of a storyline page) or Cancel (the
    // message box, when the player closes a caption that carries the key).
    static void Rearm(int32_t key);
    static void Cancel(int32_t key);

    // Entering the camp game screen for a new or loaded game: clears the store, empties all
    // records, builds the scenario and resets the condition latches and the script registers.
    static void Reset();
    // The same with another builder in place of the scenario (tests build their own scripts).
    static void ResetWith(TScriptBuilder builder);
    // Leaving the game screen for good: frees every argument record; count 0.
    static void Clear();

    // Building. Each refusal writes one log line naming the script and the opcode and changes
    // nothing: a 301st script, a Begin inside an open script, an End or an Add without one, a
    // 33rd condition or a 129th action, an opcode outside its table, a value count other than
    // its row's. Answers true when the call took effect.
    static bool BeginScript(int32_t key);
    static bool AddCondition(int32_t opcode, std::initializer_list<int32_t> values = {});
    static bool AddAction(int32_t opcode, std::initializer_list<int32_t> values = {});
    // The same from count values in memory (the compiled scenario's table).
    static bool AddConditionBlock(int32_t opcode, const int32_t* values, int32_t count);
    // An action whose record has a shape of its own (a message, a character or walker spec, the
    // fade's parameters): a block of valueCount 32-bit fields, copied.
    static bool AddActionBlock(int32_t opcode, const void* block, int32_t valueCount);
    template <typename TRecord>
    static bool AddActionRecord(int32_t opcode, const TRecord& record) {
        static_assert(sizeof(TRecord) % 4 == 0, "argument records are made of 32-bit fields");
        return AddActionBlock(opcode, &record, static_cast<int32_t>(sizeof(TRecord) / 4));
    }
    static bool EndScript();

    // The script section of the game save: version 1, count, open flag, one sub-section per
    // script (version 1, action count, condition count, triggered, running, current), then the
    // condition latches and the script registers. Load lays the saved progress over the scripts
    // that Reset built; every value is checked before use, and one that does not fit the built
    // store marks the archive damaged (the whole load is then refused) and reading stops there:
    // the scripts keep what Reset gave them.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    static int32_t GetCount();
    static int32_t IsOpen();
    // The key of the script whose step runs now (the handlers' log lines name it); none
    // between steps and for a script without key.
    static int32_t GetSteppedKey();
    static TScript* GetScript(int32_t index);  // 0..count-1, none outside

    // Tests run the engine over tables of their own (kActionOpcodeCount and
    // kConditionOpcodeCount rows); null gives the game's back. Installing tables also forgets
    // which rows have logged that they are not built.
    static void UseTables(const TActionRow* actions, const TConditionRow* conditions);
    static const TActionRow* GetActionTable();
    static const TConditionRow* GetConditionTable();
};
