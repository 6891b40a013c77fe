#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/TestSupport.h"


namespace {

using Clock = std::chrono::steady_clock;

// The build's game in the test's working folder (which holds a link to the build's GameData)
// under SDL's dummy drivers, with the test's own data and lock folders.
pid_t StartGame() { return test::SpawnGame({"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}, ""); }

// The processor time a running process has used so far (user and system), from /proc; -1 when
// it cannot be read.
double ProcessCpuSeconds(pid_t pid) {
    const std::string stat = test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits up to the time-out for the process; false when it is still running.
bool WaitFor(pid_t pid, std::chrono::seconds timeout, int* status) {
    Clock::time_point end = Clock::now() + timeout;
    while (Clock::now() < end) {
        pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(GameSmokeTest, RealGameRunsUntilSigtermAndKeepsASecondCopyOut) {
    test::LinkGameData();
    std::filesystem::create_symlink(test::BuildDir() + "/Unpack", test::TestFolder() + "/Unpack");
    const std::string log = test::AppDataDir() + "/Quorvel/Quorvel.log";
    // Fill the data folder first, as the first start would, so the processor time measured
    // below is the game's own and not the unpacker's.
    ASSERT_EQ(system("./Unpack"), 0);
    // Without an unpacker at hand the game can start only when the version file that the real
    // unpacker wrote passes its check (else it ends at once with exit code 1).
    std::filesystem::remove(test::TestFolder() + "/Unpack");

    Clock::time_point started = Clock::now();
    pid_t first = StartGame();
    ASSERT_GT(first, 0);
    // The log exists once the first copy holds the lock.
    while (!test::Exists(log) && Clock::now() - started < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(test::Exists(log));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string logBefore = test::ReadFile(log);

    int status = 0;
    pid_t second = StartGame();
    ASSERT_GT(second, 0);
    ASSERT_TRUE(WaitFor(second, std::chrono::seconds(20), &status)) << "the second copy did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "second copy status " << status;
    EXPECT_EQ(test::ReadFile(log), logBefore) << "the second copy wrote to the log";

    // The frame wait sleeps: a game that spun on the clock would use a whole core. Measured over
    // a stretch of the first splash, after the start-up's own work.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(2000));
    const double cpuBefore = ProcessCpuSeconds(first);
    std::this_thread::sleep_until(started + std::chrono::milliseconds(3500));
    const double cpuAfter = ProcessCpuSeconds(first);
    EXPECT_GE(cpuBefore, 0.0);
    EXPECT_LT(cpuAfter - cpuBefore, 0.6 * 1.5) << "processor seconds in 1.5 seconds of splash frames";

    kill(first, SIGTERM);
    if (!WaitFor(first, std::chrono::seconds(60), &status)) {
        kill(first, SIGKILL);
        waitpid(first, &status, 0);
        FAIL() << "the game did not end after SIGTERM";
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(test::ReadFile(log).find("Quorvel log file. Current application version is "), std::string::npos);
}

}  // namespace
