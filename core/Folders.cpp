#include "core/Folders.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Log.h"
#include "platform/Files.h"

namespace {
char g_workingFolder[kFolderPathBytes];
char g_programFolder[kFolderPathBytes];
}  // namespace

bool JoinPath(char* out, size_t capacity, const char* base, const char* name) {
    if (capacity == 0) return false;
    if (!base[0] || !FormatPath(out, capacity, "%s/%s", base, name)) {
        out[0] = 0;
        return false;
    }
    return true;
}

void FormProgramFolder(char* out, size_t capacity) {
    if (capacity == 0) return;
    char appData[kFolderPathBytes];
    if (!GetCommonAppDataPath(appData, sizeof appData)) appData[0] = 0;
    JoinPath(out, capacity, appData, "Quorvel");
    // No data folder, or a path that leaves no room in the buffers for what goes under it: keep
    // the files beside the game rather than under a cut or empty path ("/Quorvel" or
    // "/profile.dat" at the root).
    if (!out[0] || strlen(out) > kFolderPathBytes - 1 - kProgramFolderRoom) snprintf(out, capacity, "%s", "./Quorvel");
}

void InitFolders() {
    GetWorkingFolderPath(g_workingFolder, sizeof g_workingFolder);
    FormProgramFolder(g_programFolder, sizeof g_programFolder);
    // The common application-data folder may not exist yet on a fresh account (~/.local/share).
    MakeFolderPath(g_programFolder);
}

const char* GetWorkingFolder() { return g_workingFolder; }
const char* GetProgramFolder() { return g_programFolder; }

void DeleteFolderFiles(const char* folder) {
    std::vector<TFolderEntry> entries;
    if (!ListFolder(folder, "*.*", &entries)) return;
    for (const TFolderEntry& e : entries) {
        char path[kFolderPathBytes];
        if (!JoinPath(path, sizeof path, folder, e.name.c_str())) {
            WriteLog("Not deleted, the path is too long: %s/%s", folder, e.name.c_str());
            continue;
        }
        DeleteFilePath(path);  // folders fail to delete and are passed over
    }
}
