// Fuzz target for the save-file container check: any input is either rejected or accepted with
// its payload copied into the archive, without reading or writing outside any buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/SaveGame.h"
#include "core/SaveArchive.h"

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

// A bit-at-a-time CRC-64 over the container's header, length and payload, apart from the game's
// table form, so that an accepted input is checked against a CRC computed another way.
uint64_t ReferenceContainerCrc(const uint8_t* data, uint32_t n) {
    uint64_t r = ~0ULL;
    auto feed = [&r](const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            r ^= static_cast<uint64_t>(bytes[i]) << 56;
            for (int bit = 0; bit < 8; ++bit) r = (r >> 63) ? (r << 1) ^ 0x42F0E1EBA9EA3693ULL : r << 1;
        }
    };
    feed(data, 8);
    feed(data + 44, 4);
    feed(data + 56, n);
    return ~r;
}

uint32_t Le32At(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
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
    // An accepted input is a whole container: the header 5, 0, the tag, the length of the
    // payload, its CRC, and the payload, which is exactly what the archive now holds.
    if (valid == 1) {
        int32_t n = archive->GetSize();
        if (n <= 0 || static_cast<size_t>(n) + 56 > size || memcmp(archive->GetData(), data + 56, static_cast<size_t>(n)) != 0)
            abort();
        if (Le32At(data) != 5 || Le32At(data + 4) != 0 || memcmp(data + 8, kSaveFormatTag, 36) != 0) abort();
        if (Le32At(data + 44) != static_cast<uint32_t>(n)) abort();
        uint64_t stored = Le32At(data + 48) | (static_cast<uint64_t>(Le32At(data + 52)) << 32);
        if (stored != ReferenceContainerCrc(data, static_cast<uint32_t>(n))) abort();
    } else if (archive->GetSize() != 0) {
        abort();
    }
    return 0;
}
