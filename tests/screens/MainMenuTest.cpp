#include "screens/MainMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/SaveGame.h"
#include "screens/GameScreen.h"
#include "sim/Session.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

// Points inside the menu's buttons.
constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int kContinueX = 850, kContinueY = 272;
constexpr int kYesX = 407, kNoX = 615, kAnswerY = 508;

class MainMenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        TGameScreen::ClearResetRequest();
        TSession::TakeNewGameRequest();
    }
    // A valid save of the current profile.
    static void WriteSave() {
        ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
        ASSERT_TRUE(TSaveGame::Save(&g_application));
        TSaveGame::FreeStream();
    }
    std::string SavePath() const { return ProgramFolder() + "/0/profile.dat"; }
};

TEST_F(MainMenuTest, WithoutASaveNewGameStartsAtOnce) {
    Enter(StateMainMenu);
    EXPECT_EQ(TMainMenu::GetButton(kMenuContinue)->IsDisabled(), 1);
    SaveFrame("main-menu");
    // The click and the two frames of its released picture, then the game's enter takes the
    // request.
    Pointer(kNewGameX, kNewGameY);
    Step(2);
    Pointer(kNewGameX, kNewGameY, true);
    g_application.Step();
    while (g_application.GetNextState() == StateMainMenu && g_application.GetTicksInState() < 20) Step();
    EXPECT_EQ(g_application.GetNextState(), StateGame) << "no question";
    EXPECT_EQ(TSession::IsNewGameRequested(), 1);
    EXPECT_EQ(TGameScreen::GetResetRequest(), 1);
    EXPECT_EQ(g_application.GetContinueFlag(), 0);
}

TEST_F(MainMenuTest, WithASaveNewGameAsksFirst) {
    struct Case {
        const char* name;
        int answerX;
        int32_t state;
        bool saveKept;
    };
    const Case kCases[] = {
        {"No leaves the saves and stays in the menu", kNoX, StateMainMenu, true},
        {"Yes deletes the saves and starts the game", kYesX, StateGame, false},
    };
    for (const Case& c : kCases) {
        g_application.Init();
        TGameScreen::ClearResetRequest();
        TSession::TakeNewGameRequest();
        WriteSave();
        const std::string before = test::ReadFile(SavePath());
        Enter(StateMainMenu);
        EXPECT_EQ(TMainMenu::GetButton(kMenuContinue)->IsDisabled(), 0) << c.name;
        ClickAt(kNewGameX, kNewGameY);
        ASSERT_TRUE(StepUntil(StateMessageBox)) << c.name;
        EXPECT_EQ(TMessageBox::GetCallerState(), StateMainMenu) << c.name;
        Step();
        SaveFrame("new-game-question");
        ClickAt(c.answerX, kAnswerY);
        ASSERT_TRUE(StepUntil(c.state)) << c.name;
        // A new game's first frame writes its own profile save in place of the deleted one.
        EXPECT_EQ(test::ReadFile(SavePath()) == before, c.saveKept) << c.name;
        EXPECT_EQ(TSession::IsNewGameRequested(), 0) << c.name << ": no new game pending";
        EXPECT_EQ(TGameScreen::GetResetRequest(), 0) << c.name << ": no scene pending";
        g_application.SetNextState(StateReserved15);
        Step();
    }
}

TEST_F(MainMenuTest, ContinueEntersTheGameWithTheContinueFlag) {
    WriteSave();
    Enter(StateMainMenu);
    ClickAt(kContinueX, kContinueY);
    // The game's enter took the request and the continue flag and loaded the save, which put
    // back the application record of the save: the game state is asked for again.
    EXPECT_EQ(g_application.GetNextState(), StateGame);
    EXPECT_EQ(g_application.GetContinueFlag(), 0);
    EXPECT_EQ(TGameScreen::GetResetRequest(), 0);
    EXPECT_TRUE(test::Exists(SavePath())) << "continuing keeps the save";
}

TEST_F(MainMenuTest, WithoutAProfileTheMenuHandsOverToTheProfiles) {
    TProfiles::Delete(0);
    const int32_t presents = TVideo::GetPresentCount();
    Enter(StateMainMenu);
    EXPECT_EQ(TVideo::GetPresentCount(), presents + 1) << "one frame first";
    EXPECT_EQ(g_application.GetNextState(), StateProfiles);
}

TEST_F(MainMenuTest, ThePlayersNameFollowsTheProfilesButton) {
    Enter(StateMainMenu);
    // The name's glyphs are the entries of font 23 after the buttons: look for them around the
    // Profiles button's centre moved by (45, 18).
    TButton* profiles = TMainMenu::GetButton(kMenuProfiles);
    const int32_t cx = profiles->GetCenterX() + 45, cy = profiles->GetCenterY() + 18;
    TRenderList* list = TMainMenu::GetRenderList();
    int near = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        const TRenderEntry& e = list->GetEntry(i);
        if (e.animationId == kNoAnimation && std::abs(e.x - cx) < 40 && std::abs(e.y - cy) < 20) ++near;
    }
    EXPECT_EQ(near, 3) << "the three glyphs of \"Ann\"";
}

}  // namespace
