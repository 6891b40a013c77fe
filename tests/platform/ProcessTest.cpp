/*
 * Runs small shell scripts through RunProcessAndWait and checks how it reports a normal end, a
 * kill and a program that cannot start. The other tests change the process's signal handling
 * around the call and put it back afterwards, to show that the exit code still arrives.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/time.h>

#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace {

void WriteScript(const std::string& name, const std::string& body, bool executable) {
    test::WriteFile(name, "#!/bin/sh\n" + body + "\n");
    // The mode is set outright, so the umask has no say in whether the script can run.
    chmod(name.c_str(), executable ? 0755 : 0644);
}

TEST(ProcessTest, ResultsByHowTheProgramEnds) {
    struct Case {
        const char* name;
        const char* body;  // null: no file at all
        bool executable;
        TProcessResult result;
        int exitCode;
    };
    // Shells use 127 for a command that was not found, so a program that itself ends with 127 must
    // not be taken for a failed start.
    const Case kCases[] = {
        {"ends with 0", "exit 0", true, kProcessExited, 0},
        {"ends with 3", "exit 3", true, kProcessExited, 3},
        {"ends with 127 itself", "exit 127", true, kProcessExited, 127},
        {"killed by a signal", "kill -9 $$", true, kProcessNoExitCode, 0},
        {"no such program", nullptr, false, kProcessCannotStart, 0},
        {"not executable", "exit 0", false, kProcessCannotStart, 0},
    };
    for (const Case& c : kCases) {
        // The index gives each case its own file name, so the case without a program cannot find
        // an earlier script.
        std::string name = std::string("prog-") + std::to_string(&c - kCases);
        if (c.body) WriteScript(name, c.body, c.executable);
        int code = -1;
        EXPECT_EQ(RunProcessAndWait(name.c_str(), &code), c.result) << c.name;
        if (c.result == kProcessExited) {
            EXPECT_EQ(code, c.exitCode) << c.name;
        }
    }
}

TEST(ProcessTest, SignalDuringTheWaitDoesNotEndIt) {
    WriteScript("slow", "sleep 0.3\nexit 5", true);
    struct sigaction action = {}, old = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the wait sees EINTR
    sigaction(SIGALRM, &action, &old);
    // The timer fires once, after 50 ms, while the script is still in its 0.3 s sleep.
    itimerval timer = {{0, 0}, {0, 50000}};
    setitimer(ITIMER_REAL, &timer, nullptr);

    int code = -1;
    TProcessResult result = RunProcessAndWait("slow", &code);

    sigaction(SIGALRM, &old, nullptr);
    EXPECT_EQ(result, kProcessExited);
    EXPECT_EQ(code, 5);
}

// A launcher may hand the game SIGCHLD ignored, which makes the kernel reap children by itself;
// the unpacker's exit code must still be read.
TEST(ProcessTest, ExitCodeIsReadEvenWhenChildSignalsAreIgnored) {
    WriteScript("prog", "exit 3", true);
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGCHLD, &ignore, &old);

    int code = -1;
    TProcessResult result = RunProcessAndWait("prog", &code);
    struct sigaction after = {};
    // One call puts the old handling back and stores in after what was in force when the run
    // returned.
    sigaction(SIGCHLD, &old, &after);

    EXPECT_EQ(result, kProcessExited);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the caller's disposition is given back";
}

}  // namespace
