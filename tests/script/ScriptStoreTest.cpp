// The script engine over probe tables: the order of conditions, STARTs and UPDATEs frame by
// frame, the controls by key and the builders' refusals.
#include "script/ScriptStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Profiles.h"
#include "core/Log.h"
#include "script/ScenarioTable.h"
#include "script/ScriptConditions.h"
#include "script/ScriptRegisters.h"
#include "tests/script/ScriptProbe.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace probe;
using Log = std::vector<std::string>;

// Runs frames until the given frame number (inclusive).
void RunTo(TApplication* app, int frame) {
    while (g_frame < frame) Frame(app);
}

// Each entry in the log reads frame, call, label: "2 U3" is an UPDATE in frame 2 of the action
// whose first value is 3. C is a condition being tested and S a START. A probe's first value is
// therefore just its label, and giving two probes in a case the same label would make the expected
// log ambiguous.
TEST(ScriptEngine, StepOrderFrameByFrame) {
    struct Case {
        const char* name;
        TScriptBuilder build;
        int frames;
        // The whole log is compared, so it also proves what did not happen: a call too many, or
        // one in the wrong frame, fails the case as a missing one does.
        Log expected;
    };
    const Case kCases[] = {
        {"no conditions triggers in the first step; no actions is finished in it",
         [] {
             TScriptStore::BeginScript(10);
             TScriptStore::EndScript();
             // Script 10 has nothing to log, so the log comes from script 11 alone. Frame 2 adds
             // no entry: a finished script is not triggered again, even with no condition to hold
             // it back.
             TScriptStore::BeginScript(11);
             TScriptStore::AddAction(kProbeAtOnce, {1});
             TScriptStore::EndScript();
         },
         2, {"1 S1", "1 U1"}},
        {"conditions stop at the first that fails",
         [] {
             TScriptStore::BeginScript(10);
             // The second value of this probe picks the entry of g_inputs it answers with. The
             // loop below sets input 1 and leaves input 0 alone, so the test stops at label 2 and
             // C3 is missing from both frames.
             TScriptStore::AddCondition(kProbeAnswer, {1, 1});  // input 1 holds
             TScriptStore::AddCondition(kProbeAnswer, {2, 0});  // input 0 fails
             TScriptStore::AddCondition(kProbeAnswer, {3, 1});
             TScriptStore::AddAction(kProbeAtOnce, {9});
             TScriptStore::EndScript();
         },
         2, {"1 C1", "1 C2", "2 C1", "2 C2"}},
        {"a wait of 1, an at-once action and a wait of 2: the last ends one frame later",
         [] {
             TScriptStore::BeginScript(10);
             // The second value of a wait is the number of UPDATEs it takes. The first wait ends
             // with its only UPDATE in frame 1, so the list runs on to label 3 in that same frame.
             // That one needs a second UPDATE, which comes in frame 2, and label 4 starts right
             // behind it.
             TScriptStore::AddAction(kProbeWait, {1, 1});
             TScriptStore::AddAction(kProbeAtOnce, {2});
             TScriptStore::AddAction(kProbeWait, {3, 2});
             TScriptStore::AddAction(kProbeAtOnce, {4});
             TScriptStore::EndScript();
         },
         3, {"1 S1", "1 U1", "1 S2", "1 U2", "1 S3", "1 U3", "2 U3", "2 S4", "2 U4"}},
        {"an action not done holds the script to the next frame",
         [] {
             TScriptStore::BeginScript(10);
             // This probe is not done in any of the three frames, so it gets one START and then
             // one UPDATE a frame, and label 2 is never reached.
             TScriptStore::AddAction(kProbeHold, {1});
             TScriptStore::AddAction(kProbeAtOnce, {2});
             TScriptStore::EndScript();
         },
         3, {"1 S1", "1 U1", "2 U1", "3 U1"}},
        {"a self re-arm as the last action is tested again in the next frame",
         [] {
             TScriptStore::BeginScript(10);
             TScriptStore::AddCondition(kProbeAnswer, {1, 1});
             TScriptStore::AddAction(kProbeAtOnce, {2});
             // The second value is the key of the script to re-arm, here the script's own. C1 in
             // frame 2 shows that the conditions are asked again and the script does not simply
             // start over.
             TScriptStore::AddAction(kProbeRearm, {3, 10});
             TScriptStore::EndScript();
         },
         // The re-arm leaves the script not running: its own UPDATE is never called.
         2, {"1 C1", "1 S2", "1 U2", "1 S3", "2 C1", "2 S2", "2 U2", "2 S3"}},
        {"a self re-arm in mid-list stops the list there",
         [] {
             TScriptStore::BeginScript(10);
             TScriptStore::AddCondition(kProbeAnswer, {1, 1});
             // Label 3 must not appear in either frame. Once the START has re-armed the script,
             // the engine has to leave the list and not step to the next action.
             TScriptStore::AddAction(kProbeRearm, {2, 10});
             TScriptStore::AddAction(kProbeAtOnce, {3});
             TScriptStore::EndScript();
         },
         2, {"1 C1", "1 S2", "2 C1", "2 S2"}},
        {"a re-arm by the action's own UPDATE: no action starts again in that frame",
         [] {
             TScriptStore::BeginScript(10);
             TScriptStore::AddCondition(kProbeAnswer, {1, 1});
             TScriptStore::AddAction(kProbeAtOnce, {2});
             // A re-arm sets the current action back to -1. An engine that simply went on to the
             // next one after this UPDATE would start label 2 again in frame 1, with C1 not asked.
             // The log wants C1 of frame 2 directly after U3 of frame 1.
             TScriptStore::AddAction(kProbeRearmLate, {3, 10});
             TScriptStore::AddAction(kProbeAtOnce, {4});
             TScriptStore::EndScript();
         },
         2, {"1 C1", "1 S2", "1 U2", "1 S3", "1 U3", "2 C1", "2 S2", "2 U2", "2 S3", "2 U3"}},
        {"a self cancel in mid-list runs nothing after it",
         [] {
             TScriptStore::BeginScript(10);
             TScriptStore::AddAction(kProbeAtOnce, {1});
             // The cancel acts in the START, so there is no U2, and label 3 is never started.
             // Frames 2 and 3 stay silent because a cancelled script counts as finished, and
             // without conditions it would otherwise trigger again at once.
             TScriptStore::AddAction(kProbeCancel, {2, 10});
             TScriptStore::AddAction(kProbeAtOnce, {3});
             TScriptStore::EndScript();
         },
         3, {"1 S1", "1 U1", "1 S2"}},
        {"B after A waits for A: it starts in the frame A finishes",
         [] {
             // Scripts run in the order they were built. A ends with its second UPDATE in frame 2,
             // and B, tested later in that frame, already sees it finished. The finished probe
             // writes no log entry, so B's failed test in frame 1 leaves no trace.
             TScriptStore::BeginScript(20);  // A
             TScriptStore::AddAction(kProbeWait, {1, 2});
             TScriptStore::EndScript();
             TScriptStore::BeginScript(21);  // B
             TScriptStore::AddCondition(kProbeFinished, {20});
             TScriptStore::AddAction(kProbeAtOnce, {2});
             TScriptStore::EndScript();
         },
         3, {"1 S1", "1 U1", "2 U1", "2 S2", "2 U2"}},
        {"B before A waits for A: it starts in the frame after",
         [] {
             // The same two scripts in the other order: in frame 2 B is tested before A's last
             // UPDATE, so it sees A finished only in frame 3. Reordering scripts in a table can
             // thus shift a start by one frame.
             TScriptStore::BeginScript(21);  // B
             TScriptStore::AddCondition(kProbeFinished, {20});
             TScriptStore::AddAction(kProbeAtOnce, {2});
             TScriptStore::EndScript();
             TScriptStore::BeginScript(20);  // A
             TScriptStore::AddAction(kProbeWait, {1, 2});
             TScriptStore::EndScript();
         },
         3, {"1 S1", "1 U1", "2 U1", "3 S2", "3 U2"}},
        {"a latch consumed in the frame it is evaluated although a later condition fails",
         [] {
             TScriptStore::BeginScript(10);
             // The latch answers yes once. Frame 1 uses it up although label 2 then fails, so in
             // frames 2 and 3 the test ends at C1. Input 2 holds by then, yet the script never
             // triggers: both conditions would have to hold in the same frame.
             TScriptStore::AddCondition(kProbeOnce, {1, 1});
             TScriptStore::AddCondition(kProbeAnswer, {2, 2});  // input 2 holds from frame 2
             TScriptStore::AddAction(kProbeAtOnce, {3});
             TScriptStore::EndScript();
         },
         3, {"1 C1", "1 C2", "2 C1", "3 C1"}},
    };
    TApplication app;
    for (const Case& c : kCases) {
        // A scope for each case, since the expected logs all count their frames from 1 and must
        // not see entries or inputs of the case before.
        TProbeScope scope;
        g_inputs[1] = 1;
        TScriptStore::ResetWith(c.build);
        for (int f = 1; f <= c.frames; ++f) {
            // Set before the frame runs, so that conditions tested in frame 2 already see it.
            if (f == 2) g_inputs[2] = 1;
            Frame(&app);
        }
        EXPECT_EQ(g_log, c.expected) << c.name;
    }
}

