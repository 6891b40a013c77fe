#include "screens/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptStore.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenTest;

std::vector<int32_t> g_results;
std::vector<int32_t> g_cancelled;
void RecordResult(int32_t kind, TApplication*) { g_results.push_back(kind); }
void RecordCancel(int32_t key) { g_cancelled.push_back(key); }

// The caller of every box: a state without a screen of its own.
constexpr int32_t kCaller = StateReserved15;

class MessageBoxTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_results.clear();
        g_cancelled.clear();
        TMessageBox::SetScriptCancel(RecordCancel);
        Enter(kCaller);
    }
    void TearDown() override {
        TMessageBox::SetScriptCancel(nullptr);
        ScreenTest::TearDown();
    }
    static TMessageInfo Question(int32_t buttons) {
        TMessageInfo m;
        m.SetQuestion(TLocalization::FindKey("ConfirmationStartNewGame"), buttons, RecordResult);
        return m;
    }
    // The box's first frame, which sets it up.
    void ShowAndSetUp(const TMessageInfo& m) {
        ASSERT_NE(TMessageBox::Show(m, &g_application), kNoMessage);
        Step();
        ASSERT_EQ(g_application.GetState(), StateMessageBox);
    }
    static int32_t FadeAlpha() {
        // The fade is queued last, as tiles of one surface.
        TRenderList* list = TMessageBox::GetRenderList();
        if (list->GetCount() == 0 || TMessageBox::GetFadeCounter() < 0) return -1;
        const TSurface* tile = list->GetEntry(list->GetCount() - 1).surface;
        return tile && tile->width == 128 ? static_cast<int32_t>(tile->pixels[0] >> 24) : -1;
    }
};

TEST_F(MessageBoxTest, ButtonsStandInARowByTheirFlags) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t flags;
        std::vector<int32_t> xs;
        std::vector<int32_t> kinds;
        int32_t y;
    };
    const Case kCases[] = {
        {"Ok alone", kMessageStandard, kMessageOk, {441}, {kResultOk}, 486},
        {"Yes and No", kMessageStandard, kMessageYes | kMessageNo, {337, 545}, {kResultYes, kResultNo}, 486},
        {"three", kMessageStandard, kMessageOk | kMessageYes | kMessageNo, {285, 441, 597},
         {kResultOk, kResultYes, kResultNo}, 486},
        {"all four bits: the first three", kMessageStandard, 15, {285, 441, 597}, {kResultOk, kResultYes, kResultNo}, 486},
        {"the close button of a standard box", kMessageStandard, kMessageClose, {441}, {kResultClose}, 486},
        {"none", kMessageLayout, 0, {}, {}, 486},
        {"the caption box's close button", kMessageCaption, kMessageClose, {828}, {kResultClose}, 608},
    };
    for (const Case& c : kCases) {
        TMessageInfo m = Question(c.flags);
        m.kind = c.kind;
        const int64_t binds = screens_test::CountBinds();
        ShowAndSetUp(m);
        ASSERT_EQ(TMessageBox::GetButtonCount(), static_cast<int32_t>(c.xs.size())) << c.name;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(TMessageBox::GetButton(static_cast<int32_t>(i))->GetX(), c.xs[i]) << c.name << " button " << i;
            EXPECT_EQ(TMessageBox::GetButton(static_cast<int32_t>(i))->GetY(), c.y) << c.name << " button " << i;
        }
        if (c.kind == kMessageStandard && c.flags == (kMessageYes | kMessageNo)) SaveFrame("message-box-question");
        // Only a clicked button reports its kind; clicking the last one shows which.
        if (!c.kinds.empty()) {
            // A caption box takes no input until it has been revealed.
            if (c.kind == kMessageCaption) Step(kMessageFadeFrames + 1);
            TButton* last = TMessageBox::GetButton(static_cast<int32_t>(c.kinds.size()) - 1);
            g_results.clear();
            ClickAt(last->GetCenterX(), last->GetCenterY());
            ASSERT_TRUE(StepUntil(kCaller, 40)) << c.name;
            EXPECT_EQ(g_results, std::vector<int32_t>{c.kinds.back()}) << c.name;
        } else {
            TMessageBox::Dismiss();
            ASSERT_TRUE(StepUntil(kCaller, 40)) << c.name;
        }
        EXPECT_EQ(TMessageBox::IsVisible(), 0) << c.name;
        EXPECT_EQ(TMessageBox::GetShownId(), kNoMessage) << c.name;
        EXPECT_EQ(screens_test::CountBinds(), binds) << c.name << ": the closed box holds no picture";
    }
}

