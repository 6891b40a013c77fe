// The camp map's opening over a new game's full camp copy (25 characters, the dog, every view the
// camp holds): its enter renders and reduces the twelve 1086 x 930 tiles, updating the sound
// between them; beside it, twelve plain Downscale6x6 calls over the same buffers in the same run,
// the part of the work no drawing can avoid. Prints the opening against its goal: well under a
// quarter of a second on one core, so that the music's refills between tiles never fall behind.
//   build/bench_camp_map
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/Application.h"
#include "bench/BenchCamp.h"
#include "bench/BenchSupport.h"
#include "engine/ImageUtils.h"
#include "engine/Surface.h"
#include "screens/CampMap.h"
#include "screens/GameScreen.h"
#include "ui/MapSpots.h"

namespace {

// The camp's frame that asks for the map fills the camp copy the map is drawn from.
void FillTheCampCopy() {
    g_application.SetNextState(StateMap);
    TGameScreen::Frame(&g_application);
    g_application.SetNextState(StateGame);
}

void BM_CampMapEnter(benchmark::State& state) {
    for (auto _ : state) {
        TCampMapScreen::Enter(&g_application);
        benchmark::DoNotOptimize(TCampMap::GetTile(kCampMapTiles - 1)->pixels[0]);
        benchmark::ClobberMemory();
    }
    state.counters["copy entries"] = TGameScreen::GetMapCopyList()->GetCount();
    state.counters["spots"] = TMapSpots::Count();
}
BENCHMARK(BM_CampMapEnter)->Unit(benchmark::kMillisecond);

void BM_TwelveDownscales(benchmark::State& state) {
    const TCampMapGeometry& g = TCampMap::GetGeometry();
    const size_t pixels = static_cast<size_t>(g.tileWidth) * g.tileHeight;
    std::unique_ptr<uint32_t[]> source(new uint32_t[pixels]);
    for (size_t i = 0; i < pixels; ++i) source[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    for (auto _ : state) {
        for (int32_t t = 0; t < kCampMapTiles; ++t) Downscale6x6(source.get(), g.tileWidth, g.tileHeight, TCampMap::GetTile(t)->pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwelveDownscales)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SetUpBenchCamp();
    TCampMap::Init(kCampMapWidth, kCampMapHeight);
    // Places where the crew found little, as a game in its middle has them.
    for (int32_t k = 0; k < 400; ++k) TMapSpots::Add(200 + (k * 997) % 2800, 1900 + (k * 613) % 1700);
    FillTheCampCopy();
    TKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double enter = reporter.Get("BM_CampMapEnter"), reduce = reporter.Get("BM_TwelveDownscales");
    printf("\nthe camp map's opening %.1f ms (goal well under 250), twelve reductions %.1f ms\n", enter * 1e3,
           reduce * 1e3);
    PrintRatio("opening / twelve reductions:", enter, reduce);
    benchmark::Shutdown();
    return 0;
}
