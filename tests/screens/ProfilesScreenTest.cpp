/*
 * Drives the profiles screen through rows, buttons and typed names, and checks which state follows
 * and what the slots then hold. Creating a profile leads to the text input and, for a name already
 * taken, to a message box. Profiles sit in numbered slots, each with a folder of the same number
 * for its files, so some tests write or look for files there. The buttons depend on the selected
 * slot, so a row is pressed first when another slot is meant.
 */
#include "screens/ProfilesScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

constexpr int kRowX = 460;
// The middle of a row: rows are 32 pixels high and the first begins at 251, so row 0 is pressed at
// 267 and row 3 at 363.
int RowY(int row) { return 267 + 32 * row; }
constexpr int kAcceptX = 520, kAcceptY = 512;
constexpr int kCreateX = 640, kCreateY = 254;
constexpr int kDeleteX = 645, kDeleteY = 319;
constexpr int kYesX = 407, kNoX = 615, kAnswerY = 508;

class ProfilesScreenTest : public ScreenTest {
protected:
    // The menu with a current profile Ann in slot 0, then the profiles screen over it.
    void OpenWithAnn() {
        // Slot 0 needs its name before the menu is entered, or the menu would lead to the
        // first-run name input.
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        Enter(StateMainMenu);
        g_application.SetNextState(StateProfiles);
        Step();
        ASSERT_EQ(g_application.GetState(), StateProfiles);
    }
    // Create in the selected slot, the name typed and accepted.
    void CreateName(const std::u16string& name) {
        // Needs an empty slot selected, as Create is disabled on a named one. The helper stops
        // right after Enter because what follows differs: the profiles screen again, or the
        // question about a duplicate.
        ClickAt(kCreateX, kCreateY);
        ASSERT_TRUE(StepUntil(StateTextInput));
        EXPECT_EQ(TTextInput::CanCancel(), 1);
        Type(name);
        Key(kKeyEnter);
    }
};

TEST_F(ProfilesScreenTest, TheFirstRunAsksForANameWithoutCancelAndGoesOnToTheMenu) {
    // No profile has a name yet, so the menu itself leads to the input. Escape must do nothing
    // here, and the accepted name goes into slot 0, which becomes current.
    Enter(StateMainMenu);
    ASSERT_TRUE(StepUntil(StateTextInput));
    EXPECT_EQ(TTextInput::CanCancel(), 0);
    EXPECT_EQ(TProfilesScreen::GetSelected(), 0);
    Key(kKeyEscape);
    EXPECT_EQ(g_application.GetState(), StateTextInput) << "no cancel";
    Type(u"Ann");
    SaveFrame("first-name");
    Key(kKeyEnter);
    ASSERT_TRUE(StepUntil(StateMainMenu));
    EXPECT_EQ(TProfiles::GetCurrent(), 0);
    EXPECT_EQ(std::u16string(TProfiles::GetName(0)), u"Ann");
}

TEST_F(ProfilesScreenTest, ButtonsFollowTheSelectedSlot) {
    OpenWithAnn();
    Step();
    EXPECT_EQ(TProfilesScreen::GetSelected(), 0);
    EXPECT_EQ(TProfilesScreen::GetButton(kProfilesAccept)->IsDisabled(), 0);
    EXPECT_EQ(TProfilesScreen::GetButton(kProfilesDelete)->IsDisabled(), 0);
    EXPECT_EQ(TProfilesScreen::GetButton(kProfilesCreate)->IsDisabled(), 1);
    // Slot 3 is empty, so Accept and Create swap: the first is disabled and the second enabled,
    // the reverse of the named slot 0.
    PressAt(kRowX, RowY(3));
    Step();
    EXPECT_EQ(TProfilesScreen::GetSelected(), 3);
    EXPECT_EQ(TProfilesScreen::GetHovered(), 3);
    EXPECT_EQ(TProfilesScreen::GetButton(kProfilesAccept)->IsDisabled(), 1);
    EXPECT_EQ(TProfilesScreen::GetButton(kProfilesCreate)->IsDisabled(), 0);
    SaveFrame("profiles");
    struct Row {
        int x, y, row;
    };
    // Points on both sides of the edges: x counts from 345 to 574 and y from 251 to 474. Seven
    // rows of 32 pixels make 224, so 251 + 224 = 475 is the first line below the table, and 283 is
    // the first of row 1.
    for (const Row& r : {Row{345, 251, 0}, Row{574, 282, 0}, Row{574, 283, 1}, Row{344, 300, kNone}, Row{575, 300, kNone},
                         Row{400, 474, 6}, Row{400, 475, kNone}})
        EXPECT_EQ(TProfilesScreen::RowAt(r.x, r.y), r.row) << r.x << "," << r.y;
}

