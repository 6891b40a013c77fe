/*
 * Feeds buttons one mouse state per frame and checks the answer, the state and the callbacks after
 * each call. The callbacks write to file-level globals that the fixture resets before each test,
 * so table-driven tests that reuse them must allow for rows sharing one reset. HandleMouse is
 * tested with the ticks it makes itself, HandleMouseNoTick with ticks made by the test. The
 * remaining tests cover hiding, direct state changes, hit geometry and a fixed-capacity list that
 * passes input and drawing on to its members.
 */
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/WidgetFixture.h"

namespace {

using namespace widgets;

// What the callbacks saw, as letters: H hover, P press, C click (with the state at the click).
std::string g_calls;
int32_t g_stateAtClick = -1;
// What OnClick does to the button that is calling it. The last two values change the button from
// inside its own callback, and the change must survive the rest of that HandleMouse call.
enum TClickAction { kJustRecord, kDisableItself, kSetItselfUpAgain };
TClickAction g_clickAction = kJustRecord;

void OnHover(TApplication*, TButton*) { g_calls += 'H'; }
void OnPress(TApplication*, TButton*) { g_calls += 'P'; }
// The state is stored before the action runs, because Disable and Setup both change it and the
// tests need the state the callback was entered with.
void OnClick(TApplication*, TButton* button) {
    g_calls += 'C';
    g_stateAtClick = button->GetState();
    if (g_clickAction == kDisableItself) button->Disable();
    // Just the normal image differs from SetUpButton's description, so finding kOther on the
    // sprite later proves that this second set-up took effect and was kept.
    if (g_clickAction == kSetItselfUpAgain)
        button->Setup(TButtonDesc{kOther, kHover, kPressed, kReleased, kDisabled, kX, kY, OnHover, OnPress, OnClick});
}

class ButtonTest : public test::ArchiveTest {
protected:
    // The archive is written and the animation pak opened before the test body runs, so the images
    // are available when a test sets up its first button.
    void SetUp() override {
        WriteWidgetArchive();
        OpenAnimationPak();
        g_calls.clear();
        g_stateAtClick = -1;
        g_clickAction = kJustRecord;
    }
    // The released image is the one that varies, since its end is what lets the click fire;
    // kReleasedLoop gives a button that stays in the released state.
    static void SetUpButton(TButton* b, int32_t released) {
        b->Setup(TButtonDesc{kNormal, kHover, kPressed, released, kDisabled, kX, kY, OnHover, OnPress, OnClick});
    }
};

// One HandleMouse call and what must hold right after it. As the letters accumulate, an unchanged
// string from one step to the next means that no callback ran.
struct Step {
    TMouseState mouse;
    int32_t result;   // HandleMouse's answer
    int32_t state;    // afterwards
    const char* calls;  // all callbacks so far
};

struct Sequence {
    const char* name;
    int32_t released;
    TClickAction action;
    std::vector<Step> steps;
};

TEST_F(ButtonTest, MouseSequencesDriveTheStateMachine) {
    const TMouseState idle = Mouse(true), held = Mouse(true, 1), clicked = Mouse(true, 0, 1);
    const TMouseState away = Mouse(false), awayHeld = Mouse(false, 1);
    // The pointer is still over the button here and just the inside flag is cleared, so the hover
    // must end because of the flag and not because of the position.
    TMouseState outsideWindow = Mouse(true);
    outsideWindow.inside = 0;
    // In these rows a call changes the state at most once: in the first, the second idle call
    // after the release gives normal and "HPC", and hover needs one more call. The answer is 1
    // whenever the pointer is over the button, even if the button is disabled or ignores a press
    // that began outside.
    const Sequence kSequences[] = {
        {"hover, press, release: the click fires once the released image has played",
         kReleased, kJustRecord,
         {{idle, 1, kButtonHover, "H"},
          {held, 1, kButtonPressed, "HP"},
          {clicked, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonNormal, "HPC"},
          {idle, 1, kButtonHover, "HPCH"}}},
        {"held outside and slid on: hover only after the release, no press, no click",
         kReleased, kJustRecord,
         {{awayHeld, 0, kButtonNormal, ""},
          {held, 1, kButtonNormal, ""},
          {held, 1, kButtonNormal, ""},
          {clicked, 1, kButtonNormal, ""},
          {idle, 1, kButtonHover, "H"}}},
        {"moving away after the release still clicks",
         kReleased, kJustRecord,
         {{idle, 1, kButtonHover, "H"},
          {held, 1, kButtonPressed, "HP"},
          {clicked, 1, kButtonReleased, "HP"},
          {away, 0, kButtonReleased, "HP"},
          {away, 0, kButtonNormal, "HPC"},
          {away, 0, kButtonNormal, "HPC"}}},
        {"moving away while pressed cancels the press",
         kReleased, kJustRecord,
         {{idle, 1, kButtonHover, "H"},
          {held, 1, kButtonPressed, "HP"},
          {awayHeld, 0, kButtonNormal, "HP"},
          {clicked, 1, kButtonNormal, "HP"}}},
        {"leaving the window ends the hover",
         kReleased, kJustRecord,
         {{idle, 1, kButtonHover, "H"}, {outsideWindow, 0, kButtonNormal, "H"}}},
        {"a looping released image never clicks",
         kReleasedLoop, kJustRecord,
         {{idle, 1, kButtonHover, "H"},
          {held, 1, kButtonPressed, "HP"},
          {clicked, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonReleased, "HP"}}},
        {"a click that disables its button keeps it disabled",
         kReleased, kDisableItself,
         {{idle, 1, kButtonHover, "H"},
          {held, 1, kButtonPressed, "HP"},
          {clicked, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonDisabled, "HPC"},
          {held, 1, kButtonDisabled, "HPC"}}},
        {"a click that sets its button up again keeps the new set-up",
         kReleased, kSetItselfUpAgain,
         {{idle, 1, kButtonHover, "H"},
          {held, 1, kButtonPressed, "HP"},
          {clicked, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonReleased, "HP"},
          {idle, 1, kButtonNormal, "HPC"}}},
    };
    for (const Sequence& s : kSequences) {
        // A new button for each row keeps the state, hover and image of one sequence out of the
        // next.
        TButton button;
        SetUpButton(&button, s.released);
        // SetUp runs once per test and not once per row, so the letters of the previous row have
        // to be dropped here.
        g_calls.clear();
        g_clickAction = s.action;
        int n = 0;
        for (const Step& step : s.steps) {
            EXPECT_EQ(button.HandleMouse(step.mouse), step.result) << s.name << ", step " << n;
            EXPECT_EQ(button.GetState(), step.state) << s.name << ", step " << n;
            EXPECT_EQ(g_calls, step.calls) << s.name << ", step " << n;
            ++n;
        }
        // g_stateAtClick is not reset between rows, so it is compared only when this row's own
        // letters contain a C. Rows that never click would otherwise be judged by an older value.
        if (s.action == kJustRecord && g_calls.find('C') != std::string::npos) {
            EXPECT_EQ(g_stateAtClick, kButtonReleased) << s.name << ": the click runs before the return to normal";
        }
        // The id shows which image is bound, and the width of 30 shows that the frame in use
        // belongs to it too.
        if (s.action == kSetItselfUpAgain) {
            EXPECT_EQ(button.GetSprite()->GetAnimationId(), kOther) << s.name;
            EXPECT_EQ(CurrentFrameWidth(button.GetSprite()), 30) << s.name;
        }
    }
}

// Hiding freezes the button in the state it had, here hover, instead of resetting it. Only the
// hover counter goes on, and it reads 1 after the first hidden call, so the call that entered
// hover is not in it.
TEST_F(ButtonTest, HiddenButtonReactsToNothingButCountsItsHover) {
    TButton button;
    SetUpButton(&button, kReleased);
    button.HandleMouse(Mouse(true));
    ASSERT_EQ(button.GetState(), kButtonHover);
    button.Hide();
    const int32_t frameTicks = button.GetSprite()->GetTicksInFrame();
    for (int i = 1; i <= 3; ++i) {
        // A held button over a visible, hovering button would press it; here the answer is 0 and
        // no P is added.
        EXPECT_EQ(button.HandleMouse(Mouse(true, 1)), 0);
        EXPECT_EQ(button.GetHoverFrames(), i) << "the counter runs before the hidden test";
    }
    EXPECT_EQ(button.GetState(), kButtonHover);
    EXPECT_EQ(button.GetSprite()->GetTicksInFrame(), frameTicks) << "not ticked";
    EXPECT_EQ(g_calls, "H");
    EXPECT_EQ(button.HitTest(Mouse(true)), 0);
    EXPECT_EQ(button.HitTestPoint(kX + 15, kY + 5), 1) << "the pixel test alone ignores the hidden flag";
    auto list = std::make_unique<TRenderList>();
    button.Draw(list.get());
    EXPECT_EQ(list->GetCount(), 0);
    button.Show();
    button.Draw(list.get());
    EXPECT_EQ(list->GetCount(), 1);
}

// Runs the same hover, press, release and click path, but the answers and the order differ from
// HandleMouse: plain hovering answers 0, and the click callback finds the button already back in
// normal.
TEST_F(ButtonTest, NoTickVariantLeavesTheTicksToItsOwner) {
    struct NoTickStep {
        TMouseState mouse;
        int32_t result;
        int32_t state;
        const char* calls;
    };
    const TMouseState idle = Mouse(true), held = Mouse(true, 1), clicked = Mouse(true, 0, 1);
    const NoTickStep steps[] = {
        {idle, 0, kButtonHover, "H"},        // path 9 answers 0
        {held, 1, kButtonPressed, "HP"},     // held over the button: 1
        {clicked, 1, kButtonReleased, "HP"}, // the release over it: 1
        {idle, 0, kButtonReleased, "HP"},    // the released image has not played yet
        {idle, 0, kButtonNormal, "HPC"},     // back to normal, then the click
        {idle, 0, kButtonHover, "HPCH"},
    };
    TButton button;
    SetUpButton(&button, kReleased);
    int n = 0;
    for (const NoTickStep& s : steps) {
        // Sprite values are read before the call, so that any tick made inside HandleMouseNoTick
        // would show up as a difference.
        const int32_t ticks = button.GetSprite()->GetTicksInFrame();
        const int32_t frame = button.GetSprite()->GetCurrentFrame();
        const int32_t image = button.GetSprite()->GetAnimationId();
        EXPECT_EQ(button.HandleMouseNoTick(s.mouse), s.result) << "step " << n;
        EXPECT_EQ(button.GetState(), s.state) << "step " << n;
        EXPECT_EQ(g_calls, s.calls) << "step " << n;
        // A state change binds another image with its own frame and tick count, so the comparison
        // makes sense only while the animation id stays the same.
        if (button.GetSprite()->GetAnimationId() == image) {
            EXPECT_EQ(button.GetSprite()->GetTicksInFrame(), ticks) << "step " << n << ": never ticked";
            EXPECT_EQ(button.GetSprite()->GetCurrentFrame(), frame) << "step " << n;
        }
        // The released image advances only through this call; without it step 4 would not find the
        // image finished, and neither the return to normal nor the click would come.
        button.Tick();  // the owner's tick
        ++n;
    }
    EXPECT_EQ(g_stateAtClick, kButtonNormal) << "the return to normal comes before the click";

    button.Disable();
    // A disabled button answers 0 here, while HandleMouse answers 1 for the same held pointer.
    EXPECT_EQ(button.HandleMouseNoTick(held), 0);
    EXPECT_EQ(button.GetState(), kButtonDisabled);
    button.Enable();
    button.Hide();
    EXPECT_EQ(button.HandleMouseNoTick(held), 0);
    EXPECT_EQ(button.GetState(), kButtonNormal);
}

// Each row puts a fresh button into a state directly, applies one operation and checks state and
// image with no tick in between, so the new image must be bound by the operation itself.
TEST_F(ButtonTest, StateOperationsShowTheirImageAtOnce) {
    struct Case {
        const char* name;
        int32_t from;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*operation)(TButton*);
        int32_t state;
        int32_t image;
    };
    // SetEnabled(1) acts only on a disabled button, so a hover survives it, and a value other than
    // 0 or 1 is ignored. Reset likewise does not enable a disabled button.
    const Case kCases[] = {
        {"reset from hover", kButtonHover, [](TButton* b) { b->Reset(); }, kButtonNormal, kNormal},
        {"reset from released", kButtonReleased, [](TButton* b) { b->Reset(); }, kButtonNormal, kNormal},
        {"reset leaves disabled", kButtonDisabled, [](TButton* b) { b->Reset(); }, kButtonDisabled, kDisabled},
        {"enable from disabled", kButtonDisabled, [](TButton* b) { b->Enable(); }, kButtonNormal, kNormal},
        {"disable from pressed", kButtonPressed, [](TButton* b) { b->Disable(); }, kButtonDisabled, kDisabled},
        {"set enabled 1 from disabled", kButtonDisabled, [](TButton* b) { b->SetEnabled(1); }, kButtonNormal, kNormal},
        {"set enabled 1 leaves hover", kButtonHover, [](TButton* b) { b->SetEnabled(1); }, kButtonHover, kHover},
        {"set enabled 0", kButtonHover, [](TButton* b) { b->SetEnabled(0); }, kButtonDisabled, kDisabled},
        {"set enabled 2 does nothing", kButtonHover, [](TButton* b) { b->SetEnabled(2); }, kButtonHover, kHover},
        {"set state released", kButtonNormal, [](TButton* b) { b->SetState(3); }, kButtonReleased, kReleased},
    };
    for (const Case& c : kCases) {
        TButton button;
        SetUpButton(&button, kReleased);
        button.SetState(c.from);
        c.operation(&button);
        EXPECT_EQ(button.GetState(), c.state) << c.name;
        EXPECT_EQ(button.GetSprite()->GetAnimationId(), c.image) << c.name;
        EXPECT_EQ(button.GetSprite()->GetCurrentFrame(), 0) << c.name << ": shown at once";
    }
}