TEST_F(MessageBoxTest, KeysAndTheCountdownCloseWithoutAResult) {
    struct Case {
        const char* name;
        int key;        // 0: none
        int32_t countdown;
        int framesToCaller;  // steps after the set-up frame until the caller is current again
    };
    const Case kCases[] = {
        // The key is down in one frame and released in the next, which closes the box.
        {"Enter", kKeyEnter, kNoMessage, 3},
        {"Escape", kKeyEscape, kNoMessage, 3},
        {"Space", kKeySpace, kNoMessage, 3},
        // 3, 2, 1, 0 and then below 0 on the fourth frame after the set-up: the box closes there.
        {"a countdown of three frames", 0, 3, 4},
    };
    for (const Case& c : kCases) {
        TMessageInfo m = Question(kMessageYes | kMessageNo);
        m.countdown = c.countdown;
        ShowAndSetUp(m);
        int frames = 0;
        if (c.key) {
            Key(c.key);
            frames = 2;
        }
        while (g_application.GetState() != kCaller && frames < 20) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToCaller) << c.name;
        EXPECT_TRUE(g_results.empty()) << c.name << ": no result, so no callback";
        EXPECT_EQ(TMessageBox::GetCallerState(), kNoMessage) << c.name;
    }
}

TEST_F(MessageBoxTest, AKeyOutsideTheWindowIsNoAnswer) {
    ShowAndSetUp(Question(kMessageYes | kMessageNo));
    Pointer(-40, 300);
    HeadlessInput().keys[kKeyEnter] = 0x80;
    g_application.Step();
    Pointer(-40, 300);
    g_application.Step();
    EXPECT_EQ(g_application.GetState(), StateMessageBox);
    EXPECT_EQ(TMessageBox::GetClosingFlag(), 0);
}

TEST_F(MessageBoxTest, CaptionFadesInThroughBlackAndOutAgain) {
    TMessageInfo m;
    m.SetCaption(1, 1, TLocalization::FindKey("MessageGameEnd"), 512, 384, kNoMessage, 0, 0, 1, kNoMessage, kNoMessage, 77);
    m.callback = RecordResult;
    ShowAndSetUp(m);
    // Darkening the caller's picture: 13 frames, the set-up frame the first, the alpha rising.
    std::vector<int32_t> alphas = {FadeAlpha()};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(TMessageBox::GetContentFlag(), 0);
        Step();
        alphas.push_back(FadeAlpha());
    }
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]) << "darkening, frame " << i;
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_EQ(alphas.back(), 235);
    // Then the card brightens out of black.
    EXPECT_EQ(TMessageBox::GetContentFlag(), 1);
    EXPECT_EQ(TMessageBox::GetFadePhase(), 1);
    std::vector<int32_t> brightening;
    for (int i = 0; i < 13; ++i) {
        Step();
        brightening.push_back(FadeAlpha());
    }
    EXPECT_EQ(brightening.front(), 255);
    for (size_t i = 1; i < brightening.size(); ++i) EXPECT_LT(brightening[i], brightening[i - 1]) << i;
    EXPECT_EQ(TMessageBox::GetFadeCounter(), 0);
    SaveFrame("caption-box");

    // Input is ignored while a fade runs; now the close button cancels the key's scripts.
    TButton* close = TMessageBox::GetButton(0);
    ClickAt(close->GetCenterX(), close->GetCenterY());
    EXPECT_EQ(g_cancelled, std::vector<int32_t>{77});
    EXPECT_EQ(TMessageBox::GetClosingFlag(), 1);
    int frames = 0;
    while (g_application.GetState() != kCaller && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_EQ(g_application.GetState(), kCaller);
    EXPECT_EQ(g_results, std::vector<int32_t>{kResultClose});
}

