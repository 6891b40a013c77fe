// The in-game menu over a new game's camp: the keys back to the camp write nothing, Exit with
// "Yes" saves (not during a cutscene) and leaves for the main menu through the camp, "No" comes
// back to a menu rebuilt from the sound system over the camp, and the question shows the camp.
#include "screens/InGameMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessFlags.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "platform/KeyCodes.h"
#include "screens/MessageBox.h"
#include "screens/Settings.h"
#include "screens/SettingsControls.h"
#include "sim/CampState.h"
#include "tests/screens/CampScreenFixture.h"
#include "ui/Button.h"
#include "ui/ToggleButton.h"

namespace {

namespace fs = std::filesystem;
using screens_test::CampScreenTest;

// The still the current screen restores every frame, copied out.
std::vector<uint32_t> Still() {
    TVideo::RestoreFrame();
    std::unique_ptr<uint32_t[]> copy(TVideo::CopyFrame());
    return std::vector<uint32_t>(copy.get(), copy.get() + 1024 * 768);
}

class InGameMenuTest : public CampScreenTest {
protected:
    void ClickButton(TButton* button) { ClickAt(button->GetCenterX(), button->GetCenterY()); }
    // A press on a check box's picture.
    void Tick(int32_t which) {
        TToggleButton& box = TInGameMenu::GetControls()->toggles[which];
        PressAt(box.GetX() + 6, box.GetY() + 6);
    }
    std::string SettingsPath() const { return ProgramFolder() + "/0/settings.xml"; }
    // The settings file as the player left it, dated an hour ago so that a rewrite shows.
    void WriteSettingsAnHourAgo() {
        ASSERT_TRUE(TSettings::Save());
        fs::last_write_time(SettingsPath(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // "Exit", then the question's button (0 "Yes", 1 "No").
    void ExitAndAnswer(int32_t answer) {
        ClickButton(TInGameMenu::GetExitButton());
        ASSERT_TRUE(StepUntil(StateMessageBox));
        Step(2);
        ASSERT_EQ(TMessageBox::GetButtonCount(), 2);
        ClickButton(TMessageBox::GetButton(answer));
    }
};

TEST_F(InGameMenuTest, TheKeysGoBackToTheCampWithoutApplyingOrWriting) {
    struct Case {
        const char* name;
        int key;
    };
    const Case kCases[] = {{"Escape", kKeyEscape}, {"Enter", kKeyEnter}};
    for (const Case& c : kCases) {
        WriteSettingsAnHourAgo();
        const std::string bytes = test::ReadFile(SettingsPath());
        const fs::file_time_type time = fs::last_write_time(SettingsPath());
        OpenOverCamp(StateInGameMenu);
        EXPECT_EQ(TInGameMenu::GetCallerState(), StateGame) << c.name;
        Tick(kToggleFullScreen);
        ASSERT_EQ(TInGameMenu::GetControls()->toggles[kToggleFullScreen].IsSelected(), 1) << c.name;
        Key(c.key);
        EXPECT_TRUE(StepUntil(StateGame, 2)) << c.name;
        EXPECT_EQ(GetWindowedFlag(), 1) << c.name << ": the full-screen box is not applied";
        EXPECT_EQ(test::ReadFile(SettingsPath()), bytes) << c.name;
        EXPECT_EQ(fs::last_write_time(SettingsPath()), time) << c.name << ": the file is not written again";
    }
}

TEST_F(InGameMenuTest, ResumeAppliesTheFullScreenBoxAndWritesTheSettings) {
    WriteSettingsAnHourAgo();
    const fs::file_time_type time = fs::last_write_time(SettingsPath());
    OpenOverCamp(StateInGameMenu);
    Tick(kToggleMusic);
    EXPECT_EQ(TSoundSystem::GetMusicMute(), 1) << "muting takes effect at once";
    Tick(kToggleFullScreen);
    ClickButton(TInGameMenu::GetResumeButton());
    ASSERT_TRUE(StepUntil(StateGame));
    EXPECT_EQ(GetWindowedFlag(), 0) << "full screen, as ticked";
    EXPECT_NE(fs::last_write_time(SettingsPath()), time);
    TSettingsValues values;
    ASSERT_TRUE(TSettings::Read(SettingsPath().c_str(), &values));
    EXPECT_EQ(values.musicOn, 0);
    EXPECT_EQ(values.fullScreen, 1);
}

TEST_F(InGameMenuTest, ExitWithYesSavesUnlessACutsceneHoldsTheWorldAndLeavesForTheMainMenu) {
    struct Case {
        const char* name;
        int32_t paused;
        bool profileSaved;
    };
    const Case kCases[] = {
        {"in play: the settings and the profile save", 0, true},
        {"during a cutscene: the settings only", 1, false},
    };
    for (const Case& c : kCases) {
        if (g_application.GetState() != StateGame) StartNewGame();
        fs::remove(SaveFile("profile.dat"));
        fs::remove(SettingsPath());
        TSession::SetWorldPaused(c.paused);
        OpenOverCamp(StateInGameMenu);
        ExitAndAnswer(0);
        EXPECT_TRUE(StepUntil(StateMainMenu, 10)) << c.name;
        EXPECT_EQ(g_application.GetPrevState(), StateGame) << c.name << ": the game is left through the camp";
        EXPECT_TRUE(test::Exists(SettingsPath())) << c.name;
        EXPECT_EQ(test::Exists(SaveFile("profile.dat")), c.profileSaved) << c.name;
        EXPECT_EQ(TCampState::GetZone(), kNone) << c.name << ": the world was cleared on the way";
    }
}

TEST_F(InGameMenuTest, ExitWhoseSaveCannotBeWrittenStillLeaves) {
    fs::remove(SaveFile("profile.dat"));
    // A folder where the save's temporary file would go: it cannot be opened.
    fs::create_directories(SaveFile("profile.dat.tmp"));
    OpenOverCamp(StateInGameMenu);
    ExitAndAnswer(0);
    EXPECT_TRUE(StepUntil(StateMainMenu, 10));
    EXPECT_FALSE(test::Exists(SaveFile("profile.dat")));
    EXPECT_NE(LogText().find("profile.dat.tmp"), std::string::npos) << "the save layer logs the failure";
}

TEST_F(InGameMenuTest, NoReturnsToAMenuRebuiltOverTheCamp) {
    OpenOverCamp(StateInGameMenu);
    const std::vector<uint32_t> camp = Still();
    Tick(kToggleFullScreen);
    ExitAndAnswer(1);
    ASSERT_TRUE(StepUntil(StateInGameMenu));
    EXPECT_EQ(TInGameMenu::GetCallerState(), StateMessageBox);
    EXPECT_EQ(TInGameMenu::GetControls()->toggles[kToggleFullScreen].IsSelected(), 0)
        << "the unapplied full-screen change is lost";
    EXPECT_EQ(GetWindowedFlag(), 1);
    EXPECT_TRUE(Still() == camp) << "the camp behind, drawn again from the game's lists";
    EXPECT_TRUE(test::Exists(SaveFile("profile.dat"))) << "the first camp frame's save only";
}

TEST_F(InGameMenuTest, TheQuestionShowsTheCampNotTheMenu) {
    OpenOverCamp(StateInGameMenu);
    const std::vector<uint32_t> camp = Still();
    Step();
    // The menu's own frame, greyed as a backdrop of it would be.
    TVideo::ApplyEffect(0);
    std::unique_ptr<uint32_t[]> menu(TVideo::CopyFrame());
    ClickButton(TInGameMenu::GetExitButton());
    ASSERT_TRUE(StepUntil(StateMessageBox));
    const std::vector<uint32_t> question = Still();
    EXPECT_TRUE(question == camp);
    EXPECT_FALSE(std::equal(question.begin(), question.end(), menu.get())) << "not the menu's panel";
}

}  // namespace
