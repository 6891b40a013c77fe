#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/InstanceLock.h"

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