TEST_F(MessageBoxTest, CaptionClosedByAPressOrAKeyCancelsNoScripts) {
    struct Case {
        const char* name;
        bool press;
    };
    for (const Case& c : {Case{"a press beside the button", true}, Case{"Escape", false}}) {
        g_cancelled.clear();
        g_results.clear();
        TMessageInfo m;
        m.SetCaption(0, 0, TLocalization::FindKey("MessageGameEnd"), 512, 384, kNoMessage, 0, 0, 1, kNoMessage,
                     kNoMessage, 77);
        m.callback = RecordResult;
        ShowAndSetUp(m);
        Step(13);
        ASSERT_EQ(TMessageBox::GetFadeCounter(), 0) << c.name;
        if (c.press) {
            PressAt(200, 200);
        } else {
            Key(kKeyEscape);
        }
        EXPECT_EQ(TMessageBox::GetClosingFlag(), 1) << c.name;
        ASSERT_TRUE(StepUntil(kCaller, 40)) << c.name;
        EXPECT_TRUE(g_cancelled.empty()) << c.name;
        EXPECT_TRUE(g_results.empty()) << c.name;
    }
}

// The countdown runs only while no fade does: a caption with countdown 0 and no fade first is
// first revealed (one nearly black frame, 13 brightening) and starts closing on the next frame.
TEST_F(MessageBoxTest, CaptionCountdownWaitsForTheReveal) {
    TMessageInfo m;
    m.SetCaption(0, 0, TLocalization::FindKey("MessageGameEnd"), 512, 384, kNoMessage, 0, 0, 0, 0, kNoMessage, kNoMessage);
    ShowAndSetUp(m);
    EXPECT_EQ(TMessageBox::GetButtonCount(), 0) << "no click-to-close: no button";
    EXPECT_EQ(TMessageBox::GetContentFlag(), 1) << "after the single darkening frame";
    Step(13);
    EXPECT_EQ(TMessageBox::GetFadeCounter(), 0);
    EXPECT_EQ(TMessageBox::GetClosingFlag(), 0);
    Step();
    EXPECT_EQ(TMessageBox::GetClosingFlag(), 1);
    EXPECT_EQ(TMessageBox::GetFadePhase(), 0);
    EXPECT_TRUE(StepUntil(kCaller, 20));
}

TEST_F(MessageBoxTest, ASecondShowIsRefusedAndTheFirstReturnsToTheCaller) {
    TMessageInfo first = Question(kMessageYes | kMessageNo);
    TMessageInfo second;
    second.SetText(TLocalization::FindKey("MessageGameEnd"));
    const int32_t serial = TMessageBox::Show(first, &g_application);
    EXPECT_EQ(serial, first.serial);
    EXPECT_EQ(TMessageBox::Show(second, &g_application), kNoMessage) << "pending: refused";
    EXPECT_EQ(TMessageBox::Show(first, &g_application), kNoMessage) << "the same record again";
    Step();
    EXPECT_EQ(TMessageBox::GetCurrent().serial, first.serial);
    EXPECT_EQ(TMessageBox::GetCurrent().callerState, kCaller);
    EXPECT_EQ(TMessageBox::Show(second, &g_application), kNoMessage) << "visible: refused";
    EXPECT_EQ(TMessageBox::GetCallerState(), kCaller) << "the caller is never the box";
    TButton* no = TMessageBox::GetButton(1);
    ClickAt(no->GetCenterX(), no->GetCenterY());
    ASSERT_TRUE(StepUntil(kCaller, 20));
    EXPECT_EQ(g_results, std::vector<int32_t>{kResultNo});
    // Once closed, a box can be shown again.
    EXPECT_EQ(TMessageBox::Show(second, &g_application), second.serial);
}

