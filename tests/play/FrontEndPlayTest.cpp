// Whole-game plays of the front end: from the start through the splashes and the loading screen
// to the main menu and its screens, on the headless backend. Each play writes its checkpoint
// frames into "<build>/play-frames/<play>/".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "engine/Input.h"
#include "engine/SoundSystem.h"
#include "platform/KeyCodes.h"
#include "screens/LoadingScreen.h"
#include "screens/TextInput.h"
#include "tests/play/PlayProfile.h"
#include "tests/support/PlayHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using play::TPlayStep;

// Where the menu's buttons are (a point inside each picture).
constexpr int kOptionsX = 870, kOptionsY = 425;
// Clicks go to fixed screen positions, so moving a button in the menu's layout means changing its
// point here too.
constexpr int kCreditsX = 870, kCreditsY = 496;
constexpr int kQuitX = 880, kQuitY = 580;
constexpr int kOkX = 512, kOkY = 508;           // the options screen's "Ok"
constexpr int kMusicBoxX = 446, kMusicBoxY = 320;

using play::ProgramFolder;
using play::WriteOneProfile;

// The splashes take a few seconds of frames and the loading screen real time: a generous budget.
const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};

// Writing a profile before the game starts is what lets loading lead straight to the main menu;
// the first-run play leaves it out and lands on the name prompt instead.
TEST(FrontEndPlayTest, BootReachesTheMainMenu) {
    WriteOneProfile();
    play::TPlay game("boot");
    // A step holds its label, the input to feed, the condition that ends it, a budget of frames
    // and an optional check. The first step needs 40 frames in the splash state and has a budget
    // of 50, so a splash that ends early fails it.
    const std::vector<TPlayStep> steps = {
        {"the first splash", play::Idle(), play::Both(play::InState(StateSplash), play::AfterFrames(40)), 50, nullptr},
        {"the loading screen", play::Idle(), play::InState(StateLoading), 1000, nullptr},
        kToTheMenu,
        {"the menu's first frames", play::Idle(3), play::AfterFrames(1), 5,
         [] {
             // The count is exact, so adding or removing a cached animation means changing this
             // number.
             EXPECT_EQ(TLoadingScreen::GetIndex(), 2062) << "every animation cached";
             EXPECT_EQ(TLoadingScreen::IsRunning(), 0);
             EXPECT_EQ(TProfiles::GetCurrent(), 0);
         }},
        {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr},
    };
    // The game's exit code and the steps' outcomes are checked apart. Both use EXPECT, so the
    // report is still printed when the exit code is wrong.
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

// No profile is written first, and that is the whole setup: loading then hands over to the text
// input state rather than the menu.
TEST(FrontEndPlayTest, FirstRunAsksForANameAndTheMenuShowsIt) {
    play::TPlay game("first-run");
    // Enter on the empty name should change nothing, so that step waits for two frames and its
    // check looks at the state; a wait for a state could not show that nothing happened.
    const std::vector<TPlayStep> steps = {
        {"splashes and loading hand over to the profiles screen", play::Idle(), play::InState(StateTextInput), 100000,
         [] { EXPECT_EQ(TTextInput::CanCancel(), 0) << "the first name cannot be cancelled"; }},
        {"Enter on the empty name does nothing", play::Key(kKeyEnter), play::AfterFrames(2), 5,
         [] { EXPECT_EQ(g_application.GetState(), StateTextInput); }},
        {"typing the name", play::Type(u"Ann Lee"), play::AfterFrames(1), 5,
         [] { EXPECT_EQ(std::u16string(TTextInput::GetText()), u"Ann Lee"); }},
        {"Enter accepts it and the menu shows it", play::Key(kKeyEnter), play::InState(StateMainMenu), 20,
         [] {
             EXPECT_EQ(TProfiles::GetCurrent(), 0);
             EXPECT_EQ(std::u16string(TProfiles::GetName(0)), u"Ann Lee");
             // Reads the file on disk while the game still runs, so the name must be saved by the
             // time the menu is reached, not at exit.
             EXPECT_NE(test::ReadFile(ProgramFolder() + "/profiles.xml").find("name=\"Ann Lee\""), std::string::npos);
         }},
        {"the menu with the name", play::Idle(2), play::AfterFrames(1), 5, nullptr},
        {"Quit ends the game", play::ClickAt(kQuitX, kQuitY), play::GameEnded(), 50, nullptr},
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(FrontEndPlayTest, OptionsUntickMusicAndKeepItInTheSettings) {
    WriteOneProfile();
    play::TPlay game("options");
    // The mute flag is read as 0 before the box is pressed, so the 1 read afterwards can only come
    // from the press.
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"Options opens the options screen", play::ClickAt(kOptionsX, kOptionsY), play::InState(StateOptions), 20,
         [] { EXPECT_EQ(TSoundSystem::GetMusicMute(), 0); }},
        {"unticking music mutes it at once", play::PressAt(kMusicBoxX, kMusicBoxY), play::AfterFrames(1), 5,
         [] { EXPECT_EQ(TSoundSystem::GetMusicMute(), 1); }},
        {"Ok writes the settings and returns to the menu", play::ClickAt(kOkX, kOkY), play::InState(StateMainMenu), 20,
         [] {
             // The folder "0" belongs to the profile at index 0, the one written at the start.
             const std::string settings = test::ReadFile(ProgramFolder() + "/0/settings.xml");
             // This is a plain text match, so attribute order and spacing count. The volume stays
             // at 10000 because unticking changes only the enabled flag.
             EXPECT_NE(settings.find("<music enabled=\"0\" volume=\"10000\""), std::string::npos) << settings;
             // Sound effects must stay on when only the music is unticked.
             EXPECT_NE(settings.find("<sfx enabled=\"1\""), std::string::npos) << settings;
         }},
        {"the menu again", play::Idle(2), play::AfterFrames(1), 5, nullptr},
        {"Quit ends the game", play::ClickAt(kQuitX, kQuitY), play::GameEnded(), 50, nullptr},
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(FrontEndPlayTest, CreditsScrollToTheirEnd) {
    WriteOneProfile();
    play::TPlay game("credits");
    // Budgets count per step: the roll gets 400 frames in the first wait and up to 2300 more in
    // the second, about 2700 in all.
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"Credits opens the credits", play::ClickAt(kCreditsX, kCreditsY), play::InState(StateCredits), 20, nullptr},
        {"the roll a while later", play::Idle(), play::AfterFrames(400), 405, nullptr},
        // About ninety seconds of roll.
        {"the roll ends in the menu", play::Idle(), play::InState(StateMainMenu), 2300,
         [] { EXPECT_GT(g_application.GetTotalTicks(), 2000); }},
        {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr},
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(FrontEndPlayTest, CloseOnTheFirstLoadingFrameEndsTheGame) {
    WriteOneProfile();
    play::TPlay game("close-loading-first");
    // The first step ends as soon as the loading state is seen, and the close follows with no idle
    // step between, while the worker has barely begun.
    const std::vector<TPlayStep> steps = {
        {"the loading state is entered", play::Idle(), play::InState(StateLoading), 1000, nullptr},
        {"the close on its first frame ends the game", play::CloseWindow(), play::GameEnded(), 50,
         [] { EXPECT_EQ(TLoadingScreen::IsRunning(), 0) << "the worker was joined"; }},
    };
    // The worker runs on real time: it may have cached a good part of the archive meanwhile.
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(FrontEndPlayTest, CloseLaterDuringLoadingEndsTheGame) {
    WriteOneProfile();
    play::TPlay game("close-loading-later");
    // The worker's own index decides when to close, since a frame count says little about a thread
    // on real time. Past 200 of the 2062 the boot play expects, it is busy but far from done.
    const std::vector<TPlayStep> steps = {
        {"the loading state is entered", play::Idle(), play::InState(StateLoading), 1000, nullptr},
        {"the worker is under way",
         play::Idle(),
         [](const play::TPlay&) { return TLoadingScreen::GetIndex() > 200; }, 100000, nullptr},
        {"the close ends the game", play::CloseWindow(), play::GameEnded(), 50,
         [] { EXPECT_EQ(TLoadingScreen::IsRunning(), 0); }},
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

}  // namespace
