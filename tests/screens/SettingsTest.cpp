/*
 * Checks how the settings file is read, applied and written. Read fills a TSettingsValues from the
 * XML and answers whether it found a settings element, Load passes the values on to the sound
 * system and the video mode, and Save collects them from there and writes the file. The sound,
 * video and profile state is shared by the whole program, so the set-up calls before a Load or a
 * Save decide what the checks after it mean.
 */
#include "screens/Settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

class SettingsTest : public ScreenTest {
protected:
    std::string Path() const { return ProgramFolder() + "/settings.xml"; }  // no profile is current
};

TEST_F(SettingsTest, FilesAreReadOverTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        TSettingsValues values;
        bool read;         // Read's answer
        const char* log;   // a log line that names the file, or null
    };
    const TSettingsValues defaults;
    // A value the file does not give keeps its default, 1 for a switch and 10000 for a volume.
    // Numbers are read leniently: "  -12dB" gives -12, "+3" gives 3 and is kept as 3 rather than
    // 1, "yes" gives 0, and 99999999999 stops at 2147483647. A document that is refused leaves all
    // the values at their defaults.
    const Case kCases[] = {
        {"missing file", nullptr, defaults, false, nullptr},
        {"not XML", "music enabled=0", defaults, false, "is not XML"},
        {"an empty file", "", defaults, false, "is not XML"},
        {"a UTF-8 sequence cut by the end of the file", "<settings><sfx a=\"\"/>\xe5\xe5", defaults, false, "is not XML"},
        {"another root", "<options><music enabled=\"0\"/></options>", defaults, false, "has no settings element"},
        {"elements without attributes", "<settings><music/><sfx/><fullscreen/></settings>", defaults, true, nullptr},
        {"all values", "<settings><music enabled=\"0\" volume=\"2500\"/><sfx enabled=\"1\" volume=\"7000\"/>"
                       "<fullscreen enabled=\"0\"/></settings>",
         {0, 2500, 1, 7000, 0}, true, nullptr},
        {"values without digits read as 0", "<settings><music enabled=\"yes\" volume=\"\"/></settings>",
         {0, 0, 1, 10000, 1}, true, nullptr},
        {"blanks, a sign and trailing letters", "<settings><sfx volume=\"  -12dB\" enabled=\"+3\"/></settings>",
         {1, 10000, 3, -12, 1}, true, nullptr},
        {"a volume above 10000 is kept", "<settings><music volume=\"20000\"/></settings>", {1, 20000, 1, 10000, 1},
         true, nullptr},
        {"a number past the int range", "<settings><music volume=\"99999999999\"/></settings>",
         {1, 2147483647, 1, 10000, 1}, true, nullptr},
        {"a declaration is fine", "<?xml version=\"1.0\"?><settings><fullscreen enabled=\"0\"/></settings>",
         {1, 10000, 1, 10000, 0}, true, nullptr},
    };
    for (const Case& c : kCases) {
        std::filesystem::remove(Path());
        // An empty string writes an empty file, a null pointer writes none. Read answers false to
        // both, but only the empty file earns a log line.
        if (c.text) test::WriteFile(Path(), c.text);
        // The log grows from case to case, so each case looks only at the text added after this
        // length.
        const size_t logBefore = LogText().size();
        TSettingsValues v;
        EXPECT_EQ(TSettings::Read(Path().c_str(), &v), c.read) << c.name;
        EXPECT_EQ(v.musicOn, c.values.musicOn) << c.name;
        EXPECT_EQ(v.musicVolume, c.values.musicVolume) << c.name;
        EXPECT_EQ(v.sfxOn, c.values.sfxOn) << c.name;
        EXPECT_EQ(v.sfxVolume, c.values.sfxVolume) << c.name;
        EXPECT_EQ(v.fullScreen, c.values.fullScreen) << c.name;
        const std::string logged = LogText().substr(logBefore);
        if (c.log) {
            EXPECT_NE(logged.find(c.log), std::string::npos) << c.name << ": " << logged;
            EXPECT_NE(logged.find(Path()), std::string::npos) << c.name << ": the line names the file";
            EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.name << ": one line";
        } else {
            EXPECT_EQ(logged, "") << c.name;
        }
    }
}

