/*
 * Checks the log's line format and file handling by writing with WriteLog() and reading the whole
 * file back. The clock is virtual and set to a fixed moment, so the expected text is exact down to
 * the stamp. TProfiles::Init() and OpenLog() both leave an empty log, which is why tests can
 * compare the full text after either call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "core/Log.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Files.h"
#include "tests/support/TestSupport.h"

namespace {
// Day and month differ and most parts have one digit, so the stamp "07/03/2026 09:05:03" proves
// both the day-first order and the zero padding.
const TUtcTime kMorning{2026, 3, 7, 9, 5, 3, 0};

std::string LogText() { return test::ReadFile(GetLogPath()); }

// Restores the time zone after a test changed it.
struct TZoneGuard {
    std::string saved;
    // Tells an unset TZ from one set to an empty string, which the saved text alone cannot.
    bool had;
    TZoneGuard() {
        const char* tz = getenv("TZ");
        had = tz != nullptr;
        if (had) saved = tz;
    }
    ~TZoneGuard() {
        if (had) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        // The C library keeps its zone data until tzset() reads the variable again.
        tzset();
    }
};
}  // namespace

TEST(Log, StampIsUtcWhateverTheTimeZone) {
    TZoneGuard guard;
    // In TZ strings a positive number lies west of UTC: local time would be 04:05:03 under EST5EDT
    // and 23:05:03 under XYZ-14.
    const char* kZones[] = {"UTC0", "EST5EDT", "XYZ-14", "NZST-12NZDT"};
    for (const char* zone : kZones) {
        setenv("TZ", zone, 1);
        tzset();
        UseVirtualClock(1000, kMorning);
        TProfiles::Init();
        WriteLog("hello");
        EXPECT_EQ(LogText(), "07/03/2026 09:05:03 hello\n") << zone;
    }
}

TEST(Log, LineEnds) {
    struct Case { const char* name; const char* message; const char* expected; };
    const Case kCases[] = {
        {"no newline", "a", "07/03/2026 09:05:03 a\n"},
        {"own newline gives an empty line", "b\n", "07/03/2026 09:05:03 b\n\n"},
        {"empty message", "", "07/03/2026 09:05:03 \n"},
    };
    UseVirtualClock(0, kMorning);
    TProfiles::Init();
    for (const Case& c : kCases) {
        // Empties the file, so each row sees just its own line.
        OpenLog();
        WriteLog("%s", c.message);
        EXPECT_EQ(LogText(), c.expected) << c.name;
    }
    OpenLog();
    WriteLog("%s=%d", "x", 12);
    WriteLog("next");
    EXPECT_EQ(LogText(), "07/03/2026 09:05:03 x=12\n07/03/2026 09:05:03 next\n");
}

TEST(Log, LongMessageIsCutAndStillEndsItsLine) {
    UseVirtualClock(0, kMorning);
    TProfiles::Init();
    std::string huge(10000, 'z');
    WriteLog("%s", huge.c_str());
    std::string text = LogText();
    // 20 characters of stamp with its space, 4094 kept of the 10000, and the newline, which is
    // added after the cut.
    EXPECT_EQ(text.size(), 20u + 4094u + 1u);
    EXPECT_EQ(text.back(), '\n');
}

TEST(Log, SecondRunHoldsOnlyItsOwnLines) {
    UseVirtualClock(0, kMorning);
    TProfiles::Init();
    WriteLog("first run");
    // 61000 ms are one minute and one second, taking 09:05:03 to 09:06:04.
    AdvanceVirtualClock(61000);
    TProfiles::Init();  // as the next start of the program
    WriteLog("second run");
    EXPECT_EQ(LogText(), "07/03/2026 09:06:04 second run\n");
}

TEST(Log, DeletedLogComesBackWithTheNextLine) {
    UseVirtualClock(0, kMorning);
    TProfiles::Init();
    WriteLog("before");
    ASSERT_TRUE(DeleteFilePath(GetLogPath()));
    EXPECT_FALSE(FileExists(GetLogPath()));
    // The file is opened and closed within each call; a handle kept open would go on writing to
    // the deleted file.
    EXPECT_EQ(WriteLog("after"), 0) << "fclose's result";
    EXPECT_EQ(LogText(), "07/03/2026 09:05:03 after\n");
}

TEST(Log, UnwritableLogReportsZero) {
    UseVirtualClock(0, kMorning);
    TProfiles::Init();
    // Init() has already created the file, and a folder cannot be made while that name is taken.
    DeleteFilePath(GetLogPath());
    ASSERT_TRUE(MakeFolder(GetLogPath()));  // a folder where the file should be
    // A good write returns 0 too, as the test above shows, so the result does not tell a lost
    // line.
    EXPECT_EQ(WriteLog("lost"), 0);
    EXPECT_TRUE(IsFolder(GetLogPath()));
}

TEST(Log, DebuggerOutputGetsStampAndMessageApart) {
    UseVirtualClock(0, kMorning);
    TProfiles::Init();
    std::vector<std::string> texts;
    SetDebugOutputSink([](const char* text, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(text); },
                       &texts);
    WriteLog("ready %d", 3);
    // The sink holds a pointer to the local vector and must be gone before that is destroyed.
    SetDebugOutputSink(nullptr, nullptr);
    EXPECT_EQ(texts, (std::vector<std::string>{"07/03/2026 09:05:03 ", "ready 3\n"}));
    EXPECT_EQ(LogText(), texts[0] + texts[1]) << "the file holds exactly what the debugger got";
}
