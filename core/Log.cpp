#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/Folders.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Files.h"

namespace {
char g_logPath[2047];
char g_stamp[256];
char g_message[4096];
}  // namespace

int OpenLog() {
    // A program folder too long for the path leaves the log unset: a cut path would name
    // another file.
    if (!GetProgramFolder()[0] || !FormatPath(g_logPath, sizeof g_logPath, "%s/Quorvel.log", GetProgramFolder()))
        g_logPath[0] = 0;
    FILE* f = fopen(g_logPath, "w");
    if (!f) return 0;
    return fclose(f);
}

const char* GetLogPath() { return g_logPath; }

int WriteLog(const char* format, ...) {
    TUtcTime now;
    GetSystemUtcTime(&now);
    snprintf(g_stamp, sizeof g_stamp, "%02d/%02d/%04d %02d:%02d:%02d ", now.day, now.month, now.year,
             now.hour, now.minute, now.second);

    va_list args;
    va_start(args, format);
    int n = vsnprintf(g_message, sizeof g_message, format, args);
    va_end(args);
    // Keep room for the newline: an over-long message is cut, never left without its line end.
    size_t len = n < 0 ? 0 : strlen(g_message);
    if (len > sizeof g_message - 2) len = sizeof g_message - 2;
    g_message[len] = '\n';
    g_message[len + 1] = 0;

    DebugOutput(g_stamp);
    DebugOutput(g_message);

    FILE* f = fopen(g_logPath, "a");
    if (!f) return 0;
    fputs(g_stamp, f);
    fputs(g_message, f);
    return fclose(f);
}