TEST(ScriptEngine, CancelAndRearmByKey) {
    TProbeScope scope;
    TApplication app;
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(30);
        TScriptStore::AddCondition(kProbeAnswer, {1, 1});
        TScriptStore::AddAction(kProbeHold, {2});
        TScriptStore::AddAction(kProbeAtOnce, {3});
        TScriptStore::EndScript();
        TScriptStore::BeginScript(31);
        TScriptStore::AddCondition(kProbeAnswer, {4, 1});
        TScriptStore::AddAction(kProbeAtOnce, {5});
        TScriptStore::EndScript();
    });
    g_inputs[1] = 1;
    Frame(&app);
    // One frame is enough to part the two: script 30 hangs in its hold, while 31 runs its single
    // at-once action and finishes.
    EXPECT_EQ(TScriptStore::IsRunning(30), 1);
    EXPECT_EQ(TScriptStore::IsFinished(30), 0);
    EXPECT_EQ(TScriptStore::IsFinished(31), 1);

    // Cancel of a running script: its remaining actions never start.
    TScriptStore::Cancel(30);
    EXPECT_EQ(TScriptStore::IsFinished(30), 1);
    // A cancel leaves the current action where it was, at 0. Only a re-arm puts it back to -1, as
    // checked for script 31 below.
    EXPECT_EQ(TScriptStore::FindByKey(30)->GetCurrent(), 0);
    g_log.clear();
    // Frame 1 has run, so this plays frames 2 to 4. Input 1 still holds throughout, and the
    // cancelled script must not trigger on it again.
    RunTo(&app, 4);
    EXPECT_EQ(g_log, Log{});
    EXPECT_EQ(TScriptStore::IsFinished(30), 1);

    // Re-arm of a finished script whose conditions still hold: it runs again in the next step.
    TScriptStore::Rearm(31);
    EXPECT_EQ(TScriptStore::FindByKey(31)->GetCurrent(), -1);
    EXPECT_EQ(TScriptStore::FindByKey(31)->IsTriggered(), 0);
    Frame(&app);
    EXPECT_EQ(g_log, (Log{"5 C4", "5 S5", "5 U5"}));
}