TEST_F(SettingsTest, LoadAppliesTheSoundAndTheDisplayMode) {
    struct Case {
        const char* name;
        const char* text;
        bool windowFits;
        int32_t windowed;
    };
    // A window needs both a file that turns full screen off and a window that fits. In the second
    // row the file says enabled="0" but the window does not fit, so the result is full screen.
    const Case kCases[] = {
        {"windowed when the window fits", "<settings><fullscreen enabled=\"0\"/></settings>", true, 1},
        {"full screen when it does not", "<settings><fullscreen enabled=\"0\"/></settings>", false, 0},
        {"full screen asked for", "<settings><fullscreen enabled=\"1\"/></settings>", true, 0},
        {"no file: full screen", nullptr, true, 0},
    };
    for (const Case& c : kCases) {
        std::filesystem::remove(Path());
        if (c.text) test::WriteFile(Path(), c.text);
        SetCanRunWindowed(c.windowFits);
        TVideo::Shutdown(0);
        // The flag is cleared so that the value checked below has to come from Load and not from
        // the case before.
        SetWindowedFlag(kNone);
        TSettings::Load();
        EXPECT_EQ(GetWindowedFlag(), c.windowed) << c.name;
        EXPECT_EQ(TVideo::GetMode(), c.windowed ? kVideoWindowed : kVideoFullScreen) << c.name;
        EXPECT_EQ(HeadlessIsFullScreen(), c.windowed == 0) << c.name;
    }
    test::WriteFile(Path(), "<settings><music enabled=\"0\" volume=\"20000\"/><sfx enabled=\"0\" volume=\"3\"/></settings>");
    TSettings::Load();
    // The file says whether a sound is on, the sound system whether it is mute, so enabled="0"
    // arrives here as 1.
    EXPECT_EQ(TSoundSystem::GetMusicMute(), 1);
    EXPECT_EQ(TSoundSystem::GetMusicVolume(), 20000) << "passed on unclamped";
    EXPECT_EQ(TSoundSystem::GetEffectsMute(), 1);
    EXPECT_EQ(TSoundSystem::GetEffectsVolume(), 3);
    SetCanRunWindowed(true);
}

TEST_F(SettingsTest, SaveWritesWhatLoadReadsBack) {
    // The two channels get different switches and volumes, so a mix-up of music and effects would
    // show in the text and in the values read back.
    TSoundSystem::SetMusicMute(1);
    TSoundSystem::SetMusicVolume(1234);
    TSoundSystem::SetEffectsMute(0);
    TSoundSystem::SetEffectsVolume(9999);
    // Save turns this flag around: running in a window is written as fullscreen enabled="0", which
    // the checks below expect.
    ASSERT_EQ(GetWindowedFlag(), 1);
    ASSERT_TRUE(TSettings::Save());
    const std::string text = test::ReadFile(Path());
    EXPECT_EQ(text.find("<?xml"), std::string::npos) << "no declaration";
    // Comparing the positions in the text checks the order of the elements: music, sfx,
    // fullscreen.
    EXPECT_LT(text.find("<music enabled=\"0\" volume=\"1234\""), text.find("<sfx enabled=\"1\" volume=\"9999\""));
    EXPECT_LT(text.find("<sfx"), text.find("<fullscreen enabled=\"0\""));
    TSettingsValues v;
    ASSERT_TRUE(TSettings::Read(Path().c_str(), &v));
    EXPECT_EQ(v.musicOn, 0);
    EXPECT_EQ(v.musicVolume, 1234);
    EXPECT_EQ(v.sfxOn, 1);
    EXPECT_EQ(v.sfxVolume, 9999);
    EXPECT_EQ(v.fullScreen, 0);
    // With a current profile the file is in its folder.
    TProfiles::Rename(2, u"Ann");
    // From here on Path() is not the file that Save writes. The folder is named after the
    // profile's number, 2, and not after its name.
    TProfiles::Select(2);
    ASSERT_TRUE(TSettings::Save());
    EXPECT_TRUE(test::Exists(ProgramFolder() + "/2/settings.xml"));
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndIsLogged) {
    test::WriteFile(Path(), "<settings><music enabled=\"1\" volume=\"5\"/></settings>");
    const std::string before = test::ReadFile(Path());
    // As on a full disk: files may grow to 16 bytes only, so the new file cannot be written whole
    // (nor can the log; its line is tested below).
    signal(SIGXFSZ, SIG_IGN);
    rlimit old = {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Only the soft limit is lowered, because an unprivileged process cannot raise a hard limit
    // again. A write past the limit raises SIGXFSZ, which ends the process by default; with the
    // signal ignored the write returns an error instead, and Save has to cope with that.
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    // The answer is kept and checked only after the limit is lifted, since a failure message going
    // to a file would hit the same limit.
    const bool saved = TSettings::Save();
    // The limit goes back before the signal's default action does, so no write in between can end
    // the test program.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::ReadFile(Path()), before);
    // Part of the name is searched for, so a temporary file with more characters after ".tmp" is
    // found too.
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
        EXPECT_EQ(entry.path().filename().string().find("settings.xml.tmp"), std::string::npos) << "no temporary left";

    const std::string missing = ProgramFolder() + "/no such folder/settings.xml";
    // A folder that does not exist makes the write fail while the log can still grow, so here the
    // log line can be checked.
    EXPECT_FALSE(TSettings::Write(missing.c_str(), TSettingsValues()));
    EXPECT_NE(LogText().find("Could not write " + missing + "; the settings file stays as it was"), std::string::npos);
}

}  // namespace
