// The per-frame work that answers the camp's events, on the soak camp (25 characters, some at
// work, the dog roaming): the event detectors' evaluation, the hint notices' update and the
// event sounds' update, beside one world tick of the same camp in the same run. The camp screen
// runs the three once a frame and the world twice a frame at fast speed. The sounds run with no
// effect registered (no sound device), so they cost their decisions, not the mixing.
// Prints the three against a tick (goal: together under a tenth of it).
//   build/bench_event_frame
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/Application.h"
#include "bench/BenchSupport.h"
#include "bench/SoakCamp.h"
#include "script/EventSounds.h"
#include "script/Hints.h"
#include "sim/World.h"

namespace {

TApplication g_app;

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
BENCHMARK(BM_SoakCampTick)->Unit(benchmark::kMicrosecond);

void BM_EvaluateEvents(benchmark::State& state) {
    BuildEventCamp();
    for (auto _ : state) THints::EvaluateEvents(&g_app);
}
BENCHMARK(BM_EvaluateEvents)->Unit(benchmark::kMicrosecond);

void BM_HintsUpdate(benchmark::State& state) {
    BuildEventCamp();
    for (auto _ : state) THints::Update();
}
BENCHMARK(BM_HintsUpdate)->Unit(benchmark::kMicrosecond);

void BM_EventSoundsUpdate(benchmark::State& state) {
    BuildEventCamp();
    for (auto _ : state) TEventSounds::Update(&g_app);
}
BENCHMARK(BM_EventSoundsUpdate)->Unit(benchmark::kMicrosecond);

// A frame's whole share: a tick with the three after it, as the camp screen runs them.
void BM_TickWithEvents(benchmark::State& state) {
    RunDays(state, [] {
        TWorld::Tick(&g_app);
        THints::EvaluateEvents(&g_app);
        THints::Update();
        TEventSounds::Update(&g_app);
    });
}
BENCHMARK(BM_TickWithEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bool masks = soak_camp::LoadMasks();
    TKeepingReporter reporter;
    if (!RunKeeping(&argc, argv, &reporter)) return 1;

    const double tick = reporter.Get("BM_SoakCampTick");
    const double events = reporter.Get("BM_EvaluateEvents");
    const double hints = reporter.Get("BM_HintsUpdate");
    const double sounds = reporter.Get("BM_EventSoundsUpdate");
    const double all = events + hints + sounds;
    if (!masks) printf("(without zone masks)\n");
    if (tick > 0 && all > 0) {
        printf("soak camp tick %.2f us; detectors %.2f us, hints %.2f us, sounds %.2f us\n", tick * 1e6, events * 1e6,
               hints * 1e6, sounds * 1e6);
        printf("the three take %.2f%% of a tick (goal: under 10%%)\n", all / tick * 100.0);
    }
    PrintRatio("tick with events / tick", reporter.Get("BM_TickWithEvents"), tick);
    return 0;
}