TEST(ScriptEngine, SharedKeysAndKeysThatNameNothing) {
    TProbeScope scope;
    TApplication app;
    TScriptStore::ResetWith([] {
        for (int i = 0; i < 3; ++i) {
            // Gives the keys 40, 41, 40 for the scripts 0, 1 and 2, so the shared key lies on both
            // sides of a different one and a run over neighbours alone would miss script 2.
            TScriptStore::BeginScript(i == 1 ? 41 : 40);
            TScriptStore::AddAction(kProbeHold, {i});
            TScriptStore::EndScript();
        }
        TScriptStore::BeginScript(kNoScriptKey);
        TScriptStore::EndScript();
    });
    // Starts the three holds, so that the cancel below meets running scripts and script 1 can show
    // that it was left alone.
    Frame(&app);
    EXPECT_EQ(TScriptStore::FindByKey(40), TScriptStore::GetScript(0));
    EXPECT_EQ(TScriptStore::FindByKey(41), TScriptStore::GetScript(1));
    // Cancel and Rearm reach every script with the key; the queries answer for the first.
    TScriptStore::Cancel(40);
    EXPECT_EQ(TScriptStore::GetScript(0)->IsFinished(), 1);
    EXPECT_EQ(TScriptStore::GetScript(1)->IsRunning(), 1);
    EXPECT_EQ(TScriptStore::GetScript(2)->IsFinished(), 1);
    TScriptStore::Rearm(40);
    EXPECT_EQ(TScriptStore::GetScript(0)->IsTriggered(), 0);
    EXPECT_EQ(TScriptStore::GetScript(2)->IsTriggered(), 0);

    // Keys below, beside and above the built ones. The queries answer none or 0, and Cancel and
    // Rearm do nothing: script 1 is checked afterwards to be still running its action 0.
    for (int32_t key : {0, 39, 42, -1, 382}) {
        EXPECT_EQ(TScriptStore::FindByKey(key), nullptr) << key;
        EXPECT_EQ(TScriptStore::IsFinished(key), 0) << key;
        EXPECT_EQ(TScriptStore::IsRunning(key), 0) << key;
        TScriptStore::Cancel(key);
        TScriptStore::Rearm(key);
    }
    EXPECT_EQ(TScriptStore::GetScript(1)->IsRunning(), 1);
    EXPECT_EQ(TScriptStore::GetScript(1)->GetCurrent(), 0);
    // The script without a key answers to none, as a store of keyed scripts would.
    EXPECT_EQ(TScriptStore::FindByKey(kNoScriptKey), TScriptStore::GetScript(3));
    EXPECT_EQ(TScriptStore::GetScript(4), nullptr);
    EXPECT_EQ(TScriptStore::GetScript(-1), nullptr);

    // Keys far from the storyline's, and a key built again after a reset, answer as near ones do.
    TScriptStore::ResetWith([] {
        // With 41 and 5000 given twice, the scripts 3 and 4 repeat the keys of 0 and 1, and a
        // lookup must still give the earlier script. A negative key is an ordinary key too.
        for (int32_t key : {41, 5000, -7, 41, 5000}) {
            TScriptStore::BeginScript(key);
            TScriptStore::EndScript();
        }
    });
    EXPECT_EQ(TScriptStore::FindByKey(41), TScriptStore::GetScript(0));
    EXPECT_EQ(TScriptStore::FindByKey(5000), TScriptStore::GetScript(1));
    EXPECT_EQ(TScriptStore::FindByKey(-7), TScriptStore::GetScript(2));
    EXPECT_EQ(TScriptStore::FindByKey(40), nullptr) << "a key of the build before";
    TScriptStore::Clear();
    EXPECT_EQ(TScriptStore::FindByKey(41), nullptr);
}

