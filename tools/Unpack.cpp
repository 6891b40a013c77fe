// The unpacker and data builder.
//   Unpack                     fills the program's data folder ("<program folder>/DATA00")
//                              with the animation archive and writes "trd.ver" last.
//   Unpack --game-data DIR     writes the placeholder "GameData" folder (used by the build).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Folders.h"
#include "tools/data/DataBuilder.h"
#include "tools/data/PlaceholderVersion.h"

namespace {
bool WriteVersionFile(const std::string& folder) {
    std::string bytes;
    for (const char16_t* p = kPlaceholderVersion; *p; ++p) {
        bytes.push_back(static_cast<char>(*p & 0xFF));
        bytes.push_back(static_cast<char>(*p >> 8));
    }
    return WriteDataFile(folder + "/trd.ver", bytes);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "--game-data") == 0) return RunDataSteps(kDataGameData, argv[2]) ? 0 : 3;
    if (argc != 1) {
        fprintf(stderr, "usage: Unpack [--game-data FOLDER]\n");
        return 4;
    }
    char programFolder[kFolderPathBytes];
    FormProgramFolder(programFolder, sizeof programFolder);
    std::string folder = std::string(programFolder) + "/DATA00";
    if (!RunDataSteps(kDataArchiveFolder, folder)) return 3;
    // The version file comes last: a run that stops halfway leaves the data marked stale.
    return WriteVersionFile(folder) ? 0 : 3;
}
