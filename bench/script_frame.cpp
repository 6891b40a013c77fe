// The storyline's share of a camp frame: one RunAll over the built scenario at a mid-story camp
// (the prologue, the tutorial and the gate done, zone 1 open, the spring's chapter begun: its
// phase scripts and every later chapter's scripts test their conditions each frame), beside one
// world tick of that camp in the same run. The camp screen runs the scripts once a frame and the
// world twice a frame at fast speed. Prints both and their ratio (goal: the scripts under a tenth
// of a tick). RunAll is timed frame after frame on a camp that does not tick: the scripts it
// passes over are known by the scripts' and the puzzles' flags, which a world tick does not move,
// so these are the frames of play in which no script starts or ends (a frame in which one does
// steps the scripts after it whole).
//   build/bench_script_frame
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/Application.h"
#include "bench/BenchSupport.h"
#include "bench/SoakCamp.h"
#include "script/ScriptStore.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/World.h"

namespace {

TApplication g_app;

// The first store index of the spring's chapter: what comes before it is done at this point of
// the story.
constexpr int32_t kSpringChapterIndex = 190;

// The camp as the story leaves it when the gate's puzzle is solved: the crew of five hired and
// the two hire-row workers the hiring lesson brings, the dog, zone 1 open, the scripts before the
// spring's chapter finished and the spring's begin run. The gate's scene (307) and its skip (261)
// stand in the spring's block and are taken as played too: a scene still running would hold the
// world, and the tick measured beside the scripts would be a held one. Returns false when the
// world is held all the same.
bool BuildMidStoryCamp() {
    SeedGameRandom(20261219);
    TWorld::NewGame();
    const int32_t kIds[] = {0, 4, 9, 18, 19, 8, 1};
    const int32_t kNodes[] = {107, 108, 82, 83, 234, 234, 234};
    for (int32_t k = 0; k < 7; ++k) {
        TCharacterSpec spec;
        spec.id = kIds[k];
        spec.startNode = kNodes[k];
        spec.firstSkillType = k < 5 ? k : (k == 5 ? kSkillExcavation : kSkillAnalyzing);
        spec.firstSkillLevel = 2;
        spec.hired = k < 5 ? 1 : 0;
        TCharacters::Create(spec);
    }
    soak_camp::SpawnRoamingDogAndTrack();
    TCampState::OpenZone(1);
    g_app.SetNextState(StateGame);
    g_app.SwitchState();
    TScriptStore::Reset();
    for (int32_t i = 0; i < TScriptStore::GetCount() && i < kSpringChapterIndex; ++i) TScriptStore::GetScript(i)->Cancel();
    TScriptStore::Cancel(307);
    TScriptStore::Cancel(261);
    for (int32_t t = 0; t < 100; ++t) {
        TWorld::Tick(&g_app);
        TScriptStore::RunAll(StateGame, &g_app);
    }
    return TSession::IsWorldPaused() == 0;
}

bool g_held = false;  // a mid-story camp was built with its world held

// A game day of ticks, then the camp is built again, so that the measured ticks stay a camp in
// play.
void BM_MidStoryTick(benchmark::State& state) {
    g_held = !BuildMidStoryCamp() || g_held;
    int32_t ticks = 0;
    for (auto _ : state) {
        TWorld::Tick(&g_app);
        if (++ticks == kCampTicksPerDay) {
            state.PauseTiming();
            g_held = !BuildMidStoryCamp() || g_held;
            ticks = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MidStoryTick)->Unit(benchmark::kMicrosecond);

void BM_ScriptsRunAll(benchmark::State& state) {
    g_held = !BuildMidStoryCamp() || g_held;
    for (auto _ : state) TScriptStore::RunAll(StateGame, &g_app);
}
BENCHMARK(BM_ScriptsRunAll)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bool masks = soak_camp::LoadMasks();
    TKeepingReporter reporter;
    if (!RunKeeping(&argc, argv, &reporter)) return 1;

    const double tick = reporter.Get("BM_MidStoryTick");
    const double scripts = reporter.Get("BM_ScriptsRunAll");
    if (!masks) printf("(without zone masks)\n");
    if (g_held) printf("the mid-story camp's world was held by a running script: the tick is not a camp's in play\n");
    if (tick > 0 && scripts > 0) {
        printf("mid-story camp tick %.2f us; the scripts' RunAll %.2f us\n", tick * 1e6, scripts * 1e6);
        printf("the scripts take %.2f%% of a tick (goal: under 10%%)\n", scripts / tick * 100.0);
    }
    return 0;
}
