// The conditions on the game's table: a row each, the answer before and after its event, the
// one-shots holding once, the comparison operators.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "script/ConditionHandlers.h"
#include "script/ScreenFade.h"
#include "script/ScriptConditions.h"
#include "script/ScriptStore.h"
#include "tests/script/FadeFixture.h"

namespace {

// Runs one condition straight from the table, with no script around it. The opcode is used as the
// row index, and the number of values given must be the number the row declares. The checks are
// EXPECTs because a function that returns a value cannot hold an ASSERT, so a mismatch is reported
// and the test is still called.
int32_t Ask(int32_t opcode, TApplication* app, std::initializer_list<int32_t> values = {}) {
    const TConditionRow& row = kScriptConditions[opcode];
    EXPECT_TRUE(row.built) << row.name;
    EXPECT_EQ(row.valueCount, static_cast<int32_t>(values.size())) << row.name;
    // What begin() gives for an empty list is unspecified, so a condition without values gets a
    // plain null.
    return row.test(0, app, values.size() ? values.begin() : nullptr);
}

// The switch takes effect at once, without a frame, and the state left behind becomes the previous
// one that the journal conditions read.
void Switch(TApplication* app, int32_t state) {
    app->SetNextState(state);
    app->SwitchState();
}

// Each operator from 0 to 5 is asked once with a count that holds and once with one that does not.
// A number outside that range answers 0 even where the counts are equal, as 3 against 3 does under
// -1 and 6.
TEST(Conditions, ComparisonOperators) {
    struct Case {
        int32_t count, op, n, holds;
    };
    const Case kCases[] = {
        {3, 0, 3, 1}, {2, 0, 3, 0}, {3, 1, 3, 0}, {2, 1, 3, 1}, {2, 2, 3, 1}, {3, 2, 3, 0}, {3, 3, 3, 1},
        {4, 3, 3, 0}, {4, 4, 3, 1}, {3, 4, 3, 0}, {3, 5, 3, 1}, {2, 5, 3, 0}, {3, -1, 3, 0}, {3, 6, 3, 0},
        {0, 2147483647, 0, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CompareCount(c.count, c.op, c.n), c.holds) << c.count << " op " << c.op << " " << c.n;
}

TEST(Conditions, ConstantAnswers) {
    TApplication app;
    struct Case {
        int32_t opcode;
        int32_t holds;
    };
    const Case kCases[] = {{kCondFalse2, 0}, {kCondFalse16, 0}, {kCondByTestE, 1}, {kCondByTestE2, 0}};
    // The latches belong to the process and not to the application object, so a fresh TApplication
    // does not clear what an earlier test left in them.
    TScriptConditions::Reset();
    for (const Case& c : kCases) {
        for (int32_t state : {StateGame, StateJournal, StateShuffle}) {
            Switch(&app, state);
            EXPECT_EQ(Ask(c.opcode, &app), c.holds) << kScriptConditions[c.opcode].name << " in " << state;
        }
    }
    // Three asks, all answered 0, must not have used up the latch.
    EXPECT_EQ(TScriptConditions::Get(LatchOfCondition(kCondByTestE2)), 0);
}

// Script 140 holds while the journal is up; 141 has finished.
void BuildStates() {
    // With the journal up, 140 stays on its wait. 141 has no action, so the first run finishes it.
    TScriptStore::BeginScript(140);
    TScriptStore::AddAction(kActionWaitJournalClosed);
    TScriptStore::EndScript();
    TScriptStore::BeginScript(141);
    TScriptStore::EndScript();
    TScriptStore::BeginScript(142);  // never triggers
    TScriptStore::AddCondition(kCondFalse2);
    TScriptStore::EndScript();
}

class ConditionsWithFade : public test::FadeTest {};

TEST_F(ConditionsWithFade, OtherScriptsAndTheSkipRequest) {
    TApplication app;
    // The journal has to be up before the scripts run, or the wait of 140 would not hold it.
    Switch(&app, StateJournal);
    TScriptStore::ResetWith(BuildStates);
    TScreenFade::Init();
    struct Case {
        const char* name;
        int32_t opcode;
        int32_t key;
        int32_t before;  // before the frame that runs them
        int32_t after;
        int32_t skipped;  // after, with the skip request set
    };
    // The last condition differs from the first just for a script that is running when a skip is
    // requested: 140 goes 0, 0, 1. A script that was not triggered, 142, stays at 0 even then.
    const Case kCases[] = {
        {"finished: running", kCondScriptFinished, 140, 0, 0, 0},
        {"finished: done", kCondScriptFinished, 141, 0, 1, 1},
        {"finished: never triggered", kCondScriptFinished, 142, 0, 0, 0},
        {"finished: no such key", kCondScriptFinished, 143, 0, 0, 0},
        {"not running: running", kCondScriptNotRunning, 140, 1, 0, 0},
        {"not running: done", kCondScriptNotRunning, 141, 1, 1, 1},
        {"not running: no such key", kCondScriptNotRunning, 143, 1, 1, 1},
        {"done or skipped: running", kCondScriptDoneOrSkipped, 140, 0, 0, 1},
        {"done or skipped: done", kCondScriptDoneOrSkipped, 141, 0, 1, 1},
        {"done or skipped: never triggered", kCondScriptDoneOrSkipped, 142, 0, 0, 0},
        {"done or skipped: no such key", kCondScriptDoneOrSkipped, 143, 0, 0, 0},
    };
    // Building a script does not run it, so even the empty 141 is unfinished here.
    for (const Case& c : kCases) EXPECT_EQ(Ask(c.opcode, &app, {c.key}), c.before) << c.name;
    TScriptStore::RunAll(0, &app);
    for (const Case& c : kCases) EXPECT_EQ(Ask(c.opcode, &app, {c.key}), c.after) << c.name;
    TScreenFade::RequestSkip();
    for (const Case& c : kCases) EXPECT_EQ(Ask(c.opcode, &app, {c.key}), c.skipped) << c.name;
    // The step uses up the request. 140 answers 0 again, which shows that the skipped answer was
    // not remembered.
    TScreenFade::Step();
    for (const Case& c : kCases) EXPECT_EQ(Ask(c.opcode, &app, {c.key}), c.after) << c.name << " after the step";
    // The store is shared too, and 140 is still waiting in it.
    TScriptStore::Clear();
}

// Open needs the journal as the current state and another one before it; left needs the reverse. A
// switch from the journal to itself is therefore neither.
TEST(Conditions, JournalOpenedAndLeftByThePreviousState) {
    struct Case {
        const char* name;
        int32_t from, to;
        int32_t open, left;
    };
    const Case kCases[] = {
        {"game to journal", StateGame, StateJournal, 1, 0},
        {"journal to game", StateJournal, StateGame, 0, 1},
        {"journal to message box", StateJournal, StateMessageBox, 0, 1},
        {"message box to journal", StateMessageBox, StateJournal, 1, 0},
        {"game to map", StateGame, StateMap, 0, 0},
        {"journal to journal", StateJournal, StateJournal, 0, 0},
    };
    for (const Case& c : kCases) {
        TApplication app;
        Switch(&app, c.from);
        Switch(&app, c.to);
        // Both hold for the whole stay: the previous state stays until the next switch.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(Ask(kCondJournalOpen, &app), c.open) << c.name;
            EXPECT_EQ(Ask(kCondJournalLeft, &app), c.left) << c.name;
        }
    }
}

// The latch is set by the ask that holds, not by entering the map, and a second visit does not
// release it.
TEST(Conditions, CampMapOnceHoldsOnce) {
    TApplication app;
    TScriptConditions::Reset();
    Switch(&app, StateGame);
    // An ask outside the map answers 0 and must leave the latch free for the next one.
    EXPECT_EQ(Ask(kCondState14Once, &app), 0);
    Switch(&app, StateMap);
    EXPECT_EQ(Ask(kCondState14Once, &app), 1);
    EXPECT_EQ(TScriptConditions::Get(37), 1);
    EXPECT_EQ(Ask(kCondState14Once, &app), 0);
    Switch(&app, StateGame);
    Switch(&app, StateMap);
    EXPECT_EQ(Ask(kCondState14Once, &app), 0);
    // A reset game may see it again.
    TScriptConditions::Reset();
    EXPECT_EQ(Ask(kCondState14Once, &app), 1);
}

// The table pins the latch numbers by hand, and the loops after it check that each latch from 5 up
// has exactly one owner. If two conditions shared one, the first to hold would silence the other.
TEST(Conditions, EveryOneShotOwnsItsLatch) {
    struct Case {
        int32_t opcode, latch;
    };
    const Case kCases[] = {
        {kCondFirstExhausted, 5},          {kCondFirstOwnedItemLocation5, 15}, {kCondFirstCookingStationUse, 16},
        {kCondFirstWalkerState7, 17},      {kCondWalkerTest38, 23},            {kCondCarryingItemA, 24},
        {kCondAnyJustHired, 29},           {kCondRelationStateA, 30},          {kCondRelationStateC, 34},
        {kCondFirstHungryOrdered, 35},     {kCondFirstExhaustedOrdered, 36},   {kCondState14Once, 37},
        {kCondCameraMovedAndStopped, kNone}, {kCondSelectionTest, kNone},      {kCondScriptFinished, kNone},
    };
    for (const Case& c : kCases) EXPECT_EQ(LatchOfCondition(c.opcode), c.latch) << c.opcode;
    bool seen[kScriptLatchCount] = {};
    for (int32_t op = 0; op < kConditionOpcodeCount; ++op) {
        const int32_t latch = LatchOfCondition(op);
        if (latch == kNone) continue;
        ASSERT_GE(latch, 5) << op;
        // An ASSERT, because the latch is used as an index into seen right below.
        ASSERT_LT(latch, kScriptLatchCount) << op;
        EXPECT_FALSE(seen[latch]) << "latch " << latch << " has two owners";
        seen[latch] = true;
    }
    for (int32_t l = 5; l < kScriptLatchCount; ++l) EXPECT_TRUE(seen[l]) << "latch " << l << " has no owner";
}

}  // namespace
