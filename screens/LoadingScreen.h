#pragma once
// The loading screen of application state 16, entered from the splash screens: a worker thread
// caches every animation of the archive while the main thread loads the zone masks and shows a
// background with a progress bar; once all are cached it requests the main menu. The only second
// thread of the game. What the two share is atomic, each value with one writer: the worker writes
// running, index, progress and a failure; the main thread writes stop (and the bar frames, before
// the worker starts). The main thread draws only the two animations it cached itself before
// starting the worker.
//
// The worker never ends the process: an archive it cannot read is recorded and the worker ends;
// the main thread joins it and then shows the fatal message naming the file (exit code 3).
#include <cstdint>

class TApplication;
class TRenderList;

constexpr int32_t kLoadingBackground = 1714;
constexpr int32_t kLoadingBar = 1715;
constexpr int32_t kLoadingBarX = 399, kLoadingBarY = 308;

class TLoadingScreen {
public:
    // Caches the two pictures, starts the menu music and the worker.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    // Stops the worker after the animation it is caching and waits for it.
    static void Leave(TApplication* application);
    static void LoaderThread();
    // Sets stop and joins the worker; nothing when none runs. Also for a fatal end on the main
    // thread while the worker runs.
    static void StopWorker();

    static int32_t GetIndex();     // animation being cached; kAnimationCount when all are
    static int32_t GetProgress();  // bar frame to show
    static int32_t IsRunning();
    static int32_t GetBarFrames();
    static int32_t GetShownBarFrame();  // the bar's frame in the last drawn frame
    static TRenderList* GetRenderList();
};

// The screen enter of state 16: the loading screen's enter, then the nine zone masks
// "GameData/Mask1.bin" .. "GameData/Mask9.bin" on the main thread. A mask that cannot be used
// stops the worker before its fatal message.
void LoadingStateEnter(TApplication* application);
