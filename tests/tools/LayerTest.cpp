// The house's layers: every #include under the game's source folders points down or sideways,
// never up, and only the platform layer reaches SDL, FreeType or the operating system's headers.
//   platform <- core <- engine, map <- sim, puzzles <- ui, script <- screens <- app
// app/Application.h is a leaf (it includes nothing above core), so every layer may include it to
// ask for a state. The few other crossings are listed below with their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Which project folders each folder may include. Its own folder is always allowed.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform", {}},
    {"core", {"platform"}},
    {"engine", {"platform", "core"}},
    {"map", {"platform", "core"}},
    {"sim", {"platform", "core", "map"}},
    {"puzzles", {"platform", "core", "map", "sim"}},
    {"ui", {"platform", "core", "engine", "map", "sim", "puzzles", "script"}},
    {"script", {"platform", "core", "engine", "map", "sim", "puzzles", "ui"}},
    {"screens", {"platform", "core", "engine", "map", "sim", "puzzles", "ui", "script"}},
    {"app", {"platform", "core", "engine", "map", "sim", "puzzles", "ui", "script", "screens"}},
};

// Headers of a higher layer that any folder may include: leaves that pull nothing of their layer in.
// app/SavedGames.h: the story's last script action deletes the profile's saved games.
const std::set<std::string> kLeafHeaders = {"app/Application.h", "app/SavedGames.h"};

// The headless layers (the camp simulation and the puzzles' logic) run without a clock or a
// backend: of the platform layer they may include only these.
const std::set<std::string> kHeadlessFolders = {"sim", "puzzles"};
const std::set<std::string> kHeadlessPlatform = {"platform/Random.h", "platform/Text.h",
                                                 "platform/WideFormat.h"};

// Single crossings, each with the reason it is there.
struct TCrossing {
    const char* file;
    const char* header;
    const char* reason;
};
const TCrossing kCrossings[] = {
    {"screens/QuitState.cpp", "app/MainWindow.h", "the quit state destroys the main window, which ends the loop"},
    {"screens/MainMenu.cpp", "app/Profiles.h", "the main menu shows the current player's name"},
    {"screens/MainMenu.cpp", "app/SaveGame.h", "the main menu looks for a save and a new game deletes the saves"},
    {"screens/InGameMenu.cpp", "app/SaveGame.h", "leaving the game through the in-game menu writes the profile save"},
    {"screens/GameScreen.cpp", "app/SaveGame.h", "the game screen writes the profile save and the autosaves"},
    {"screens/GameScreen_passes.cpp", "app/SaveGame.h", "a continued game is loaded when the camp scene is built"},
    {"screens/ProfilesScreen.cpp", "app/Profiles.h", "the profiles screen names, selects and deletes the slots"},
    {"screens/Settings.cpp", "app/Profiles.h", "the settings file lies in the current profile's folder"},
    {"sim/World.cpp", "puzzles/Puzzles.h", "a new game resets the puzzle manager in its own step"},
    {"sim/WorldSave.cpp", "puzzles/Puzzles.h", "the puzzle manager's section is a row of the whole-game block"},
};

// Of the script layer, only the opcode bodies, the fade's overlay table, the tutorial (its goals
// pan the camera) and the hints (the detectors read the selection, the notices are the HUD's)
// talk to the interface; the store, the stepping, the tables, the fade itself and the event
// sounds do not.
const char* const kScriptFilesReachingUi[] = {"script/Actions_",   "script/Conditions_", "script/ScreenFade_overlays.cpp",
                                              "script/Tutorial", "script/Hints"};

bool MayReachUi(const std::string& file) {
    for (const char* prefix : kScriptFilesReachingUi)
        if (file.compare(0, strlen(prefix), prefix) == 0) return true;
    return false;
}

// System headers only the platform layer may include: SDL, FreeType and the POSIX interfaces.
bool IsPlatformOnlySystemHeader(const std::string& h) {
    static const std::regex kPattern(
        R"(^(SDL.*|ft2build\.h|freetype/.*|unistd\.h|fcntl\.h|dirent\.h|pwd\.h|grp\.h|spawn\.h|)"
        R"(pthread\.h|dlfcn\.h|execinfo\.h|poll\.h|termios\.h|strings\.h|time\.h|signal\.h|)"
        R"(sys/.*|X11/.*)$)");
    return std::regex_match(h, kPattern);
}

struct TInclude {
    std::string file;  // relative to the source folder
    int line;
    std::string header;
    bool quoted;
};

