/*
 * Takes and releases a lock kept in a file and checks when it is refused: when another process
 * holds it, or when a link, a folder or another owner's file is at its path. Forked children play
 * the other process. The environment variables XDG_RUNTIME_DIR and TMPDIR decide where the file
 * goes, so the tests that change them set them again at the end for those that follow.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>

#include <cstdlib>
#include <string>

#include "platform/InstanceLock.h"
#include "tests/support/TestSupport.h"

namespace {
// Runs AcquireInstanceLock in a child process and returns its result.
int AcquireInChild(const char* name) {
    // The child hands its result back as its exit code, which carries only 0 to 255. A child that
    // ended in another way gives -1, which no exit code can equal. A lock taken by the child is
    // gone once it has exited.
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
    // The parent still holds its lock here, so the child must be refused. The same question is
    // asked again after the release to show that only the lock stood in the way.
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
        // The exit code tells the parent that the child ran to this point and did not die earlier
        // of a signal.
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
    // The space in the lock's name becomes an underscore in the file name. The user id is added
    // only in the temporary folder, which users may share; the runtime folder's file goes without
    // it.
    const std::string own = "/Pelmora_Mutex-" + std::to_string(geteuid()) + ".lock";
    struct Case { const char* name; const char* runtime; std::string expected; };
    const Case kCases[] = {
        {"runtime folder", run.c_str(), run + "/Pelmora_Mutex.lock"},
        {"no runtime folder: the user's name in the temporary folder", nullptr, temp + own},
        {"relative runtime folder is passed over", "relative", temp + own},
    };
    setenv("TMPDIR", temp.c_str(), 1);
    for (const Case& c : kCases) {
        if (c.runtime) setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        else unsetenv("XDG_RUNTIME_DIR");
        int handle = -1;
        EXPECT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockAcquired) << c.name;
        EXPECT_TRUE(test::Exists(c.expected)) << c.name;
        ReleaseInstanceLock(handle);
        // The last two cases expect the same path, so a file left by one would let the other pass
        // without creating anything.
        unlink(c.expected.c_str());
    }
    // Later tests get the runtime folder inside the test folder, whatever the last case left in
    // the variable.
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    if (savedTemp) setenv("TMPDIR", keepTemp.c_str(), 1);
    else unsetenv("TMPDIR");
}

// The shared temporary folder as the only place for the lock, for the tests below.
class SharedTempLock : public ::testing::Test {
protected:
    std::string temp;
    std::string savedTemp;
    bool hadTemp = false;
    void SetUp() override {
        temp = test::TestFolder() + "/temp";
        ASSERT_EQ(mkdir(temp.c_str(), 0777), 0);
        const char* t = getenv("TMPDIR");
        hadTemp = t != nullptr;
        if (t) savedTemp = t;
        setenv("TMPDIR", temp.c_str(), 1);
        // With no runtime folder set, the lock has to go to the folder named by TMPDIR.
        unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        setenv("XDG_RUNTIME_DIR", (test::TestFolder() + "/run").c_str(), 1);
        if (hadTemp) setenv("TMPDIR", savedTemp.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    // The suffix goes before the extension: an empty one gives Pelmora_Mutex.lock and -1000 gives
    // Pelmora_Mutex-1000.lock.
    std::string LockPath(const std::string& suffix) const { return temp + "/Pelmora_Mutex" + suffix + ".lock"; }
    std::string OwnLockPath() const { return LockPath("-" + std::to_string(geteuid())); }
};

TEST_F(SharedTempLock, AnotherUsersLockDoesNotBlock) {
    // Another account's copy holds its own lock, and an old copy the name without a user id.
    struct Held { const char* name; std::string path; };
    const Held kHeld[] = {
        {"another user's lock", LockPath("-" + std::to_string(geteuid() + 1))},
        {"the name without a user id", LockPath("")},
    };
    int fds[2];
    for (int i = 0; i < 2; ++i) {
        // An flock belongs to the opened file and not to the process, so these locks would block
        // the call below, even from this same process, if it used either path.
        fds[i] = open(kHeld[i].path.c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(fds[i], 0) << kHeld[i].name;
        // Without LOCK_NB a lock held elsewhere would make the test hang here instead of failing.
        ASSERT_EQ(flock(fds[i], LOCK_EX | LOCK_NB), 0) << kHeld[i].name;
    }
    int handle = -1;
    EXPECT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockAcquired);
    EXPECT_TRUE(test::Exists(OwnLockPath()));
    EXPECT_EQ(AcquireInChild("Pelmora Mutex"), kInstanceLockHeldElsewhere) << "the user's own copy is still kept out";
    ReleaseInstanceLock(handle);
    for (int fd : fds) close(fd);
}

TEST_F(SharedTempLock, PlantedLinksAndForeignFilesAreRefused) {
    const std::string target = temp + "/victim";
    struct Case { const char* name; bool targetExists; };
    const Case kCases[] = {
        {"link to a missing file", false},
        {"link to an existing file", true},
    };
    for (const Case& c : kCases) {
        // Both names are cleared so that the last case's link or file does not carry over.
        // Unlinking a link removes the link and not its target.
        unlink(target.c_str());
        unlink(OwnLockPath().c_str());
        if (c.targetExists) test::WriteFile(target, "keep");
        ASSERT_EQ(symlink(target.c_str(), OwnLockPath().c_str()), 0) << c.name;
        int handle = -1;
        // Opening with creation through the link would make the missing target or lock the
        // existing one, so the call must fail and leave the handle at -1.
        EXPECT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockFailed) << c.name;
        EXPECT_EQ(handle, -1) << c.name;
        EXPECT_EQ(test::Exists(target), c.targetExists) << c.name << ": the link was followed";
        if (c.targetExists) {
            EXPECT_EQ(test::ReadFile(target), "keep") << c.name;
        }
    }
    // Frees the name, which the folder made at the end of this test needs.
    unlink(OwnLockPath().c_str());
    // A plain file at another user's name, owned by this one: that user refuses it.
    const unsigned other = geteuid() + 1;
    test::WriteFile(LockPath("-" + std::to_string(other)), "");
    int handle = -1;
    // The user id is passed in, so the owner check can be tried without a second account.
    EXPECT_EQ(AcquireInstanceLockAsUser("Pelmora Mutex", other, &handle), kInstanceLockFailed);
    EXPECT_EQ(handle, -1);
    // A folder at the name is no lock file either.
    ASSERT_EQ(mkdir(OwnLockPath().c_str(), 0700), 0);
    EXPECT_EQ(AcquireInstanceLock("Pelmora Mutex", &handle), kInstanceLockFailed);
}
