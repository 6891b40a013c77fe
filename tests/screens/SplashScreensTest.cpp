/*
 * Checks the splash screens from the XML list to the running show. Parse turns a document into
 * TSplash entries with times counted in frames, SplashOverlayAlpha works out the fade from such an
 * entry and a frame number, and the splash state plays the entries in order and then goes on to
 * loading. The first tests feed Parse with small documents, while the last one enters the state
 * with the game's own list and steps through it frame by frame.
 */
#include "screens/SplashScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

class SplashScreensTest : public ScreenTest {
protected:
    // Wraps the entries in the root element that Parse asks for, so a case has to spell out only
    // what it is about.
    static std::string Document(const std::string& splashes) { return "<SplashScreens>" + splashes + "</SplashScreens>"; }
};

TEST_F(SplashScreensTest, EntriesAreReadWithTheirDefaults) {
    struct Case {
        const char* name;
        const char* splash;
        int32_t animation, skippable, fade, end;
        uint32_t colour;
        int32_t playlist;
    };
    // Intro_01 is animation 979: four frames of 25 ticks, 100 frames in all.
    const Case kCases[] = {
        {"a fade of 0.5 s is 12 frames", "<Splash frames=\"Intro_01\" fadetime=\"0.5\" waittime=\"4\"/>", 979, 1, 12, 88,
         0xFF000000u, kNone},
        {"the fade is 0.5 s by default", "<Splash frames=\"Intro_02\" waittime=\"2\"/>", 978, 1, 12, 38, 0xFF000000u, kNone},
        {"no wait time: the animation's length", "<Splash frames=\"Intro_01\" fadetime=\"1\"/>", 979, 1, 25, 75,
         0xFF000000u, kNone},
        {"an end below the fade drops the fade", "<Splash frames=\"Intro_01\" fadetime=\"0.5\" waittime=\"0.5\"/>", 979, 1,
         0, 0, 0xFF000000u, kNone},
        {"isSkipable true exactly", "<Splash frames=\"Intro_03\" isSkipable=\"true\" waittime=\"1\"/>", 974, 1, 12, 13,
         0xFF000000u, kNone},
        {"any other value is not skippable", "<Splash frames=\"Intro_03\" isSkipable=\"True\" waittime=\"1\"/>", 974, 0, 12,
         13, 0xFF000000u, kNone},
        {"six hexadecimal digits: no alpha", "<Splash frames=\"Intro_01\" colour=\"ff8000\" waittime=\"1\"/>", 979, 1, 12,
         13, 0x00FF8000u, kNone},
        {"a colour that is no number keeps black", "<Splash frames=\"Intro_01\" colour=\"red\" waittime=\"1\"/>", 979, 1,
         12, 13, 0xFF000000u, kNone},
        {"an intro track", "<Splash frames=\"Intro_01\" sound=\"Intro_03\" waittime=\"1\"/>", 979, 1, 12, 13, 0xFF000000u, 4},
        {"an unknown track plays no music", "<Splash frames=\"Intro_01\" sound=\"Theme\" waittime=\"1\"/>", 979, 1, 12, 13,
         0xFF000000u, kNone},
    };
    for (const Case& c : kCases) {
        TSplashScreens::Parse(Document(c.splash).c_str(), "test");
        // Each Parse replaces the list of the one before, so the count is 1 in every round. The
        // check must stop the test on failure, because entry 0 is read next.
        ASSERT_EQ(TSplashScreens::GetCount(), 1) << c.name;
        const TSplash* s = TSplashScreens::GetSplash(0);
        EXPECT_EQ(s->animation, c.animation) << c.name;
        EXPECT_EQ(s->skippable, c.skippable) << c.name;
        EXPECT_EQ(s->fade, c.fade) << c.name;
        EXPECT_EQ(s->end, c.end) << c.name;
        EXPECT_EQ(s->colour, c.colour) << c.name;
        EXPECT_EQ(s->playlist, c.playlist) << c.name;
    }
}

