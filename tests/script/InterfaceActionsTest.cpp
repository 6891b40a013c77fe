// The interface actions on the real camp: messages and captions through the real message box,
// the dog's name typed into the real text input, the waits on the selection, the journal's
// switches through a recording table, and the hints' switch.
#include <gtest/gtest.h>

#include "app/ScriptScreenTable.h"

#include <string>
#include <vector>

#include "engine/Localization.h"
#include "platform/KeyCodes.h"
#include "screens/MessageBox.h"
#include "screens/TextInput.h"
#include "script/Hints.h"
#include "script/ScriptMessage.h"
#include "script/ScriptRegisters.h"
#include "tests/script/CampSceneFixture.h"

namespace {

using scene_test::CampSceneTest;

constexpr int32_t kKey = 710, kSecond = 711;

TScriptMessage g_first, g_second;
int32_t g_opcode = kActionShowMessage;

void TwoMessages() {
    TScriptStore::BeginScript(kKey);
    TScriptStore::AddActionRecord(g_opcode, g_first);
    TScriptStore::AddActionRecord(g_opcode, g_second);
    TScriptStore::EndScript();
}

class InterfaceActions : public CampSceneTest {
protected:
    // Frames until the script is finished, 0 past the limit.
    int FramesToFinish(int32_t key, int limit = 200) {
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (TScriptStore::IsFinished(key)) return f;
        }
        return 0;
    }
};

// Each record is shown once, only while no other box is up, and its action is done in the frame
// that sees its box closed; the next record shows in the frame after.
TEST_F(InterfaceActions, MessagesAndCaptionsShowOnceAndWaitForTheirBox) {
    const int32_t text = TLocalization::FindKey("EventNewGoalAdded");
    struct Case {
        const char* name;
        int32_t opcode;
        bool caption;
    };
    const Case kCases[] = {{"two messages", kActionShowMessage, false}, {"two captions", kActionShowCaption, true}};
    for (const Case& c : kCases) {
        g_opcode = c.opcode;
        g_first = TScriptMessage();
        g_second = TScriptMessage();
        if (c.caption) {
            message_record::SetCaption(g_first, 0, 0, text, 260, 430, kNoMessage, 0, 0, 1, kNoMessage, kNoMessage, kKey);
            message_record::SetCaption(g_second, 0, 0, text, 260, 430, kNoMessage, 0, 0, 1, kNoMessage, kNoMessage,
                                       kKey);
        } else {
            message_record::SetText(g_first, text);
            message_record::SetText(g_second, text);
        }
        ASSERT_NE(g_first.serial, g_second.serial) << c.name;

        // A box of someone else's is up: the script waits for it.
        TMessageInfo other;
        other.SetText(text);
        TMessageBox::Show(other, &g_application);
        Step(2);
        ASSERT_EQ(g_application.GetState(), StateMessageBox) << c.name;
        Build(TwoMessages);
        Step(3);
        EXPECT_EQ(TMessageBox::GetShownId(), other.serial) << c.name << ": the other box stays";

        TMessageBox::Dismiss();
        int shownFirst = 0, shownSecond = 0, firstGone = 0;
        for (int f = 1; f <= 120 && !shownSecond; ++f) {
            Step();
            if (!shownFirst && TMessageBox::GetShownId() == g_first.serial) {
                shownFirst = f;
                Step(20);  // the box opens and stands
                EXPECT_EQ(TMessageBox::GetShownId(), g_first.serial) << c.name << ": shown once";
                TMessageBox::Dismiss();
            }
            if (shownFirst && !firstGone && !TMessageBox::IsVisible()) firstGone = f;
            if (TMessageBox::GetShownId() == g_second.serial) shownSecond = f;
        }
        EXPECT_GT(shownFirst, 0) << c.name;
        EXPECT_GT(shownSecond, firstGone) << c.name << ": the second follows the first's close";
        Step(20);
        TMessageBox::Dismiss();
        EXPECT_GT(FramesToFinish(kKey), 0) << c.name;
        EXPECT_EQ(TMessageBox::IsVisible(), 0) << c.name;
        StepUntil(StateGame, 30);
    }
}

void AskTheDog() {
    TScriptStore::BeginScript(kKey);
    TScriptStore::AddAction(kActionAskName, {kDogId, TLocalization::FindKey("EnterAnimalName"),
                                             TLocalization::FindKey("DefaultAnimalName")});
    TScriptStore::EndScript();
}

// The dialog offers the default name; the player rubs it out, types a new one, which the dialog
// bounds, and confirms it: the dog is named and the action is done once the dialog has gone.
TEST_F(InterfaceActions, TheDogIsNamedThroughTheTextInput) {
    const int32_t dog = Dog(107);
    Build(AskTheDog);
    Step(2);
    EXPECT_EQ(g_application.GetState(), StateTextInput);
    EXPECT_EQ(TScriptRegisters::Get(kRegNamedWalker), kDogId);
    EXPECT_EQ(std::u16string(TTextInput::GetText()), u"Rufus");
    EXPECT_EQ(TTextInput::CanCancel(), 0);

    Key(kKeyEscape);
    EXPECT_EQ(g_application.GetState(), StateTextInput) << "it cannot be cancelled";
    // One unit a frame, as a player types: five rub-outs, then a name with a digit in it.
    for (char16_t unit : std::u16string(5, u'\b') + u"Bo1nes and more") {
        Type(std::u16string(1, unit));
        Step();
    }
    EXPECT_EQ(std::u16string(TTextInput::GetText()), u"Bones ") << "the dog's letters, as many as a length of 8 leaves";
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 0);
    Key(kKeyEnter);
    EXPECT_GT(FramesToFinish(kKey, 30), 0);
    EXPECT_EQ(std::u16string(TWalkers::Get(dog)->GetName()), u"Bones ");
    EXPECT_EQ(g_application.GetState(), StateGame);
}