TEST(ScriptEngine, EmptyStoreAnswersZeroOrNone) {
    TScriptStore::Clear();
    EXPECT_EQ(TScriptStore::GetCount(), 0);
    EXPECT_EQ(TScriptStore::FindByKey(81), nullptr);
    EXPECT_EQ(TScriptStore::IsFinished(81), 0);
    EXPECT_EQ(TScriptStore::IsRunning(81), 0);
    TApplication app;
    // Running an empty store has to be harmless; there is nothing to check but that it returns.
    TScriptStore::RunAll(0, &app);
    // The game's Reset builds the compiled scenario, each of its scripts ended.
    TScriptStore::Reset();
    // An assertion and not an expectation, because the next line reads through the pointer.
    ASSERT_NE(GetScenarioTable(), nullptr);
    // The counts are equal only if no script of the table was refused or dropped while building.
    EXPECT_EQ(TScriptStore::GetCount(), GetScenarioTable()->scriptCount);
    EXPECT_EQ(TScriptStore::IsOpen(), 0);
    TScriptStore::Clear();
}

TEST(ScriptEngine, ResetEmptiesTheRecordsAndTheMemories) {
    TProbeScope scope;
    TApplication app;
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(50);
        TScriptStore::AddAction(kProbeHold, {1});
        TScriptStore::EndScript();
    });
    // Puts script 50 into its hold, so the second reset replaces a script that is running and not
    // just one that was built.
    Frame(&app);
    // Conditions and registers keep their own state outside the scripts. Each is given a value
    // that differs from its empty one, or the checks after the reset would prove nothing.
    TScriptConditions::Set(7, 1);
    TScriptConditions::SetSelectionLatch(3);
    TScriptRegisters::Set(kRegFlowerBed, 12);
    TScriptRegisters::SetPickLatch(1);
    // A second reset frees the first build (the leak checker would see it otherwise) and starts
    // every script untriggered.
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(51);
        TScriptStore::AddAction(kProbeAtOnce, {2});
        TScriptStore::EndScript();
    });
    ASSERT_EQ(TScriptStore::GetCount(), 1);
    const TScript* s = TScriptStore::GetScript(0);
    EXPECT_EQ(s->GetKey(), 51);
    EXPECT_EQ(s->IsTriggered(), 0);
    EXPECT_EQ(s->IsRunning(), 0);
    EXPECT_EQ(s->GetCurrent(), -1);
    EXPECT_EQ(TScriptStore::FindByKey(50), nullptr);
    EXPECT_EQ(TScriptConditions::Get(7), 0);
    // Empty is not the same everywhere: the selection latch and the register go back to kNone, the
    // condition value and the pick latch to 0.
    EXPECT_EQ(TScriptConditions::GetSelectionLatch(), kNone);
    EXPECT_EQ(TScriptRegisters::Get(kRegFlowerBed), kNone);
    EXPECT_EQ(TScriptRegisters::GetPickLatch(), 0);

    TScriptStore::Clear();
    EXPECT_EQ(TScriptStore::GetCount(), 0);
    // The pointer was taken before Clear and is still read here: the script's place stays
    // readable, but holds no actions and gives nullptr for a record.
    EXPECT_EQ(s->GetActionCount(), 0);
    EXPECT_EQ(s->GetActionRecord(0), nullptr);
}