TEST_F(MessageBoxTest, SettersFillTheirFieldsOnly) {
    TMessageInfo m;
    const int32_t serial = m.serial;
    m.SetTextWithPortrait(5, 900, 40, 50);
    EXPECT_EQ(m.textY, 400) << "below a portrait";
    EXPECT_EQ(m.portrait, 900);
    m.SetText(5);
    EXPECT_EQ(m.textY, 290);
    EXPECT_EQ(m.portrait, kNoMessage);
    EXPECT_EQ(m.buttons, kMessageOk);
    m.SetLayout(600, 10, 20, 6, 30, 40, kNoMessage, 0, 0);
    EXPECT_EQ(m.kind, kMessageLayout);
    EXPECT_EQ(m.buttons, 0);
    m.SetCaption(1, 0, 7, 1, 2, kNoMessage, 0, 0, 0, 50, 12, 3);
    EXPECT_EQ(m.image, kCaptionImage);
    EXPECT_EQ(m.buttons, 0) << "no click to close: the flags stay as they were";
    EXPECT_EQ(m.serial, serial);
    TMessageInfo next;
    EXPECT_EQ(next.serial, serial + 1);
}

// The scripts run in every frame of the box, after it closes: a script that waits for the box
// sees it gone in the frame it closes. An action that holds for ever records what it sees.
std::vector<int32_t> g_seenVisible;
int32_t WatchTheBox(int32_t, TApplication*, const void*, int32_t*) {
    g_seenVisible.push_back(TMessageBox::IsVisible());
    return 0;
}

TEST_F(MessageBoxTest, TheScriptsRunInEachFrameAfterTheClose) {
    static TActionRow actions[kActionOpcodeCount];
    for (int32_t op = 0; op < kActionOpcodeCount; ++op) actions[op] = kScriptActions[op];
    actions[kActionNoop119] = {"WatchTheBox", nullptr, WatchTheBox, 0, true};
    TScriptStore::UseTables(actions, nullptr);
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(150);
        TScriptStore::AddAction(kActionNoop119);
        TScriptStore::EndScript();
    });
    g_seenVisible.clear();
    TMessageInfo m;
    m.SetText(TLocalization::FindKey("MessageGameEnd"));
    m.countdown = 2;
    ShowAndSetUp(m);
    ASSERT_TRUE(StepUntil(kCaller, 40));
    // Every frame of state 1 stepped the script once; the last of them saw the box closed.
    ASSERT_GE(g_seenVisible.size(), 3u);
    EXPECT_EQ(g_seenVisible.back(), 0);
    for (size_t i = 0; i + 1 < g_seenVisible.size(); ++i) EXPECT_EQ(g_seenVisible[i], 1) << i;
    TScriptStore::Clear();
    TScriptStore::UseTables(nullptr, nullptr);
}

// Without a test's own cancel, the caption's close button cancels the script store's scripts.
TEST_F(MessageBoxTest, ACaptionsCloseButtonCancelsTheStoresScripts) {
    TMessageBox::SetScriptCancel(nullptr);
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(77);  // holds while the box is up
        TScriptStore::AddAction(kActionWaitMessageClosed);
        TScriptStore::EndScript();
    });
    TMessageInfo m;
    m.SetCaption(0, 0, TLocalization::FindKey("MessageGameEnd"), 512, 384, kNoMessage, 0, 0, 1, kNoMessage,
                 kNoMessage, 77);
    ShowAndSetUp(m);
    Step(13);
    ASSERT_EQ(TScriptStore::IsRunning(77), 1);
    TButton* close = TMessageBox::GetButton(0);
    ClickAt(close->GetCenterX(), close->GetCenterY());
    EXPECT_EQ(TScriptStore::IsFinished(77), 1);
    EXPECT_EQ(TScriptStore::FindByKey(77)->GetCurrent(), 0);
    ASSERT_TRUE(StepUntil(kCaller, 40));
    TScriptStore::Clear();
}

}  // namespace
