/*
 * Checks the drawing of surfaces into a picture or the frame buffer: the blend of single pixels
 * and rows, clipping, row tables, and how a position becomes a target pixel in each mode. Most
 * tests draw a Pattern, whose pixels name their own column and row, into a zeroed target and read
 * back which source pixel landed where. Picture mode needs just a rectangle and memory. World and
 * screen modes need the window and frame buffer that FrameBufferTest sets up and takes down around
 * each test.
 */
#include "engine/Blitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Video.h"
#include "platform/Window.h"

namespace {

// Each channel must be within 0 to 255; a larger value would spill into the channel above it.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

TEST(BlitterTest, BlendFollowsTheShiftFormula) {
    struct Case {
        const char* name;
        uint32_t source, target, result;
    };
    // The partly transparent rows follow (source * a + target * (255 - a)) >> 8 for each colour,
    // with a resulting alpha of 0. For alpha 254 that is (255 * 254 + 255 * 1) >> 8 = 254. Both
    // products are added before the shift: shifting them separately would give 253. Alpha 0 and
    // 255 stand apart from the formula: the first leaves the target word as it is, the second
    // copies the source word, alpha included.
    const Case cases[] = {
        {"half white over clear black", Argb(128, 255, 255, 255), Argb(0, 0, 0, 0), Argb(0, 127, 127, 127)},
        {"254 blue over opaque blue", Argb(254, 0, 0, 255), Argb(255, 0, 0, 255), Argb(0, 0, 0, 254)},
        {"alpha 1 black over white", Argb(1, 0, 0, 0), Argb(255, 255, 255, 255), Argb(0, 253, 253, 253)},
        {"alpha 0 white leaves the target", Argb(0, 255, 255, 255), Argb(77, 1, 2, 3), Argb(77, 1, 2, 3)},
        {"opaque black replaces", Argb(255, 0, 0, 0), Argb(200, 9, 9, 9), Argb(255, 0, 0, 0)},
        {"the word 0 is skipped", 0, Argb(12, 34, 56, 78), Argb(12, 34, 56, 78)},
        {"opaque keeps source alpha", Argb(255, 10, 20, 30), Argb(0, 0, 0, 0), Argb(255, 10, 20, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendPixel(c.target, c.source), c.result) << c.name;
        // The same through the row blend, at every position of a group of pixels.
        for (int at = 0; at < 7; ++at) {
            // Every other source word is 0, which is skipped, so the result at this position comes
            // from the one pixel under test.
            std::vector<uint32_t> target(7, c.target), source(7, 0);
            source[at] = c.source;
            BlendRow(target.data(), source.data(), 7);
            EXPECT_EQ(target[at], c.result) << c.name << " at " << at;
        }
    }
}

TEST(BlitterTest, RowBlendGivesTheSameBytesAsThePlainFormula) {
    uint32_t seed = 99;
    // A fixed seed and wrapping unsigned arithmetic give the same pixels on every run, so a
    // failure can be repeated.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // 4099 is 4096 + 3, so the row does not divide into groups of 4, 8 or 16 and leaves pixels
    // over at its end.
    std::vector<uint32_t> source(4099), target(4099), expected(4099);
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = next();
        // Alpha 0, 255 and the word 0 mixed in with every other alpha, in runs and alone.
        const uint32_t kind = next() % 8;
        if (kind == 0) source[i] &= 0x00FFFFFFu;
        if (kind == 1) source[i] |= 0xFF000000u;
        if (kind == 2) source[i] = 0;
        // Here 99 opaque pixels in a row, and below 99 zero words, long enough for whole groups of
        // one kind to occur.
        if (i > 2000 && i < 2100) source[i] |= 0xFF000000u;
        if (i > 3000 && i < 3100) source[i] = 0;
        target[i] = next();
        // Worked out before BlendRow runs, because that call overwrites the target in place.
        expected[i] = BlendPixel(target[i], source[i]);
    }
    BlendRow(target.data(), source.data(), static_cast<int32_t>(source.size()));
    EXPECT_EQ(target, expected);
    // Every row length up to a few wide groups, so each of the fast paths ends in each way.
    for (int32_t count = 1; count <= 40; ++count) {
        // Takes 40 pixels at most from the already blended target; its content does not matter, as
        // both copies start out equal and differ only in the way they are blended.
        std::vector<uint32_t> row(target.begin() + 1000, target.begin() + 1000 + count), plain = row;
        for (int32_t i = 0; i < count; ++i) plain[i] = BlendPixel(plain[i], source[1500 + i]);
        BlendRow(row.data(), source.data() + 1500, count);
        EXPECT_EQ(row, plain) << count << " pixels";
    }
}

// A surface whose pixel (x, y) holds its own column and row, opaque.
struct Pattern {
    // The surface draws from this vector's memory, so a test can change a pixel after construction
    // and see it drawn. Resizing the vector or copying the struct would leave the surface pointing
    // at the wrong memory.
    std::vector<uint32_t> pixels;
    TSurface surface;
    // Column + 1 goes into the low byte and row + 1 into the next, so sizes must stay at 255 or
    // below. Pixel (2, 0) is 0xFF000103.
    Pattern(int width, int height, int hotX = 0, int hotY = 0) : pixels(static_cast<size_t>(width) * height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[y * width + x] = 0xFF000000u | (y + 1) << 8 | (x + 1);
        surface.Set(pixels.data(), width, height, hotX, hotY, nullptr);
    }
};

// Draws one surface into a W x H picture (mode 2) and gives the picture.
std::vector<uint32_t> DrawInto(TSurface* surface, int x, int y, int W, int H) {
    // The zeroed target lets a test tell drawn pixels from untouched ones. With the rectangle's
    // corner at (0, 0), x and y are target coordinates.
    std::vector<uint32_t> target(static_cast<size_t>(W) * H, 0);
    const int32_t rect[4] = {0, 0, W, H};
    BlitEntry(TBlitParams{surface, x, y, rect, target.data(), kDrawPicture, kNoAnimation});
    return target;
}

TEST(BlitterTest, ClipsAtEachEdge) {
    const int W = 16, H = 12;
    Pattern p(10, 4);
    struct Case {
        const char* name;
        int x, y;
        int firstColumn, lastColumn;   // target columns drawn, -1 when nothing
        int firstSourceColumn;
    };
    // At x = -3 the source columns 3 to 9 land on 0 to 6; at x = 12 only four columns fit before
    // 16. At x = -10 the last column would be at -1, so a surface that merely touches an edge
    // draws nothing.
    const Case cases[] = {
        {"inside", 2, 3, 2, 11, 0},
        {"left edge cut", -3, 0, 0, 6, 3},
        {"right edge cut", 12, 0, 12, 15, 0},
        {"touching the left edge", -10, 0, -1, -1, 0},
        {"touching the right edge", 16, 0, -1, -1, 0},
        {"touching the top edge", 0, -4, -1, -1, 0},
        {"touching the bottom edge", 0, 12, -1, -1, 0},
        {"far outside", 100, 100, -1, -1, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> t = DrawInto(&p.surface, c.x, c.y, W, H);
        int drawn = 0;
        for (uint32_t v : t) drawn += v != 0;
        if (c.firstColumn < 0) {
            EXPECT_EQ(drawn, 0) << c.name;
            continue;
        }
        const int row = c.y < 0 ? 0 : c.y;
        EXPECT_EQ(t[row * W + c.firstColumn] & 0xFF, static_cast<uint32_t>(c.firstSourceColumn + 1)) << c.name;
        EXPECT_NE(t[row * W + c.lastColumn], 0u) << c.name;
        if (c.lastColumn + 1 < W) {
            EXPECT_EQ(t[row * W + c.lastColumn + 1], 0u) << c.name;
        }
        if (c.firstColumn > 0) {
            EXPECT_EQ(t[row * W + c.firstColumn - 1], 0u) << c.name;
        }
        // The factor 4 is the full height of the pattern: none of the cases that draw is cut at
        // the top or bottom.
        EXPECT_EQ(drawn, (c.lastColumn - c.firstColumn + 1) * 4) << c.name;
    }
    // Cut at the top: the surface's third row lands on the first target row.
    std::vector<uint32_t> t = DrawInto(&p.surface, 0, -2, W, H);
    EXPECT_EQ((t[0] >> 8) & 0xFF, 3u);
    // Two of the four rows are cut away, so rows 0 and 1 are drawn and row 2 must be untouched.
    EXPECT_EQ(t[2 * W], 0u);
    // Cut at the bottom: only its first two rows fit.
    t = DrawInto(&p.surface, 0, H - 2, W, H);
    // At y = 10 the last target row, 11, receives the surface's second row, whose stored row value
    // is 2.
    EXPECT_EQ((t[(H - 1) * W] >> 8) & 0xFF, 2u);
}

TEST(BlitterTest, RowTablesCopySpansClippedToTheTarget) {
    // Six columns, three rows: row 0 a span of pixels 2..5, row 1 empty, row 2 keyed.
    Pattern p(6, 3);
    // Two holes in the keyed row. The pixels of rows 0 and 1 stay opaque, so where those rows are
    // not drawn it is the tables' doing and not the pixels'.
    p.pixels[2 * 6 + 1] = 0;
    p.pixels[2 * 6 + 4] = 0;
    int32_t types[3] = {kLineSpan, kLineEmpty, kLineKeyed};
    int32_t starts[3] = {2, 0, 0};
    // Lengths are in bytes: 16 covers four pixels, columns 2 to 5, while the start above counts
    // pixels.
    int32_t lengths[3] = {16, 0, 0};
    TRowTables tables;
    tables.Set(types, starts, lengths);
    p.surface.SetRowTables(&tables);
    const int W = 8, H = 4;

    struct Case {
        const char* name;
        int x, y;
        std::vector<int> row0;   // source column + 1 (0 = untouched) of target columns 0..7 on row 0
    };
    // At x = -4 the span falls on columns -2 to 1, so its last two pixels, values 5 and 6, show at
    // 0 and 1. At x = 4 it falls on 6 to 9 and is cut after its first two.
    const Case cases[] = {
        {"unclipped", 0, 0, {0, 0, 3, 4, 5, 6, 0, 0}},
        {"span start 2 at ox -4", -4, 0, {5, 6, 0, 0, 0, 0, 0, 0}},
        {"span cut at the right", 4, 0, {0, 0, 0, 0, 0, 0, 3, 4}},
        {"left cut beyond the span start", -1, 0, {0, 3, 4, 5, 6, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> t = DrawInto(&p.surface, c.x, c.y, W, H);
        std::vector<int> row0;
        for (int x = 0; x < W; ++x) row0.push_back(static_cast<int>(t[x] & 0xFF));
        EXPECT_EQ(row0, c.row0) << c.name;
        for (int x = 0; x < W; ++x) EXPECT_EQ(t[W + x], 0u) << c.name << ": the empty row drew";
    }
    // The keyed row copies every non-zero word unchanged, alpha included.
    p.pixels[2 * 6 + 2] = Argb(9, 1, 2, 3);
    std::vector<uint32_t> t = DrawInto(&p.surface, 0, 0, W, H);
    const std::vector<uint32_t> keyed(t.begin() + 2 * W, t.begin() + 2 * W + 6);
    // The word with alpha 9 arrives as it is: a keyed row copies and does not blend, and skips
    // just the words that are 0.
    EXPECT_EQ(keyed, (std::vector<uint32_t>{p.pixels[12], 0, Argb(9, 1, 2, 3), p.pixels[15], 0, p.pixels[17]}));
    // Cut two rows at the top: drawing starts with the keyed third row and its table entries.
    t = DrawInto(&p.surface, 0, -2, W, H);
    // If the tables did not advance together with the cut rows, row 0's span would be applied
    // here, and this column, which lies before the span, would stay empty.
    EXPECT_EQ(t[0], p.pixels[12]);
    EXPECT_EQ(t[1], 0u);
    EXPECT_EQ(t[W], 0u);
    // A line type the tables do not define draws nothing of its row.
    types[1] = 7;
    t = DrawInto(&p.surface, 0, 0, W, H);
    for (int x = 0; x < W; ++x) EXPECT_EQ(t[W + x], 0u) << "unknown line type, column " << x;
}

TEST(BlitterTest, PictureModeSubtractsTheRectanglesCorner) {
    Pattern p(3, 2, 1, 1);
    // The rectangle is left, top, right, bottom: 116 - 100 = 16 pixels wide, which is also the
    // step from one picture row to the next.
    const int32_t rect[4] = {100, 50, 116, 62};
    std::vector<uint32_t> picture(16 * 12, 0);
    auto list = std::make_unique<TRenderList>();
    list->AddSurface(&p.surface, 103, 54, 0);
    DrawRenderList(list.get(), kDrawPicture, rect, picture.data());
    // Top-left pixel at (103 - 1 - 100, 54 - 1 - 50) = (2, 3), rows 16 pixels apart.
    EXPECT_EQ(picture[3 * 16 + 2], p.pixels[0]);
    // The surface's last pixel, column 2 of row 1, at (2 + 2, 3 + 1). The two checks below look
    // just left of and just above the top-left pixel.
    EXPECT_EQ(picture[4 * 16 + 4], p.pixels[5]);
    EXPECT_EQ(picture[3 * 16 + 1], 0u);
    EXPECT_EQ(picture[2 * 16 + 2], 0u);
}

// A record whose arrays were not set is not the same as having no record: the opaque pixels are
// not drawn from the surface instead, and a message is printed.
TEST(BlitterTest, RowTablesWithoutLineTypesDrawNothing) {
    Pattern p(4, 4);
    TRowTables empty;
    p.surface.SetRowTables(&empty);
    testing::internal::CaptureStdout();
    std::vector<uint32_t> t = DrawInto(&p.surface, 0, 0, 4, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pLineType == NULL");
    for (uint32_t v : t) EXPECT_EQ(v, 0u);
}

// Gives each test a windowed frame buffer cleared to 0, so that a pixel nobody drew reads as 0.
class FrameBufferTest : public ::testing::Test {
protected:
    TPlatformWindow* window = nullptr;
    void SetUp() override {
        window = CreatePlatformWindow(u"test", 0, 0, 1024, 768);
        TVideo::SetDisplayMode(&window, kVideoWindowed);
        ASSERT_NE(TVideo::GetFrameBuffer(), nullptr);
        TVideo::ClearFrame(0);
    }
    void TearDown() override {
        // The video side is shut down first, while the window it was set up with still exists.
        TVideo::Shutdown(1);
        DestroyPlatformWindow(window);
    }
    // The pitch counts pixels, not bytes, as it indexes 32-bit words; it need not equal the
    // visible width.
    uint32_t At(int x, int y) { return TVideo::GetFrameBuffer()[y * TVideo::GetPitch() + x]; }
};

TEST_F(FrameBufferTest, WorldModeSubtractsTheViewOriginAndScreenModeDoesNot) {
    Pattern p(30, 40, 12, 34);
    auto list = std::make_unique<TRenderList>();
    list->AddSurface(&p.surface, 612, 434, 0);
    TVideo::SetViewOrigin(100, 50);
    DrawRenderList(list.get(), kDrawWorld, nullptr, nullptr);
    // The hot spot (12, 34) and the view origin are both taken off: 612 - 12 - 100 = 500 and 434 -
    // 34 - 50 = 350. Screen mode leaves out the view origin and gives (600, 400).
    EXPECT_EQ(At(500, 350), p.pixels[0]);
    EXPECT_EQ(At(499, 350), 0u);
    EXPECT_EQ(At(500, 349), 0u);
    EXPECT_EQ(At(529, 389), p.pixels[39 * 30 + 29]);

    // Without this clear, the first drawing would still be at (500, 350) and the last check could
    // not tell the two modes apart.
    TVideo::ClearFrame(0);
    DrawRenderList(list.get(), kDrawScreen, nullptr, nullptr);
    EXPECT_EQ(At(600, 400), p.pixels[0]);
    EXPECT_EQ(At(500, 350), 0u);
}

TEST_F(FrameBufferTest, EntriesAreDrawnInListOrderAndEmptyEntriesSkipped) {
    std::vector<uint32_t> red(4, Argb(255, 255, 0, 0)), half(4, Argb(128, 0, 0, 255));
    TSurface a, b;
    a.Set(red.data(), 2, 2, 0, 0, nullptr);
    b.Set(half.data(), 2, 2, 0, 0, nullptr);
    auto list = std::make_unique<TRenderList>();
    list->AddSurface(&a, 10, 10, 0);
    list->AddSurface(nullptr, 10, 10, 0);
    // This surface overlaps the first one in column 11. There the half-transparent blue blends
    // over red; drawn in the opposite order, the opaque red would have replaced it. The null entry
    // between them must not end the list.
    list->AddSurface(&b, 11, 10, 0);
    DrawRenderList(list.get(), kDrawScreen, nullptr, nullptr);
    EXPECT_EQ(At(10, 10), red[0]);
    EXPECT_EQ(At(11, 10), BlendPixel(red[0], half[0]));
    EXPECT_EQ(At(12, 10), BlendPixel(0, half[0]));
}

TEST(BlitterNoDeviceTest, ScreenModesDrawNothingWithoutADeviceButPicturesStillDraw) {
    // Makes sure that no device is left, whichever tests ran earlier. The screen-mode call then
    // passes by simply returning, and the picture call shows that drawing to memory does not
    // depend on the device.
    TVideo::Shutdown(1);
    Pattern p(2, 2);
    auto list = std::make_unique<TRenderList>();
    list->AddSurface(&p.surface, 0, 0, 0);
    DrawRenderList(list.get(), kDrawScreen, nullptr, nullptr);
    std::vector<uint32_t> picture(4, 0);
    const int32_t rect[4] = {0, 0, 2, 2};
    DrawRenderList(list.get(), kDrawPicture, rect, picture.data());
    EXPECT_EQ(picture, p.pixels);
}

}  // namespace