TEST(ScriptEngine, RecordsHoldTheValuesGiven) {
    TProbeScope scope;
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(60);
        // Negative values and the largest int32_t must come back unchanged. No frame is run, so
        // this checks the building alone.
        TScriptStore::AddCondition(kProbeAnswer, {7, -3});
        TScriptStore::AddAction(kProbeWait, {8, 2147483647});
        // The three ways to add an action, a value list, a block with its count and a struct, have
        // to give records that read alike: value n is the n-th int32_t, so TPair's b is value 1.
        const int32_t block[2] = {9, -1};
        TScriptStore::AddActionBlock(kProbeCancel, block, 2);
        struct TPair {
            int32_t a, b;
        };
        TScriptStore::AddActionRecord(kProbeRearm, TPair{10, 11});
        TScriptStore::EndScript();
    });
    const TScript* s = TScriptStore::GetScript(0);
    ASSERT_EQ(s->GetConditionCount(), 1);
    ASSERT_EQ(s->GetActionCount(), 3);
    EXPECT_EQ(s->GetConditionOpcode(0), kProbeAnswer);
    EXPECT_EQ(RecordValue(s->GetConditionRecord(0), 1), -3);
    EXPECT_EQ(s->GetActionOpcode(1), kProbeCancel);
    EXPECT_EQ(RecordValue(s->GetActionRecord(0), 1), 2147483647);
    EXPECT_EQ(RecordValue(s->GetActionRecord(1), 1), -1);
    EXPECT_EQ(RecordValue(s->GetActionRecord(2), 0), 10);
    EXPECT_EQ(RecordValue(s->GetActionRecord(2), 1), 11);
}

