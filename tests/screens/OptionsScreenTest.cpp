/*
 * Checks how the options screen turns volumes into slider frames and back, and when its changes
 * take effect. The slider arithmetic is tested directly; the rest runs in the opened screen with
 * simulated pointer input. A dragged slider sets the volume at once, while the display mode waits
 * for Ok. Sound and video settings are global, so the tests that open the screen repeatedly set
 * them and call Init before each opening.
 */
#include "screens/OptionsScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Sprite.h"
#include "screens/Settings.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/ToggleButton.h"

namespace {

using screens_test::ScreenTest;

constexpr int kMusicTrackY = 287;   // the middle of the music track's groove
constexpr int kOkX = 512, kOkY = 508;

class OptionsScreenTest : public ScreenTest {
protected:
    // A named and selected profile comes first, because without one the main menu leads on to the
    // name input.
    void OpenOptions() {
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        Enter(StateMainMenu);
        g_application.SetNextState(StateOptions);
        Step();
        ASSERT_EQ(g_application.GetState(), StateOptions);
    }
};

TEST(OptionsSliderTest, FramesAndVolumesOfTheSlider) {
    struct Case {
        int32_t dx, frames, frame, volume;
    };
    // Eleven frames: a frame every 24 pixels; the highest volume is 10/11 of the full one.
    const Case kCases[] = {{0, 11, 0, 0}, {23, 11, 0, 0}, {24, 11, 1, 909}, {120, 11, 5, 4545},
                           {239, 11, 9, 8181}, {240, 11, 10, 9090}, {240, 2, 1, 5000}, {240, 0, -1, 0}};
    // Eleven frames leave ten steps over 240 pixels, so 239 / 24 gives frame 9 and 240 gives frame
    // 10. The volume is frame * 10000 / frames, rounded down: frame 5 of 11 gives 4545, and frame
    // 1 of 2 gives 5000.
    for (const Case& c : kCases) {
        const int32_t frame = SliderFrameAt(c.dx, c.frames);
        EXPECT_EQ(frame, c.frame) << c.dx << " of " << c.frames;
        // With no frames the result is -1, and the volume is not asked for, as there is no frame
        // to work it out from.
        if (frame >= 0) {
            EXPECT_EQ(SliderVolumeOf(frame, c.frames), c.volume) << c.dx << " of " << c.frames;
        }
    }
}

TEST_F(OptionsScreenTest, TheBarsShowTheVolumes) {
    struct Case {
        const char* name;
        int32_t volume;
        int32_t frame;
    };
    const Case kCases[] = {
        {"full volume shows the last frame", 10000, 10},
        {"silence the first", 0, 0},
        {"halfway", 5000, 5},
        {"above 10000 the last", 20000, 10},
        {"below 0 the first", -5, 0},
    };
    for (const Case& c : kCases) {
        TSoundSystem::SetMusicVolume(c.volume);
        g_application.Init();
        OpenOptions();
        EXPECT_EQ(TOptionsScreen::GetMusicBar()->GetCurrentFrame(), c.frame) << c.name;
        // 5000 shows frame 5, but dragging to frame 5 sets 4545. Opening must therefore not write
        // the bar's value back; even 20000 and -5 stay as set.
        EXPECT_EQ(TSoundSystem::GetMusicVolume(), c.volume) << c.name << ": opening changes nothing";
    }
}

TEST_F(OptionsScreenTest, DraggingSetsTheVolumeAndClicksOnlyWhenTheFrameChanges) {
    OpenOptions();
    struct Step {
        int32_t x;
        int32_t frame, volume;
        bool click;
    };
    // The steps run in order on one open screen, so a click depends on the frame the step before
    // left. The groove starts at 442: offsets 130 and 140 both give frame 5, and only the first
    // clicks.
    const Step kSteps[] = {
        {442 + 240, 10, 9090, false},  // already on the last frame
        {442 + 130, 5, 4545, true},
        {442 + 140, 5, 4545, false},   // the same frame: no click
        {442, 0, 0, true},
        {430, 0, 0, false},            // left of the groove: nothing changes
    };
    for (const Step& s : kSteps) {
        // Stopped first, so that a sound left from the step before is not taken for a new click.
        StopSfx(8);
        Pointer(s.x, kMusicTrackY, true);
        g_application.Step();
        EXPECT_EQ(TOptionsScreen::GetMusicBar()->GetCurrentFrame(), s.frame) << s.x;
        EXPECT_EQ(TSoundSystem::GetMusicVolume(), s.volume) << s.x;
        EXPECT_EQ(GetSfx(8)->IsPlaying(), s.click) << s.x;
    }
    Step();
    SaveFrame("options");
}

TEST_F(OptionsScreenTest, OkAppliesTheDisplayModeAndWritesTheSettings) {
    struct Case {
        const char* name;
        bool windowFits;
        bool untickFullScreen;
        int32_t windowed;
    };
    const Case kCases[] = {
        {"full screen ticked, the window fits", true, false, 0},
        {"full screen unticked", true, true, 1},
        {"no window fits: no check box, full screen", false, false, 0},
    };
    for (const Case& c : kCases) {
        SetCanRunWindowed(c.windowFits);
        // Each case has to start in full screen, whatever mode the case before it applied.
        TVideo::Shutdown(0);
        TVideo::SetDisplayMode(GetMainWindowRef(), kVideoFullScreen);
        g_application.Init();
        OpenOptions();
        TToggleButton* fullScreen = TOptionsScreen::GetToggle(kToggleFullScreen);
        EXPECT_EQ(fullScreen->IsHidden(), c.windowFits ? 0 : 1) << c.name;
        if (c.windowFits) {
            EXPECT_EQ(fullScreen->IsSelected(), 1) << c.name;
        }
        if (c.untickFullScreen) PressAt(fullScreen->GetX() + 19, fullScreen->GetY() + 19);
        EXPECT_EQ(GetWindowedFlag(), 0) << c.name << ": nothing changes before Ok";
        ClickAt(kOkX, kOkY);
        ASSERT_TRUE(StepUntil(StateMainMenu)) << c.name;
        EXPECT_EQ(GetWindowedFlag(), c.windowed) << c.name;
        // Folder 0 belongs to the profile OpenOptions selected. The file stores full screen, the
        // opposite of the windowed flag, so windowed 1 is written as enabled 0.
        const std::string settings = test::ReadFile(ProgramFolder() + "/0/settings.xml");
        EXPECT_NE(settings.find(std::string("<fullscreen enabled=\"") + (c.windowed ? "0" : "1") + "\""),
                  std::string::npos)
            << c.name << ": " << settings;
    }
    // The last case cleared this global flag, so it is set again for the tests that follow.
    SetCanRunWindowed(true);
}

}  // namespace
