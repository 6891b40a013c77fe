/*
 * Checks the credits from their XML text to the rolling picture. Some cases hand a document
 * straight to TCreditsScreen::Parse and read back the lines or the log; one of them then calls
 * Frame itself to look at the glyphs. Others enter StateCredits through the application and watch
 * when it asks for the main menu. The line list is static state shared by all of these, so the
 * fixture frees it after each test.
 */
#include "screens/CreditsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/RenderList.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

class CreditsScreenTest : public ScreenTest {
protected:
    // Cases that call Parse directly do not go through the screen's leave, which is what otherwise
    // frees the lines. They are freed before the base fixture is torn down.
    void TearDown() override {
        TCreditsScreen::FreeLines();
        ScreenTest::TearDown();
    }
    // The cast is unchecked, so the index must be below GetLineCount().
    static TCreditsText* Line(int32_t i) { return static_cast<TCreditsText*>(TCreditsScreen::GetLine(i)); }
};

TEST_F(CreditsScreenTest, LinesAreReadFromTheTextElements) {
    struct Case {
        const char* name;
        const char* element;
        int32_t lines;
        const char* key;  // null: a gap
        int32_t centred, height, font;
    };
    // A line without attributes is left-aligned, 30 high and in kFontMain18Black, and just the
    // align value "center" centres it. A gap is still a line: it has kNone as its text but keeps
    // its height, so it takes up room in the roll.
    const Case kCases[] = {
        {"centred", "<text align=\"center\">Credits</text>", 1, "Credits", 1, 30, kFontMain18Black},
        {"left without align", "<text>Credits</text>", 1, "Credits", 0, 30, kFontMain18Black},
        {"another align is left", "<text align=\"right\">Credits</text>", 1, "Credits", 0, 30, kFontMain18Black},
        {"a height and a font", "<text height=\"44\" font=\"CreditsHeader\">Credits</text>", 1, "Credits", 0, 44,
         kFontCreditsHeader},
        {"a height of 0", "<text height=\"0\">Credits</text>", 1, "Credits", 0, 0, kFontMain18Black},
        {"an unknown font", "<text font=\"Comic\">Credits</text>", 1, "Credits", 0, 30, kFontMain18Black},
        {"an unknown key is a gap", "<text>NoSuchKey</text>", 1, nullptr, 0, 30, kFontMain18Black},
        {"no text is a gap", "<text height=\"12\"/>", 1, nullptr, 0, 12, kFontMain18Black},
        {"other elements make no line", "<image align=\"center\"/>", 0, nullptr, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        TCreditsScreen::Parse((std::string("<credits>") + c.element + "</credits>").c_str(), "test");
        // Each case expects just its own lines, so Parse must replace the list left by the case
        // before, not add to it.
        ASSERT_EQ(TCreditsScreen::GetLineCount(), c.lines) << c.name;
        // With no lines there is no Line(0) to read.
        if (c.lines == 0) continue;
        EXPECT_EQ(Line(0)->GetTextId(), c.key ? TLocalization::FindKey(c.key) : kNone) << c.name;
        EXPECT_EQ(Line(0)->IsCentred(), c.centred) << c.name;
        EXPECT_EQ(Line(0)->GetHeight(), c.height) << c.name;
        EXPECT_EQ(Line(0)->GetFont(), c.font) << c.name;
    }
}

TEST_F(CreditsScreenTest, RefusedDocumentsAndLongListsAreLogged) {
    struct Case {
        const char* name;
        std::string text;
        int32_t lines;
        const char* log;
    };
    // Three lines more than the capacity. The log text expected below spells out both the 3 and
    // the 2048, so it has to change along with kMaxCreditsLines.
    std::string many = "<credits>";
    for (int i = 0; i < kMaxCreditsLines + 3; ++i) many += "<text>Credits</text>";
    many += "</credits>";
    const Case kCases[] = {
        {"not XML", "<credits><text>", 0, "is not XML"},
        {"another root", "<titles><text>Credits</text></titles>", 0, "has no credits element"},
        {"lines past the capacity", many, kMaxCreditsLines, "has 3 lines past the first 2048"},
    };
    for (const Case& c : kCases) {
        // The log keeps growing through the test, so remembering its length lets each case look at
        // just what its own Parse added.
        const size_t before = LogText().size();
        TCreditsScreen::Parse(c.text.c_str(), "credits-test.xml");
        EXPECT_EQ(TCreditsScreen::GetLineCount(), c.lines) << c.name;
        const std::string logged = LogText().substr(before);
        EXPECT_NE(logged.find(c.log), std::string::npos) << c.name << ": " << logged;
        EXPECT_NE(logged.find("credits-test.xml"), std::string::npos) << c.name;
        // One newline means one message for the document, so the three surplus lines are reported
        // together and not one by one.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.name;
    }
}

TEST_F(CreditsScreenTest, TheRollEndsWhenItsLastLineHasLeftTheTop) {
    struct Case {
        const char* name;
        const char* text;
        int frames;  // credits frames up to the one that requests the main menu
    };
    const Case kCases[] = {
        // y = 800 - 2k must fall below 0: frame 401.
        {"an empty list shows the background for 401 frames", "<credits/>", 401},
        // The bottom of a 30-pixel line passes 0 when 800 - 2k + 30 < 0: frame 416.
        {"one line of 30 pixels", "<credits><text>Credits</text></credits>", 416},
        {"a line of height 0 takes no room", "<credits><text height=\"0\">Credits</text></credits>", 401},
        {"a missing file gives an empty list", nullptr, 401},
    };
    // The game's data is not needed past the set-up: the credits are the test's own.
    std::filesystem::remove("GameData");
    // The removal before this deletes a symbolic link itself, not its target, and throws on a
    // directory that still has contents, so real data is not emptied here. The new directory holds
    // just what each case writes.
    std::filesystem::create_directory("GameData");
    for (const Case& c : kCases) {
        // Without this the case with no text would find the file of the case before it.
        std::filesystem::remove("GameData/credits.xml");
        if (c.text) test::WriteFile("GameData/credits.xml", c.text);
        // Going through another state makes the credits be entered afresh, so the file written for
        // this case is read.
        Enter(StateReserved15);
        Enter(StateCredits);
        // Starts at 1 because entering the state has already run the first credits frame.
        int frames = 1;
        // The cap of 1000 turns a roll that never ends into a wrong count instead of a hang.
        while (g_application.GetNextState() == StateCredits && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST_F(CreditsScreenTest, CentredAndLeftLinesAndAGapOfNoHeight) {
    TCreditsScreen::Parse("<credits><text height=\"0\" align=\"center\">Credits</text><text>Credits</text></credits>",
                          "test");
    // The credits state is not entered here, since that would load the game's file over the two
    // lines just parsed. Frame is called directly instead.
    Enter(StateReserved15);
    // The roll starts below the screen: twenty frames bring it in.
    for (int i = 0; i < 20; ++i) TCreditsScreen::Frame(&g_application);
    // By the roll's formula the text is now at y = 800 - 2 * 20 = 760, within the 768 rows of the
    // screen.
    TRenderList* list = TCreditsScreen::GetRenderList();
    // The background has no picture here: every entry is a glyph; each line has its 7, in a group
    // of its own.
    ASSERT_EQ(list->GetCount(), 14);
    int32_t left[2] = {1024, 1024}, right[2] = {0, 0};
    for (int32_t i = 0; i < 14; ++i) {
        // Entries 0 to 6 belong to the centred line and 7 to 13 to the left one, so i / 7 is the
        // line's index.
        left[i / 7] = std::min(left[i / 7], list->GetEntry(i).x);
        right[i / 7] = std::max(right[i / 7], list->GetEntry(i).x);
    }
    EXPECT_LT(left[0], 512);
    EXPECT_GT(right[0], 512);
    // The right side is measured to the last glyph's x, not to where that glyph ends, so even a
    // centred line looks longer on the left. The 16 pixels allow for that.
    EXPECT_LE(512 - left[0] - (right[0] - 512), 16) << "centred on 512";
    EXPECT_GE(left[1], 150);
    EXPECT_LT(left[1], 160);
    EXPECT_EQ(list->GetEntry(0).y, list->GetEntry(7).y) << "the line of height 0 takes no room";
}

// The real screen through the state machine: a button still held from the menu's click does not
// end it, a press does.
TEST_F(CreditsScreenTest, OnlyAFreshPressReturnsToTheMenu) {
    TProfiles::Rename(0, u"Ann");
    TProfiles::Select(0);
    Enter(StateMainMenu);
    ASSERT_EQ(g_application.GetState(), StateMainMenu);
    // The button goes down in the menu and is still held when the credits begin.
    Pointer(600, 700, true);
    g_application.Step();
    Pointer(600, 700, true);
    g_application.SetNextState(StateCredits);
    g_application.Step();
    ASSERT_EQ(g_application.GetState(), StateCredits);
    EXPECT_GT(TCreditsScreen::GetLineCount(), 100) << "the game's credits";
    // Holding on for more frames shows that the carried-over button is ignored throughout, not
    // just on the first frame.
    for (int i = 0; i < 5; ++i) {
        Pointer(600, 700, true);
        g_application.Step();
    }
    EXPECT_EQ(g_application.GetState(), StateCredits);
    SaveFrame("credits");
    // A frame with the button up, so that the press after it is a new one.
    Step();
    PressAt(600, 700);
    EXPECT_EQ(g_application.GetState(), StateMainMenu);
    EXPECT_EQ(TCreditsScreen::GetLineCount(), 0) << "the leave frees the lines";
}

}  // namespace
