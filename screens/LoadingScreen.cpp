/*
 * Fills the animation cache on a worker thread while the main thread draws a progress bar and
 * watches two shared values: the index, which ends the screen when it reaches kAnimationCount, and
 * the failure text, which ends the game. Enter resets the shared values and starts the worker,
 * Frame polls them, and Leave stops and joins it. A failure is reported after the join, so the
 * worker is no longer running when the fatal path begins.
 */
#include "screens/LoadingScreen.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Music.h"
#include "engine/RenderList.h"
#include "engine/SoundSystem.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "map/ZoneMask.h"

namespace {
constexpr int32_t kMenuPlaylist = 0;

std::atomic<int32_t> g_running{0};
std::atomic<int32_t> g_index{0};
std::atomic<int32_t> g_progress{0};
std::atomic<int32_t> g_stop{0};
std::atomic<const char*> g_failure{nullptr};  // what is wrong with the archive, written by the worker
int32_t g_barFrames = 0;
std::thread g_worker;

TSprite g_background;
TSprite g_bar;
TRenderList g_list;

// After the worker has ended: an archive it could not read ends the game.
void FailIfTheArchiveFailed() {
    if (const char* problem = g_failure.load()) FailAnimationArchive(problem);
}
}  // namespace

void TLoadingScreen::Enter(TApplication*) {
    CacheAnimationData(kLoadingBackground);
    CacheAnimationData(kLoadingBar);
    g_background.Bind(kLoadingBackground, 0, nullptr, 0);
    g_bar.Bind(kLoadingBar, 0, nullptr, 0);
    g_barFrames = g_bar.GetFrameCount();
    TMusic::SwitchTo(kMenuPlaylist);
    // Reset before the thread starts: a stop left at 1 by an earlier Leave would end the new
    // worker after its first animation.
    g_stop = 0;
    g_failure = nullptr;
    g_index = 0;
    g_progress = 0;
    // Assigning over a thread that is still joinable terminates the process, so an earlier worker
    // must have been joined, as Leave does.
    g_worker = std::thread(LoaderThread);
}

void TLoadingScreen::LoaderThread() {
    g_running = 1;
    g_index = 0;
    while (g_index < kAnimationCount) {
        const int32_t index = g_index;
        // Integer division keeps the bar frame below g_barFrames, since index is below the count.
        // With 20 bar frames and 1000 animations, index 500 would give frame 10.
        g_progress = index * g_barFrames / kAnimationCount;
        if (const char* problem = TryCacheAnimationData(index)) {
            g_failure = problem;
            break;
        }
        // Stopped: the index stays at the animation just cached.
        if (g_stop == 1) break;
        // Stored after the animation is cached, so Frame sees kAnimationCount once the last one is
        // done and not while it is being read.
        g_index = index + 1;
    }
    g_running = 0;
}

void TLoadingScreen::Frame(TApplication* application) {
    if (g_failure.load()) {
        StopWorker();
        FailIfTheArchiveFailed();
    }
    if (g_index == kAnimationCount) {
        application->SetNextState(StateMainMenu);
        return;
    }
    TSoundSystem::Update(nullptr);
    g_list.Clear();
    g_background.Tick();
    g_list.AddSprite(&g_background, 0, 0, 0);
    g_bar.Seek(g_progress);
    g_list.AddSprite(&g_bar, kLoadingBarX, kLoadingBarY, 0);
    TCursors::Apply();
    DrawRenderList(&g_list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TLoadingScreen::Leave(TApplication*) {
    g_background.Release();
    g_bar.Release();
    StopWorker();
    // The worker may record a failure after the last Frame has looked, so it is checked again once
    // the join rules out further writes.
    FailIfTheArchiveFailed();
}

void TLoadingScreen::StopWorker() {
    g_stop = 1;
    // A joined or never started thread is not joinable, so repeated calls do nothing more; Leave
    // may follow a stop made elsewhere.
    if (g_worker.joinable()) g_worker.join();
}

int32_t TLoadingScreen::GetIndex() { return g_index; }
int32_t TLoadingScreen::GetProgress() { return g_progress; }
int32_t TLoadingScreen::IsRunning() { return g_running; }
int32_t TLoadingScreen::GetBarFrames() { return g_barFrames; }
int32_t TLoadingScreen::GetShownBarFrame() { return g_bar.GetCurrentFrame(); }
TRenderList* TLoadingScreen::GetRenderList() { return &g_list; }

void LoadingStateEnter(TApplication* application) {
    TLoadingScreen::Enter(application);
    // The worker is already caching while this loop runs, hence the stop before the fatal message.
    // Zone 0 reads Mask1.bin, as file numbers start at 1.
    for (int32_t zone = 0; zone < kZoneMaskCount; ++zone) {
        char name[32];
        snprintf(name, sizeof name, "GameData/Mask%d.bin", zone + 1);
        const std::string problem = TryLoadMaskFile(GetZoneMask(zone), name);
        if (problem.empty()) continue;
        TLoadingScreen::StopWorker();
        FailMaskFile(name, problem);
    }
}
