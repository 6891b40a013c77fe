// The birds' flight: 99 moves in single precision from the start values, once a scene.
#include <gtest/gtest.h>

#include "engine/RenderList.h"
#include "tests/engine/ArchiveFixture.h"
#include "ui/FlyingSprites.h"

namespace {

class FlyingSpritesTest : public test::ArchiveTest {
protected:
    // The sprites live in static state that outlasts a test, so the effect is stopped before Init
    // puts back the start values. The archive holding the one animation has to be written before
    // the pak is opened.
    void SetUp() override {
        test::WriteArchive({{kFlyingSpriteAnimation, test::Solid(8, 8, {0xFF404040u, 0xFF808080u}, {2, 2}, 1)}});
        OpenAnimationPak();
        TFlyingSprites::Stop();
        TFlyingSprites::Init();
    }
    void TearDown() override {
        TFlyingSprites::Stop();
        TFlyingSprites::Clear();
        test::ArchiveTest::TearDown();
    }
    // Resetting the list first makes the count belong to this draw alone; one flight draws four
    // entries, an inactive one none.
    static int32_t Drawn(TRenderList* list) {
        list->Reset();
        TFlyingSprites::Draw(list);
        return list->GetCount();
    }
};

TEST_F(FlyingSpritesTest, AFlightMakesNinetyNineMovesAndEndsOnItsOwn) {
    static TRenderList list;
    EXPECT_EQ(Drawn(&list), 0) << "nothing before the start";
    TFlyingSprites::Start();
    int drawnFrames = 0, lastX = 0, lastY = 0;
    // The loop runs well past the flight's end, so a flight that failed to stop would push
    // drawnFrames above 99.
    for (int frame = 0; frame < 150; ++frame) {
        TFlyingSprites::Update();
        if (Drawn(&list) > 0) {
            ++drawnFrames;
            ASSERT_EQ(list.GetCount(), 4);
            // Kept only from frames that drew something, so after the loop these hold the last
            // drawn position: 924.10 and 3280.20 cut to 924 and 3280.
            lastX = list.GetEntry(0).x;
            lastY = list.GetEntry(0).y;
        }
    }
    EXPECT_EQ(drawnFrames, 99);
    EXPECT_EQ(TFlyingSprites::IsActive(), 0);
    EXPECT_NEAR(TFlyingSprites::GetX(0), 924.10f, 0.005f);
    EXPECT_NEAR(TFlyingSprites::GetY(0), 3280.20f, 0.005f);
    // The same sums in single precision, step by step.
    float x = 637.0f, y = 3498.0f;
    // Adding 99 times rounds at each step, which a single 99 * 2.9f would not repeat; the exact
    // comparisons below depend on the same order of sums.
    for (int i = 0; i < 99; ++i) {
        x += 2.9f;
        y += -2.2f;
    }
    EXPECT_EQ(TFlyingSprites::GetX(0), x);
    EXPECT_EQ(TFlyingSprites::GetY(0), y);
    EXPECT_EQ(lastX, 924);
    EXPECT_EQ(lastY, 3280);
}

TEST_F(FlyingSpritesTest, AFlightRunsOnceAScene) {
    static TRenderList list;
    TFlyingSprites::Start();
    // 99 updates move the birds and the hundredth switches the effect off.
    for (int frame = 0; frame < 100; ++frame) TFlyingSprites::Update();
    ASSERT_EQ(TFlyingSprites::IsActive(), 0);
    // A second start: one update finds every life spent and switches the effect off.
    TFlyingSprites::Start();
    TFlyingSprites::Update();
    EXPECT_EQ(TFlyingSprites::IsActive(), 0);
    EXPECT_EQ(Drawn(&list), 0);
    // The next scene flies again from the start values.
    TFlyingSprites::Init();
    TFlyingSprites::Start();
    TFlyingSprites::Update();
    EXPECT_EQ(Drawn(&list), 4);
    EXPECT_EQ(TFlyingSprites::GetX(3), 271.0f + 2.9f);
    EXPECT_EQ(TFlyingSprites::GetY(3), 3297.0f + -2.2f);
}

TEST_F(FlyingSpritesTest, StoppingKeepsTheFlightWhereItWas) {
    static TRenderList list;
    TFlyingSprites::Start();
    for (int frame = 0; frame < 10; ++frame) TFlyingSprites::Update();
    TFlyingSprites::Stop();
    const float x = TFlyingSprites::GetX(1);
    for (int frame = 0; frame < 10; ++frame) TFlyingSprites::Update();
    EXPECT_EQ(TFlyingSprites::GetX(1), x) << "stopped: no move";
    // A life starts at 100 and loses one per active update: ten updates leave 90, and the ten made
    // while stopped take nothing.
    EXPECT_EQ(TFlyingSprites::GetLife(1), 90);
    EXPECT_EQ(Drawn(&list), 0) << "stopped: not drawn";
    TFlyingSprites::Start();
    TFlyingSprites::Update();
    EXPECT_EQ(TFlyingSprites::GetLife(1), 89) << "resumed where it stopped";
    EXPECT_EQ(Drawn(&list), 4);
}

}  // namespace
