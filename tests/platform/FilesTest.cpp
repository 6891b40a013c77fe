/*
 * Runs the file helpers on real files, mostly by relative name in the current folder, and checks
 * both what a call returns and what it leaves on disk. A refused change must leave the old
 * contents in place. The tests of the data folder and of refused changes alter state of the whole
 * process, the environment and the change hook, so their order of setting, calling and resetting
 * matters.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "tests/support/TestSupport.h"

TEST(Files, PatternMatchIgnoresCase) {
    struct Case { const char* pattern; const char* name; bool match; };
    // The pattern has to cover the whole name, so a suffix after .dat is no match. A question mark
    // takes exactly one character, and *.* accepts a name without a dot.
    static const Case kCases[] = {
        {"*.dat", "profile.dat", true},   {"*.dat", "AUTOSAVE0.DAT", true},
        {"*.dat", "profile.dat.tmp-1", false}, {"*.dat", "dat", false},
        {"*.*", "noextension", true},     {"a?c", "abc", true},
        {"a?c", "ac", false},             {"*", "", true},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(MatchFilePattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(Files, MoveFailsWhenTargetExists) {
    test::WriteFile("a", "first");
    test::WriteFile("b", "second");
    // The refusal must leave both files as they were. The same source then moves to a free name,
    // which shows that the existing target was the reason.
    EXPECT_FALSE(MoveFileNoReplace("a", "b"));
    EXPECT_EQ(test::ReadFile("b"), "second");
    EXPECT_TRUE(test::Exists("a"));
    EXPECT_TRUE(MoveFileNoReplace("a", "c"));
    EXPECT_FALSE(test::Exists("a"));
    EXPECT_EQ(test::ReadFile("c"), "first");
}

TEST(Files, DeleteNeverRemovesFolders) {
    ASSERT_TRUE(MakeFolder("sub"));
    EXPECT_TRUE(MakeFolder("sub"));  // an existing folder is no error
    // The folder is empty, so it is refused for being a folder and not for having contents.
    EXPECT_FALSE(DeleteFilePath("sub"));
    EXPECT_TRUE(IsFolder("sub"));
}

TEST(Files, ListsWithWriteTimes) {
    test::WriteFile("one.DAT", "1");
    test::WriteFile("two.dat", "2");
    test::WriteFile("three.txt", "3");
    // A fixed time is set here and read back through the listing, so both calls must use the same
    // unit and lose no precision.
    ASSERT_TRUE(SetFileWriteTime("one.DAT", 1000000000LL * 100));
    std::vector<TFolderEntry> entries;
    ASSERT_TRUE(ListFolder(".", "*.dat", &entries));
    // A folder is listed in no fixed order, so the entries are sorted before they are checked by
    // index.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "one.DAT");
    EXPECT_EQ(entries[0].writeTime, 1000000000LL * 100);
    EXPECT_EQ(entries[1].name, "two.dat");
}

TEST(Files, AtomicWriteReplacesWholeFile) {
    test::WriteFile("f", "old contents");
    ASSERT_TRUE(WriteFileAtomically("f", "new", 3));
    EXPECT_EQ(test::ReadFile("f"), "new");
    std::vector<TFolderEntry> entries;
    ListFolder(".", "f*", &entries);
    EXPECT_EQ(entries.size(), 1u);  // no temporary left behind
    // The write does not create folders, so a missing one makes it fail.
    EXPECT_FALSE(WriteFileAtomically("missing-folder/f", "x", 1));
}

TEST(Files, FormatPathTurnsBackslashes) {
    char out[64];
    EXPECT_TRUE(FormatPath(out, sizeof out, "%s\\DATA00", "/a/b"));
    EXPECT_STREQ(out, "/a/b/DATA00");
    // Eight bytes hold seven characters and the terminator. The result is false because the text
    // was cut, yet the buffer still holds a terminated string.
    EXPECT_FALSE(FormatPath(out, 8, "%s", "0123456789"));
    EXPECT_STREQ(out, "0123456");
}

TEST(Files, CommonAppDataFolder) {
    const std::string saveXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    const char* home = getenv("HOME");
    // The value is copied because setenv may overwrite or free the text getenv pointed to. The
    // pointer itself is later only compared with null.
    const std::string saveHome = home ? home : "";
    // The user database gives the home folder whatever HOME says, so the expected path does not
    // depend on the variables changed below.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountShare = std::string(account->pw_dir) + "/.local/share";
    // This path has 5001 characters and cannot fit the 2048 byte buffer used below.
    const std::string tooLong = "/" + std::string(5000, 'x');
    struct Case { const char* name; const char* xdg; const char* home; bool ok; std::string expected; };
    const Case kCases[] = {
        {"absolute XDG_DATA_HOME", "/data/xdg", "/home/ann", true, "/data/xdg"},
        {"relative XDG_DATA_HOME is passed over", "rel/xdg", "/home/ann", true, "/home/ann/.local/share"},
        {"no XDG_DATA_HOME", nullptr, "/home/bo", true, "/home/bo/.local/share"},
        {"no HOME: the account's home, never a shared folder", nullptr, nullptr, true, accountShare},
        {"empty HOME", "", "", true, accountShare},
        {"too long", tooLong.c_str(), "/home/ann", false, ""},
    };
    for (const Case& c : kCases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        // The old text shows that a failing call also writes the buffer: the case that is too long
        // expects an empty string, not junk.
        char out[2048] = "junk";
        EXPECT_EQ(GetCommonAppDataPath(out, sizeof out), c.ok) << c.name;
        EXPECT_EQ(std::string(out), c.expected) << c.name;
    }
    setenv("XDG_DATA_HOME", saveXdg.c_str(), 1);
    if (home) setenv("HOME", saveHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST(Files, FileViewShowsTheWholeFileAndKeepsWritesToItself) {
    std::string bytes(10000, 'x');
    // The letters repeat every 26 bytes, which does not divide 4096, so a page mapped at the wrong
    // offset would show different text.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    test::WriteFile("whole", bytes);
    FILE* f = fopen("whole", "rb");
    ASSERT_NE(f, nullptr);
    TFileView view;
    ASSERT_TRUE(MapFileView(f, &view));
    fclose(f);  // the view outlives its stream
    ASSERT_EQ(view.size, 10000);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(view.data), 10000), bytes);
    // Ranges in, across and past the end are read in, or passed over, without a fault.
    LoadFileViewRange(view, 0, 10000);
    // With 4096 byte pages these two bytes lie on either side of a page boundary. The calls after
    // it run past the end at 10000, start beyond it, and start before the beginning.
    LoadFileViewRange(view, 4095, 2);
    LoadFileViewRange(view, 9000, 5000);
    LoadFileViewRange(view, 20000, 10);
    LoadFileViewRange(view, -5, 10);
    view.data[0] = 'Z';
    EXPECT_EQ(view.data[0], 'Z');
    UnmapFileView(&view);
    EXPECT_EQ(view.data, nullptr);
    EXPECT_EQ(test::ReadFile("whole"), bytes) << "a write into the view reached the file";

    struct Case { const char* name; const char* path; };
    const Case kCases[] = {{"empty file", "empty"}, {"folder", "."}};
    test::WriteFile("empty", "");
    for (const Case& c : kCases) {
        FILE* g = fopen(c.path, "rb");
        ASSERT_NE(g, nullptr) << c.name;
        // A folder opens as a stream here, so the refusal has to come from MapFileView itself.
        EXPECT_FALSE(MapFileView(g, &view)) << c.name;
        EXPECT_EQ(view.data, nullptr) << c.name;
        fclose(g);
    }
    EXPECT_FALSE(MapFileView(nullptr, &view)) << "no stream";
}

namespace {
int g_refusedChanges = 0;
// The value returned here is the error that the refused call must leave in errno. The counter
// shows how often the hook was asked.
int RefuseEveryChange(TFileChange, const char*) {
    ++g_refusedChanges;
    return ENOSPC;
}
}  // namespace

TEST(Files, ChangesFailOnCueAndTouchNothing) {
    struct Case { const char* name; bool (*change)(); };
    const Case kCases[] = {
        {"delete", [] { return DeleteFilePath("a"); }},
        {"move", [] { return MoveFileNoReplace("a", "c"); }},
        {"replace", [] { return ReplaceFilePath("a", "b"); }},
        {"atomic write", [] { return WriteFileAtomically("b", "new", 3); }},
    };
    for (const Case& c : kCases) {
        // Both files are written anew for each case, before the hook is set, so all the cases
        // start from the same contents.
        test::WriteFile("a", "first");
        test::WriteFile("b", "second");
        g_refusedChanges = 0;
        SetFileChangeHook(RefuseEveryChange);
        errno = 0;
        EXPECT_FALSE(c.change()) << c.name;
        // The error is saved at once because later calls may change errno. The hook then comes off
        // before the checks and the next case's setup.
        const int error = errno;
        SetFileChangeHook(nullptr);
        EXPECT_EQ(error, ENOSPC) << c.name;
        EXPECT_EQ(g_refusedChanges, 1) << c.name;
        EXPECT_EQ(test::ReadFile("a"), "first") << c.name;
        EXPECT_EQ(test::ReadFile("b"), "second") << c.name;
        EXPECT_FALSE(test::Exists("c")) << c.name;
        EXPECT_FALSE(test::Exists("b.tmp")) << c.name << ": the temporary is removed";
    }
}
