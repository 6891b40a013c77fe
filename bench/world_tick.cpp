// One world tick of a camp in play (every zone open, the dig sites' first items released, a
// quarter of them stored and a quarter queued at the tables with a worker at each of two, the
// tents at level 2, every flower bed tended, the collections tracking, the dog roaming), the
// whole-game save plus load beside a plain write and read of as many bytes through the same
// archive, and a new game on its own. Beside them a full camp: 25 seeded hired characters, some
// put to work by the player's drops, the rest wandering, every zone open, normal work speed, for
// a game day of ticks; and one path search over the open camp. After the benchmarks it prints the
// time per tick, the share of a 40 ms frame that two ticks (fast speed) take, the save plus load
// against the plain copy, and the full camp's mean and worst tick with its path searches a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Application.h"
#include "bench/BenchSupport.h"
#include "bench/SoakCamp.h"
#include "core/SaveArchive.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"
#include "map/ZoneMask.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "sim/WorldSave.h"

namespace {

using soak_camp::BuildFullCamp;
using soak_camp::LoadMasks;
using soak_camp::SpawnRoamingDogAndTrack;

TApplication g_app;

void BuildBusyCamp() {
    SeedGameRandom(20261219);
    TWorld::NewGame();
    TCampState::OpenZone(8);
    for (int32_t tent : {0, 5, 6}) TBuildings::Get(tent)->SetLevel(2);
    TBrushingTable* brushing = TMapObjects::Get(8)->As<TBrushingTable>();
    TAnalyzingTable* analyzing = TMapObjects::Get(11)->As<TAnalyzingTable>();
    int32_t released = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TMapObject* o = TMapObjects::Get(i);
        if (TDigSite* site = o->GetDigSite()) {
            if (site->entryCount == 0) continue;
            site->StartExcavation(0);
            site->excavationProgress = site->entries[0].depth;
            const int32_t item = site->entries[0].item;
            site->StopExcavation();
            switch (++released % 4) {
                case 0: TItems::Get(item)->MoveTo(kItemStored, kNone); break;
                case 1: brushing->AddItem(item); break;
                case 2: analyzing->AddItem(item); break;
                default: break;
            }
        }
        if (TFlowerBed* bed = o->As<TFlowerBed>()) bed->SetGardener(0);
    }
    TBuildings::Get(5)->As<TBrushingTent>()->Rebalance();
    TBuildings::Get(0)->As<TAnalyzingTent>()->Rebalance();
    // Two workers, one at a table of each kind, slowed so that they work for the whole run.
    for (int32_t slot = 0; slot < 2; ++slot) {
        TCharacter* c = TCharacters::Get(slot);
        c->Init(slot);
        c->id = slot;
        c->hired = 1;
        c->SetFirstSkill(slot == 0 ? 2 : 3, 0);
    }
    TCharacters::SetCount(2);
    brushing->StartBrushing(0, 0);
    analyzing->StartAnalyzing(1, 0);
    SpawnRoamingDogAndTrack();
    for (int32_t t = 0; t < 100; ++t) TWorld::Tick(&g_app);
}

void BM_WorldTick(benchmark::State& state) {
    BuildBusyCamp();
    for (auto _ : state) TWorld::Tick(&g_app);
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMicrosecond);

// What a load spends most of its time on: the new game under it rebuilds the walk graph and opens
// the first zone, each node state switching the graph's edges into the node.
void BM_NewGame(benchmark::State& state) {
    for (auto _ : state) TWorld::NewGame();
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMicrosecond);

struct TArchives {
    std::unique_ptr<TSaveArchive> out{new TSaveArchive()};
    std::unique_ptr<TSaveArchive> in{new TSaveArchive()};
};

TArchives& Archives() {
    static TArchives a;
    return a;
}

