#pragma once
// The crash reporter: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) a handler on
// an alternate stack writes a report into the program folder (time, signal, backtrace and the
// paths of the attached files), then lets the process die of the signal. The calls mirror the
// set-up the profiles module performs on every profile switch. The report is the file
// "crash-YYYYMMDD-HHMMSS.txt" (UTC) in the report folder.
#include <string>
#include <vector>

constexpr int kCrashMaxAttachments = 16;

void CrashClearLogFiles();
void CrashInstallHandler();
void CrashSetAppName(const char* name);
void CrashSetSupportEMail(const char* address);
void CrashSetFlags(int flags);
void CrashSetActivityType(int type);
void CrashSetReportFormat(int format);
void CrashAddLogFile(const char* path);   // beyond kCrashMaxAttachments the file is not attached

// Where reports are written (the program folder); set by the profiles module.
void CrashSetReportFolder(const char* folder);

// The set-up calls, in the order the profiles module makes them.
enum TCrashCall {
    kCrashCallClearLogFiles,
    kCrashCallInstallHandler,
    kCrashCallSetAppName,
    kCrashCallSetSupportEMail,
    kCrashCallSetFlags,
    kCrashCallSetActivityType,
    kCrashCallSetReportFormat,
    kCrashCallAddLogFile,
};
constexpr int kCrashCallLogLength = 64;   // the most recent calls kept for tests

// For tests: what the set-up calls have stored, and the calls made since the last reset.
struct TCrashReporterState {
    bool handlerInstalled;
    std::string appName;
    std::string supportEMail;
    int flags;
    int activityType;
    int reportFormat;
    std::string reportFolder;
    std::vector<std::string> attachments;
    std::vector<TCrashCall> calls;   // oldest first; at most kCrashCallLogLength
};
TCrashReporterState GetCrashReporterState();
void ResetCrashCallLog();