TEST_F(SplashScreensTest, BadEntriesAndDocumentsAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
        const char* log;  // null: no line
    };
    // A bad entry is dropped alone, and the entries after it are still read: the first row refuses
    // Intro_11 and keeps Intro_02. A comment or loose text between entries ends the reading
    // without a log line, and what was read before it stays. The longest wait is an hour, so 3601
    // seconds is refused.
    const Case kCases[] = {
        {"an unknown intro", Document("<Splash frames=\"Intro_11\"/><Splash frames=\"Intro_02\"/>"), 1,
         "names no known intro"},
        {"no frames at all", Document("<Splash waittime=\"2\"/>"), 0, "names no known intro"},
        {"a negative fade", Document("<Splash frames=\"Intro_01\" fadetime=\"-1\"/>"), 0, "fade time"},
        {"a wait that is no number", Document("<Splash frames=\"Intro_01\" waittime=\"soon\"/>"), 0, "wait time"},
        {"a wait above an hour", Document("<Splash frames=\"Intro_01\" waittime=\"3601\"/>"), 0, "wait time"},
        {"a huge fade", Document("<Splash frames=\"Intro_01\" fadetime=\"1e300\"/>"), 0, "fade time"},
        {"not a number", Document("<Splash frames=\"Intro_01\" fadetime=\"nan\"/>"), 0, "fade time"},
        {"other elements are skipped", Document("<Title/><Splash frames=\"Intro_01\"/>"), 1, nullptr},
        {"reading stops at a comment", Document("<Splash frames=\"Intro_01\"/><!-- more --><Splash frames=\"Intro_02\"/>"),
         1, nullptr},
        {"reading stops at text", Document("<Splash frames=\"Intro_01\"/>words<Splash frames=\"Intro_02\"/>"), 1, nullptr},
        {"not XML", "<SplashScreens><Splash frames=\"Intro_01\">", 0, "is not XML"},
        {"an empty file", "", 0, "is not XML"},
        {"another root", "<Splashes><Splash frames=\"Intro_01\"/></Splashes>", 0, "has no SplashScreens element"},
    };
    for (const Case& c : kCases) {
        const size_t before = LogText().size();
        // The second argument is the name that the log line must carry. No file of that name is
        // opened.
        TSplashScreens::Parse(c.text.c_str(), "splash-test.xml");
        EXPECT_EQ(TSplashScreens::GetCount(), c.count) << c.name;
        const std::string logged = LogText().substr(before);
        if (c.log) {
            EXPECT_NE(logged.find(c.log), std::string::npos) << c.name << ": " << logged;
            EXPECT_NE(logged.find("splash-test.xml"), std::string::npos) << c.name;
            // One document gives one line at most, and the line has to hold both the reason and
            // the name.
            EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.name;
        } else {
            EXPECT_EQ(logged, "") << c.name;
        }
    }
    // A missing file is no splash, without a line.
    std::filesystem::remove("GameData");
    // The path is relative to the working directory. An empty folder takes the place of the game's
    // data, so Load finds no list there.
    std::filesystem::create_directory("GameData");
    TSplashScreens::Load();
    EXPECT_EQ(TSplashScreens::GetCount(), 0);
}

TEST_F(SplashScreensTest, OverlayFadesInAndOutAndIsClampedAfterASkip) {
    TSplash s = {979, 1, 12, 88, 0xFF000000u, kNone};
    struct Case {
        int32_t t, alpha;
    };
    // Alpha is 255 times the frames left of the fade, divided by the fade and cut: at 6 it is 255
    // * 6 / 12 = 127, at 11 it is 255 / 12 = 21. From 12 to 76 there is no overlay, which is -1.
    // The closing fade starts after 88 - 12 = 76, so 77 gives 21 and 88 gives 255. Later frames
    // stay at 255 and do not go beyond it.
    const Case kCases[] = {{0, 255}, {6, 127}, {11, 21}, {12, -1}, {76, -1}, {77, 21}, {88, 255}, {89, 255}, {500, 255}};
    for (const Case& c : kCases) EXPECT_EQ(SplashOverlayAlpha(s, c.t), c.alpha) << "t " << c.t;
    s.fade = 0;
    EXPECT_EQ(SplashOverlayAlpha(s, 0), -1) << "no fade, no overlay";
}

// The game's own splash list: the first cannot be skipped and plays at full volume; the second
// is skipped by a fresh press, not by a button held since before it began.
TEST_F(SplashScreensTest, PressesSkipOnlySkippableSplashes) {
    // The player keeps the music off and low; the splash enter reads that with the settings.
    test::WriteFile(ProgramFolder() + "/settings.xml", "<settings><music enabled=\"0\" volume=\"300\"/></settings>");
    // The settings file has to be in place before this, because entering the state reads it.
    Enter(StateSplash);
    ASSERT_EQ(TSplashScreens::GetCount(), 3);
    EXPECT_EQ(TSplashScreens::GetSplash(0)->skippable, 0);
    // The file says music off at 300. During the splashes it is on at 10000, and the player's
    // values are checked again once loading begins.
    EXPECT_EQ(TSoundSystem::GetMusicMute(), 0) << "the splashes play their music";
    EXPECT_EQ(TSoundSystem::GetMusicVolume(), 10000);
    EXPECT_TRUE(TMusic::IsPlaying(TSplashScreens::GetSplash(0)->playlist));
    Step(20);
    PressAt(500, 400);
    EXPECT_EQ(TSplashScreens::GetPlayIndex(), 0) << "not skippable";
    // The button goes down near the end of the first splash and stays held into the second.
    const int32_t firstEnd = TSplashScreens::GetSplash(0)->end;
    while (TSplashScreens::GetFrameCounter() < firstEnd - 3) Step();
    // The hold starts about three frames before the end of the first splash and lasts twelve, so
    // the change of splash falls inside it and the button is still down more than five frames into
    // the second.
    for (int i = 0; i < 12; ++i) {
        Pointer(500, 400, true);
        g_application.Step();
    }
    ASSERT_EQ(TSplashScreens::GetPlayIndex(), 1) << "held since before the second splash began: no press";
    EXPECT_GT(TSplashScreens::GetFrameCounter(), 5);
    Step();
    const int32_t t = TSplashScreens::GetFrameCounter();
    // A new press in the second splash, which may be skipped, so the index goes from 1 to 2 at
    // once.
    PressAt(500, 400);
    EXPECT_EQ(TSplashScreens::GetPlayIndex(), 2) << "skipped at frame " << t;
    // The last one, then loading; the player's music setting is back.
    while (g_application.GetState() == StateSplash) Step();
    EXPECT_EQ(g_application.GetState(), StateLoading);
    // The mute and the volume from the file apply again as soon as the splashes are over.
    EXPECT_EQ(TSoundSystem::GetMusicMute(), 1);
    EXPECT_EQ(TSoundSystem::GetMusicVolume(), 300);
    // The test moves on from the loading state before it ends.
    g_application.SetNextState(StateReserved15);
    Step();
}

}  // namespace