// A dog that has gone before the answer: the name reaches nobody, with a log line.
TEST_F(InterfaceActions, ANameForAWalkerThatLeftIsLogged) {
    const int32_t dog = Dog(107);
    Build(AskTheDog);
    Step(2);
    ASSERT_EQ(g_application.GetState(), StateTextInput);
    TWalkers::Remove(dog);
    Key(kKeyEnter);
    EXPECT_GT(FramesToFinish(kKey, 30), 0);
    EXPECT_NE(LogText().find("The name entered is given to no walker: none has id 0"), std::string::npos);
}

void WaitOn(int32_t opcode) {
    TScriptStore::BeginScript(kKey);
    TScriptStore::AddAction(opcode);
    TScriptStore::EndScript();
}

TEST_F(InterfaceActions, TheSelectionWaitsSeeAChangeAndAPickThatEnded) {
    const int32_t a = Hire(3, 83), b = Hire(7, 84);
    TSelection::SetSelected(a);
    Build([] { WaitOn(kActionWaitSelectionChange); });
    Step(3);
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 0) << "the same character stays selected";
    TSelection::SetSelected(b);
    EXPECT_EQ(FramesToFinish(kKey, 3), 1);

    // 25: a pick under way counts; done only once it has ended.
    TSelection::StartPicking();
    Build([] { WaitOn(kActionWaitTargetPick); });
    Step(3);
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 0) << "still picking";
    TSelection::OrderSelected(kNone, kNone, kNone);
    EXPECT_EQ(FramesToFinish(kKey, 3), 1);

    // Without a pick seen, no end of one.
    Build([] { WaitOn(kActionWaitTargetPick); });
    Step(5);
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 0);
}

// The journal's switches go through the table the application hands in.
std::vector<std::string> g_journal;
int32_t g_clicked = 0;
const TScriptScreens kJournal = {
    ShowScriptMessage,
    TMessageBox::IsVisible,
    TMessageBox::GetShownId,
    TTextInput::Open,
    [](int32_t tab) { g_journal.push_back("tab " + std::to_string(tab)); },
    [](int32_t tab, int32_t flag) { g_journal.push_back("enable " + std::to_string(tab) + " " + std::to_string(flag)); },
    [](int32_t page) { g_journal.push_back("page " + std::to_string(page)); },
    nullptr,
    nullptr,
    [] { g_clicked = 0; },
    [] { return g_clicked; },
};

void JournalScript() {
    TScriptStore::BeginScript(kKey);
    TScriptStore::AddAction(kActionSetJournalTabEnabled, {2, 1});
    TScriptStore::AddAction(kActionMarkStorySeen, {19});
    TScriptStore::AddAction(kActionWaitJournalClick);
    TScriptStore::AddAction(kActionOpenJournalTab, {3});
    TScriptStore::EndScript();
    TScriptStore::BeginScript(kSecond);
    TScriptStore::AddAction(kActionMarkStorySeen, {20});
    TScriptStore::EndScript();
}

TEST_F(InterfaceActions, TheJournalsSwitchesAndItsClickWait) {
    g_journal.clear();
    g_clicked = 1;  // a click before the wait began is not the one it waits for
    UseScriptScreens(&kJournal);
    Build(JournalScript);
    Step(3);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"enable 2 1", "page 19"}));
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 0);
    EXPECT_NE(LogText().find("value 0 is 20, outside"), std::string::npos) << "page 20 is past the story";
    g_clicked = 1;
    Step();
    EXPECT_EQ(g_journal.back(), "tab 3");
    EXPECT_EQ(g_application.GetNextState(), StateJournal);
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 1);
}

// 98 off clears the panel's notices at once; on again, the hints post again.
TEST_F(InterfaceActions, TheHintsSwitchClearsThePanel) {
    static int32_t s_shown = 3, s_expired = 0;
    static const THintNotices kPanel = {nullptr,
                                        [] { return s_shown > 0 ? 1 : 0; },
                                        [] { return s_shown; },
                                        [](int32_t) { return 14; },
                                        [](int32_t) { return 0; },
                                        [](int32_t) {
                                            --s_shown;
                                            ++s_expired;
                                        }};
    THints::UseNotices(&kPanel);
    THints::Enable();
    Build([] {
        TScriptStore::BeginScript(kKey);
        TScriptStore::AddAction(kActionSetHintsEnabled, {0});
        TScriptStore::EndScript();
    });
    EXPECT_EQ(FramesToFinish(kKey, 3), 1);
    EXPECT_EQ(THints::IsEnabled(), 0);
    EXPECT_EQ(s_shown, 0);
    EXPECT_EQ(s_expired, 3);
    Build([] {
        TScriptStore::BeginScript(kKey);
        TScriptStore::AddAction(kActionSetHintsEnabled, {1});
        TScriptStore::EndScript();
    });
    EXPECT_EQ(FramesToFinish(kKey, 3), 1);
    EXPECT_EQ(THints::IsEnabled(), 1);
    THints::UseNotices(nullptr);
}

}  // namespace
