/*
 * Drives one toggle button with made-up mouse states and checks its state, its selection and how
 * often its callback ran. A press counts only on an opaque pixel of the image now showing, so the
 * clickable area changes as the toggle flips. The selection is kept apart from the state, which
 * lets it outlast disabling and a second setup.
 */
#include "ui/ToggleButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/WidgetFixture.h"

namespace {

using namespace widgets;

int g_toggles = 0;
void OnToggle(TApplication*, TToggleButton*) { ++g_toggles; }

class ToggleButtonTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        WriteWidgetArchive();
        OpenAnimationPak();
        // The counter is global, so it would otherwise carry over from one test to the next.
        g_toggles = 0;
        owned = std::make_unique<TToggleButton>();
        toggle = owned.get();
        toggle->Setup(TToggleDesc{kHalf, kPressed, kDisabled, kX, kY, OnToggle});
    }
    // The toggle's picture goes before the archive does.
    void TearDown() override {
        owned.reset();
        test::ArchiveTest::TearDown();
    }
    // A new press at a chosen x, with y left as Mouse sets it; only x decides which half is hit.
    TMouseState PressAt(int32_t x) {
        TMouseState m = Mouse(true, 1, 0, 1);
        m.x = x;
        return m;
    }
    std::unique_ptr<TToggleButton> owned;
    TToggleButton* toggle = nullptr;
};

TEST_F(ToggleButtonTest, PressesToggleOnTheOpaquePartOnly) {
    struct Step {
        const char* name;
        TMouseState mouse;
        int32_t result, state, selected, toggles;
    };
    const Step kSteps[] = {
        {"held without a new press", Mouse(true, 1), 0, kToggleOff, 0, 0},
        {"press on the transparent half", PressAt(kX + 3), 0, kToggleOff, 0, 0},
        {"press on the opaque half ticks it", PressAt(kX + 15), 1, kToggleOn, 1, 1},
        {"a release does nothing", Mouse(true, 0, 1), 0, kToggleOn, 1, 1},
        // The on image is opaque everywhere.
        {"press on the left of the on image unticks it", PressAt(kX + 3), 1, kToggleOff, 0, 2},
        {"press beside it", PressAt(kX - 5), 0, kToggleOff, 0, 2},
    };
    // The steps share one toggle and build on each other, so their order matters: kX + 3 misses
    // the half-transparent off image but hits once the on image shows.
    for (const Step& s : kSteps) {
        EXPECT_EQ(toggle->HandleMouse(s.mouse), s.result) << s.name;
        EXPECT_EQ(toggle->GetState(), s.state) << s.name;
        EXPECT_EQ(toggle->IsSelected(), s.selected) << s.name;
        EXPECT_EQ(g_toggles, s.toggles) << s.name;
    }
}

TEST_F(ToggleButtonTest, DisabledAndHiddenTogglesIgnorePresses) {
    toggle->Select();
    EXPECT_EQ(toggle->GetState(), kToggleOn);
    toggle->Disable();
    EXPECT_EQ(toggle->HandleMouse(PressAt(kX + 15)), 0);
    EXPECT_EQ(toggle->IsDisabled(), 1);
    toggle->Enable();
    EXPECT_EQ(toggle->GetState(), kToggleOn) << "back to on: still selected";
    toggle->Hide();
    EXPECT_EQ(toggle->HandleMouse(PressAt(kX + 15)), 0);
    EXPECT_EQ(toggle->IsTransparentAt(kX + 15, kY + 5), 1);
    // A hidden toggle counts as transparent, yet its area still answers the plain hit test.
    EXPECT_EQ(toggle->HitTestPoint(kX + 15, kY + 5), 1);
    toggle->Show();
    toggle->Deselect();
    EXPECT_EQ(toggle->GetState(), kToggleOff);
    toggle->Disable();
    toggle->Enable();
    EXPECT_EQ(toggle->GetState(), kToggleOff);
    // Select, Deselect, Disable and Enable don't run the callback.
    EXPECT_EQ(g_toggles, 0);
    // Setting up again keeps the selection but shows the off image.
    toggle->Select();
    toggle->Setup(TToggleDesc{kHalf, kPressed, kDisabled, kX, kY, OnToggle});
    EXPECT_EQ(toggle->GetState(), kToggleOff);
    EXPECT_EQ(toggle->IsSelected(), 1);
}

}  // namespace