TEST_F(ButtonTest, CentreAndHitsFollowTheCurrentFrame) {
    TButton button;
    // The callbacks are null as no mouse input is sent, and kNoImage for the disabled state lets
    // Disable leave the sprite without a frame later on.
    button.Setup(TButtonDesc{kHalf, kHalf, kHalf, kHalf, kNoImage, kX, kY, nullptr, nullptr, nullptr});
    EXPECT_EQ(button.GetCenterX(), kX + 10);
    EXPECT_EQ(button.GetCenterY(), kY + 5);
    EXPECT_EQ(button.HitTestPoint(kX + 2, kY + 5), 0) << "transparent half";
    EXPECT_EQ(button.HitTestPoint(kX + 12, kY + 5), 1);
    EXPECT_EQ(button.HitTestPoint(kX + 20, kY + 5), 0) << "past the right edge";
    // Centring subtracts half the frame size from the point: 500 - 10 = 490 and 300 - 5 = 295.
    button.CenterAt(500, 300);
    EXPECT_EQ(button.GetX(), 490);
    EXPECT_EQ(button.GetY(), 295);

    // Without a frame: size 0 and no hit.
    button.Disable();  // no disabled image: nothing bound
    // With size 0 the centre falls on the button's own position, which Disable leaves unchanged.
    EXPECT_EQ(button.GetCenterX(), 490);
    EXPECT_EQ(button.GetCenterY(), 295);
    // This is offset (12, 5) from the moved button, the same offset that hit an opaque pixel
    // above, so the miss comes from the missing frame alone.
    EXPECT_EQ(button.HitTestPoint(502, 300), 0);
    TButton fresh;
    EXPECT_EQ(fresh.GetState(), kNoButtonState);
    EXPECT_EQ(fresh.GetCenterX(), 0);
    EXPECT_EQ(fresh.HitTestPoint(0, 0), 0);
}

