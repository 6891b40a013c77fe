#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Blitter.h"
#include "engine/ImageUtils.h"
#include "engine/RenderList.h"
#include "tests/engine/ArchiveFixture.h"

namespace {

class SpriteTest : public test::ArchiveTest {
protected:
    // Id 1: two frames of 2 x 1 pixels with durations 3 and 2; frame k writes colour k + 1 into
    // pixel k, so the buffer shows which frames were applied. Id 2 the same, looping from 0.
    // Id 3: four frames of one pixel, two ticks each, frame k writes k + 1, looping from frame 2.
    // Id 4: no frames.
    void SetUp() override {
        TArchiveAnimation twoFrames;
        twoFrames.width = 2;
        twoFrames.height = 1;
        twoFrames.durations = {3, 2};
        twoFrames.frames = {{0xFF000001u, 0}, {0xFF000001u, 0xFF000002u}};
        TArchiveAnimation looping = twoFrames;
        looping.loop = 1;
        TArchiveAnimation counting;
        counting.width = counting.height = 1;
        counting.durations = {2, 2, 2, 2};
        counting.loop = 1;
        counting.loopFrom = 2;
        for (uint32_t k = 0; k < 4; ++k) counting.frames.push_back({0xFF000001u + k});
        test::WriteArchive({{1, twoFrames}, {2, looping}, {3, counting}});
        OpenAnimationPak();
        GetAnimInfo(0);
    }
};

TEST_F(SpriteTest, TicksFollowTheFrameDurations) {
    TSprite sprite;
    ASSERT_EQ(sprite.Bind(1, 0, nullptr, 0), 1);
    EXPECT_EQ(sprite.GetSurface(), nullptr);
    EXPECT_EQ(sprite.IsFinished(), 0);
    struct Step {
        int result, frame, ticks, finished;
    };
    // Tick 1 applies frame 0; tick 4 brings frame 0's counter to 3 and applies frame 1;
    // tick 6 brings frame 1's to 2, after which the sprite is finished.
    const Step steps[] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0}, {1, 1, 0, 0},
                          {0, 1, 1, 0}, {0, 1, 2, 1}, {0, 1, 3, 1}};
    int n = 1;
    for (const Step& s : steps) {
        EXPECT_EQ(sprite.Tick(), s.result) << "tick " << n;
        EXPECT_EQ(sprite.GetCurrentFrame(), s.frame) << "tick " << n;
        EXPECT_EQ(sprite.GetTicksInFrame(), s.ticks) << "tick " << n;
        EXPECT_EQ(sprite.IsFinished(), s.finished) << "tick " << n;
        ++n;
    }
    EXPECT_EQ(sprite.GetTotalDuration(), 5);
    EXPECT_EQ(sprite.GetSurface()->pixels[1], 0xFF000002u);
}

TEST_F(SpriteTest, StartingAtBindAndLooping) {
    TSprite sprite;
    ASSERT_EQ(sprite.Bind(2, 1, nullptr, 0), 1);
    EXPECT_EQ(sprite.GetCurrentFrame(), 0);
    EXPECT_EQ(sprite.Tick(), 0);
    EXPECT_EQ(sprite.Tick(), 0);
    EXPECT_EQ(sprite.Tick(), 1);   // the third tick after the bind applies frame 1
    EXPECT_EQ(sprite.GetCurrentFrame(), 1);
    EXPECT_EQ(sprite.Tick(), 0);
    sprite.GetSurface()->pixels[0] = 0;   // frame 0 is applied again by the restart
    EXPECT_EQ(sprite.Tick(), 1);
    EXPECT_EQ(sprite.GetCurrentFrame(), 0);
    EXPECT_EQ(sprite.GetTicksInFrame(), 0);
    EXPECT_EQ(sprite.GetSurface()->pixels[0], 0xFF000001u);
    EXPECT_EQ(sprite.IsFinished(), 0);
}

TEST_F(SpriteTest, LoopFromAMiddleFrameReplaysUpToIt) {
    TSprite sprite;
    sprite.Bind(3, 1, nullptr, 0);
    for (int i = 0; i < 7; ++i) sprite.Tick();
    EXPECT_EQ(sprite.GetCurrentFrame(), 3);
    EXPECT_EQ(sprite.Tick(), 1);
    EXPECT_EQ(sprite.GetCurrentFrame(), 2);
    EXPECT_EQ(sprite.GetSurface()->pixels[0], 0xFF000003u);
}

