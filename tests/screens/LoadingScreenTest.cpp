#include "screens/LoadingScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "map/ZoneMask.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

class LoadingScreenTest : public ScreenTest {
protected:
    // The test's own copy of the archive with the first frame of an animation damaged.
    void DamageAnimation(int32_t id) {
        ResetAnimationCache();
        const std::string data = ProgramFolder() + "/DATA00";
        const std::string source = std::filesystem::read_symlink(data).string();
        std::filesystem::remove(data);
        std::filesystem::create_directory(data);
        for (const char* name : {"animinfo.inf", "trd.pak", "trd.ver"})
            std::filesystem::copy_file(source + "/" + name, data + "/" + name);
        const std::string index = test::ReadFile(data + "/animinfo.inf");
        auto word = [&](size_t at) {
            int32_t v = 0;
            memcpy(&v, index.data() + 4 * at, 4);
            return v;
        };
        size_t at = 0;
        for (int32_t i = 0; i < id; ++i) at += 7 + 3 * static_cast<size_t>(word(at));
        const int32_t frames = word(at);
        const int32_t offset = word(at + 7 + static_cast<size_t>(frames));
        std::string pak = test::ReadFile(data + "/trd.pak");
        memset(&pak[static_cast<size_t>(offset)], 0xFF, 4);  // a run count of -1
        test::WriteFile(data + "/trd.pak", pak);
        OpenAnimationPak();
    }
    // Steps the loading screen until it hands over; returns the frames drawn.
    int RunToTheMenu(std::vector<int32_t>* barFrames) {
        int drawn = 0;
        for (int turn = 0; turn < 200000 && g_application.GetState() == StateLoading; ++turn) {
            const int32_t presents = TVideo::GetPresentCount();
            Step();
            if (TVideo::GetPresentCount() != presents) {
                ++drawn;
                barFrames->push_back(TLoadingScreen::GetShownBarFrame());
            }
        }
        return drawn;
    }
};

// The worker runs on real time beside the frames: how far the first drawn frame has come is not
// fixed, but the bar only moves forward and stays below its bound.
TEST_F(LoadingScreenTest, BarNeverGoesBackNorPastItsBound) {
    const int32_t presents = TVideo::GetPresentCount();
    Enter(StateLoading);
    ASSERT_EQ(g_application.GetState(), StateLoading);
    std::vector<int32_t> bars;
    if (TVideo::GetPresentCount() == presents + 1) bars.push_back(TLoadingScreen::GetShownBarFrame());
    const int32_t barFrames = TLoadingScreen::GetBarFrames();
    ASSERT_GT(barFrames, 1);
    RunToTheMenu(&bars);
    EXPECT_EQ(g_application.GetState(), StateMainMenu);
    EXPECT_EQ(TLoadingScreen::GetIndex(), kAnimationCount);
    EXPECT_EQ(TLoadingScreen::IsRunning(), 0);
    for (size_t i = 1; i < bars.size(); ++i) ASSERT_GE(bars[i], bars[i - 1]) << "frame " << i;
    for (int32_t bar : bars) EXPECT_LE(bar, (kAnimationCount - 1) * barFrames / kAnimationCount);
    for (int32_t id : {0, 1000, 2061}) EXPECT_EQ(IsAnimationCached(id), 1) << id;
    // The zone masks were loaded beside the worker.
    for (int32_t zone = 0; zone < kZoneMaskCount; ++zone) EXPECT_EQ(GetZoneMask(zone)->IsLoaded(), 1) << zone;
}

TEST_F(LoadingScreenTest, TheFrameThatSeesTheEndDrawsNothing) {
    Enter(StateLoading);
    int32_t presents = 0;
    for (int turn = 0; turn < 200000 && g_application.GetNextState() == StateLoading; ++turn) {
        presents = TVideo::GetPresentCount();
        Step();
    }
    ASSERT_EQ(g_application.GetNextState(), StateMainMenu);
    EXPECT_EQ(TVideo::GetPresentCount(), presents) << "the frame that requests the menu draws nothing";
}

// The worker's own steps, run here on the main thread with the stop already asked for: it caches
// the animation it is at, shows frame 0 of the bar for it and stops there.
TEST_F(LoadingScreenTest, AStoppedWorkerEndsAfterTheAnimationItIsCaching) {
    TLoadingScreen::StopWorker();
    TLoadingScreen::LoaderThread();
    EXPECT_EQ(TLoadingScreen::GetIndex(), 0);
    EXPECT_EQ(TLoadingScreen::GetProgress(), 0);
    EXPECT_EQ(TLoadingScreen::IsRunning(), 0);
    EXPECT_EQ(IsAnimationCached(0), 1);
    EXPECT_EQ(IsAnimationCached(1), 0);
}

TEST_F(LoadingScreenTest, LeavingJoinsTheWorker) {
    Enter(StateLoading);
    g_application.SetNextState(StateReserved15);
    Step();
    EXPECT_EQ(TLoadingScreen::IsRunning(), 0) << "joined by the leave";
    const int32_t index = TLoadingScreen::GetIndex();
    // It may have finished meanwhile; else the animation it stopped at is complete.
    if (index < kAnimationCount) {
        EXPECT_EQ(IsAnimationCached(index), 1);
    }
}

// Runs the function in a child process (forked before the worker starts, so no other thread is
// copied) and gives its exit code and what it wrote to standard error.
struct TChildResult {
    int exitCode;
    std::string stderrText;
};
TChildResult RunInChild(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, ""};
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        body();
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}

// The worker never ends the process itself: it records the damage and ends; the main thread joins
// it and shows the fatal message naming the file.
TEST_F(LoadingScreenTest, ADamagedArchiveEndsTheGameFromTheMainThread) {
    const TChildResult child = RunInChild([this] {
        DamageAnimation(600);
        Enter(StateLoading);
        std::vector<int32_t> bars;
        RunToTheMenu(&bars);
    });
    EXPECT_EQ(child.exitCode, 3);
    EXPECT_NE(child.stderrText.find("DATA00/trd.pak\" is damaged."), std::string::npos) << child.stderrText;
}

// A mask that cannot be used while the worker runs: the worker is stopped, then the fatal end.
TEST_F(LoadingScreenTest, ABadZoneMaskEndsTheGame) {
    const TChildResult child = RunInChild([this] {
        // The game's data with the fifth mask cut short.
        const std::string source = std::filesystem::read_symlink("GameData").string();
        std::filesystem::remove("GameData");
        std::filesystem::create_directory("GameData");
        for (const auto& entry : std::filesystem::directory_iterator(source))
            if (entry.path().filename() != "Mask5.bin")
                std::filesystem::create_symlink(entry.path(), "GameData/" + entry.path().filename().string());
        test::WriteFile("GameData/Mask5.bin", "short");
        Enter(StateLoading);
    });
    EXPECT_EQ(child.exitCode, 3);
    EXPECT_NE(child.stderrText.find("The zone mask \"GameData/Mask5.bin\" is not usable"), std::string::npos)
        << child.stderrText;
}

}  // namespace
