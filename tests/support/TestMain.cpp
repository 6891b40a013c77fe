#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/ImageCodec.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "tests/support/TestSupport.h"

namespace test {
namespace {
std::string g_folder;
std::string g_startFolder;

class FolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string base = std::filesystem::temp_directory_path().string() + "/quorvel-test-XXXXXX";
        std::vector<char> name(base.begin(), base.end());
        name.push_back(0);
        if (!mkdtemp(name.data())) {
            perror("mkdtemp");
            abort();
        }
        g_folder = name.data();
        std::filesystem::create_directories(g_folder + "/xdg");
        std::filesystem::create_directories(g_folder + "/run");
        setenv("XDG_DATA_HOME", (g_folder + "/xdg").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (g_folder + "/run").c_str(), 1);
        if (chdir(g_folder.c_str()) != 0) abort();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        UseSystemClock();
        if (chdir(g_startFolder.c_str()) != 0) abort();
        if (!getenv("QUORVEL_KEEP_TEST_FOLDERS")) {
            std::error_code ec;
            std::filesystem::remove_all(g_folder, ec);
        }
    }
};
}  // namespace

const std::string& TestFolder() { return g_folder; }
std::string BuildDir() { return QUORVEL_BUILD_DIR; }
std::string SourceDir() { return QUORVEL_SOURCE_DIR; }
std::string AppDataDir() { return g_folder + "/xdg"; }

void LinkGameData() {
    std::filesystem::create_directory_symlink(BuildDir() + "/GameData", g_folder + "/GameData");
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::string MakeLongFolder(const std::string& name, size_t length) {
    std::string path = g_folder + "/" + name;
    if (path.size() + 2 > length) abort();
    while (path.size() < length) {
        const size_t left = length - path.size() - 1;   // after the next "/"
        // A last step of one character is avoided by making the step before it shorter.
        size_t step = left > 200 ? (left - 200 == 1 ? 150 : 200) : left;
        path += "/" + std::string(step, static_cast<char>('a' + path.size() % 26));
    }
    std::filesystem::create_directories(path);
    return path;
}

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, bool keepAlpha) {
    std::vector<uint32_t> picture(pixels, pixels + static_cast<size_t>(width) * height);
    if (!keepAlpha)
        for (uint32_t& p : picture) p |= 0xFF000000u;
    uint8_t* stream = nullptr;
    int32_t length = 0;
    if (!EncodePngPixels(picture.data(), width, height, stream, length)) return false;
    FILE* f = fopen(path.c_str(), "wb");
    bool ok = f && fwrite(stream, 1, static_cast<size_t>(length), f) == static_cast<size_t>(length);
    if (f && fclose(f) != 0) ok = false;
    ReleaseImageBytes(stream);
    return ok;
}

}  // namespace test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    test::g_startFolder = cwd;
    EnableDebugOutput(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new test::FolderPerTest);
    return RUN_ALL_TESTS();
}
