#include "app/WinMain.h"

#include <cstring>

#include "app/MainWindow.h"
#include "app/Profiles.h"
#include "app/ScriptScreenTable.h"
#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Localization.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/WorkArea.h"

namespace {
char g_versionUtf8[256];
char g_dataFolder[kFolderPathBytes];
int g_instance = 0;  // what GetInstanceRef points at; nothing is loaded through it on Linux

const char16_t* TextOrEmpty(const char16_t* text) { return text ? text : u""; }

// Runs the unpacker; 0 when start-up goes on, else the exit code.
int RunUnpacker() {
    int exitCode = 0;
    TProcessResult result = RunProcessAndWait("Unpack", &exitCode);
    if (result == kProcessCannotStart) {
        ShowMessageBox("Can't start unpack process.", "Quorvel", kMessageBoxInformation);
        return 1;
    }
    if (result != kProcessExited || exitCode != 0) {
        ShowMessageBox("Unpack process failed.", "Quorvel", kMessageBoxInformation);
        return 2;
    }
    return 0;
}

int RunAfterLock() {
    InstallCloseSignals();
    // A file-size limit fails the write that passes it, which the save reports; the game goes on.
    IgnoreFileSizeSignal();
    ResetMainLoop();
    HandScreensToScripts();
    TProfiles::Init();
    LoadLocalization();

    const char16_t* version = TextOrEmpty(TLocalization::GetWideText(kTextVersion));
    memset(g_versionUtf8, 0, sizeof g_versionUtf8);
    Utf16ToUtf8(version, g_versionUtf8, sizeof g_versionUtf8);
    WriteLog("Quorvel log file. Current application version is %s", g_versionUtf8);

    // A data-folder path too long for its buffer cannot name the version file: a failed check.
    bool dataPathFits = FormatPath(g_dataFolder, sizeof g_dataFolder, "%s\\DATA00", GetProgramFolder());
    if (!dataPathFits) WriteLog("The data folder's path is too long under %s", GetProgramFolder());
    if (!dataPathFits || CheckDataVersion(g_dataFolder, version) != 0) {
        int code = RunUnpacker();
        if (code != 0) return code;
    }

    SeedGameRandom(GetTickCount());
    *GetInstanceRef() = &g_instance;

    TRect workArea;
    GetDesktopWorkArea(&workArea);  // the fallback area when there is no desktop
    TRect outer = PlaceMainWindow(workArea);
    const char16_t* title = TextOrEmpty(TLocalization::GetWideText(kTextWindowTitle));
    TPlatformWindow* window = CreatePlatformWindow(title, outer.left, outer.top, kClientWidth, kClientHeight);
    if (!window) return 0;
    PaintBlack(window);
    SetWindowShown(1);
    *GetMainWindowRef() = window;

    RunMainLoop();
    return 0;
}
}  // namespace

int WinMain() {
    int lock = -1;
    // A second copy ends at once, before it makes a folder or writes a line. A lock that cannot
    // be made for another reason leaves the game unprotected.
    if (AcquireInstanceLock("Pelmora Mutex", &lock) == kInstanceLockHeldElsewhere) return 0;
    int code = RunAfterLock();
    // Whatever the way out, a window still open goes (the normal end has destroyed it already).
    if (*GetMainWindowRef()) DestroyPlatformWindow(*GetMainWindowRef());
    *GetMainWindowRef() = nullptr;
    ShutdownWindowSystem();
    ReleaseInstanceLock(lock);
    return code;
}
