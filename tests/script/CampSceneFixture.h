#pragma once
// Scripts on the real camp: the front end up on the headless backend (texts, fonts, sounds, the
// placeholder archive, a window), a profile, a new game entered through the application's state
// machine from a seeded generator, the scripts reaching the real message box and text input.
// A case builds its own scripts with the store's Reset variant and runs application frames;
// the game is left for the main menu afterwards, as a player leaves it.
#include <gtest/gtest.h>

#include "script/ScenarioTable.h"

#include <string>

#include "app/Profiles.h"
#include "app/ScriptScreenTable.h"
#include "core/ProcessFlags.h"
#include "platform/Random.h"
#include "script/ScreenFade.h"
#include "script/ScriptScreens.h"
#include "script/ScriptStore.h"
#include "screens/GameScreen.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/Camera.h"
#include "ui/MapBackground.h"
#include "ui/Selection.h"

namespace scene_test {

class CampSceneTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        screens_test::ScreenTest::SetUp();
        // The camp without the storyline: a case runs only the scripts it builds.
        scenario_ = GetScenarioTable();
        InstallScenarioTable(nullptr);
        RequestNewGame();
        ASSERT_TRUE(StepUntil(StateGame, 5)) << "the new game's camp";
    }
    // A profile and a seeded new game asked of the camp screen; it begins with the next step.
    static void RequestNewGame() {
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        HandScreensToScripts();
        SeedGameRandom(20261219);
        TSession::RequestNewGame();
        TGameScreen::RequestReset();
        g_application.SetNextState(StateGame);
    }
    void TearDown() override {
        g_application.SetNextState(StateMainMenu);
        Step();
        // The ground's pictures stay for a game to come; they go before the test's archive.
        TMapBackground::Free();
        UseScriptScreens(nullptr);
        TScreenFade::UseOverlays(nullptr);
        TSession::SetWorldPaused(0);
        SetFastSpeed(0);
        TWorld::Clear();
        InstallScenarioTable(scenario_);
        ScreenTest::TearDown();
    }

    // The store holds only the scripts the builder makes; nothing runs until the next frame.
    static void Build(TScriptBuilder builder) { TScriptStore::ResetWith(builder); }

    // A hired, active character of type `id` standing on walk node `node` (a scene's actor or a
    // camp character), created as the storyline creates them; its slot.
    static int32_t Hire(int32_t id, int32_t node) {
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = node;
        spec.firstSkillType = 1;
        spec.hired = 1;
        return TCharacters::Create(spec);
    }
    // The camp dog on a walk node; its index.
    static int32_t Dog(int32_t node) {
        TWalkerSpec spec;
        spec.id = kDogId;
        spec.parameter = 0;
        spec.startNode = node;
        return TWalkers::Spawn(spec);
    }

    // The view's centre.
    static int32_t CentreX() { return TCamera::GetX() + TCamera::GetScreenWidth() / 2; }
    static int32_t CentreY() { return TCamera::GetY() + TCamera::GetScreenHeight() / 2; }

    const TScenarioTable* scenario_ = nullptr;
};

}  // namespace scene_test
