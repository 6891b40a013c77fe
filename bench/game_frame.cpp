// One camp frame of the game screen composed and drawn (the new game's camp, 25 characters and
// the dog left to wander and work, the views of everything the camp holds) beside the blitter's typical frame of bench_blit in the
// same run, and the CPU time of one whole state-7 step (input, two world ticks at fast speed
// would be twice that, the screen frame) on the virtual clock. Prints the times per frame
// against the goals: a camp frame under 2 ms, a step under 4 ms (a tenth of a core at 25 frames
// a second).
//   build/bench_game_frame
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "bench/BenchSupport.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Music.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessAudio.h"
#include "screens/GameScreen.h"
#include "map/CampLayout.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "ui/Camera.h"

namespace {

constexpr int32_t kDogNode = 107;  // by the food store in the first zone

TPlatformWindow* g_window = nullptr;

// A working folder and a program folder of their own, the build's game data and test archive
// linked in, the services up on the headless backend, and the game in its camp with a new game.
void SetUpCamp() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/quorvel-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    fs::create_directories(root + "/xdg/Quorvel");
    fs::create_directory_symlink(std::string(QUORVEL_BUILD_DIR) + "/TestArchive/Quorvel/DATA00",
                                 root + "/xdg/Quorvel/DATA00");
    fs::create_directory_symlink(std::string(QUORVEL_BUILD_DIR) + "/GameData", root + "/GameData");
    fs::current_path(root);
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    UseVirtualClock(100000, TUtcTime{2026, 6, 1, 9, 0, 0, 0});

    TProfiles::Init();
    TProfiles::Rename(0, u"Bench");
    TProfiles::Select(0);
    LoadLocalization();
    TFonts::Load();
    g_window = CreatePlatformWindow(u"bench", 0, 0, 1024, 768);
    *GetMainWindowRef() = g_window;
    SetWindowActive(1);
    TVideo::SetDisplayMode(GetMainWindowRef(), kVideoWindowed);
    SetHeadlessAudioAvailable(true);
    TSoundSystem::Init(g_window);
    RegisterAllSfx();
    TMusic::Init();
    OpenAnimationPak();

    TSession::RequestNewGame();
    TGameScreen::RequestReset();
    g_application.SetNextState(StateGame);
    g_application.Step();
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.startNode = kDogNode;
    TWalkers::Spawn(dog);
    // A full crew of 25 hired workers spread over the first zone's nodes, two skills each; left
    // to themselves they wander, work and rest.
    for (int32_t k = 0; k < 25; ++k) {
        TCharacterSpec spec;
        spec.id = k;
        spec.startNode = kCampZoneNodeOrder[(k * 7) % kCampZoneGroupSizes[0]];
        spec.firstSkillType = k % 5;
        spec.firstSkillLevel = 3;
        spec.secondSkillType = (k + 2) % 5;
        spec.secondSkillLevel = 1;
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    // A view over the food store and the dog's roaming ground; no autosave during the runs.
    TCamera::SetX(1300);
    TCamera::SetY(2650);
    TGameScreen::SetAutosaveCounter(INT_MAX);
    for (int i = 0; i < 25; ++i) g_application.Step();
}

void BM_CampFrame(benchmark::State& state) {
    for (auto _ : state) {
        TGameScreen::Frame(&g_application);
        benchmark::DoNotOptimize(TVideo::GetFrameBuffer()[384 * 1024 + 512]);
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = TGameScreen::GetWorldList()->GetCount();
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
    SetUpCamp();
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
