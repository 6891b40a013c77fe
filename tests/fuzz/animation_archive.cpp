// Fuzz target for the animation index and the frame archive. The input is split into the start
// of an index and a frame archive: [uint16 n][n bytes: the first records of "animinfo.inf"]
// [the rest: "trd.pak"]; the index goes on with records without frames, so every input makes a
// whole small archive. Every animation with frames is cached, shown frame by frame by a sprite,
// released and streamed; a damaged file ends the run of that input through the data-error
// handler instead of the program.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AnimationCache.h"
#include "engine/Sprite.h"
#include "platform/Files.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {
struct TDataError {};
void ThrowDataError(const char*, const char*) { throw TDataError(); }

void WriteArchive(const std::string& data, const uint8_t* bytes, size_t size) {
    size_t indexBytes = size >= 2 ? (bytes[0] | bytes[1] << 8) : 0;
    const uint8_t* rest = bytes + (size >= 2 ? 2 : size);
    size_t left = size >= 2 ? size - 2 : 0;
    if (indexBytes > left) indexBytes = left;
    std::vector<uint8_t> index(rest, rest + indexBytes);
    // Records without frames: frame count 0 and six more words each.
    index.resize(index.size() + 28 * static_cast<size_t>(kAnimationCount), 0);
    fuzz::WriteInput(data + "/animinfo.inf", index.data(), index.size());
    fuzz::WriteInput(data + "/trd.pak", rest + indexBytes, left - indexBytes);
}

void Exercise() {
    OpenAnimationPak();
    for (int32_t id = 0; id < kAnimationCount; ++id) {
        const TAnimInfo* info = GetAnimInfo(id);
        if (!info || info->frameCount == 0) continue;
        // A few frames of a few animations are enough to reach every reader.
        if (info->frameCount > 64 || static_cast<int64_t>(info->width) * info->height > (1 << 20)) continue;
        {
            TSprite streamed;
            streamed.Bind(id, 1, nullptr, 0);
            for (int32_t f = 0; f < info->frameCount; ++f) streamed.Seek(f);
            streamed.GetTotalDuration();
        }
        CacheAnimationData(id);
        {
            TSprite cached;
            cached.Bind(id, 1, nullptr, 0);
            for (int32_t k = 0; k < 8; ++k) cached.Tick();
            cached.IsFinished();
        }
        UncacheAnimationData(id);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string folder;
    if (folder.empty()) {
        fuzz::Folder();
        folder = std::string(GetProgramFolder()) + "/DATA00";
        MakeFolderPath(folder.c_str());
        SetAnimationDataErrorHandler(ThrowDataError);
    }
    if (size > (1u << 20)) return 0;
    WriteArchive(folder, data, size);
    ResetAnimationCache();
    try {
        Exercise();
    } catch (const TDataError&) {
    }
    ResetAnimationCache();
    return 0;
}
