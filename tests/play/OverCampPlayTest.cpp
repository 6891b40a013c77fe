// Whole-game plays of the screens over the camp: the in-game menu opened by a loss of focus,
// left with Exit and "Yes" for the main menu with the profile save written; the journal's hire
// with its confirmation; the camp map dragged and closed by a double press. The journal and the
// map are asked for as a script action asks for them (the HUD's buttons come with the HUD): the
// world tick of the camp's next frame hands the state over, so that frame fills the backdrop and
// the camp copy. Each play writes its checkpoint frames into
// "<build>/play-frames/<play>/".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "core/ProcessFlags.h"
#include "platform/KeyCodes.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "ui/Camera.h"
#include "ui/Journal.h"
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

constexpr int kHireTabX = 578, kTabY = 84;            // the journal's Hire tab
constexpr int kFirstHireX = 306, kFirstHireY = 222;   // the first row's hire button
constexpr int kConfirmX = 416, kConfirmY = 506;        // the confirmation's "Hire"

TEST(OverCampPlayTest, TheJournalHiresAWorkerAfterTheConfirmation) {
    play::WriteOneProfile();
    play::TPlay game("journal-hire");
    static int32_t money = 0;
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        kNewGame,
        {"a worker for hire, a bed and the money; the journal asked for", play::Idle(2), play::AfterFrames(1), 5,
         [] {
             TBuildings::FindById(2)->SetLevel(1);
             TCampState::AddMoney(1000);
             money = TCampState::GetMoney();
             TCharacterSpec spec;
             spec.id = 8;
             spec.startNode = 107;
             spec.firstSkillType = 1;
             spec.firstSkillLevel = 3;
             ASSERT_NE(TCharacters::Create(spec), kNone);
             ASSERT_GE(CountBeds(), 3);
             TSession::RequestAppState(1, StateJournal);
         }},
        {"the journal opens over the camp", play::Idle(1), play::InState(StateJournal), 5, nullptr},
        {"the Hire tab", play::PressAt(kHireTabX, kTabY) + play::Idle(2), play::AfterFrames(1), 5,
         [] { EXPECT_EQ(TJournal::GetTab(), kJournalHire); }},
        {"Hire opens the confirmation", play::ClickAt(kFirstHireX, kFirstHireY), play::AfterFrames(8), 10,
         [] {
             EXPECT_EQ(TJournal::GetSelectedEntry(), 0);
             EXPECT_EQ(TCampState::GetMoney(), money) << "nothing spent yet";
             EXPECT_EQ(TCharacters::FindById(8)->IsHired(), 0);
         }},
        {"confirming hires the worker for the price", play::ClickAt(kConfirmX, kConfirmY), play::AfterFrames(8), 10,
         [] {
             EXPECT_EQ(TCampState::GetMoney(), money - 200);
             EXPECT_EQ(TCharacters::FindById(8)->IsHired(), 1);
             EXPECT_EQ(g_application.GetState(), StateJournal);
         }},
        {"Escape closes the journal", play::Key(kKeyEscape), play::InState(StateGame), 5, nullptr},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(OverCampPlayTest, TheCampMapIsDraggedAndClosedByADoublePress) {
    play::WriteOneProfile();
    play::TPlay game("camp-map");
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        kNewGame,
        {"the map asked for", play::Idle(2), play::AfterFrames(1), 5,
         [] { TSession::RequestAppState(1, StateMap); }},
        {"the map opens over the camp", play::Idle(1), play::InState(StateMap), 5, nullptr},
        {"dragging the view rectangle moves the camera", play::HoldAt(400, 200, 3) + play::HoldAt(450, 300, 3) +
                                                             play::HoldAt(500, 400, 3) + play::Idle(1),
         play::AfterFrames(1), 5,
         [] {
             EXPECT_EQ(TCamera::GetX(), (500 - 88 - 240) * (TCamera::GetMapWidth() - 1024) / (783 - 240 - 176));
             EXPECT_EQ(TCamera::GetY(), (400 - 66 - 80) * (TCamera::GetMapHeight() - 768) / (700 - 80 - 133));
             EXPECT_EQ(g_application.GetState(), StateMap) << "a drag does not close the map";
         }},
        {"two presses on one pixel close it", play::PressAt(600, 500) + play::PressAt(600, 500), play::InState(StateGame),
         5, nullptr},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

}  // namespace
