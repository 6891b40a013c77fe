/*
 * Runs WinMain() inside the test process against the headless platform and judges each run by what
 * it leaves behind: exit code, message boxes, application state, log text, the unpacker's marker
 * file and the number of window drains. A test first lays out the files and scripts the close
 * event, because WinMain() does not return until the run is over. The application object, the
 * clock and the headless window are global, so the fixture puts them back to a known state around
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Profiles.h"
#include "app/WinMain.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Localization.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/headless/Headless.h"
#include "tests/support/TestSupport.h"
#include "tools/data/PlaceholderVersion.h"

namespace {

// Ends in a space because the version text follows directly;
// LongFoldersKeepTheirDataVersionAndTexts appends it to search for the whole line.
const char* const kVersionLine = "Quorvel log file. Current application version is ";

// Runs the whole program headless; the window is closed at the first drain, so the run goes
// from start-up straight to the quit state and ends.
class WinMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::LinkGameData();
        UseVirtualClock(5000, TUtcTime{2026, 12, 18, 12, 0, 0, 0});
        HeadlessMessageBoxes().clear();
        HeadlessResetWindowEvents();
        g_application.Init();
        SetWindowActive(1);
        SetWindowedFlag(kNoAppState);
    }
    void TearDown() override {
        HeadlessResetWindowEvents();
        g_application.Init();
        ResetMainLoop();
    }
    static std::string DataFolder() { return test::AppDataDir() + "/Quorvel/DATA00"; }
    // The version file the placeholder data set writes; the localization's Version text agrees.
    static std::string VersionBytes() {
        // Two bytes per unit, low byte first, with no byte order mark and no terminator: a '1'
        // (0x0031) becomes 31 00.
        std::string bytes;
        for (const char16_t* p = kPlaceholderVersion; *p; ++p) {
            bytes.push_back(static_cast<char>(*p & 0xFF));
            bytes.push_back(static_cast<char>(*p >> 8));
        }
        return bytes;
    }
    static int RunClosedAtOnce() {
        HeadlessScriptWindowEvent(0, TWindowEvent{kWindowEventClose, 0});
        return WinMain();
    }
};

TEST_F(WinMainTest, DataVersionDecidesWhetherTheUnpackerRuns) {
    struct Case {
        const char* name;
        const char* versionFile;  // "=": the version text's bytes; null: no file
        const char* unpacker;     // script body; null: no unpacker in the working folder
        int exitCode;
        bool unpackerRan;
        const char* box;  // the message box shown, or null
    };
    // The exit code tells the failures apart: 1 when the unpacker cannot be started, 2 when it
    // started but ended badly, by exit code or by signal. In the two rows with "exit 0" the script
    // writes no version file, yet the run goes on and returns 0, so a successful unpacker is
    // enough.
    const Case kCases[] = {
        {"current version, no unpacker needed", "=", nullptr, 0, false, nullptr},
        {"missing version file", nullptr, "exit 0", 0, true, nullptr},
        {"different version file", "stale!", "exit 0", 0, true, nullptr},
        {"unpacker fails", nullptr, "exit 3", 2, true, "Unpack process failed."},
        {"unpacker killed by a signal", nullptr, "kill -9 $$", 2, true, "Unpack process failed."},
        {"no unpacker", nullptr, nullptr, 1, false, "Can't start unpack process."},
    };
    for (const Case& c : kCases) {
        // A row's outcome depends on which files exist, so what the row before left goes first.
        // This also removes the old log, so the version line found below comes from this run.
        std::filesystem::remove_all(test::AppDataDir() + "/Quorvel");
        std::filesystem::remove("Unpack");
        std::filesystem::remove("unpacker-ran");
        HeadlessMessageBoxes().clear();
        // A row that fails before the window opens never drains its scripted close, which would
        // otherwise be left for the next row.
        HeadlessResetWindowEvents();
        g_application.Init();
        if (c.versionFile) {
            std::filesystem::create_directories(DataFolder());
            std::string bytes = std::string(c.versionFile) == "=" ? VersionBytes() : c.versionFile;
            test::WriteFile(DataFolder() + "/trd.ver", bytes);
        }
        if (c.unpacker) {
            // The marker is touched before the row's own command, so even the script that kills
            // itself leaves proof that it started.
            test::WriteFile("Unpack", std::string("#!/bin/sh\ntouch unpacker-ran\n") + c.unpacker + "\n");
            chmod("Unpack", 0755);
        }

        EXPECT_EQ(RunClosedAtOnce(), c.exitCode) << c.name;

        EXPECT_EQ(test::Exists("unpacker-ran"), c.unpackerRan) << c.name;
        std::string log = test::ReadFile(test::AppDataDir() + "/Quorvel/Quorvel.log");
        EXPECT_NE(log.find(kVersionLine), std::string::npos) << c.name;
        if (c.box) {
            // Must be an ASSERT: the lines below index element 0, which does not exist in an empty
            // list.
            ASSERT_EQ(HeadlessMessageBoxes().size(), 1u) << c.name;
            EXPECT_EQ(HeadlessMessageBoxes()[0].text, c.box) << c.name;
            EXPECT_EQ(HeadlessMessageBoxes()[0].title, "Quorvel") << c.name;
            EXPECT_EQ(HeadlessMessageBoxes()[0].icon, kMessageBoxInformation) << c.name;
            EXPECT_EQ(g_application.GetState(), kNoAppState) << c.name << ": no window, no loop";
        } else {
            EXPECT_TRUE(HeadlessMessageBoxes().empty()) << c.name;
            EXPECT_EQ(g_application.GetState(), StateQuit) << c.name;
        }
        EXPECT_EQ(*GetMainWindowRef(), nullptr) << c.name;
        EXPECT_EQ(HeadlessCurrentWindow(), nullptr) << c.name;
    }
}

// Drains count from 0. Drains 0, 1 and 2 find nothing and each lead to a splash frame, drain 3
// delivers the close and the quit state runs its one frame, and drain 4 meets the quit message.
// That makes 4 ticks and 5 drains.
TEST_F(WinMainTest, CloseEndsTheRunNormallyAfterTheSplashRan) {
    test::LinkArchive();
    // Three turns in the splash state, then the close box.
    HeadlessScriptWindowEvent(3, TWindowEvent{kWindowEventClose, 0});
    // The clock is virtual, so the time that passes is exactly the frames' own and can be compared
    // without tolerance.
    uint32_t start = TimeGetTime();

    EXPECT_EQ(WinMain(), 0);

    EXPECT_EQ(g_application.GetState(), StateQuit);
    EXPECT_EQ(g_application.GetPrevState(), StateSplash);
    EXPECT_EQ(g_application.GetTotalTicks(), 4) << "three splash frames and the quit state's one";
    EXPECT_EQ(TimeGetTime() - start, 4 * kFrameMs);
    EXPECT_EQ(GetWindowShown(), 1);
    EXPECT_EQ(GetWindowedFlag(), kNoAppState);
    EXPECT_EQ(HeadlessWindowDrainCount(), 5) << "the fifth drain held the quit message";
}

TEST_F(WinMainTest, SecondCopyEndsAtOnceWithoutTouchingAnything) {
    // If the lock were not held here, WinMain() would start in full, and this test scripts no
    // close to end it.
    int lock = -1;
    ASSERT_EQ(AcquireInstanceLock("Pelmora Mutex", &lock), kInstanceLockAcquired);

    // A normal run returns 0 as well, so the checks below carry the proof: no data folder, no box
    // and no drain.
    EXPECT_EQ(WinMain(), 0);

    // The lock belongs to this process, and a later WinMain() in it could not start while it is
    // held.
    ReleaseInstanceLock(lock);
    EXPECT_FALSE(test::Exists(test::AppDataDir() + "/Quorvel"));
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    EXPECT_EQ(HeadlessWindowDrainCount(), 0);
}

}  // namespace

// Folders far longer than the old fixed path buffers: the data folder's version check, the
// texts and the log all find their files under them.
TEST_F(WinMainTest, LongFoldersKeepTheirDataVersionAndTexts) {
    const std::string work = test::MakeLongFolder("work", 300);
    const std::string home = test::MakeLongFolder("home", 300);
    ASSERT_EQ(work.size(), 300u);
    ASSERT_EQ(home.size(), 300u);
    // The link has to be in place under the new working folder, since relative paths resolve there
    // after the chdir below.
    std::filesystem::create_directory_symlink(test::BuildDir() + "/GameData", work + "/GameData");
    ASSERT_EQ(chdir(work.c_str()), 0);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::string data = home + "/Quorvel/DATA00";
    std::filesystem::create_directories(data);
    test::WriteFile(data + "/trd.ver", VersionBytes());

    // No unpacker in the working folder: the current version file must be found.
    EXPECT_EQ(RunClosedAtOnce(), 0);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    EXPECT_EQ(g_application.GetState(), StateQuit);
    const std::string log = test::ReadFile(home + "/Quorvel/Quorvel.log");
    EXPECT_NE(log.find(kVersionLine + WideToUtf8(kPlaceholderVersion)), std::string::npos) << log;
    EXPECT_EQ(WideToUtf8(TLocalization::GetWideText(kTextVersion)), WideToUtf8(kPlaceholderVersion));
    // The environment outlives the test, so the variable goes back to the folder the other tests
    // look in.
    setenv("XDG_DATA_HOME", test::AppDataDir().c_str(), 1);
}