TEST_F(ButtonTest, ListFindsInOrderAndRefusesATwentyFirstMember) {
    // The list hands back the addresses it was given, so the vector gets its full size at once and
    // is never resized; growing it could move the buttons.
    std::vector<TButton> buttons(kButtonListCapacity + 1);
    TButtonList list;
    for (int i = 0; i < kButtonListCapacity; ++i) {
        // All buttons share one position, so FindAt can tell them apart only by the order in which
        // they were added.
        buttons[i].Setup(TButtonDesc{kNormal, kHover, kPressed, kReleased, kDisabled, kX, kY, OnHover, nullptr, nullptr});
        ASSERT_TRUE(list.Add(&buttons[i])) << i;
    }
    EXPECT_FALSE(list.Add(&buttons[kButtonListCapacity]));
    EXPECT_EQ(list.Count(), kButtonListCapacity);
    EXPECT_EQ(list.Get(kButtonListCapacity), nullptr);
    // The expected text spells out 20, which ties this check to the value of kButtonListCapacity.
    EXPECT_NE(LogText().find("A button list holds 20 buttons; one more is refused"), std::string::npos);

    buttons[0].Hide();
    EXPECT_EQ(list.FindAt(kX + 1, kY + 1), &buttons[0]) << "hidden members are found";
    EXPECT_EQ(list.FindAt(kX - 1, kY + 1), nullptr);
    // The list does not stop at the first button under the pointer: one call reaches every member,
    // giving 19 hovers from 20 buttons with one hidden.
    EXPECT_EQ(list.HandleMouse(Mouse(true)), 1);
    EXPECT_EQ(g_calls, std::string(kButtonListCapacity - 1, 'H')) << "all but the hidden one hover";
    auto render = std::make_unique<TRenderList>();
    list.DrawAll(render.get());
    EXPECT_EQ(render->GetCount(), kButtonListCapacity - 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.HandleMouse(Mouse(true)), 0);
}

}  // namespace