TEST_F(SpriteTest, Seeks) {
    struct Case {
        const char* name;
        int before;        // frame shown before the seek (-1: not started)
        int ticksBefore;   // ticks counted in it
        int seek;
        int result, frame, ticks;
        uint32_t pixel;
    };
    const Case cases[] = {
        {"to the current frame resets the ticks", 1, 0, 1, 0, 1, 0, 0xFF000002u},
        {"forward keeps the ticks", 1, 1, 3, 1, 3, 1, 0xFF000004u},
        {"backward restarts", 3, 0, 1, 1, 1, 0, 0xFF000002u},
        {"past the end does nothing", 1, 0, 4, 0, 1, 0, 0xFF000002u},
        {"not started, past the end", -1, 0, 9, 0, kNotStarted, 0, 0},
        {"not started starts at frame 0", -1, 0, 2, 1, 2, 0, 0xFF000003u},
    };
    for (const Case& c : cases) {
        TSprite sprite;
        sprite.Bind(3, 0, nullptr, 0);
        if (c.before >= 0) {
            sprite.Seek(c.before);
            for (int i = 0; i < c.ticksBefore; ++i) sprite.Tick();
        }
        ASSERT_EQ(sprite.GetTicksInFrame(), c.ticksBefore) << c.name;
        EXPECT_EQ(sprite.Seek(c.seek), c.result) << c.name;
        EXPECT_EQ(sprite.GetCurrentFrame(), c.frame) << c.name;
        EXPECT_EQ(sprite.GetTicksInFrame(), c.ticks) << c.name;
        if (c.frame != kNotStarted) {
            EXPECT_EQ(sprite.GetSurface()->pixels[0], c.pixel) << c.name;
        }
    }
}

TEST_F(SpriteTest, UnboundAndFramelessSpritesDoNothing) {
    TSprite unbound;
    EXPECT_EQ(unbound.Tick(), 0);
    EXPECT_EQ(unbound.Seek(0), 0);
    EXPECT_EQ(unbound.Restart(), 0);
    EXPECT_EQ(unbound.Advance(), 0);
    EXPECT_EQ(unbound.IsFinished(), 0);
    unbound.Release();
    EXPECT_EQ(unbound.GetAnimationId(), kNoAnimation);

    TSprite frameless;
    frameless.Bind(4, 0, nullptr, 0);
    EXPECT_EQ(frameless.Tick(), 0);
    EXPECT_EQ(frameless.Seek(0), 0);
    EXPECT_EQ(frameless.IsFinished(), 0);
    EXPECT_EQ(frameless.GetTotalDuration(), 0);
}

TEST_F(SpriteTest, OwnBuffersStartClearedAndCallerBuffersAreLeftAlone) {
    TSprite own;
    own.Bind(3, 0, nullptr, 0);
    EXPECT_EQ(own.GetPicture().pixels[0], 0u);
    own.Release();
    EXPECT_EQ(own.GetPicture().pixels, nullptr);
    EXPECT_EQ(own.GetPicture().valid, 0);

    uint32_t buffer[2] = {0x11111111u, 0x22222222u};
    TSprite borrowed;
    borrowed.Bind(3, 1, buffer, sizeof buffer);
    EXPECT_EQ(borrowed.GetSurface()->pixels, buffer);
    EXPECT_EQ(buffer[0], 0xFF000001u);
    EXPECT_EQ(buffer[1], 0x22222222u);
    borrowed.Bind(1, 0, nullptr, 0);   // a buffer of its own now
    EXPECT_NE(borrowed.GetPicture().pixels, buffer);
    EXPECT_EQ(borrowed.GetPicture().pixels[0], 0u);
    borrowed.Release();
    EXPECT_EQ(buffer[0], 0xFF000001u);

    // A caller's buffer after one of its own: the own buffer goes (the leak check sees it).
    uint32_t other[2] = {0, 0};
    own.Bind(3, 0, nullptr, 0);
    own.Bind(3, 1, other, sizeof other);
    EXPECT_EQ(own.GetSurface()->pixels, other);
    EXPECT_EQ(other[0], 0xFF000001u);
}

