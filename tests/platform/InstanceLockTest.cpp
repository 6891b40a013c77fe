#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/InstanceLock.h"
#include "tests/support/TestSupport.h"

namespace {
// Runs AcquireInstanceLock in a child process and returns its result.
int AcquireInChild(const char* name) {
    pid_t pid = fork();
    if (pid == 0) {
        int handle = -1;
        TInstanceLockResult r = AcquireInstanceLock(name, &handle);
        _exit(static_cast<int>(r));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(InstanceLock, SecondHolderInAnotherProcessIsRefused) {
    int handle = -1;
    ASSERT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockAcquired);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(AcquireInChild("Pelmora Mutex"), kInstanceLockHeldElsewhere);
    EXPECT_EQ(AcquireInChild("Another Lock"), kInstanceLockAcquired) << "locks are per name";
    ReleaseInstanceLock(handle);
    EXPECT_EQ(AcquireInChild("Pelmora Mutex"), kInstanceLockAcquired) << "released";
}

TEST(InstanceLock, KernelReleasesTheLockOfADeadProcess) {
    pid_t pid = fork();
    if (pid == 0) {
        int handle = -1;
        AcquireInstanceLock("Pelmora Mutex", &handle);
        _exit(9);  // never released by the program
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 9);
    int handle = -1;
    EXPECT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockAcquired);
    ReleaseInstanceLock(handle);
}

TEST(InstanceLock, LockFileLocation) {
    const std::string run = test::TestFolder() + "/run", temp = test::TestFolder() + "/temp";
    ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
    const char* savedTemp = getenv("TMPDIR");
    const std::string keepTemp = savedTemp ? savedTemp : "";
    struct Case { const char* name; const char* runtime; std::string expected; };
    const Case kCases[] = {
        {"runtime folder", run.c_str(), run + "/Pelmora_Mutex.lock"},
        {"no runtime folder: the temporary folder", nullptr, temp + "/Pelmora_Mutex.lock"},
        {"relative runtime folder is passed over", "relative", temp + "/Pelmora_Mutex.lock"},
    };
    setenv("TMPDIR", temp.c_str(), 1);
    for (const Case& c : kCases) {
        if (c.runtime) setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        else unsetenv("XDG_RUNTIME_DIR");
        int handle = -1;
        EXPECT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockAcquired) << c.name;
        EXPECT_TRUE(test::Exists(c.expected)) << c.name;
        ReleaseInstanceLock(handle);
        unlink(c.expected.c_str());
    }
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    if (savedTemp) setenv("TMPDIR", keepTemp.c_str(), 1);
    else unsetenv("TMPDIR");
}
