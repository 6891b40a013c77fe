#pragma once
// A fuzz target's own folders: a fresh temporary folder, made on first use and removed when the
// fuzzer ends, that is the working folder and holds the data home, so that the game's folders
// (InitFolders) and every file a target writes lie inside it. Standard output, where the engine
// prints its diagnostic lines, goes to /dev/null.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Folders.h"

namespace fuzz {

class TFuzzFolder {
public:
    TFuzzFolder() {
        const char* temp = getenv("TMPDIR");
        std::string base = std::string(temp && temp[0] == '/' ? temp : "/tmp") + "/quorvel-fuzz-XXXXXX";
        if (!mkdtemp(&base[0])) abort();
        path = base;
        std::filesystem::create_directories(path + "/xdg");
        std::filesystem::create_directories(path + "/GameData");
        setenv("XDG_DATA_HOME", (path + "/xdg").c_str(), 1);
        if (chdir(path.c_str()) != 0) abort();
        InitFolders();
        fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~TFuzzFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

inline const TFuzzFolder& Folder() {
    static TFuzzFolder folder;
    return folder;
}

inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size > 0 && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

}  // namespace fuzz
