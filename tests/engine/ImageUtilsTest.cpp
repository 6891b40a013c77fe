#include "engine/ImageUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/RenderList.h"

namespace {

TEST(ImageUtilsTest, DownscalersOfWhiteAndTheirAlpha) {
    struct Case {
        const char* name;
        int k;
        void (*scale)(const uint32_t*, int32_t, int32_t, uint32_t*);
        uint32_t channel;
    };
    const Case cases[] = {
        {"2x2 divides before the sum", 2, Downscale2x2, 252},
        {"5x5 divides the sum", 5, Downscale5x5, 255},
        {"6x6 divides the sum", 6, Downscale6x6, 255},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> src(static_cast<size_t>(c.k) * c.k * 2, 0x00FFFFFFu);
        std::vector<uint32_t> dst(2, 0xAB000000u);
        c.scale(src.data(), 2 * c.k, c.k, dst.data());
        const uint32_t expected = 0xAB000000u | c.channel << 16 | c.channel << 8 | c.channel;
        EXPECT_EQ(dst, (std::vector<uint32_t>{expected, expected})) << c.name;
    }
}

TEST(ImageUtilsTest, DownscaleWalksBlocksInRowsOfBlocks) {
    // 4 x 4 source of four 2 x 2 blocks with blue 4, 8, 12 and 16 (top-left, top-right,
    // bottom-left, bottom-right); red 40 in one pixel of the last block only.
    std::vector<uint32_t> src(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src[y * 4 + x] = static_cast<uint32_t>(4 * (1 + (x / 2) + 2 * (y / 2)));
    src[15] |= 40u << 16;
    std::vector<uint32_t> dst(4, 0);
    Downscale2x2(src.data(), 4, 4, dst.data());
    EXPECT_EQ(dst, (std::vector<uint32_t>{4, 8, 12, 16 | 10u << 16}));
}

TEST(ImageUtilsTest, RectVisibilityCountsTouchingEdges) {
    const TImageRect screen{0, 0, 1024, 768};
    const TImageRect box{0, 0, 10, 10};
    struct Case {
        const char* name;
        int x, y, visible;
    };
    const Case cases[] = {
        {"inside", 100, 100, 1},
        {"right edge on the left edge", -10, 0, 1},
        {"one pixel further left", -11, 0, 0},
        {"left edge on the right edge", 1024, 0, 1},
        {"past the right edge", 1025, 0, 0},
        {"bottom on the top edge", 0, -10, 1},
        {"above", 0, -11, 0},
        {"top on the bottom edge", 0, 768, 1},
        {"below", 0, 769, 0},
        {"corner touching", -10, -10, 1},
    };
    for (const Case& c : cases) {
        TImageRect out;
        EXPECT_EQ(IsRectVisible(TRectTest{c.x, c.y, &box, &screen, 0, &out}), c.visible) << c.name;
        EXPECT_EQ(out.left, c.x) << c.name;
        EXPECT_EQ(out.bottom, c.y + 10) << c.name;
    }
    // Larger than the target on both axes still overlaps.
    const TImageRect huge{0, 0, 5000, 5000};
    EXPECT_EQ(IsRectVisible(TRectTest{-100, -100, &huge, &screen, 0, nullptr}), 1);
    // Relative placement subtracts the target's corner.
    const TImageRect view{100, 50, 1124, 818};
    TImageRect out;
    EXPECT_EQ(IsRectVisible(TRectTest{90, 40, &box, &view, 1, &out}), 1);
    EXPECT_EQ(out.left, -10);
    EXPECT_EQ(out.top, -10);
}

TEST(ImageUtilsTest, TiledPictureAddsOneSortedGroup) {
    auto list = std::make_unique<TRenderList>();
    TPicture picture;
    TSurface* tile = picture.Create(16, 8, 2, 1);
    picture.Fill(0x80FF0000u);
    EXPECT_EQ(tile->pixels[16 * 8 - 1], 0x80FF0000u);
    EXPECT_EQ(tile->GetRowTables(), nullptr);
    picture.DrawTiled(list.get());
    ASSERT_EQ(list->GetCount(), 2);
    // Sorted: equal y, larger x first.
    EXPECT_EQ(list->GetEntry(0).x, 16);
    EXPECT_EQ(list->GetEntry(1).x, 0);
    EXPECT_EQ(list->GetEntry(1).surface, tile);
    EXPECT_EQ(list->GetGroupStart(), kNoAnimation);

    list->Clear();
    picture.Create(16, 8, 3, 0);
    picture.DrawTiled(list.get());
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetGroupStart(), kNoAnimation);
}

TEST(ImageUtilsTest, CopyWideStringStaysInsideItsCapacity) {
    struct Case {
        const char* name;
        const char16_t* src;
        int capacity, copied;
        const char16_t* result;
    };
    const Case cases[] = {
        {"capacity 1", u"abc", 1, 0, u""},
        {"cut to capacity 4", u"abcde", 4, 3, u"abc"},
        {"empty", u"", 8, 0, u""},
        {"fits", u"ab", 8, 2, u"ab"},
    };
    for (const Case& c : cases) {
        char16_t dst[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
        EXPECT_EQ(CopyWideString(dst, c.capacity, c.src), c.copied) << c.name;
        EXPECT_EQ(std::u16string(dst), std::u16string(c.result)) << c.name;
    }
}

}  // namespace
