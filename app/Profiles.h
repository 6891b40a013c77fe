#pragma once
// Where the program keeps its files and which player is playing. TProfiles::Init runs once at
// start-up (after the single-instance lock): the work-area fit test, the working folder, the
// program folder "<common app data>/Quorvel" with the log and the seven slot folders "0".."6",
// then "profiles.xml" and the crash reporter. Afterwards the folders never change; the names and
// the current slot change only through Rename, Select and Delete, each of which rewrites
// "profiles.xml" at once (atomically, through a temporary file).
#include <cstddef>
#include <cstdint>

#include "core/Folders.h"
#include "core/None.h"

constexpr int kProfileSlots = 7;
constexpr int kProfileNameUnits = 16;   // 15 UTF-16 units of text and a terminator
constexpr int32_t kNoSlot = kNone;

class TProfiles {
public:
    static void Init();
    static void Load();
    static void Save();
    static int32_t GetCurrent();
    static const char16_t* GetName(int slot);
    static void Rename(int slot, const char16_t* name);
    static void Select(int slot);
    static void Delete(int slot);
    static const char* GetCurrentFolder();
    static const char* GetSlotFolder(int slot);
    static const char* GetProfilesPath();
};

void SetupCrashReporter();
void AddCrashReportFile(const char* fileName);
