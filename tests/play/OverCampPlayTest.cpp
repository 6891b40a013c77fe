// Whole-game plays of the screens over the camp: the in-game menu opened by a loss of focus,
// left with Exit and "Yes" for the main menu with the profile save written. Each play writes its
// checkpoint frames into "<build>/play-frames/<play>/".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "core/ProcessFlags.h"
#include "sim/CampState.h"
#include "tests/play/PlayProfile.h"
#include "tests/support/PlayHarness.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using play::ProfileFile;
using play::TPlayStep;

constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int kResumeX = 407, kExitX = 615, kMenuButtonY = 508;   // the in-game menu's buttons
constexpr int kYesX = 407, kAnswerY = 508;                          // the question's "Yes"

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};
const TPlayStep kNewGame = {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame),
                            20, nullptr};
const TPlayStep kClose = {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr};

// The profile save the camp's first frame wrote, dated an hour back so that a new one shows.
void AgeTheProfileSave() {
    ASSERT_TRUE(test::Exists(ProfileFile("profile.dat")));
    fs::last_write_time(ProfileFile("profile.dat"), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

bool ProfileSaveIsNew() {
    return fs::last_write_time(ProfileFile("profile.dat")) > fs::file_time_type::clock::now() - std::chrono::minutes(5);
}

// A player who plays in a window: an unfocused window goes on for the two frames that open the
// menu (full screen, nothing runs until the focus is back).
void WriteWindowedSettings() {
    fs::create_directories(play::ProgramFolder() + "/0");
    test::WriteFile(ProfileFile("settings.xml"),
                    "<settings><music enabled=\"1\" volume=\"10000\"/><sfx enabled=\"1\" volume=\"10000\"/>"
                    "<fullscreen enabled=\"0\"/></settings>");
}

TEST(OverCampPlayTest, FocusLossOpensTheMenuAndExitWithYesSavesAndLeaves) {
    play::WriteOneProfile();
    WriteWindowedSettings();
    play::TPlay game("in-game-menu-exit");
    static int32_t money = 0;
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        kNewGame,
        {"the first frame's save", play::Idle(2), play::AfterFrames(1), 5,
         [] {
             AgeTheProfileSave();
             TCampState::AddMoney(777);
             money = TCampState::GetMoney();
         }},
        {"losing the focus opens the in-game menu", play::LoseFocus(), play::InState(StateInGameMenu), 5,
         [] {
             EXPECT_EQ(IsWindowActive(), 0);
             EXPECT_EQ(GetWindowedFlag(), 1);
         }},
        {"back in focus the menu stays", play::GainFocus() + play::Idle(2), play::AfterFrames(2), 5,
         [] { EXPECT_EQ(g_application.GetState(), StateInGameMenu); }},
        {"Resume returns to the camp", play::ClickAt(kResumeX, kMenuButtonY), play::InState(StateGame), 10, nullptr},
        {"the menu again", play::LoseFocus() + play::GainFocus(), play::InState(StateInGameMenu), 10, nullptr},
        {"Exit asks", play::ClickAt(kExitX, kMenuButtonY), play::InState(StateMessageBox), 10, nullptr},
        {"Yes leaves for the main menu", play::ClickAt(kYesX, kAnswerY), play::InState(StateMainMenu), 20,
         [] {
             EXPECT_TRUE(ProfileSaveIsNew()) << "the profile save was written on the way";
             EXPECT_TRUE(test::Exists(ProfileFile("settings.xml")));
             EXPECT_EQ(TCampState::GetZone(), kNone) << "the world was cleared";
         }},
        {"Continue brings the saved camp back", play::ClickAt(850, 272), play::InState(StateGame), 20,
         [] { EXPECT_EQ(TCampState::GetMoney(), money); }},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

}  // namespace