void BM_WholeGameSaveAndLoad(benchmark::State& state) {
    BuildBusyCamp();
    TArchives& a = Archives();
    for (auto _ : state) {
        a.out->Reset();
        SaveAllSubsystems(a.out.get());
        a.in->Assign(a.out->GetData(), a.out->GetSize());
        LoadAllSubsystems(a.in.get());
    }
    state.counters["bytes"] = static_cast<double>(a.out->GetSize());
}
BENCHMARK(BM_WholeGameSaveAndLoad)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteAndRead(benchmark::State& state) {
    BuildBusyCamp();
    TArchives& a = Archives();
    a.out->Reset();
    SaveAllSubsystems(a.out.get());
    const int32_t n = a.out->GetSize();
    std::vector<uint8_t> block(a.out->GetData(), a.out->GetData() + n), back(n);
    for (auto _ : state) {
        a.out->Reset();
        a.out->Write(block.data(), n);
        a.in->Assign(a.out->GetData(), a.out->GetSize());
        a.in->Read(back.data(), n);
        benchmark::DoNotOptimize(back.data());
    }
}
BENCHMARK(BM_PlainWriteAndRead)->Unit(benchmark::kMicrosecond);

struct TDayFigures {
    double meanSeconds = 0, worstSeconds = 0, searchesPerTick = 0;
    int32_t working = 0;
};

// A game day of the full camp, each tick timed on its own.
TDayFigures RunFullCampDay() {
    BuildFullCamp(&g_app);
    TDayFigures f;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const int32_t s = TCharacters::Get(i)->GetState();
        f.working += s != kStateWalking && s != kStateIdle ? 1 : 0;
    }
    TPathSearch::ResetSearchCount();
    double total = 0;
    for (int32_t t = 0; t < kCampTicksPerDay; ++t) {
        const auto start = std::chrono::steady_clock::now();
        TWorld::Tick(&g_app);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += s;
        f.worstSeconds = std::max(f.worstSeconds, s);
    }
    f.meanSeconds = total / kCampTicksPerDay;
    f.searchesPerTick = static_cast<double>(TPathSearch::GetSearchCount()) / kCampTicksPerDay;
    return f;
}

void BM_FullCampTick(benchmark::State& state) {
    BuildFullCamp(&g_app);
    int32_t ticks = 0;
    for (auto _ : state) {
        TWorld::Tick(&g_app);
        if (++ticks == kCampTicksPerDay) {
            state.PauseTiming();
            BuildFullCamp(&g_app);
            ticks = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FullCampTick)->Unit(benchmark::kMicrosecond);

// One search over the open camp from a walkway node, as every go-to of a character makes one.
void BM_PathSearchRun(benchmark::State& state) {
    BuildFullCamp(&g_app);
    const int32_t graph = 0, start = 83;
    for (auto _ : state) {
        TPathSearch::Run(graph, start);
        benchmark::DoNotOptimize(TPathSearch::FindRecordTo(82));
    }
}
BENCHMARK(BM_PathSearchRun)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bool masks = LoadMasks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double tick = reporter.Get("BM_WorldTick");
    const double saveLoad = reporter.Get("BM_WholeGameSaveAndLoad");
    const double plain = reporter.Get("BM_PlainWriteAndRead");
    if (tick > 0) {
        printf("world tick %.2f us; two ticks take %.3f%% of a 40 ms frame\n", tick * 1e6, 2 * tick / 0.040 * 100.0);
    }
    if (saveLoad > 0) printf("whole-game save plus load %.3f ms, %.1f%% of a frame\n", saveLoad * 1e3, saveLoad / 0.040 * 100.0);
    PrintRatio("save plus load / plain write and read", saveLoad, plain);

    const TDayFigures day = RunFullCampDay();
    const double empty = reporter.Get("BM_WorldTick");
    const double search = reporter.Get("BM_PathSearchRun");
    printf("full camp, 25 characters (%d at work at the start)%s, a game day of %d ticks:\n", day.working,
           masks ? "" : " without zone masks", kCampTicksPerDay);
    printf("  mean tick %.1f us, worst %.1f us; %.2f path searches a tick (one search %.1f us)\n", day.meanSeconds * 1e6,
           day.worstSeconds * 1e6, day.searchesPerTick, search * 1e6);
    printf("  the mean tick is %.2f%% of a 40 ms frame (goal: under 5%%, two ticks a frame at fast speed)\n",
           day.meanSeconds / 0.040 * 100.0);
    PrintRatio("full camp tick / camp without characters", day.meanSeconds, empty);
    return 0;
}
