#include "platform/CrashReporter.h"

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

void CopyBounded(char* dst, size_t cap, const char* src) {
    snprintf(dst, cap, "%s", src ? src : "");
}
}  // namespace

void CrashClearLogFiles() { g_config.attachmentCount = 0; }

void CrashInstallHandler() { g_config.installed = true; }

void CrashSetAppName(const char* name) { CopyBounded(g_config.appName, sizeof g_config.appName, name); }

void CrashSetSupportEMail(const char* address) {
    CopyBounded(g_config.supportEMail, sizeof g_config.supportEMail, address);
}

void CrashSetFlags(int flags) { g_config.flags = flags; }
void CrashSetActivityType(int type) { g_config.activityType = type; }
void CrashSetReportFormat(int format) { g_config.reportFormat = format; }

void CrashAddLogFile(const char* path) {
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
    return s;
}