std::vector<TInclude> ReadIncludes(const fs::path& root) {
    static const std::regex kLine(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::vector<TInclude> out;
    for (const auto& folder : kAllowed) {
        const fs::path dir = root / folder.first;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (std::regex_search(text, m, kLine))
                    out.push_back({fs::relative(entry.path(), root).generic_string(), number, m[2].str(), m[1].str() == "\""});
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const TInclude& a, const TInclude& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// The reason an include breaks the rule, or empty when it keeps it.
std::string Breach(const TInclude& inc) {
    const std::string from = TopFolder(inc.file);
    if (!inc.quoted) {
        if (from != "platform" && IsPlatformOnlySystemHeader(inc.header))
            return "a system header only the platform layer may include";
        return "";
    }
    const std::string to = TopFolder(inc.header);
    if (!kAllowed.count(to)) return "";  // tests/ or tools/ headers are not the game's
    for (const TCrossing& c : kCrossings)
        if (inc.file == c.file && inc.header == c.header) return "";
    if (from == "platform" && (inc.file.find("/sdl/") != std::string::npos || inc.file.find("/headless/") != std::string::npos)) {
        // The backends implement the platform's contracts and nothing else.
        return to == "platform" ? "" : "a backend includes the game";
    }
    if (kHeadlessFolders.count(from) && to == "platform" && !kHeadlessPlatform.count(inc.header))
        return "the headless layers read no clock and no backend";
    if (from == "script" && to == "ui" && !MayReachUi(inc.file))
        return "only the script opcodes, the fade's overlays, the tutorial and the hints reach the interface";
    if (to == from || kLeafHeaders.count(inc.header)) return "";
    if (!kAllowed.at(from).count(to)) return "points up a layer (" + from + " may not include " + to + ")";
    return "";
}

TEST(LayerTest, NoIncludePointsUpALayer) {
    const std::vector<TInclude> includes = ReadIncludes(test::SourceDir());
    ASSERT_GT(includes.size(), 100u) << "the source folders were not found under " << test::SourceDir();
    for (const TInclude& inc : includes) {
        const std::string why = Breach(inc);
        EXPECT_TRUE(why.empty()) << inc.file << ":" << inc.line << ": #include " << inc.header << ": " << why;
    }
}

// The leaf headers stay leaves: they include nothing above the core layer.
TEST(LayerTest, LeafHeadersIncludeNothingAboveCore) {
    for (const std::string& leaf : kLeafHeaders) {
        std::ifstream in(fs::path(test::SourceDir()) / leaf);
        ASSERT_TRUE(in) << leaf;
        static const std::regex kLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, kLine)) continue;
            const std::string to = TopFolder(m[1].str());
            EXPECT_TRUE(to == "core" || to == "platform") << leaf << ":" << number << " includes " << m[1].str();
        }
    }
}

// The rule itself, on made-up lines, so that a rule that never fires cannot pass unnoticed.
TEST(LayerTest, TheRuleCatchesEachKindOfBreach) {
    struct Case {
        const char* name;
        TInclude include;
        bool breaks;
    };
    const Case kCases[] = {
        {"engine up to app", {"engine/Video.cpp", 1, "app/Profiles.h", true}, true},
        {"map up to sim", {"map/PathSearch.cpp", 1, "sim/World.h", true}, true},
        {"sim to engine", {"sim/World.cpp", 1, "engine/Sprite.h", true}, true},
        {"sim to a clock", {"sim/World.cpp", 1, "platform/Clock.h", true}, true},
        {"sim to the generator", {"sim/World.cpp", 1, "platform/Random.h", true}, false},
        {"ui to screens", {"ui/Hud.cpp", 1, "screens/GameScreen.h", true}, true},
        {"ui to script", {"ui/Hud.cpp", 1, "script/ScreenFade.h", true}, false},
        {"script opcode to ui", {"script/Actions_camera.cpp", 1, "ui/Camera.h", true}, false},
        {"script condition to ui", {"script/Conditions_interface.cpp", 1, "ui/TipBalloon.h", true}, false},
        {"fade overlays to ui", {"script/ScreenFade_overlays.cpp", 1, "ui/Hud.h", true}, false},
        {"script store to ui", {"script/ScriptStore.cpp", 1, "ui/Camera.h", true}, true},
        {"fade to ui", {"script/ScreenFade.cpp", 1, "ui/Hud.h", true}, true},
        {"detectors to ui", {"script/Hints_detectors.cpp", 1, "ui/Selection.h", true}, false},
        {"tutorial to ui", {"script/Tutorial.cpp", 1, "ui/Camera.h", true}, false},
        {"event sounds to ui", {"script/EventSounds.cpp", 1, "ui/Selection.h", true}, true},
        {"range table to ui", {"script/ActionRanges.cpp", 1, "ui/Camera.h", true}, true},
        {"script to screens", {"script/Actions_flow.cpp", 1, "screens/GameScreen.h", true}, true},
        {"screens to app", {"screens/CreditsScreen.cpp", 1, "app/SaveGame.h", true}, true},
        {"any to the application leaf", {"sim/World.cpp", 1, "app/Application.h", true}, false},
        {"script to the saved games leaf", {"script/Actions_flow.cpp", 1, "app/SavedGames.h", true}, false},
        {"script to the save files", {"script/Actions_flow.cpp", 1, "app/SaveGame.h", true}, true},
        {"core to engine", {"core/Log.cpp", 1, "engine/Fonts.h", true}, true},
        {"platform to core", {"platform/Files.cpp", 1, "core/Log.h", true}, true},
        {"backend to engine", {"platform/sdl/Window_sdl.cpp", 1, "engine/Video.h", true}, true},
        {"SDL outside platform", {"engine/Video.cpp", 1, "SDL.h", false}, true},
        {"POSIX outside platform", {"app/SaveGame.cpp", 1, "unistd.h", false}, true},
        {"sys header outside platform", {"app/SaveGame.cpp", 1, "sys/stat.h", false}, true},
        {"SDL inside platform", {"platform/sdl/Window_sdl.cpp", 1, "SDL.h", false}, false},
        {"standard header anywhere", {"sim/World.cpp", 1, "cstdint", false}, false},
        {"listed crossing", {"screens/QuitState.cpp", 1, "app/MainWindow.h", true}, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(!Breach(c.include).empty(), c.breaks) << c.name;
}

}  // namespace
