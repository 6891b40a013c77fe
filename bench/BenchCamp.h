#pragma once
// The camp the benchmarks of the game's screens run over: a working folder and a program folder
// of their own with the build's game data and test archive linked in, the services up on the
// headless backend, and the game in its camp with a new game, the dog and a crew of 25 in view,
// ten of them speaking and the others showing status icons.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
#include "map/WayGraph.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessAudio.h"
#include "screens/GameScreen.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/StatusIcons.h"

constexpr int32_t kBenchDogNode = 107;     // by the food store in the first zone
constexpr int32_t kBenchEffectIcon = 1760;  // the picture a script puts over a character
constexpr int32_t kBenchViewX = 1300, kBenchViewY = 2650;  // the camera: the food store and the kitchen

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
    // A full crew of 25 hired workers, two skills each, starting on the first zone's nodes
    // inside the view (the whole figure on the screen), so the frame draws all of them; left to
    // themselves they wander, work and rest.
    std::vector<int32_t> nodes;
    for (int32_t k = 0; k < kCampZoneGroupSizes[0]; ++k) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(0, kCampZoneNodeOrder[k]);
        if (p && p->x >= kBenchViewX + 40 && p->x < kBenchViewX + 1024 - 40 && p->y >= kBenchViewY + 130 &&
            p->y < kBenchViewY + 768)
            nodes.push_back(kCampZoneNodeOrder[k]);
    }
    if (nodes.empty()) nodes.push_back(kBenchDogNode);
    for (int32_t k = 0; k < 25; ++k) {
        TCharacterSpec spec;
        spec.id = k;
        spec.startNode = nodes[(k * 7) % nodes.size()];
        spec.firstSkillType = k % 5;
        spec.firstSkillLevel = 3;
        spec.secondSkillType = (k + 2) % 5;
        spec.secondSkillLevel = 1;
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    // Ten balloons that stay (thoughts of one to several lines); the other fifteen starve, so
    // their hunger icons show, and five of them carry a script's effect icon as well.
    for (int32_t k = 0; k < 10; ++k) TBalloons::ShowForCharacter(k, GetThoughtTextId(k * 3), kNone);
    for (int32_t k = 10; k < 25; ++k) {
        TCharacter* c = TCharacters::Get(k);
        c->SetHunger(kMeterFull);
        c->SetHungerFrozen(1);
        if (k >= 20) TStatusIcons::SetEffect(k, kBenchEffectIcon);
    }
    // A view over the food store and the dog's roaming ground; no autosave during the runs.
    TCamera::SetX(kBenchViewX);
    TCamera::SetY(kBenchViewY);
    TGameScreen::SetAutosaveCounter(INT_MAX);
    for (int i = 0; i < 25; ++i) g_application.Step();
}