// Each refusal: one log line naming the script and the opcode; nothing is written.
TEST(ScriptEngine, BuildersRefuseWhatDoesNotFit) {
    struct Case {
        const char* name;
        TScriptBuilder build;
        // Looked for as a piece of the log, since a case may cause further lines.
        const char* logged;   // a piece of the refusal's line
        int32_t scripts;      // built scripts afterwards
        int32_t conditions;   // of script 0
        int32_t actions;
    };
    const Case kCases[] = {
        {"a 301st script",
         [] {
             // Indices count from 0: 0 to 299 fill the store and the script with index 300 is
             // refused. The EndScript after it then has no open script to end and must not disturb
             // the 300 built ones.
             for (int i = 0; i < 301; ++i) {
                 TScriptStore::BeginScript(i);
                 TScriptStore::EndScript();
             }
         },
         "script 300 (key 300) would be one more than 300, not begun", 300, 0, 0},
        {"a 33rd condition",
         [] {
             TScriptStore::BeginScript(5);
             // The first 32 stay and just the last is refused, so the script is still built, with
             // 32 conditions.
             for (int i = 0; i < 33; ++i) TScriptStore::AddCondition(kProbeAnswer, {i, 0});
             TScriptStore::EndScript();
         },
         "script 0 (key 5): condition 1 would be number 33 of at most 32, not added", 1, 32, 0},
        {"a 129th action",
         [] {
             // No key here, which also covers the other form of the name in the line, "(no key)".
             TScriptStore::BeginScript(kNoScriptKey);
             for (int i = 0; i < 129; ++i) TScriptStore::AddAction(kProbeAtOnce, {i});
             TScriptStore::EndScript();
         },
         "script 0 (no key): action 1 would be number 129 of at most 128, not added", 1, 0, 128},
        {"an action opcode outside the table",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::AddAction(165, {1});
             // A negative opcode has to be refused as well. The line looked for is that of 165;
             // the action count of 0 covers both.
             TScriptStore::AddAction(-1, {1});
             TScriptStore::EndScript();
         },
         "script 0 (key 5): action 165 is not in the table, not added", 1, 0, 0},
        {"a condition opcode outside the table",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::AddCondition(82, {1});
             TScriptStore::EndScript();
         },
         "script 0 (key 5): condition 82 is not in the table, not added", 1, 0, 0},
        {"too few values",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::AddAction(kProbeWait, {1});
             TScriptStore::EndScript();
         },
         "script 0 (key 5): action 2 takes 2 values, 1 given, not added", 1, 0, 0},
        {"too many values",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::AddCondition(kProbeFinished, {1, 2});
             TScriptStore::EndScript();
         },
         "script 0 (key 5): condition 3 takes 1 values, 2 given, not added", 1, 0, 0},
        {"a block of the wrong size",
         [] {
             TScriptStore::BeginScript(5);
             const int32_t block[3] = {1, 2, 3};
             TScriptStore::AddActionBlock(kProbeCancel, block, 3);
             TScriptStore::EndScript();
         },
         "script 0 (key 5): action 3 takes 2 values, 3 given, not added", 1, 0, 0},
        {"a begin inside an open script",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::AddAction(kProbeAtOnce, {1});
             // The refused begin leaves script 5 open, so the next action goes into it: 2 actions
             // in script 0, and the single end closes it.
             TScriptStore::BeginScript(6);
             TScriptStore::AddAction(kProbeAtOnce, {2});
             TScriptStore::EndScript();
         },
         "script 0 (key 5) is still open, script with key 6 not begun", 1, 0, 2},
        {"an end without a script",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::EndScript();
             TScriptStore::EndScript();
         },
         "script end without a script begun, ignored", 1, 0, 0},
        {"an add without a script",
         [] {
             // Refused outright and not kept for the script begun next, which ends up with 0
             // actions.
             TScriptStore::AddAction(kProbeAtOnce, {1});
             TScriptStore::BeginScript(5);
             TScriptStore::EndScript();
         },
         "action 1 added outside a script, not added", 1, 0, 0},
        {"a script never ended",
         [] {
             TScriptStore::BeginScript(5);
             TScriptStore::EndScript();
             // The builder returns with this script open. ResetWith has to drop it, so the count
             // stays 1 and IsOpen answers 0.
             TScriptStore::BeginScript(6);
             TScriptStore::AddAction(kProbeAtOnce, {1});
         },
         "script 1 (key 6) was never ended, dropped", 1, 0, 0},
    };
    TProfiles::Init();
    for (const Case& c : kCases) {
        TProbeScope scope;
        // Before ResetWith, because the refusals are written while the builder runs.
        OpenLog();
        TScriptStore::ResetWith(c.build);
        const std::string log = test::ReadFile(GetLogPath());
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
        EXPECT_EQ(TScriptStore::GetCount(), c.scripts) << c.name;
        EXPECT_EQ(TScriptStore::IsOpen(), 0) << c.name;
        const TScript* first = TScriptStore::GetScript(0);
        // GetScript gives nullptr when nothing was built; the fallback to 0 turns that into a
        // failed check instead of a crash.
        EXPECT_EQ(first ? first->GetConditionCount() : 0, c.conditions) << c.name;
        EXPECT_EQ(first ? first->GetActionCount() : 0, c.actions) << c.name;
    }
}

