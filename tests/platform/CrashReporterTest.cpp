/*
 * Crashes forked children on purpose and checks, from the parent, which signal each died of and
 * what report it left in the test folder. The fork keeps the fatal signal and the installed
 * handler out of the test process. A separate test works in the process itself on the list of
 * attached files, checking its limit and its clearing.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/CrashReporter.h"
#include "platform/Files.h"
#include "tests/support/TestSupport.h"

namespace {
// Makes a real invalid memory access: a write into a page with no access rights.
void FaultOnProtectedPage() {
    // The mapping itself succeeds but grants no access, so the address is valid and the store
    // below must fault. The volatile pointer keeps the compiler from dropping a store that nothing
    // reads.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

// These send the signal without a faulting instruction, so the handler is also tried on signals
// that are awkward to cause for real.
void RaiseSegv() { raise(SIGSEGV); }
void RaiseBus() { raise(SIGBUS); }
void RaiseFpe() { raise(SIGFPE); }
void RaiseIll() { raise(SIGILL); }
void CallAbort() { abort(); }

// Runs the crash in a child with the handler installed; returns the signal the child died of
// (0 when it did not die of a signal) and the report it left.
int CrashChild(void (*crash)(), std::string* report, std::string* reportName) {
    const std::string folder = test::TestFolder();
    pid_t pid = fork();
    if (pid == 0) {
        // The reporter's settings are changed in the child's copy of memory only, so the parent's
        // state stays as it was.
        CrashSetReportFolder(folder.c_str());
        CrashClearLogFiles();
        CrashSetAppName("Quorvel");
        CrashSetFlags(15);
        CrashAddLogFile("/somewhere/3/profile.dat");
        CrashAddLogFile("/somewhere/Quorvel.log");
        CrashInstallHandler();
        crash();
        // Reached only if the crash function returns. The normal exit then makes CrashChild return
        // 0, and _exit skips the exit handlers and buffered output inherited from the test
        // program.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<TFolderEntry> entries;
    ListFolder(folder.c_str(), "crash-*.txt", &entries);
    report->clear();
    reportName->clear();
    // With no report, or more than one, both strings stay empty and the caller's checks on them
    // fail. Deleting the report leaves the folder without one for the next case.
    if (entries.size() == 1) {
        *reportName = entries[0].name;
        *report = test::ReadFile(folder + "/" + entries[0].name);
        DeleteFilePath((folder + "/" + entries[0].name).c_str());
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
}  // namespace

TEST(CrashReporter, ChildDiesOfItsSignalAndLeavesAReport) {
    struct Case { const char* name; void (*crash)(); int signal; const char* signalLine; };
    const Case kCases[] = {
        {"real fault", FaultOnProtectedPage, SIGSEGV, "Signal: 11 (SIGSEGV)"},
        {"segv", RaiseSegv, SIGSEGV, "Signal: 11 (SIGSEGV)"},
        {"bus", RaiseBus, SIGBUS, "Signal: 7 (SIGBUS)"},
        {"fpe", RaiseFpe, SIGFPE, "Signal: 8 (SIGFPE)"},
        {"ill", RaiseIll, SIGILL, "Signal: 4 (SIGILL)"},
        {"abort", CallAbort, SIGABRT, "Signal: 6 (SIGABRT)"},
    };
    for (const Case& c : kCases) {
        std::string report, reportName;
        const time_t before = time(nullptr);
        EXPECT_EQ(CrashChild(c.crash, &report, &reportName), c.signal) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(report.rfind("Quorvel crash report\nTime (UTC): ", 0), 0u) << c.name << "\n" << report;
        // The name and the report carry the same UTC time: crash-YYYYMMDD-HHMMSS.txt and
        // DD/MM/YYYY HH:MM:SS.
        tm utc{};
        ASSERT_EQ(sscanf(reportName.c_str(), "crash-%4d%2d%2d-%2d%2d%2d.txt", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                         &utc.tm_hour, &utc.tm_min, &utc.tm_sec), 6)
            << c.name << ": " << reportName;
        char stamp[64];
        snprintf(stamp, sizeof stamp, "Time (UTC): %02d/%02d/%04d %02d:%02d:%02d\n", utc.tm_mday, utc.tm_mon,
                 utc.tm_year, utc.tm_hour, utc.tm_min, utc.tm_sec);
        EXPECT_NE(report.find(stamp), std::string::npos) << c.name << ": " << stamp << report;
        // A tm counts years from 1900 and months from 0, so 2024 and 3 become 124 and 2. This has
        // to follow the printing of the stamp, which needs the calendar values.
        utc.tm_year -= 1900;
        utc.tm_mon -= 1;
        const time_t at = timegm(&utc);
        // The report's time has whole seconds, so one second of slack is allowed at each end of
        // the run.
        EXPECT_TRUE(at >= before - 1 && at <= time(nullptr) + 1) << c.name << ": " << reportName;
        EXPECT_NE(report.find(c.signalLine), std::string::npos) << c.name;
        EXPECT_NE(report.find("Flags: 15"), std::string::npos) << c.name;
        EXPECT_NE(report.find("Attached files:\n  /somewhere/3/profile.dat\n  /somewhere/Quorvel.log\n"),
                  std::string::npos)
            << c.name;
        size_t trace = report.find("Backtrace:\n");
        ASSERT_NE(trace, std::string::npos) << c.name;
        // The heading and its line break take 11 characters, so at least 10 more must follow them.
        EXPECT_GT(report.size(), trace + 20) << c.name << ": the backtrace has frames";
    }
}

TEST(CrashReporter, ClearForgetsAttachmentsAndTheListIsBounded) {
    CrashClearLogFiles();
    // Adds three names past the limit. The first one must survive, so late names are dropped
    // rather than pushing out early ones.
    for (int i = 0; i < kCrashMaxAttachments + 3; ++i) CrashAddLogFile(("file" + std::to_string(i)).c_str());
    TCrashReporterState s = GetCrashReporterState();
    ASSERT_EQ(s.attachments.size(), static_cast<size_t>(kCrashMaxAttachments));
    EXPECT_EQ(s.attachments.front(), "file0");
    CrashClearLogFiles();
    EXPECT_TRUE(GetCrashReporterState().attachments.empty());
}
