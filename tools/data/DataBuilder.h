#pragma once
// The placeholder data set. Each source file of tools/data registers the steps that write its
// files; a step writes into either the game's "GameData" folder (made by the build) or the
// program's data folder (made by Unpack when the game asks for it).
#include <string>

enum TDataTarget { kDataGameData, kDataArchiveFolder };

using TDataStepFunction = bool (*)(const std::string& folder);

struct TDataStepRegistrar {
    TDataStepRegistrar(const char* name, TDataTarget target, TDataStepFunction build);
};

// Runs every step of the target in registration-name order; false when one failed (each
// failure is reported on standard error).
bool RunDataSteps(TDataTarget target, const std::string& folder);

// Writes a whole file, making its folder first; false (and a message) on failure.
bool WriteDataFile(const std::string& path, const void* data, size_t size);
bool WriteDataFile(const std::string& path, const std::string& text);
