#pragma once
// The two folders the game works from, fixed once at start-up by InitFolders: the working folder
// (the game's own folder, holding "GameData") and the program folder
// "<common app data>/Quorvel" (log, profiles, saves, the animation archive's data folder).
// Main thread only; afterwards the folders never change.
#include <cstddef>

constexpr int kFolderPathBytes = 2048;

// Reads the working folder and forms the program folder (made on disk when missing). Called once
// by TProfiles::Init, before the log opens.
void InitFolders();
const char* GetWorkingFolder();
const char* GetProgramFolder();

// The program folder's path: the common application-data folder + "/Quorvel", or "./Quorvel"
// beside the game when there is no such folder or the path leaves fewer than kProgramFolderRoom
// characters of kFolderPathBytes for the names under it (a slot folder and a save file name). The
// unpacker forms it the same way, so both find the data folder in one place.
constexpr int kProgramFolderRoom = 32;
void FormProgramFolder(char* out, size_t capacity);

// Joins a folder and a name with "/". A base that is empty, or a result that does not fit, gives
// an empty path and false, so a cut path never names another file or folder ("/0" at the root).
bool JoinPath(char* out, size_t capacity, const char* base, const char* name);

// Deletes every file directly in the folder; sub-folders are passed over.
void DeleteFolderFiles(const char* folder);
