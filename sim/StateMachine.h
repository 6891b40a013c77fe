#pragma once
// The state part that every living record of the camp shares (characters, the dog, map objects,
// buildings), the five hooks a kind gives for each of its states, and the one per-tick drive that
// every pool runs over its records.
//
// A kind derives from TMachineRecord<Kind, kStateCount> and defines the read-only table
// `static const TStateHooks<Kind> kStates[kStateCount]`, one row per state. A null hook does
// nothing and a null IsFinished answers 0 (the state is never left on its own). A state outside
// 0..kStateCount-1 (none among them) never indexes the table: its hooks do nothing.
#include <cstdint>

#include "core/None.h"

template <class TRecord>
struct TStateHooks {
    void (*onEnter)(TRecord& record);
    void (*onUpdate)(TRecord& record);
    void (*onExit)(TRecord& record);
    int32_t (*isFinished)(TRecord& record);  // 1 = leave the state now
    void (*selectNext)(TRecord& record);     // stores the chosen next state
};

// The five state fields, in the order the records save them.
struct TMachineState {
    int32_t prevState = kNone;  // the state left at the last switch
    int32_t state = kNone;      // the state whose hooks run; none before the first switch
    int32_t nextState = 0;      // chosen by the last SelectNext, or set from outside
    int32_t totalTicks = 0;     // updates of the record
    int32_t ticksInState = 0;   // updates since the current state was entered
};

template <class TRecord, int32_t kStateCount>
class TMachineRecord {
public:
    TMachineState machine;

    // Every field initial; the current state is the kind's own initial one (none for the kinds
    // whose creation switches them out of no state, 0 for most).
    explicit TMachineRecord(int32_t initialState = kNone) { machine.state = initialState; }

    static bool IsState(int32_t s) { return s >= 0 && s < kStateCount; }

    int32_t GetPrevState() const { return machine.prevState; }
    int32_t GetState() const { return machine.state; }
    int32_t GetNextState() const { return machine.nextState; }
    int32_t GetTotalTicks() const { return machine.totalTicks; }
    int32_t GetTicksInState() const { return machine.ticksInState; }
    void SetNextState(int32_t s) { machine.nextState = s; }

    // previous := current, current := next; no hook runs and the counters keep their values.
    void SwitchState() {
        machine.prevState = machine.state;
        machine.state = machine.nextState;
    }
    // ticks in state := 0, then OnEnter of the current state.
    void Enter() {
        machine.ticksInState = 0;
        if (const TStateHooks<TRecord>* h = Hooks(); h && h->onEnter) h->onEnter(Self());
    }
    // total ticks + 1, ticks in state + 1, then OnUpdate of the current state.
    void Update() {
        ++machine.totalTicks;
        ++machine.ticksInState;
        if (const TStateHooks<TRecord>* h = Hooks(); h && h->onUpdate) h->onUpdate(Self());
    }
    void Exit() {
        if (const TStateHooks<TRecord>* h = Hooks(); h && h->onExit) h->onExit(Self());
    }
    int32_t IsFinished() {
        const TStateHooks<TRecord>* h = Hooks();
        return h && h->isFinished ? h->isFinished(Self()) : 0;
    }
    void SelectNext() {
        if (const TStateHooks<TRecord>* h = Hooks(); h && h->selectNext) h->selectNext(Self());
    }
    // The records whose states change only through their own operations: previous := current,
    // current := next := s; no hook runs and the counters are not reset.
    void JumpTo(int32_t s) {
        machine.prevState = machine.state;
        machine.state = s;
        machine.nextState = s;
    }
    // Nothing when s is the current state or no state of the kind; else OnExit of the current
    // state, current := s, ticks in state := 0, OnEnter of s. Previous and next stay.
    void ForceState(int32_t s) {
        if (s == machine.state || !IsState(s)) return;
        Exit();
        machine.state = s;
        machine.ticksInState = 0;
        if (const TStateHooks<TRecord>* h = Hooks(); h && h->onEnter) h->onEnter(Self());
    }

private:
    TRecord& Self() { return static_cast<TRecord&>(*this); }
    const TStateHooks<TRecord>* Hooks() const {
        return IsState(machine.state) ? &TRecord::kStates[machine.state] : nullptr;
    }
};

// A pool's keep-state argument for the kinds that have none: map objects and buildings leave and
// re-enter a state that they select again.
constexpr int32_t kNoKeptState = kNone;

// One record's turn in its pool's per-tick drive. A record in no state (none) is skipped
// whole: it was never created, and its hooks must not run. Otherwise Update, and when the state
// reports finished: SelectNext; then, unless the old and the chosen state both equal keptState
// (the walking state of characters and the dog, which stays entered when a new path is given),
// Exit, SwitchState and Enter, all in this tick.
template <class TRecord>
void DriveRecord(TRecord& record, int32_t keptState) {
    const int32_t before = record.GetState();
    if (before == kNone) return;
    record.Update();
    if (record.IsFinished() != 1) return;
    record.SelectNext();
    if (keptState != kNone && before == keptState && record.GetNextState() == keptState) return;
    record.Exit();
    record.SwitchState();
    record.Enter();
}