TEST_F(ProfilesScreenTest, ANewNameIsMadeCurrentAndAcceptLoadsItsSettings) {
    OpenWithAnn();
    PressAt(kRowX, RowY(2));
    CreateName(u"Bo");
    ASSERT_TRUE(StepUntil(StateProfiles));
    EXPECT_EQ(std::u16string(TProfiles::GetName(2)), u"Bo");
    EXPECT_EQ(TProfiles::GetCurrent(), 2) << "made current at once";
    // Written after the profile became current but before Accept, so the values checked below show
    // a read on accepting. An sfx enabled of 0 must arrive as a mute of 1.
    test::WriteFile(ProgramFolder() + "/2/settings.xml", "<settings><sfx enabled=\"0\" volume=\"777\"/></settings>");
    Step();
    ClickAt(kAcceptX, kAcceptY);
    ASSERT_TRUE(StepUntil(StateMainMenu));
    EXPECT_EQ(TSoundSystem::GetEffectsMute(), 1) << "the settings are read on accepting";
    EXPECT_EQ(TSoundSystem::GetEffectsVolume(), 777);
}

TEST_F(ProfilesScreenTest, ADuplicateNameIsQuestionedAndOneDifferingInCaseIsNot) {
    struct Case {
        const char* name;
        std::u16string typed;
        int answerX;  // 0: no question
        bool inputAgain;
        std::u16string slotName;
    };
    const Case kCases[] = {
        {"the same name, No", u"Ann", kNoX, false, u""},
        {"the same name, Yes: the input again with the name", u"Ann", kYesX, true, u""},
        {"only the case differs", u"ann", 0, false, u"ann"},
    };
    for (const Case& c : kCases) {
        // Slot 1 is emptied and the screen and application are set up again, so Create is
        // available there in each case.
        TProfilesScreen::Reset();
        TProfiles::Delete(1);
        g_application.Init();
        OpenWithAnn();
        PressAt(kRowX, RowY(1));
        CreateName(c.typed);
        if (c.answerX) {
            ASSERT_TRUE(StepUntil(StateMessageBox)) << c.name;
            EXPECT_EQ(TMessageBox::GetCallerState(), StateProfiles) << c.name;
            Step();
            ClickAt(c.answerX, kAnswerY);
            ASSERT_TRUE(StepUntil(c.inputAgain ? StateTextInput : StateProfiles)) << c.name;
            if (c.inputAgain) {
                // Yes reopens the input with the typed name still in it. Escape then cancels, and
                // slot 1 stays empty just as after No.
                EXPECT_EQ(std::u16string(TTextInput::GetText()), c.typed) << c.name;
                EXPECT_EQ(TTextInput::CanCancel(), 1) << c.name;
                Key(kKeyEscape);
                ASSERT_TRUE(StepUntil(StateProfiles)) << c.name;
            }
        } else {
            ASSERT_TRUE(StepUntil(StateProfiles)) << c.name;
        }
        EXPECT_EQ(std::u16string(TProfiles::GetName(1)), c.slotName) << c.name;
        // Slot 1 becomes current only when a name was stored in it; otherwise Ann in slot 0 stays
        // current.
        EXPECT_EQ(TProfiles::GetCurrent(), c.slotName.empty() ? 0 : 1) << c.name;
        // Moves on from the profiles screen, so the next case enters it anew.
        g_application.SetNextState(StateReserved15);
        Step();
    }
}

TEST_F(ProfilesScreenTest, DeletingTheCurrentProfileLeavesNoneAndNoSelection) {
    OpenWithAnn();
    // A file in the slot's folder, to show that deleting removes the save along with the name.
    test::WriteFile(ProgramFolder() + "/0/profile.dat", "a save");
    Step();
    ClickAt(kDeleteX, kDeleteY);
    ASSERT_TRUE(StepUntil(StateMessageBox));
    Step();
    ClickAt(kYesX, kAnswerY);
    ASSERT_TRUE(StepUntil(StateProfiles));
    Step();
    EXPECT_EQ(TProfiles::GetCurrent(), kNoSlot);
    EXPECT_EQ(std::u16string(TProfiles::GetName(0)), u"");
    EXPECT_FALSE(test::Exists(ProgramFolder() + "/0/profile.dat"));
    EXPECT_EQ(TProfilesScreen::GetSelected(), kNoSlot);
    // With no slot selected there is nothing to accept, delete or create in, so the loop expects
    // each button to be disabled.
    for (int32_t b = 0; b < kProfilesButtonCount; ++b) EXPECT_EQ(TProfilesScreen::GetButton(b)->IsDisabled(), 1) << b;
    // Accept is disabled: the screen stays until another named slot is accepted.
    ClickAt(kAcceptX, kAcceptY);
    EXPECT_EQ(g_application.GetState(), StateProfiles);
}

}  // namespace
