// One camp frame of the game screen composed and drawn (the new game's camp, 25 characters and
// the dog left to wander and work, ten of them speaking, the others showing status icons, the
// views of everything the camp holds) beside the blitter's typical frame of bench_blit in the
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
#include <vector>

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
#include "map/WayGraph.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/StatusIcons.h"

namespace {

constexpr int32_t kDogNode = 107;     // by the food store in the first zone
constexpr int32_t kEffectIcon = 1760;  // the picture a script puts over a character
constexpr int32_t kViewX = 1300, kViewY = 2650;  // the camera: the food store and the kitchen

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
    // A full crew of 25 hired workers, two skills each, starting on the first zone's nodes
    // inside the view (the whole figure on the screen), so the frame draws all of them; left to
    // themselves they wander, work and rest.
    std::vector<int32_t> nodes;
    for (int32_t k = 0; k < kCampZoneGroupSizes[0]; ++k) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(0, kCampZoneNodeOrder[k]);
        if (p && p->x >= kViewX + 40 && p->x < kViewX + 1024 - 40 && p->y >= kViewY + 130 && p->y < kViewY + 768)
            nodes.push_back(kCampZoneNodeOrder[k]);
    }
    if (nodes.empty()) nodes.push_back(kDogNode);
    for (int32_t k = 0; k < 25; ++k) {
        TCharacterSpec spec;
        spec.id = k;
        spec.startNode = nodes[(k * 7) % nodes.size()];
        spec.firstSkillType = k % 5;
        spec.firstSkillLevel = 3;
        spec.secondSkillType = (k + 2) % 5;
        spec.secondSkillLevel = 1;
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    // Ten balloons that stay (thoughts of one to several lines); the other fifteen starve, so
    // their hunger icons show, and five of them carry a script's effect icon as well.
    for (int32_t k = 0; k < 10; ++k) TBalloons::ShowForCharacter(k, GetThoughtTextId(k * 3), kNone);
    for (int32_t k = 10; k < 25; ++k) {
        TCharacter* c = TCharacters::Get(k);
        c->SetHunger(kMeterFull);
        c->SetHungerFrozen(1);
        if (k >= 20) TStatusIcons::SetEffect(k, kEffectIcon);
    }
    // A view over the food store and the dog's roaming ground; no autosave during the runs.
    TCamera::SetX(kViewX);
    TCamera::SetY(kViewY);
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
