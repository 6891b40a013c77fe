#pragma once
// Where the program keeps its files and which player is playing. TProfiles::Init runs once at
// start-up (after the single-instance lock): the work-area fit test, the working folder, the
// program folder "<common app data>/Quorvel" with the log and the seven slot folders "0".."6",
// then "profiles.xml" and the crash reporter. Afterwards the folders never change; the names and
// the current slot change only through Rename, Select and Delete, each of which rewrites
// "profiles.xml" at once (atomically, through a temporary file).
// Also holds the five process-wide flags shared by the window, the video device, the input
// set-up, the game screen and the scripts, and the fast-speed save section.
#include <cstddef>
#include <cstdint>

class TSaveArchive;

constexpr int kProfileSlots = 7;
constexpr int kProfileNameUnits = 16;   // 15 UTF-16 units of text and a terminator
constexpr int kFolderPathBytes = 2048;
constexpr int32_t kNoSlot = 2147483647;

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

// The program folder's path: the common application-data folder + "/Quorvel", or "./Quorvel"
// beside the game when there is no such folder or the path leaves fewer than kProgramFolderRoom
// characters of kFolderPathBytes for the names under it (a slot folder and a save file name). The
// unpacker forms it the same way, so both find the data folder in one place.
constexpr int kProgramFolderRoom = 32;
void FormProgramFolder(char* out, size_t capacity);

const char* GetWorkingFolder();
const char* GetProgramFolder();
void DeleteFolderFiles(const char* folder);
void SetupCrashReporter();
void AddCrashReportFile(const char* fileName);

void SaveFastSpeed(TSaveArchive* archive);
void LoadFastSpeed(TSaveArchive* archive);

int32_t IsWindowActive();
void SetWindowActive(int32_t value);
int32_t GetWindowedFlag();
void SetWindowedFlag(int32_t value);
int32_t GetWindowShown();
void SetWindowShown(int32_t value);
int32_t GetFastSpeed();
void SetFastSpeed(int32_t value);
bool CanRunWindowed();

// The can-run-windowed rule on its own: the 1024 by 768 client area grown by the window frame
// fits the work area (equal sizes fit).
bool FitsWorkArea(int workWidth, int workHeight);
