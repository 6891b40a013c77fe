#pragma once
// Scripts on the real camp: the front end up on the headless backend (tests/screens), a seeded
// New game through the application's states into the camp screen, and a small script built
// through the store's Reset variant from a list of actions, run by the camp screen's own frames
// (world tick, detectors, scripts). Helpers stage characters and the dog as the storyline's
// actions would, read the world's whole-game block and the log.
#include <gtest/gtest.h>

#include "script/ScenarioTable.h"

#include <string>
#include <vector>

#include "app/Profiles.h"
#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/ZoneMask.h"
#include "platform/Random.h"
#include "screens/MainMenu.h"
#include "script/ScriptStore.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/WorldSave.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/sim/SimFixture.h"
#include "ui/MapBackground.h"
#include "ui/StatusIcons.h"

namespace script_test {

constexpr int32_t kScriptKey = 200;

// One action of a test's script: its opcode and its record's values.
struct TScriptAction {
    int32_t opcode;
    std::vector<int32_t> values;
};
using TActions = std::vector<TScriptAction>;

// The script the builder makes: one script, key kScriptKey, no conditions.
inline TActions g_actions;

inline void BuildTestScript() {
    TScriptStore::BeginScript(kScriptKey);
    for (const TScriptAction& a : g_actions)
        TScriptStore::AddActionBlock(a.opcode, a.values.data(), static_cast<int32_t>(a.values.size()));
    TScriptStore::EndScript();
}

inline int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class CampScriptTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The camp without the storyline: a case runs only the scripts it builds.
        scenario_ = GetScenarioTable();
        InstallScenarioTable(nullptr);
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        LoadMasks();
        NewCamp();
    }
    void TearDown() override {
        TSession::SetWorldPaused(0);
        g_application.SetNextState(StateMainMenu);
        Step();
        // The scene's sprites go before the test's animation archive does. The status icons
        // outlive the camp screen (leaving it does not release them), so they are released here.
        TMapBackground::Free();
        ReleaseStatusIcons();
        TScriptStore::Clear();
        InstallScenarioTable(scenario_);
        ScreenTest::TearDown();
    }

    static void ReleaseStatusIcons() {
        for (int32_t i = 0; i < kMaxStatusIcons; ++i) {
            TStatusIconRecord* r = TStatusIcons::Get(i);
            for (TSprite* sprite : {&r->carried, &r->effect, &r->relation, &r->levelUp}) sprite->Release();
            for (TNeedIcon& need : r->needs) {
                need.sprite.Release();
                need.countdown = kNone;
            }
            r->levelUpCountdown = kNone;
            r->tirednessChoice = kNone;
            r->hungerChoice = kNone;
            r->shownNeeds = 0;
        }
    }

    static void LoadMasks() {
        for (int32_t z = 0; z < kZoneMaskCount; ++z) {
            const std::string name = "GameData/Mask" + std::to_string(z + 1) + ".bin";
            LoadMaskFile(GetZoneMask(z), name.c_str());
        }
    }

    // New game from the main menu, the generator seeded: the camp screen's first frame has run.
    void NewCamp() {
        if (g_application.GetState() == StateGame) {
            g_application.SetNextState(StateMainMenu);
            Step();
        }
        SeedGameRandom(20261219);
        TMainMenu::StartNewGame(&g_application);
        ASSERT_TRUE(StepUntil(StateGame));
        OpenLog();
    }

    // The store holds the test's script, run from the next frame on.
    void Run(const TActions& actions) {
        g_actions = actions;
        TScriptStore::ResetWith(BuildTestScript);
    }
    int32_t Finished() const { return TScriptStore::IsFinished(kScriptKey); }
    int32_t Current() const { return TScriptStore::GetScript(0)->GetCurrent(); }

    // A character made as the storyline's action 38 makes one, at a node. Held: inactive, so
    // that the world's ticks leave its state and meters as the test puts them.
    static TCharacter* Make(int32_t id, int32_t node, int32_t firstSkill = 1, int32_t secondSkill = kNone,
                            bool held = true) {
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = node;
        spec.firstSkillType = firstSkill;
        spec.firstSkillLevel = 3;
        spec.secondSkillType = secondSkill;
        spec.secondSkillLevel = 2;
        spec.hired = 1;
        TCharacter* c = TCharacters::Get(TCharacters::Create(spec));
        if (c && held) c->SetActive(0);
        return c;
    }
    // The camp dog, its attention meter empty (a full one soon asks to be petted).
    static TWalker* MakeDog(int32_t node = 86) {
        TWalkerSpec spec;
        spec.id = kDogId;
        spec.parameter = 0;
        spec.meter = 0;
        spec.startNode = node;
        return TWalkers::Get(TWalkers::Spawn(spec));
    }

    // A puzzle building of either kind, by id, switched as the puzzle manager and the scripts
    // switch it, with no hook.
    static void SwitchPuzzleBuildingById(int32_t id, int32_t state) {
        TBuilding* b = TBuildings::FindById(id);
        if (TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) {
            p->SetPendingState(state);
            p->SwitchState();
        } else if (TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) {
            p->SetPendingState(state);
            p->SwitchState();
        }
    }

    static int32_t ObjectSlotOfType(int32_t type, int32_t nth = 0) {
        for (int32_t i = 0; i < TMapObjects::Count(); ++i)
            if (TMapObjects::Get(i)->GetType() == type && nth-- == 0) return i;
        return kNone;
    }
    static int32_t ObjectIdOfType(int32_t type, int32_t nth = 0) {
        return TMapObjects::Get(ObjectSlotOfType(type, nth))->GetId();
    }
    static int32_t BuildingSlotOfType(int32_t type) {
        for (int32_t i = 0; i < TBuildings::Count(); ++i)
            if (TBuildings::Get(i)->GetType() == type) return i;
        return kNone;
    }
    static int32_t BuildingIdOfType(int32_t type) { return TBuildings::Get(BuildingSlotOfType(type))->GetId(); }

    // The camp's whole-game block as words.
    static std::vector<int32_t> WorldWords() {
        std::unique_ptr<TSaveArchive> a = test::NewArchive();
        SaveAllSubsystems(a.get());
        return test::Words(*a);
    }

    const TScenarioTable* scenario_ = nullptr;
};

}  // namespace script_test
