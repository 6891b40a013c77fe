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

TApplication g_app;

// The dog at its first roaming place with an empty attention meter, the collections tracking.
void SpawnRoamingDogAndTrack() {
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.meter = 0;
    dog.startNode = 7;
    TWalkers::Spawn(dog);
    TCollections::SetTracking(1);
}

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

// The nine zone masks of the built data set (the loading screen's work in the game); without them
// no drop is snapped into its zone, which changes nothing the benchmark measures.
bool LoadMasks() {
    bool all = true;
    for (int32_t z = 0; z < kZoneMaskCount; ++z) {
        std::vector<uint8_t> bytes;
        const std::string path = std::string(QUORVEL_BUILD_DIR) + "/GameData/Mask" + std::to_string(z + 1) + ".bin";
        if (!ReadWholeFile(path.c_str(), &bytes) || bytes.size() < 16) {
            all = false;
            continue;
        }
        const int32_t words = static_cast<int32_t>(bytes.size() / 4);
        int32_t* block = new int32_t[static_cast<size_t>(words)];
        std::copy(bytes.begin(), bytes.begin() + static_cast<long>(words) * 4, reinterpret_cast<uint8_t*>(block));
        if (!GetZoneMask(z)->Parse(block, words).empty()) all = false;
    }
    return all;
}

void Drop(TCharacter* c, TPackedPosition at, int32_t mapObject, int32_t building, int32_t item) {
    c->RequestOrder();
    for (int32_t i = 0; i < 3 && c->GetState() != kStateAwaitingOrder; ++i) TWorld::Tick(&g_app);
    c->SetPos(at.x, at.y);
    c->GiveOrder(mapObject, building, item);
    TWorld::Tick(&g_app);
}

// 25 hired characters at seeded places with seeded skills; eleven of them are dropped on work:
// cooks at the stations, brushers and analysts at tables with finds, excavators at discovered
// sites, a surveyor on open ground, gardeners at flower beds. The others wander; the dog roams,
// the collections track.
void BuildFullCamp() {
    SeedGameRandom(20261219);
    TCampState::SetFastWorkFlag(0);
    TWorld::NewGame();
    TCampState::OpenZone(8);
    for (int32_t b : {0, 2, 5, 6, 9, 10}) TBuildings::Get(b)->SetLevel(2);
    std::mt19937 rng(20261219);
    auto pick = [&rng](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
    const int32_t kWalkways[] = {0, 21, 37, 45, 52, 75, 79, 89, 96, 99, 122, 136, 143, 152, 159, 193, 201, 209, 214};
    for (int32_t id = 0; id < kCharacterTypeCount; ++id) {
        if (IsSceneCharacterType(id)) continue;
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = kWalkways[pick(19)];
        spec.firstSkillType = id % kSkillTypeCount;
        spec.firstSkillLevel = 3 + pick(8);
        spec.secondSkillType = (id + 2) % kSkillTypeCount;
        spec.secondSkillLevel = pick(6);
        spec.hunger = pick(300000);
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    // Finds waiting on the tables, discovered sites for the excavators.
    TMapObjects::Get(21)->GetDigSite()->entries[0].item = kNone;
    TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(2);
    TMapObjects::Get(24)->GetDigSite()->entries[0].item = kNone;
    TMapObjects::Get(2)->As<TAnalyzingTable>()->AddItem(4);
    for (int32_t site : {32, 33, 34}) TMapObjects::Get(site)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript);
    struct TWork { int32_t slot, mapObject; };
    // Slots by type: surveyors 0, 4, 8, ..; excavators 1, 5, ..; brushers 2, 6, ..; analysts 3,
    // 7, ..; cooks 4 + 5k among the types (the pool skips the scene types 20..24).
    const TWork kWork[] = {{4, 14}, {9, 15}, {2, 1}, {3, 2}, {1, 32}, {6, 33}, {11, 34}, {7, 91}, {12, 92}, {13, 93}};
    for (const TWork& w : kWork) Drop(TCharacters::Get(w.slot), TMapObjects::Get(w.mapObject)->GetPosition(nullptr), w.mapObject, kNone, kNone);
    Drop(TCharacters::Get(0), TPackedPosition(1290, 3040), kNone, kNone, kNone);
    SpawnRoamingDogAndTrack();
}

struct TDayFigures {
    double meanSeconds = 0, worstSeconds = 0, searchesPerTick = 0;
    int32_t working = 0;
};

// A game day of the full camp, each tick timed on its own.
TDayFigures RunFullCampDay() {
    BuildFullCamp();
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
    BuildFullCamp();
    int32_t ticks = 0;
    for (auto _ : state) {
        TWorld::Tick(&g_app);
        if (++ticks == kCampTicksPerDay) {
            state.PauseTiming();
            BuildFullCamp();
            ticks = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FullCampTick)->Unit(benchmark::kMicrosecond);

// One search over the open camp from a walkway node, as every go-to of a character makes one.
void BM_PathSearchRun(benchmark::State& state) {
    BuildFullCamp();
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
