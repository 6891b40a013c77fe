/*
 * Checks the text input dialog, which is opened from another state, takes typed characters and
 * hands the text to a callback when it ends. Open names the caller's callback, the allowed
 * characters and the maximum; OnChar and the keys change the text; and Finish, Enter, Escape or a
 * button ends the dialog and leads back to the caller's state. A change of state takes effect with
 * the next Step, so the tests step after opening and after ending.
 */
#include "screens/TextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

// One call of the callback. The text is copied, so it can be checked after the dialog has gone.
struct TAnswer {
    std::u16string text;
    int32_t ok;
};
// Global, because the callback is a plain function and cannot reach the test object. SetUp empties
// it, so answers do not leak from one test into the next.
std::vector<TAnswer> g_answers;
int Record(const char16_t* text, int32_t ok, TApplication*) {
    g_answers.push_back({text, ok});
    return 1;
}

// The state the dialog is opened from, and the one it must return to.
constexpr int32_t kCaller = StateReserved15;

class TextInputTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_answers.clear();
        Enter(kCaller);
    }
    void Open(int32_t allowedKey, int32_t maximum, const char16_t* initial, int32_t canCancel) {
        TTextInput::Open(TLocalization::FindKey("InputProfileName"), allowedKey, maximum, initial, Record, canCancel,
                         &g_application);
        Step();
        ASSERT_EQ(g_application.GetState(), StateTextInput);
    }
    // Whether a typed unit clicked: the click restarts effect 8.
    bool TypeAndClick(char16_t unit) {
        // The effect is stopped first, so that a click still sounding from the character before is
        // not taken for a new one.
        StopSfx(8);
        g_application.OnChar(unit);
        return GetSfx(8)->IsPlaying();
    }
};

TEST_F(TextInputTest, TypedCharactersFollowTheSetAndTheMaximum) {
    struct Case {
        const char* name;
        int32_t allowedKey;
        int32_t maximum;
        const char16_t* initial;
        std::u16string typed;
        std::u16string text;
        std::vector<bool> clicks;  // one per typed unit
    };
    const int32_t player = kTextPlayerInputSymbols, dog = kTextDogInputSymbols;
    // The text holds two characters fewer than the maximum: 11 for 13, and 6 for 8. An initial
    // text is cut at 18 whatever the maximum is, so it may be too long for typing. In the last row
    // 14 characters refuse the x, four deletions leave 10, and then an x fits as the eleventh.
    const Case kCases[] = {
        {"maximum 13 refuses the twelfth character", player, 13, nullptr, u"abcdefghijkl", u"abcdefghijk",
         {true, true, true, true, true, true, true, true, true, true, true, false}},
        {"maximum 8 refuses the seventh", dog, 8, nullptr, u"Rufusxy", u"Rufusx", {true, true, true, true, true, true, false}},
        {"a leading space is refused but clicks", player, 13, nullptr, u" A", u"A", {true, true}},
        {"a space after the first character is taken", player, 13, nullptr, u"A B", u"A B", {true, true, true}},
        {"backspace removes the last character", player, 13, nullptr, u"Ab\b", u"A", {true, true, true}},
        {"backspace on an empty text is a refused character", player, 13, nullptr, u"\b", u"", {false}},
        {"characters outside the set are ignored silently", player, 13, nullptr, u"A!\u00e9Z", u"AZ",
         {true, false, false, true}},
        {"the dog's set has no digits", dog, 8, nullptr, u"Rex9", u"Rex", {true, true, true, false}},
        {"an initial text is cut to 18 characters", player, 13, u"abcdefghijklmnopqrstu", u"", u"abcdefghijklmnopqr", {}},
        {"past the maximum nothing is taken until a deletion", player, 13, u"abcdefghijklmn", u"x\b\b\b\bx",
         u"abcdefghijx", {false, true, true, true, true, true}},
    };
    for (const Case& c : kCases) {
        Open(c.allowedKey, c.maximum, c.initial, 1);
        std::vector<bool> clicks;
        for (char16_t unit : c.typed) clicks.push_back(TypeAndClick(unit));
        EXPECT_EQ(std::u16string(TTextInput::GetText()), c.text) << c.name;
        EXPECT_EQ(TTextInput::GetLength(), static_cast<int32_t>(c.text.size())) << c.name;
        // Clicks are compared character by character, since a click does not always mean that the
        // text changed: a leading space clicks and is still refused.
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Ends the dialog without accepting, so that the next case opens it from the caller's
        // state again.
        TTextInput::Finish(&g_application, 0);
        Step();
    }
}

