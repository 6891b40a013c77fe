// Fuzz target for the save-file container check: any input is either rejected or accepted with
// its payload copied into the archive, without reading or writing outside any buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/SaveArchive.h"
#include "app/SaveGame.h"

namespace {
// The one file each input is written to; removed when the fuzzer ends.
struct TFuzzFile {
    std::string path;
    TFuzzFile() {
        const char* dir = getenv("TMPDIR");
        path = std::string(dir && dir[0] ? dir : "/tmp") + "/save_container_fuzz_" + std::to_string(getpid()) + ".dat";
    }
    ~TFuzzFile() { unlink(path.c_str()); }
};
TFuzzFile g_file;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSaveArchive* archive = new TSaveArchive();
    const std::string& path = g_file.path;

    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) fwrite(data, 1, size, f);
    fclose(f);

    archive->Reset();
    int valid = TSaveGame::ReadContainer(path.c_str(), archive);
    if (valid != 1 && valid != 0) abort();
    // An accepted payload is exactly the bytes after the 56-byte container head.
    if (valid == 1) {
        int32_t n = archive->GetSize();
        if (n <= 0 || static_cast<size_t>(n) + 56 > size || memcmp(archive->GetData(), data + 56, static_cast<size_t>(n)) != 0)
            abort();
    } else if (archive->GetSize() != 0) {
        abort();
    }
    return 0;
}