TEST_F(SpriteTest, HitTestReadsAlphaAroundTheHotSpot) {
    TArchiveAnimation a;
    a.width = 3;
    a.height = 2;
    a.hotX = 10;
    a.hotY = 20;
    a.durations = {1};
    a.frames = {{0x01FFFFFFu, 0x02000000u, 0xFF000000u, 0, 0x00FFFFFFu, 0x80000000u}};
    test::WriteArchive({{9, a}});
    OpenAnimationPak();
    TSprite sprite;
    sprite.Bind(9, 0, nullptr, 0);
    const TSpritePlacement placement{&sprite, 100, 100};
    // Before any frame the sprite shows nothing.
    EXPECT_EQ(IsTransparentAt(placement, 91, 80), 1);
    sprite.Tick();
    struct Case {
        const char* name;
        int px, py, transparent;
    };
    // The top-left pixel lies at (100 - 10, 100 - 20) = (90, 80).
    const Case cases[] = {
        {"alpha 1", 90, 80, 1},      {"alpha 2", 91, 80, 0},         {"alpha 255", 92, 80, 0},
        {"word 0", 90, 81, 1},       {"alpha 0 white", 91, 81, 1},   {"alpha 128", 92, 81, 0},
        {"left of the frame", 89, 80, 1}, {"right of the frame", 93, 80, 1}, {"above", 91, 79, 1},
        {"below", 91, 82, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTransparentAt(placement, c.px, c.py), c.transparent) << c.name;
}

}  // namespace

// A sprite kept across a reset of the cache (a module's sprite from an earlier scene) points into
// the freed record of its animation. From then on it is unbound: drawing, ticking, seeking and
// the queries touch none of the freed memory, its release takes no bind from the new table, and
// binding it again shows the new table's frames.
TEST_F(SpriteTest, ASpriteFromBeforeACacheResetIsUnboundUntilBoundAgain) {
    struct Operation { const char* name; int32_t (*run)(TSprite&); };
    static const Operation kOperations[] = {
        {"tick", [](TSprite& s) { return s.Tick(); }},
        {"seek", [](TSprite& s) { return s.Seek(1); }},
        {"restart", [](TSprite& s) { return s.Restart(); }},
        {"advance", [](TSprite& s) { return s.Advance(); }},
        {"apply a frame", [](TSprite& s) { return s.ApplyFrame(0); }},
        {"finished", [](TSprite& s) { return s.IsFinished(); }},
        {"total duration", [](TSprite& s) { return s.GetTotalDuration(); }},
        {"frame count", [](TSprite& s) { return s.GetFrameCount(); }},
        {"bound", [](TSprite& s) { return s.IsBound(); }},
        {"hit test", [](TSprite& s) { return IsTransparentAt({&s, 0, 0}, 0, 0) == 1 ? 0 : 1; }},
        {"picture", [](TSprite& s) { return s.GetPicture().valid; }},
        {"drawn", [](TSprite& s) {
             auto list = std::make_unique<TRenderList>();
             list->AddSprite(&s, 0, 0, 0);
             uint32_t target[4] = {};
             const int32_t rect[4] = {0, 0, 2, 2};
             DrawRenderList(list.get(), kDrawPicture, rect, target);
             return static_cast<int32_t>(target[0] | target[1] | target[2] | target[3]);
         }},
    };
    testing::internal::CaptureStdout();
    for (const Operation& op : kOperations) {
        TSprite kept;
        ASSERT_EQ(kept.Bind(2, 1, nullptr, 0), 1) << op.name;
        ResetAnimationCache();
        EXPECT_EQ(op.run(kept), 0) << op.name << ", before the table is built again";
        OpenAnimationPak();
        GetAnimInfo(0);
        EXPECT_EQ(op.run(kept), 0) << op.name << ", with a new table";
        EXPECT_EQ(kept.GetSurface(), nullptr) << op.name;
        EXPECT_EQ(kept.GetAnimationId(), kNotStarted) << op.name;

        // The new table's bind count is only the new binds'.
        TSprite fresh(2, 1, nullptr, 0);
        EXPECT_EQ(GetAnimInfo(2)->bindCount, 1) << op.name;
        kept.Release();
        EXPECT_EQ(GetAnimInfo(2)->bindCount, 1) << op.name;
        ASSERT_EQ(kept.Bind(1, 1, nullptr, 0), 1) << op.name;
        EXPECT_EQ(kept.GetSurface()->pixels[0], 0xFF000001u) << op.name;
        EXPECT_EQ(kept.Tick(), 0) << op.name;
    }
    // Destroyed while stale: the new table's count stays.
    {
        auto kept = std::make_unique<TSprite>(2, 1, nullptr, 0);
        ResetAnimationCache();
        OpenAnimationPak();
        TSprite fresh(2, 1, nullptr, 0);
        kept.reset();
        EXPECT_EQ(GetAnimInfo(2)->bindCount, 1);
    }
    testing::internal::GetCapturedStdout();
}
