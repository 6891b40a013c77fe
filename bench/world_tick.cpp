// One world tick of a camp in play (every zone open, the dig sites' first items released, a
// quarter of them stored and a quarter queued at the tables with a worker at each of two, the
// tents at level 2, every flower bed tended, the collections tracking, the dog roaming), the
// whole-game save plus load beside a plain
// write and read of as many bytes through the same archive, and a new game on its own. After the
// benchmarks it prints the time per tick, the share of a 40 ms frame that two ticks (fast speed)
// take, and the save plus load against the plain copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "bench/BenchSupport.h"
#include "core/SaveArchive.h"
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
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.meter = 0;
    dog.startNode = 7;
    TWalkers::Spawn(dog);
    TCollections::SetTracking(1);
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

}  // namespace

int main(int argc, char** argv) {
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
    return 0;
}
