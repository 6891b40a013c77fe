// The per-frame work that answers the camp's events, on the soak camp (25 characters, some at
// work, the dog roaming): the event detectors' evaluation, the hint notices' update and the
// event sounds' update, beside one world tick of the same camp in the same run. The camp screen
// runs the three once a frame and the world twice a frame at fast speed. The sounds run with no
// effect registered (no sound device), so they cost their decisions, not the mixing.
// Each of the three is timed in a frame: the world ticks (untimed) before each call, so the
// detectors meet a camp a tick on, as in play; a still world would let them skip work that a
// running game never lets them skip. The still camp (the game held) is measured apart.
// Prints the three against a tick (goal: together under a tenth of it).
//   build/bench_event_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Application.h"
#include "bench/BenchSupport.h"
#include "bench/SoakCamp.h"
#include "script/EventSounds.h"
#include "script/Hints.h"
#include "sim/World.h"

namespace {

TApplication g_app;

// Other work on the machine disturbs single runs; each figure printed at the end is the least of
// these repetitions.
constexpr int32_t kRepetitions = 3;

// The soak camp a hundred ticks on, the detectors, hints and sounds started for it, the
// application in the camp's state (voices and the dog's calls run only there).
void BuildEventCamp() {
    soak_camp::BuildFullCamp(&g_app);
    THints::Init();
    THints::Enable();
    TEventSounds::Init();
    g_app.SetNextState(StateGame);
    g_app.SwitchState();
    for (int32_t t = 0; t < 100; ++t) {
        TWorld::Tick(&g_app);
        THints::EvaluateEvents(&g_app);
        THints::Update();
        TEventSounds::Update(&g_app);
    }
}

// A game day of ticks, then the camp is built again, so that the measured ticks stay a camp in
// play rather than one that has run down.
template <typename TFrame>
void RunDays(benchmark::State& state, TFrame frame) {
    BuildEventCamp();
    int32_t ticks = 0;
    for (auto _ : state) {
        frame();
        if (++ticks == kCampTicksPerDay) {
            state.PauseTiming();
            BuildEventCamp();
            ticks = 0;
            state.ResumeTiming();
        }
    }
}

void BM_SoakCampTick(benchmark::State& state) {
    RunDays(state, [] { TWorld::Tick(&g_app); });
}
BENCHMARK(BM_SoakCampTick)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Enough frames for a steady figure (more than a game day, so the camp is built again once).
constexpr int64_t kFrameIterations = 200000;

// Times `measured` alone, after `before` (untimed) on every iteration; a game day of frames,
// then the camp is built again, as RunDays does.
template <typename TBefore, typename TMeasured>
void RunInFrames(benchmark::State& state, TBefore before, TMeasured measured) {
    BuildEventCamp();
    int32_t ticks = 0;
    for (auto _ : state) {
        before();
        const auto start = std::chrono::steady_clock::now();
        measured();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (++ticks == kCampTicksPerDay) {
            BuildEventCamp();
            ticks = 0;
        }
    }
}

void Tick() { TWorld::Tick(&g_app); }
void Evaluate() { THints::EvaluateEvents(&g_app); }
void HintsUpdate() { THints::Update(); }
void SoundsUpdate() { TEventSounds::Update(&g_app); }

// What reading the clock twice adds to each timed call; taken off the three's figures.
void BM_ClockReads(benchmark::State& state) {
    RunInFrames(state, Tick, [] {});
}
BENCHMARK(BM_ClockReads)->UseManualTime()->Iterations(kFrameIterations)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

void BM_EvaluateEvents(benchmark::State& state) {
    RunInFrames(state, Tick, Evaluate);
}
BENCHMARK(BM_EvaluateEvents)->UseManualTime()->Iterations(kFrameIterations)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

void BM_HintsUpdate(benchmark::State& state) {
    RunInFrames(state, [] {
        Tick();
        Evaluate();
    }, HintsUpdate);
}
BENCHMARK(BM_HintsUpdate)->UseManualTime()->Iterations(kFrameIterations)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

void BM_EventSoundsUpdate(benchmark::State& state) {
    RunInFrames(state, [] {
        Tick();
        Evaluate();
        HintsUpdate();
    }, SoundsUpdate);
}
BENCHMARK(BM_EventSoundsUpdate)->UseManualTime()->Iterations(kFrameIterations)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

// The detectors on a still camp (the game held: frames go on, the world does not tick).
void BM_EvaluateEventsStill(benchmark::State& state) {
    BuildEventCamp();
    for (auto _ : state) Evaluate();
}
BENCHMARK(BM_EvaluateEventsStill)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// A frame's whole share: a tick with the three after it, as the camp screen runs them.
void BM_TickWithEvents(benchmark::State& state) {
    RunDays(state, [] {
        TWorld::Tick(&g_app);
        THints::EvaluateEvents(&g_app);
        THints::Update();
        TEventSounds::Update(&g_app);
    });
}
BENCHMARK(BM_TickWithEvents)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    const bool masks = soak_camp::LoadMasks();
    TKeepingReporter reporter;
    if (!RunKeeping(&argc, argv, &reporter)) return 1;

    const double tick = reporter.GetLeast("BM_SoakCampTick");
    // Each figure is its benchmark's least disturbed repetition.
    auto inFrame = [&](const char* name) { return reporter.GetLeast(name); };
    const double clock = inFrame("BM_ClockReads");
    auto timed = [&](const char* name) {
        const double t = inFrame(name) - clock;
        return t > 0 ? t : 0.0;
    };
    const double events = timed("BM_EvaluateEvents");
    const double hints = timed("BM_HintsUpdate");
    const double sounds = timed("BM_EventSoundsUpdate");
    const double all = events + hints + sounds;
    if (!masks) printf("(without zone masks)\n");
    if (tick > 0 && all > 0) {
        printf("soak camp tick %.2f us; after a tick: detectors %.2f us, hints %.2f us, sounds %.2f us "
               "(each less %.3f us of clock reads)\n",
               tick * 1e6, events * 1e6, hints * 1e6, sounds * 1e6, clock * 1e6);
        printf("the three take %.2f%% of a tick (goal: under 10%%)\n", all / tick * 100.0);
        printf("detectors on a still camp %.2f us\n", reporter.GetLeast("BM_EvaluateEventsStill") * 1e6);
    }
    PrintRatio("tick with events / tick", reporter.GetLeast("BM_TickWithEvents"), tick);
    return 0;
}
