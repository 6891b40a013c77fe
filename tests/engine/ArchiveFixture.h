#pragma once
// Writes a small animation archive into the test's data folder and gives a fresh cache over it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Profiles.h"
#include "engine/AnimationCache.h"
#include "platform/Files.h"
#include "tests/support/TestSupport.h"
#include "tools/data/ArchiveEncoder.h"

namespace test {

inline std::string DataFolder() { return std::string(GetProgramFolder()) + "/DATA00"; }

// Every id missing from the map gets a record without frames.
inline void WriteArchive(const std::map<int, TArchiveAnimation>& animations) {
    TProfiles::Init();
    TArchiveEncoder encoder;
    for (int id = 0; id < kAnimationCount; ++id) {
        auto it = animations.find(id);
        encoder.Add(it != animations.end() ? it->second : TArchiveAnimation{});
    }
    std::string folder = DataFolder();
    ASSERT_TRUE(MakeFolder(folder.c_str()));
    WriteFile(folder + "/animinfo.inf", encoder.index);
    WriteFile(folder + "/trd.pak", encoder.pak);
    ResetAnimationCache();
}

// A width x height animation whose frame k is filled with colours[k].
inline TArchiveAnimation Solid(int width, int height, std::vector<uint32_t> colours, std::vector<int32_t> durations,
                               int loop = 0, int loopFrom = 0) {
    TArchiveAnimation a;
    a.width = width;
    a.height = height;
    a.loop = loop;
    a.loopFrom = loopFrom;
    a.durations = durations;
    for (uint32_t c : colours) a.frames.emplace_back(static_cast<size_t>(width) * height, c);
    return a;
}

class ArchiveTest : public ::testing::Test {
protected:
    void TearDown() override { ResetAnimationCache(); }
};

}  // namespace test
