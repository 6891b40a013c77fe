#pragma once
// The camp the benchmarks of the game's screens run over: a working folder and a program folder
// of their own with the build's game data and test archive linked in, the services up on the
// headless backend, and the game in its camp with a new game, the dog and a crew of 25.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Music.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "map/CampLayout.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessAudio.h"
#include "screens/GameScreen.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "ui/Camera.h"

constexpr int32_t kBenchDogNode = 107;  // by the food store in the first zone

inline TPlatformWindow* g_benchWindow = nullptr;

// A working folder and a program folder of their own, the build's game data and test archive
// linked in, the services up on the headless backend, and the game in its camp with a new game.
inline void SetUpBenchCamp() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/quorvel-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    fs::create_directories(root + "/xdg/Quorvel");
    fs::create_directory_symlink(std::string(QUORVEL_BUILD_DIR) + "/TestArchive/Quorvel/DATA00",
                                 root + "/xdg/Quorvel/DATA00");
    fs::create_directory_symlink(std::string(QUORVEL_BUILD_DIR) + "/GameData", root + "/GameData");
    fs::current_path(root);
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    UseVirtualClock(100000, TUtcTime{2026, 6, 1, 9, 0, 0, 0});

    TProfiles::Init();
    TProfiles::Rename(0, u"Bench");
    TProfiles::Select(0);
    LoadLocalization();
    TFonts::Load();
    g_benchWindow = CreatePlatformWindow(u"bench", 0, 0, 1024, 768);
    *GetMainWindowRef() = g_benchWindow;
    SetWindowActive(1);
    TVideo::SetDisplayMode(GetMainWindowRef(), kVideoWindowed);
    SetHeadlessAudioAvailable(true);
    TSoundSystem::Init(g_benchWindow);
    RegisterAllSfx();
    TMusic::Init();
    OpenAnimationPak();

    TSession::RequestNewGame();
    TGameScreen::RequestReset();
    g_application.SetNextState(StateGame);
    g_application.Step();
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.startNode = kBenchDogNode;
    TWalkers::Spawn(dog);
    // A full crew of 25 hired workers spread over the first zone's nodes, two skills each; left
    // to themselves they wander, work and rest.
    for (int32_t k = 0; k < 25; ++k) {
        TCharacterSpec spec;
        spec.id = k;
        spec.startNode = kCampZoneNodeOrder[(k * 7) % kCampZoneGroupSizes[0]];
        spec.firstSkillType = k % 5;
        spec.firstSkillLevel = 3;
        spec.secondSkillType = (k + 2) % 5;
        spec.secondSkillLevel = 1;
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    // A view over the food store and the dog's roaming ground; no autosave during the runs.
    TCamera::SetX(1300);
    TCamera::SetY(2650);
    TGameScreen::SetAutosaveCounter(INT_MAX);
    for (int i = 0; i < 25; ++i) g_application.Step();
}
