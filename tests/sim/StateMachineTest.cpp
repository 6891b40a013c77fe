// The one drive of every pool, on a probe kind whose hooks log their calls.
#include "sim/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the probe hooks and not reset between tests, so a test clears it just before the calls
// it wants to observe.
std::vector<std::string> g_log;

// Three states; finishing and the chosen next state are set by the test.
struct TProbe : TMachineRecord<TProbe, 3> {
    // Indexed by state number. The three rows hold the same hooks, so log entries differ only by
    // the state number they carry.
    static const TStateHooks<TProbe> kStates[3];
    // With the default no state of the table matches, so a created probe stays unfinished until a
    // test sets this field.
    int32_t finishIn = -1;   // state that reports finished
    int32_t chooses = 0;     // what SelectNext stores
    TProbe() : TMachineRecord(kNone) {}
};

// Reads the state at the moment of the call, so the log also shows on which side of the switch a
// hook ran: "exit 0" comes before it, "enter 1" after it.
std::string S(const char* hook, const TProbe& p) { return std::string(hook) + " " + std::to_string(p.GetState()); }
void ProbeOnEnter(TProbe& p) { g_log.push_back(S("enter", p)); }
void ProbeOnUpdate(TProbe& p) { g_log.push_back(S("update", p)); }
// Logging the next state as well proves that the selection was stored before the exit hook ran.
void ProbeOnExit(TProbe& p) { g_log.push_back(S("exit", p) + " next " + std::to_string(p.GetNextState())); }
int32_t ProbeIsFinished(TProbe& p) {
    g_log.push_back(S("finished?", p));
    return p.GetState() == p.finishIn ? 1 : 0;
}
// Only stores the choice. The switch itself is left to the machine, which may still decide to keep
// the state.
void ProbeSelectNext(TProbe& p) {
    g_log.push_back(S("select", p));
    p.SetNextState(p.chooses);
}

const TStateHooks<TProbe> TProbe::kStates[3] = {
    /* 0 */ {ProbeOnEnter, ProbeOnUpdate, ProbeOnExit, ProbeIsFinished, ProbeSelectNext},
    /* 1 */ {ProbeOnEnter, ProbeOnUpdate, ProbeOnExit, ProbeIsFinished, ProbeSelectNext},
    /* 2 */ {ProbeOnEnter, ProbeOnUpdate, ProbeOnExit, ProbeIsFinished, ProbeSelectNext},
};

// A created probe: initial values, then switch and enter (state 0, previous none).
TProbe Created() {
    TProbe p;
    p.SwitchState();
    p.Enter();
    // Drops the "enter 0" of the creation, so a test starts with an empty log.
    g_log.clear();
    return p;
}

TEST(StateMachineTest, CreationEntersTheStartState) {
    g_log.clear();
    TProbe p;
    p.SwitchState();
    p.Enter();
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter 0"}));
    EXPECT_EQ(p.GetPrevState(), kNone);
    EXPECT_EQ(p.GetState(), 0);
    EXPECT_EQ(p.GetTicksInState(), 0);
}

TEST(StateMachineTest, DriveHookOrder) {
    // The ticks start at 3 in these cases: 4 afterwards means the state went on, 0 means it was
    // entered anew.
    struct Case {
        const char* name;
        int32_t startState;
        int32_t finishIn;
        int32_t chooses;
        int32_t keptState;
        std::vector<std::string> calls;
        int32_t state, prev, ticksInState;
    };
    const Case kCases[] = {
        {"not finished: update and the question only", 0, -1, 0, kNoKeptState,
         {"update 0", "finished? 0"}, 0, 0, 4},
        {"finished: select, exit seeing the next, switch, enter", 0, 0, 1, kNoKeptState,
         {"update 0", "finished? 0", "select 0", "exit 0 next 1", "enter 1"}, 1, 0, 0},
        {"re-entry: a state selected again is left and entered", 1, 1, 1, kNoKeptState,
         {"update 1", "finished? 1", "select 1", "exit 1 next 1", "enter 1"}, 1, 1, 0},
        {"walking kept: 2 to 2 runs neither exit nor enter", 2, 2, 2, 2,
         {"update 2", "finished? 2", "select 2"}, 2, 1, 4},
        {"walking left: 2 to 0 runs them", 2, 2, 0, 2,
         {"update 2", "finished? 2", "select 2", "exit 2 next 0", "enter 0"}, 0, 2, 0},
        {"kept state is only the walking one: 1 to 1 re-enters", 1, 1, 1, 2,
         {"update 1", "finished? 1", "select 1", "exit 1 next 1", "enter 1"}, 1, 1, 0},
    };
    for (const Case& c : kCases) {
        TProbe p = Created();
        // Reach the start state through forced switches (no hooks), three ticks into it.
        p.JumpTo(c.startState);
        // Gives the record a believable history, such as state 2 reached from 1. For start state 0
        // the forced switch from 0 to 0 has already left 0 as the previous state.
        if (c.startState != 0) p.machine.prevState = c.startState - 1;
        p.machine.ticksInState = 3;
        p.finishIn = c.finishIn;
        p.chooses = c.chooses;
        g_log.clear();
        // The kept state matters only when the state chosen equals both it and the current one.
        // From 2 to 2 with 2 kept, the hooks stop after "select 2", the previous state stays 1 and
        // the ticks go from 3 to 4.
        DriveRecord(p, c.keptState);
        EXPECT_EQ(g_log, c.calls) << c.name;
        EXPECT_EQ(p.GetState(), c.state) << c.name;
        EXPECT_EQ(p.GetPrevState(), c.prev) << c.name;
        EXPECT_EQ(p.GetTicksInState(), c.ticksInState) << c.name;
    }
}

