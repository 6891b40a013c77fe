/*
 * Checks where a tooltip card is placed and when it appears. The card sits 3 pixels right of and
 * below the pointer and is pushed back to stay within 1024 x 768. Buttons and hot zones count
 * hovered frames in HandleMouse, and their tooltip draws nothing until that count reaches the
 * delay.
 */
#include "ui/Tooltip.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Sprite.h"
#include "tests/ui/WidgetFixture.h"
#include "ui/Button.h"
#include "ui/HotZone.h"

namespace {

using namespace widgets;

class TooltipTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        WriteWidgetArchive();
        OpenAnimationPak();
        card.Bind(kCard, 1, nullptr, 0);
        list = std::make_unique<TRenderList>();
    }
    void TearDown() override {
        // The card's picture comes from the archive, so it is let go before the archive is torn
        // down.
        card.Release();
        test::ArchiveTest::TearDown();
    }
    TSprite card;
    std::unique_ptr<TRenderList> list;
};

TEST_F(TooltipTest, CardStaysInsideTheScreen) {
    struct Case {
        const char* name;
        int32_t px, py, left, top;
    };
    // The card is 100 x 40: it fits while px + 103 < 1024 and py + 43 < 768.
    const Case kCases[] = {
        {"beside the pointer", 10, 10, 13, 13},
        {"last x that fits", 920, 10, 923, 13},
        {"first x that does not", 921, 10, 924, 13},
        {"at the right edge", 1023, 10, 924, 13},
        {"last y that fits", 10, 724, 13, 727},
        {"first y that does not", 10, 725, 13, 728},
        {"bottom-right corner", 1023, 767, 924, 728},
    };
    // At px 920 the sum is 1023, so the card stays at 923. At 921 it is 1024, and the card goes to
    // 1024 - 100 = 924, where it stays for larger px.
    for (const Case& c : kCases) {
        list->Clear();
        DrawTooltip(&card, list.get(), kNoImage, c.px, c.py);
        ASSERT_GE(list->GetCount(), 1) << c.name;
        EXPECT_EQ(list->GetEntry(0).x, c.left) << c.name;
        EXPECT_EQ(list->GetEntry(0).y, c.top) << c.name;
        EXPECT_EQ(list->GetEntry(0).animationId, kCard) << c.name;
    }
}

TEST_F(TooltipTest, ShownAfterTwentyFiveHoveredFrames) {
    TButton button;
    button.Setup(TButtonDesc{kNormal, kHover, kPressed, kReleased, kDisabled, kX, kY, nullptr, nullptr, nullptr});
    THotZone zone;
    zone.Setup(kX, kY, 20, 10, nullptr, nullptr, nullptr);
    // The first hovered frame leaves the count at 0, so the loop runs once more than the delay to
    // reach it. Both widgets get the same mouse, and the button's count also sets what is expected
    // of the zone.
    for (int frame = 0; frame <= kTooltipDelayFrames; ++frame) {
        list->Clear();
        button.HandleMouse(Mouse(true));
        zone.HandleMouse(Mouse(true));
        DrawButtonTooltip(list.get(), &button, &card, kNoImage);
        DrawHotZoneTooltip(list.get(), &zone, &card, kNoImage);
        const int expected = button.GetHoverFrames() >= kTooltipDelayFrames ? 2 : 0;
        EXPECT_EQ(list->GetCount(), expected) << "frame " << frame;
    }
    EXPECT_EQ(button.GetHoverFrames(), kTooltipDelayFrames);
    // The button's card is entry 0 and the zone's entry 1, following the order of the draw calls.
    EXPECT_EQ(list->GetEntry(0).x, kX + 15 + 3);
    EXPECT_EQ(list->GetEntry(1).y, kY + 5 + 3);
}

}  // namespace
