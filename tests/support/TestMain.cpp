/*
 * Runs the tests and gives each one a scratch folder. main notes the starting folder and registers
 * a listener; its start hook makes a temporary folder, points the XDG variables into it and enters
 * it, and its end hook goes back and removes it. The helpers build their paths from the folder
 * name the listener last stored, so they belong inside a running test. SpawnGame starts the game
 * as a child process, which inherits that working folder and the changed environment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include "engine/ImageCodec.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace test {
namespace {
std::string g_folder;
std::string g_startFolder;

class FolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string base = std::filesystem::temp_directory_path().string() + "/quorvel-test-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy of the
        // template.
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
        // The process leaves the folder before it is removed; the next test would otherwise start
        // from a working folder that no longer exists.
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
    // This form throws when the link already exists, so a test can call it once.
    std::filesystem::create_directory_symlink(BuildDir() + "/GameData", g_folder + "/GameData");
}

void LinkArchive() {
    std::filesystem::create_directories(g_folder + "/xdg/Quorvel");
    std::filesystem::create_directory_symlink(BuildDir() + "/TestArchive/Quorvel/DATA00", g_folder + "/xdg/Quorvel/DATA00");
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

int SpawnGame(const std::vector<std::string>& extra, const std::vector<std::string>& drop, const std::string& output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool dropped = false;
        // A plain prefix match: "HOME" also drops "HOMEPAGE=x", while "HOME=" drops just HOME.
        // Variables in extra are appended without replacing, so one that is already set has to be
        // named in drop too.
        for (const std::string& prefix : drop) dropped = dropped || strncmp(*e, prefix.c_str(), prefix.size()) == 0;
        if (!dropped) env.push_back(*e);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    // The pointers lead into the strings of env, so env must not change from here until the spawn.
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string game = BuildDir() + "/quorvel";
    char* argv[] = {&game[0], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = 0;
    const int result = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

std::string MakeLongFolder(const std::string& name, size_t length) {
    std::string path = g_folder + "/" + name;
    if (path.size() + 2 > length) abort();
    while (path.size() < length) {
        // With 201 left, a step of 200 would leave room for a bare slash; 150 leaves 50 for the
        // last name.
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
    // Buffered bytes may reach the disk as late as fclose, so its failure counts as a failed
    // write.
    if (f && fclose(f) != 0) ok = false;
    ReleaseImageBytes(stream);
    return ok;
}

}  // namespace test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    // Has to be set before the tests run, since the listener returns here after each of them.
    test::g_startFolder = cwd;
    EnableDebugOutput(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new test::FolderPerTest);
    return RUN_ALL_TESTS();
}