TEST(ScriptEngine, UnbuiltRowsLogOnceAndFinishAtOnce) {
    TProfiles::Init();
    TProbeScope scope;
    TApplication app;
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(70);
        // Placed before and after a built action: both must finish at once for label 1 to run and
        // the script to end in frame 1, and the same row met twice must still log one line.
        TScriptStore::AddAction(100, {0});  // a row the probe table leaves unbuilt
        TScriptStore::AddAction(kProbeAtOnce, {1});
        TScriptStore::AddAction(100, {0});
        TScriptStore::EndScript();
        TScriptStore::BeginScript(71);
        TScriptStore::AddCondition(60, {0});  // unbuilt: answers 0
        TScriptStore::AddAction(kProbeAtOnce, {2});
        TScriptStore::EndScript();
    });
    // Opened after the build, unlike in the refusals' test: these lines come when the rows are
    // first run, not when they are added.
    OpenLog();
    RunTo(&app, 3);
    // No entry with label 2: script 71 is held by its unbuilt condition in all three frames.
    EXPECT_EQ(g_log, (Log{"1 S1", "1 U1"}));
    EXPECT_EQ(TScriptStore::IsFinished(70), 1);
    EXPECT_EQ(TScriptStore::IsFinished(71), 0);
    const std::string log = test::ReadFile(GetLogPath());
    const std::string action = "script action 100 (ProbeUnbuilt) not built";
    const std::string condition = "script condition 60 (ProbeUnbuilt) not built";
    // The assertion also guards the next line: with npos the second search would wrap round to
    // position 0 and prove nothing.
    ASSERT_NE(log.find(action), std::string::npos) << log;
    EXPECT_EQ(log.find(action, log.find(action) + 1), std::string::npos) << log;
    ASSERT_NE(log.find(condition), std::string::npos) << log;
    // The condition was asked in each of the three frames, so a line per call would show up here
    // as a second match.
    EXPECT_EQ(log.find(condition, log.find(condition) + 1), std::string::npos) << log;
}

}  // namespace
