// One camp frame of the game screen composed and drawn (the new game's camp, 25 characters and
// the dog left to wander and work, ten of them speaking, the others showing status icons, the
// views of everything the camp holds, the HUD with four notices in its log and the character
// panel open on a selected worker) beside the blitter's typical frame of bench_blit in the
// same run, and the CPU time of one whole state-7 step (input, two world ticks at fast speed
// would be twice that, the screen frame) on the virtual clock. Prints the times per frame
// against the goals: a camp frame under 2 ms, a step under 4 ms (a tenth of a core at 25 frames
// a second).
//   build/bench_game_frame
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "bench/BenchCamp.h"
#include "bench/BenchSupport.h"
#include "engine/Blitter.h"
#include "engine/Video.h"
#include "screens/GameScreen.h"
#include "ui/Balloons.h"
#include "ui/CharPanel.h"
#include "ui/Notices.h"
#include "ui/Selection.h"

namespace {

// Four notices that stay, each entering the log after the one before, and the first worker
// selected, so that its panel slides open.
void OpenNoticesAndPanel() {
    for (int32_t k = 0; k < 4; ++k) {
        TNotices::Offer(kNoticeNothing, 0, 1, 0, kNone, TLocalization::GetGlyphs(104 + k), k);
        for (int i = 0; i < 130; ++i) g_application.Step();
    }
    TSelection::SetSelected(0);
    for (int i = 0; i < 25; ++i) g_application.Step();
    if (TNotices::Count() != 4 || !TCharPanel::IsOpen()) {
        fprintf(stderr, "the frame lacks its notices or its panel\n");
        exit(1);
    }
}

void BM_CampFrame(benchmark::State& state) {
    for (auto _ : state) {
        TGameScreen::Frame(&g_application);
        benchmark::DoNotOptimize(TVideo::GetFrameBuffer()[384 * 1024 + 512]);
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = TGameScreen::GetWorldList()->GetCount();
    int32_t balloons = 0;
    for (int32_t i = 0; i < kMaxBalloons; ++i) balloons += TBalloons::Get(i)->IsUsed();
    state.counters["balloons"] = balloons;
}
BENCHMARK(BM_CampFrame)->Unit(benchmark::kMicrosecond);

void BM_BlitterFrame(benchmark::State& state) {
    TBlitScene& s = BlitScene();
    for (auto _ : state) {
        DrawRenderList(s.list.get(), kDrawScreen, nullptr, nullptr);
        benchmark::DoNotOptimize(TVideo::GetFrameBuffer()[384 * 1024 + 512]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitterFrame)->Unit(benchmark::kMicrosecond);

// A whole step of the game state: the frame's wait sleeps on the virtual clock, so the time
// measured is the step's own work.
void BM_GameStep(benchmark::State& state) {
    for (auto _ : state) {
        g_application.Step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SetUpBenchCamp();
    OpenNoticesAndPanel();
    TKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double camp = reporter.Get("BM_CampFrame"), blit = reporter.Get("BM_BlitterFrame");
    const double step = reporter.Get("BM_GameStep");
    printf("\nper frame: camp %.3f ms (goal < 2), blitter's frame %.3f ms; per step %.3f ms (goal < 4)\n", camp * 1e3,
           blit * 1e3, step * 1e3);
    PrintRatio("camp frame / blitter's frame:", camp, blit);
    benchmark::Shutdown();
    return 0;
}