// A state that finishes at once still gets its enter (in the tick of the switch) and one update
// (the tick after) before it is left.
TEST(StateMachineTest, FinishOnTheFirstTick) {
    TProbe p = Created();
    p.finishIn = 0;
    p.chooses = 1;
    DriveRecord(p, kNoKeptState);  // 0 finishes into 1: state 1 entered in this tick
    EXPECT_EQ(g_log.back(), "enter 1");
    p.finishIn = 1;
    p.chooses = 2;
    g_log.clear();
    // The second drive starts with state 1 already entered, so its log opens with the update and
    // not with another enter.
    DriveRecord(p, kNoKeptState);
    EXPECT_EQ(g_log, (std::vector<std::string>{"update 1", "finished? 1", "select 1", "exit 1 next 2", "enter 2"}));
    EXPECT_EQ(p.GetTotalTicks(), 2);
}

TEST(StateMachineTest, RecordInNoStateIsSkipped) {
    TProbe p;  // never created
    // Makes the finish condition true for a record in no state. Were the drive to ask, it would go
    // on to select and switch.
    p.finishIn = kNone;
    g_log.clear();
    DriveRecord(p, kNoKeptState);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(p.GetTotalTicks(), 0);
    EXPECT_EQ(p.GetState(), kNone);
}

TEST(StateMachineTest, ForceState) {
    struct Case {
        const char* name;
        int32_t to;
        std::vector<std::string> calls;
        int32_t state;
    };
    const Case kCases[] = {
        {"to the current state: nothing at all", 1, {}, 1},
        {"to another: exit, enter, counters kept but ticks in state", 2, {"exit 1 next 0", "enter 2"}, 2},
        {"to no state of the kind: nothing", 3, {}, 1},
        {"to none: nothing", kNone, {}, 1},
    };
    for (const Case& c : kCases) {
        TProbe p = Created();
        p.JumpTo(1);
        // Previous and next both get 0, which is neither the state left (1) nor the target (2), so
        // a write to either would show. It also explains "exit 1 next 0": a forced change does not
        // store its target as the next state.
        p.machine.prevState = 0;
        p.machine.nextState = 0;
        p.machine.totalTicks = 9;
        p.machine.ticksInState = 4;
        g_log.clear();
        p.ForceState(c.to);
        EXPECT_EQ(g_log, c.calls) << c.name;
        EXPECT_EQ(p.GetState(), c.state) << c.name;
        EXPECT_EQ(p.GetPrevState(), 0) << c.name << ": previous untouched";
        EXPECT_EQ(p.GetNextState(), 0) << c.name << ": next untouched";
        EXPECT_EQ(p.GetTotalTicks(), 9) << c.name;
        // Only a real change restarts the ticks in state. A refused target, or the current state
        // again, leaves the 4.
        EXPECT_EQ(p.GetTicksInState(), c.state == 1 ? 4 : 0) << c.name;
    }
}

TEST(StateMachineTest, StatesOutsideTheTableRunNoHook) {
    TProbe p = Created();
    // The jump accepts a number beyond the three rows, so each hook call must check the range
    // before it indexes the table.
    p.JumpTo(7);
    p.Update();
    p.Enter();
    p.Exit();
    p.SelectNext();
    // Without a hook to ask, the answer is 0, so such a state does not count as finished.
    EXPECT_EQ(p.IsFinished(), 0);
    EXPECT_TRUE(g_log.empty());
}

}  // namespace