TEST_F(TextInputTest, EnterAndEscapeEndTheDialogOnlyWhenAllowed) {
    struct Case {
        const char* name;
        int32_t canCancel;
        std::u16string typed;
        int key;
        bool ends;
        int32_t ok;
    };
    const Case kCases[] = {
        {"Enter on an empty text does nothing", 1, u"", kKeyEnter, false, 0},
        {"Enter with a text accepts it", 0, u"Ann", kKeyEnter, true, 1},
        {"Escape without cancel does nothing", 0, u"Ann", kKeyEscape, false, 0},
        {"Escape with cancel cancels", 1, u"Ann", kKeyEscape, true, 0},
        {"Space does nothing", 1, u"Ann", kKeySpace, false, 0},
    };
    for (const Case& c : kCases) {
        // Each case counts its answers from zero, whatever the case before has left.
        g_answers.clear();
        Open(kTextPlayerInputSymbols, 13, nullptr, c.canCancel);
        Type(c.typed);
        Key(c.key);
        if (c.ends) {
            Step();
            EXPECT_EQ(g_application.GetState(), kCaller) << c.name;
            ASSERT_EQ(g_answers.size(), 1u) << c.name;
            // The callback gets the typed text on a cancel too, so only ok tells the two endings
            // apart.
            EXPECT_EQ(g_answers[0].text, c.typed) << c.name;
            EXPECT_EQ(g_answers[0].ok, c.ok) << c.name;
            EXPECT_EQ(TTextInput::GetCallerState(), kNone) << c.name;
        } else {
            EXPECT_EQ(g_application.GetState(), StateTextInput) << c.name;
            EXPECT_TRUE(g_answers.empty()) << c.name;
            // The key did not end the dialog, so it is closed here before the next case opens it.
            TTextInput::Finish(&g_application, 0);
            Step();
        }
    }
}

TEST_F(TextInputTest, ButtonsByTheCancelOption) {
    Open(kTextPlayerInputSymbols, 13, nullptr, 1);
    // The pointers are fetched once and still used after the second Open, since the dialog keeps
    // the same two buttons.
    TButton* ok = TTextInput::GetOkButton();
    TButton* cancel = TTextInput::GetCancelButton();
    EXPECT_EQ(ok->GetX(), 337);
    EXPECT_EQ(cancel->GetX(), 545);
    EXPECT_EQ(cancel->IsHidden(), 0);
    Step();
    EXPECT_EQ(ok->IsDisabled(), 1) << "no text yet";
    // A click on the disabled "Ok" does nothing.
    ClickAt(ok->GetCenterX(), ok->GetCenterY());
    EXPECT_EQ(g_application.GetState(), StateTextInput);
    Type(u"Ann");
    // Ok follows the text with the next frame, not at the moment of typing.
    Step();
    EXPECT_EQ(ok->IsDisabled(), 0);
    SaveFrame("text-input");
    ClickAt(ok->GetCenterX(), ok->GetCenterY());
    Step();
    EXPECT_EQ(g_application.GetState(), kCaller);
    ASSERT_EQ(g_answers.size(), 1u);
    EXPECT_EQ(g_answers[0].ok, 1);

    Open(kTextDogInputSymbols, 8, u"Rufus", 0);
    // Without a Cancel button Ok stands alone and moves from 337 to 450.
    EXPECT_EQ(ok->GetX(), 450);
    EXPECT_EQ(cancel->IsHidden(), 1);
    EXPECT_EQ(std::u16string(TTextInput::GetText()), u"Rufus");
    ClickAt(cancel->GetCenterX(), cancel->GetCenterY() + 60);
    EXPECT_EQ(g_application.GetState(), StateTextInput);
}

}  // namespace
