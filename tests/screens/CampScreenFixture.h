#pragma once
// A screen over the camp in a test: the front end's fixture with the profile "Ann" current, a new
// game entered as the main menu enters it (world and scene built), and helpers that open a state
// over the game as the camp's own frame asks for it (so its backdrop copy is filled) and make
// characters the way the storyline makes them.
#include <cstdint>

#include "screens/CampMap.h"
#include "screens/GameScreen.h"
#include "screens/InGameMenu.h"
#include "script/ScenarioTable.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/World.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/Journal.h"
#include "ui/MapBackground.h"

namespace screens_test {

class CampScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The camp without the storyline: a case runs only the scripts it builds.
        scenario_ = GetScenarioTable();
        InstallScenarioTable(nullptr);
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        TCampMap::Init(kCampMapWidth, kCampMapHeight);
        TGameScreen::UseTables(nullptr);
        TGameScreen::EnableDrawing();
        StartNewGame();
    }
    // As the main menu's New game does it.
    void StartNewGame() {
        TSession::SetWorldPaused(0);
        TSession::RequestNewGame();
        TGameScreen::RequestReset();
        g_application.SetNextState(StateGame);
        Step();
        ASSERT_EQ(g_application.GetState(), StateGame);
    }
    void TearDown() override {
        TInGameMenu::Reset();
        TJournal::ReleaseAll();
        g_application.SetNextState(StateMainMenu);
        TGameScreen::Leave(&g_application);
        TMapBackground::Free();
        TCampMap::Free();
        TSession::SetWorldPaused(0);
        SetFastSpeed(0);
        TWorld::Clear();
        InstallScenarioTable(scenario_);
        ScreenTest::TearDown();
    }
    // The camp's frame asks for the state (filling its backdrop), the next step enters it.
    void OpenOverCamp(int32_t state) {
        ASSERT_EQ(g_application.GetState(), StateGame);
        g_application.SetNextState(state);
        TGameScreen::Frame(&g_application);
        Step();
        ASSERT_EQ(g_application.GetState(), state);
    }
    // A character for hire (or hired), standing on a node by the food store.
    static TCharacter* MakeCharacter(int32_t id, int32_t skill, int32_t level, int32_t hired) {
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = 107;
        spec.firstSkillType = skill;
        spec.firstSkillLevel = level;
        spec.hired = hired;
        return TCharacters::Get(TCharacters::Create(spec));
    }
    std::string SaveFile(const char* name) const { return ProgramFolder() + "/0/" + name; }

    const TScenarioTable* scenario_ = nullptr;
};

}  // namespace screens_test
