#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Files.h"
#include "tests/support/TestSupport.h"

TEST(Files, PatternMatchIgnoresCase) {
    struct Case { const char* pattern; const char* name; bool match; };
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
    EXPECT_FALSE(DeleteFilePath("sub"));
    EXPECT_TRUE(IsFolder("sub"));
}

TEST(Files, ListsWithWriteTimes) {
    test::WriteFile("one.DAT", "1");
    test::WriteFile("two.dat", "2");
    test::WriteFile("three.txt", "3");
    ASSERT_TRUE(SetFileWriteTime("one.DAT", 1000000000LL * 100));
    std::vector<TFolderEntry> entries;
    ASSERT_TRUE(ListFolder(".", "*.dat", &entries));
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
    EXPECT_FALSE(WriteFileAtomically("missing-folder/f", "x", 1));
}

TEST(Files, FormatPathTurnsBackslashes) {
    char out[64];
    EXPECT_TRUE(FormatPath(out, sizeof out, "%s\\DATA00", "/a/b"));
    EXPECT_STREQ(out, "/a/b/DATA00");
    EXPECT_FALSE(FormatPath(out, 8, "%s", "0123456789"));
    EXPECT_STREQ(out, "0123456");
}
