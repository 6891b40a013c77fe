#include "platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
// Fixed storage, so the signal handler can read it without allocating.
struct TCrashConfig {
    bool installed;
    char appName[64];
    char supportEMail[256];
    int flags;
    int activityType;
    int reportFormat;
    char reportFolder[2048];
    char attachments[kCrashMaxAttachments][4096];
    int attachmentCount;
};
TCrashConfig g_config;

// A ring of the most recent set-up calls.
TCrashCall g_calls[kCrashCallLogLength];
int g_callCount = 0;

void LogCall(TCrashCall call) {
    g_calls[g_callCount % kCrashCallLogLength] = call;
    ++g_callCount;
    if (g_callCount >= 2 * kCrashCallLogLength) g_callCount -= kCrashCallLogLength;
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr size_t kAltStackBytes = 64 * 1024;
alignas(16) char g_altStack[kAltStackBytes];
volatile sig_atomic_t g_inHandler = 0;

void CopyBounded(char* dst, size_t cap, const char* src) {
    snprintf(dst, cap, "%s", src ? src : "");
}

// Everything below runs inside the signal handler: only async-signal-safe calls (open, write,
// close, clock_gettime, backtrace after its first call, backtrace_symbols_fd), no allocation,
// no stdio.

// A small line builder over a fixed buffer; text past the end is dropped.
struct TLine {
    char text[4352];
    size_t length;
    void Clear() { length = 0; }
    void Add(const char* s) {
        while (*s && length < sizeof text) text[length++] = *s++;
    }
    void AddChar(char c) {
        if (length < sizeof text) text[length++] = c;
    }
    void AddNumber(long long value, int minDigits) {
        char digits[24];
        int n = 0;
        bool negative = value < 0;
        unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (n < minDigits) digits[n++] = '0';
        if (negative) AddChar('-');
        while (n > 0) AddChar(digits[--n]);
    }
    // Three zero-padded fields, such as a date or a time, with a separator between them
    // (none when it is 0).
    void AddFields(long long a, int aDigits, long long b, int bDigits, long long c, int cDigits, char separator) {
        AddNumber(a, aDigits);
        if (separator) AddChar(separator);
        AddNumber(b, bDigits);
        if (separator) AddChar(separator);
        AddNumber(c, cDigits);
    }
    void WriteTo(int fd) const {
        size_t done = 0;
        while (done < length) {
            ssize_t n = write(fd, text + done, length - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
};
TLine g_line;

struct TCivilTime {
    long long year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date, without the C library's time functions.
TCivilTime BreakDownUtc(time_t seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    TCivilTime t;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long mp = (5 * dayOfYear + 2) / 153;
    t.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0);
    return t;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "unknown signal";
    }
}

void WriteReportTo(int fd, int sig, const TCivilTime& t) {
    g_line.Clear();
    g_line.Add(g_config.appName[0] ? g_config.appName : "Program");
    g_line.Add(" crash report\nTime (UTC): ");
    g_line.AddFields(t.day, 2, t.month, 2, t.year, 4, '/');
    g_line.AddChar(' ');
    g_line.AddFields(t.hour, 2, t.minute, 2, t.second, 2, ':');
    g_line.Add("\nSignal: ");
    g_line.AddNumber(sig, 1);
    g_line.Add(" (");
    g_line.Add(SignalName(sig));
    g_line.Add(")\nSupport e-mail: ");
    g_line.Add(g_config.supportEMail);
    g_line.Add("\nFlags: ");
    g_line.AddNumber(g_config.flags, 1);
    g_line.Add(", activity type: ");
    g_line.AddNumber(g_config.activityType, 1);
    g_line.Add(", report format: ");
    g_line.AddNumber(g_config.reportFormat, 1);
    g_line.Add("\nAttached files:\n");
    g_line.WriteTo(fd);
    for (int i = 0; i < g_config.attachmentCount; ++i) {
        g_line.Clear();
        g_line.Add("  ");
        g_line.Add(g_config.attachments[i]);
        g_line.AddChar('\n');
        g_line.WriteTo(fd);
    }
    g_line.Clear();
    g_line.Add("Backtrace:\n");
    g_line.WriteTo(fd);
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
}

void WriteReport(int sig) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    TCivilTime t = BreakDownUtc(now.tv_sec);

    // "<program folder>/crash-YYYYMMDD-HHMMSS.txt": one report per crash, newest by name.
    g_line.Clear();
    g_line.Add(g_config.reportFolder[0] ? g_config.reportFolder : ".");
    g_line.Add("/crash-");
    g_line.AddFields(t.year, 4, t.month, 2, t.day, 2, 0);
    g_line.AddChar('-');
    g_line.AddFields(t.hour, 2, t.minute, 2, t.second, 2, 0);
    g_line.Add(".txt");
    if (g_line.length >= sizeof g_line.text) return;
    g_line.text[g_line.length] = 0;
    int file = open(g_line.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The same report goes to standard error, so a crash under a terminal or a test runner
    // shows where it happened.
    const int fds[2] = {file, 2};
    for (int fd : fds) {
        if (fd < 0) continue;
        WriteReportTo(fd, sig, t);
    }
    if (file >= 0) close(file);
}

void OnFatalSignal(int sig) {
    // Back to the default action first: a fault inside the report ends the process at once.
    signal(sig, SIG_DFL);
    if (!g_inHandler) {
        g_inHandler = 1;
        WriteReport(sig);
    }
    // The signal is blocked while the handler runs, so the re-raised one is delivered when the
    // handler returns; a hardware fault would also recur on the faulting instruction.
    raise(sig);
}
}  // namespace

void CrashClearLogFiles() {
    LogCall(kCrashCallClearLogFiles);
    g_config.attachmentCount = 0;
}

void CrashInstallHandler() {
    LogCall(kCrashCallInstallHandler);
    if (!g_config.installed) {
        // The first call of backtrace loads the unwinder; doing it here keeps the handler from
        // loading a library while the process is in a bad state.
        void* frames[4];
        backtrace(frames, 4);

        stack_t stack{};
        stack.ss_sp = g_altStack;
        stack.ss_size = sizeof g_altStack;
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
    g_config.installed = true;
}

void CrashSetAppName(const char* name) {
    LogCall(kCrashCallSetAppName);
    CopyBounded(g_config.appName, sizeof g_config.appName, name);
}

void CrashSetSupportEMail(const char* address) {
    LogCall(kCrashCallSetSupportEMail);
    CopyBounded(g_config.supportEMail, sizeof g_config.supportEMail, address);
}

void CrashSetFlags(int flags) {
    LogCall(kCrashCallSetFlags);
    g_config.flags = flags;
}
void CrashSetActivityType(int type) {
    LogCall(kCrashCallSetActivityType);
    g_config.activityType = type;
}
void CrashSetReportFormat(int format) {
    LogCall(kCrashCallSetReportFormat);
    g_config.reportFormat = format;
}

void CrashAddLogFile(const char* path) {
    LogCall(kCrashCallAddLogFile);
    if (g_config.attachmentCount >= kCrashMaxAttachments) return;
    CopyBounded(g_config.attachments[g_config.attachmentCount], sizeof g_config.attachments[0], path);
    ++g_config.attachmentCount;
}

void CrashSetReportFolder(const char* folder) {
    CopyBounded(g_config.reportFolder, sizeof g_config.reportFolder, folder);
}

TCrashReporterState GetCrashReporterState() {
    TCrashReporterState s;
    s.handlerInstalled = g_config.installed;
    s.appName = g_config.appName;
    s.supportEMail = g_config.supportEMail;
    s.flags = g_config.flags;
    s.activityType = g_config.activityType;
    s.reportFormat = g_config.reportFormat;
    s.reportFolder = g_config.reportFolder;
    for (int i = 0; i < g_config.attachmentCount; ++i) s.attachments.push_back(g_config.attachments[i]);
    const int first = g_callCount > kCrashCallLogLength ? g_callCount - kCrashCallLogLength : 0;
    for (int i = first; i < g_callCount; ++i) s.calls.push_back(g_calls[i % kCrashCallLogLength]);
    return s;
}

void ResetCrashCallLog() { g_callCount = 0; }
