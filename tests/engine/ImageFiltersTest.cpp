#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/ImageFilters.h"
#include "platform/Random.h"

namespace {
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }
uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

std::vector<uint32_t> Noise(int count, uint32_t seed) {
    std::vector<uint32_t> v(static_cast<size_t>(count));
    for (uint32_t& p : v) {
        seed = seed * 1103515245u + 12345u;
        p = seed ^ (seed >> 13);
    }
    return v;
}
}  // namespace

TEST(ImageFilters, BSplineKernelValues) {
    struct Case { const char* name; double x, value; };
    const Case kCases[] = {
        {"centre", 0.0, 2.0 / 3.0}, {"plus one", 1.0, 1.0 / 6.0}, {"minus one", -1.0, 1.0 / 6.0},
        {"plus two", 2.0, 0.0},     {"minus two", -2.0, 0.0},     {"beyond two", 2.5, 0.0},
        {"below minus two", -3.0, 0.0}, {"half", 0.5, 23.0 / 48.0}, {"one and a half", 1.5, 1.0 / 48.0},
    };
    for (const Case& c : kCases) EXPECT_NEAR(BSplineKernel(c.x), c.value, 1e-12) << c.name;
    const double kFractions[] = {0.0, 0.25, 0.5, 0.999};
    for (double t : kFractions) {
        double sum = BSplineKernel(t + 1) + BSplineKernel(t) + BSplineKernel(t - 1) + BSplineKernel(t - 2);
        EXPECT_NEAR(sum, 1.0, 1e-12) << t;
    }
}

TEST(ImageFilters, ResizedWhitePicture) {
    struct Case { const char* name; uint32_t sw, sh, dw, dh; };
    const Case kCases[] = {
        {"same size", 8, 8, 8, 8},       {"double", 6, 5, 12, 10},  {"shrink", 16, 12, 5, 7},
        {"stretch one way", 10, 4, 3, 8}, {"one pixel", 1, 1, 2, 2},
    };
    for (const Case& c : kCases) {
        std::vector<uint32_t> src(c.sw * c.sh, 0xFFFFFFFFu);
        std::vector<uint32_t> dst(c.dw * c.dh, 0xDEADBEEFu);
        ResizeBicubic(src.data(), c.sw, c.sh, dst.data(), c.dw, c.dh);
        for (uint32_t y = 0; y < c.dh; ++y) {
            for (uint32_t x = 0; x < c.dw; ++x) {
                uint32_t p = dst[y * c.dw + x];
                ASSERT_EQ(p >> 24, 0u) << c.name;
                ASSERT_TRUE(Channel(p, 16) == Channel(p, 8) && Channel(p, 8) == Channel(p, 0)) << c.name;
                uint32_t v = Channel(p, 0);
                if (x == 0 && y == 0) EXPECT_EQ(v, 244u) << c.name;
                else if (x == 0 || y == 0) EXPECT_EQ(v, 249u) << c.name << " at " << x << "," << y;
                else EXPECT_TRUE(v == 254u || v == 255u) << c.name << " at " << x << "," << y << ": " << v;
            }
        }
    }
    // A fourfold enlargement: the rows and columns whose coordinate lies in -0.5..0 are darker too.
    std::vector<uint32_t> src(4 * 4, 0xFFFFFFu), dst(16 * 16);
    ResizeBicubic(src.data(), 4, 4, dst.data(), 16, 16);
    uint32_t second = Channel(dst[16 * 5 + 1], 0);
    EXPECT_TRUE(second == 253u || second == 254u) << second;
}

TEST(ImageFilters, ResizeToOwnSizeSpreadsAPixelDownRight) {
    std::vector<uint32_t> src(8 * 8, 0), dst(8 * 8, 1);
    src[3 * 8 + 3] = 0xFFFFFF;
    ResizeBicubic(src.data(), 8, 8, dst.data(), 8, 8);
    // Weights 0.0208333, 0.4791667, 0.4791667, 0.0208333 over destination rows and columns 2..5.
    const uint32_t kExpected[4][4] = {{0, 2, 2, 0}, {2, 58, 58, 2}, {2, 58, 58, 2}, {0, 2, 2, 0}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = y >= 2 && y <= 5 && x >= 2 && x <= 5;
            uint32_t want = inside ? kExpected[y - 2][x - 2] : 0;
            EXPECT_EQ(dst[y * 8 + x], Rgb(want, want, want)) << x << "," << y;
        }
    }
}

TEST(ImageFilters, ToneFilters) {
    struct Case { const char* name; void (*filter)(uint32_t*, int32_t, int32_t); uint32_t in, out; };
    const Case kCases[] = {
        {"sepia 255 white", [](uint32_t* p, int32_t w, int32_t h) { FilterSepia(p, w, h, 255); }, 0xFFFFFFFF, Rgb(254, 254, 254)},
        {"sepia 255 black", [](uint32_t* p, int32_t w, int32_t h) { FilterSepia(p, w, h, 255); }, 0xFF000000, 0},
        {"sepia 0 white", [](uint32_t* p, int32_t w, int32_t h) { FilterSepia(p, w, h, 0); }, 0xFFFFFFFF, Rgb(111, 65, 19)},
        {"sepia 0 any", [](uint32_t* p, int32_t w, int32_t h) { FilterSepia(p, w, h, 0); }, Rgb(10, 200, 30), Rgb(111, 65, 19)},
        {"sepia low 8 bits", [](uint32_t* p, int32_t w, int32_t h) { FilterSepia(p, w, h, 256); }, 0xFFFFFF, Rgb(111, 65, 19)},
        {"sepia half", [](uint32_t* p, int32_t w, int32_t h) { FilterSepia(p, w, h, 128); }, 0xFFFFFF,
         Rgb((255 * 128 + 112 * 127) >> 8, (255 * 128 + 66 * 127) >> 8, (255 * 128 + 20 * 127) >> 8)},
        {"grey white", FilterGreyscale, 0x00FFFFFF, 0xFFFFFFFF},
        {"grey red", FilterGreyscale, Rgb(255, 0, 0), 0xFF000000 | Rgb(54, 54, 54)},
        {"grey green", FilterGreyscale, Rgb(0, 255, 0), 0xFF000000 | Rgb(182, 182, 182)},
        {"grey blue", FilterGreyscale, Rgb(0, 0, 255), 0xFF000000 | Rgb(18, 18, 18)},
        {"threshold white", FilterThreshold, 0xFFFFFFFF, 0x00FFFFFF},
        {"threshold dark", FilterThreshold, 0xFF101010, 0},
        {"threshold 128 is black", FilterThreshold, Rgb(128, 128, 128), 0},
        {"threshold 129 is white", FilterThreshold, Rgb(129, 129, 129), 0x00FFFFFF},
        {"complement gb", FilterComplementGB, 0xFF102030, Rgb(0x10, 0xDF, 0xCF)},
        {"complement rg", FilterComplementRG, 0xFF102030, Rgb(0xEF, 0xDF, 0x30)},
    };
    EXPECT_EQ(PixelLuminance(0xFFFFFF), 255.0f);
    EXPECT_EQ(PixelLuminance(Rgb(128, 128, 128)), 128.0f) << "the threshold case sits exactly on 128";
    for (const Case& c : kCases) {
        uint32_t pixels[6] = {c.in, c.in, c.in, c.in, c.in, c.in};
        c.filter(pixels, 3, 2);
        for (uint32_t p : pixels) EXPECT_EQ(p, c.out) << c.name << std::hex << " got " << p;
    }
}

TEST(ImageFilters, TwoToneScratchesDrawInOrder) {
    const uint32_t kAbove = 0xAA112233, kBelow = 0xBB445566;
    // A picture of at most one pixel: only the two colours, and the one gap draw.
    uint32_t one = 0xFFFFFFFF;
    SeedGameRandom(5);
    FilterTwoToneScratches(&one, 1, 1, 4, 4, 100, kAbove, kBelow);
    EXPECT_EQ(one, kAbove & 0xFFFFFF);
    SeedGameRandom(5);
    GameRandom();
    const uint32_t afterOneDraw = GetGameRandomState();
    SeedGameRandom(5);
    FilterTwoToneScratches(&one, 1, 1, 4, 4, 100, kAbove, kBelow);
    EXPECT_EQ(GetGameRandomState(), afterOneDraw);

    // A dark picture: every scratch pixel turns to the colour above, down and to the left.
    const int w = 7, h = 6;
    std::vector<uint32_t> pixels(w * h, 0xFF000000);
    pixels[w * h - 1] = 0xFFFFFFFF;   // one light pixel: a scratch over it turns it back
    SeedGameRandom(1234);
    FilterTwoToneScratches(pixels.data(), w, h, 5, 6, 128, kAbove, kBelow);

    std::vector<uint32_t> expected(w * h, kBelow & 0xFFFFFF);
    expected[w * h - 1] = kAbove & 0xFFFFFF;
    SeedGameRandom(1234);
    for (int s = 0;;) {
        s += 1 + GameRandom() % 5;
        if (s >= w * h) break;
        int n = 1 + GameRandom() % 4;
        for (int t = 0; t < n && s + t * (w - 1) < w * h; ++t) {
            uint32_t& p = expected[s + t * (w - 1)];
            p = p == (kAbove & 0xFFFFFF) ? kBelow & 0xFFFFFF : kAbove & 0xFFFFFF;
        }
    }
    EXPECT_EQ(pixels, expected);
    EXPECT_NE(std::set<uint32_t>(pixels.begin(), pixels.end()).size(), 1u) << "scratches were drawn";
}

TEST(ImageFilters, ShiftedBandsLeaveShortPicturesAlone) {
    struct Case { const char* name; int w, h, length, spacing; };
    const Case kCases[] = {
        {"five rows", 40, 5, 10, 4},
        {"one row", 40, 1, 10, 4},
        {"length 1 copies onto itself", 40, 30, 1, 4},
        {"length 0", 40, 30, 0, 2},
    };
    for (const Case& c : kCases) {
        std::vector<uint32_t> pixels = Noise(c.w * c.h, 77), before = pixels;
        SeedGameRandom(3);
        FilterShiftedBands(pixels.data(), c.w, c.h, c.length, c.spacing, 128, 0.5f, 1.5f);
        EXPECT_EQ(pixels, before) << c.name;
    }
}

TEST(ImageFilters, ShiftedBandsCopyForward) {
    const int w = 100, h = 40, length = 10, spacing = 30;   // n = 2
    std::vector<uint32_t> pixels(w * h);
    for (int k = 0; k < w * h; ++k) pixels[k] = 0xFF000000u | static_cast<uint32_t>(k);
    const std::vector<uint32_t> before = pixels;
    SeedGameRandom(99);
    const int step = spacing / 2 + GameRandom() % spacing;
    int g = step;
    if (g % w > w - step) g = (g / w + 3) * w + step;
    SeedGameRandom(99);
    FilterShiftedBands(pixels.data(), w, h, length, spacing, 128, 0.5f, 2.0f);
    // The run one row below the first band becomes its first two pixels repeated.
    for (int i = 0; i < length + 2; ++i)
        EXPECT_EQ(pixels[g + w + i], before[g + w + i % 2]) << i;
}

TEST(ImageFilters, ShiftedBandsTintWrapsAndStaysInside) {
    const int w = 37, h = 23;
    std::vector<uint32_t> pixels(w * h + 64, Rgb(200, 200, 200));
    for (int k = w * h; k < w * h + 64; ++k) pixels[k] = 0x12345678;   // guard past the picture
    SeedGameRandom(7);
    FilterShiftedBands(pixels.data(), w, h, 12, 8, 128, 0.5f, 2.0f);
    std::set<uint32_t> colours(pixels.begin(), pixels.begin() + w * h);
    // Light pixels scaled by 2 wrap: 400 & 255 = 144; tinting takes alpha to 0.
    EXPECT_TRUE(colours.count(Rgb(144, 144, 144))) << "some band was tinted";
    for (uint32_t c : colours) EXPECT_TRUE(c == Rgb(200, 200, 200) || c == Rgb(144, 144, 144) || c == Rgb(32, 32, 32)) << std::hex << c;
    for (int k = w * h; k < w * h + 64; ++k) ASSERT_EQ(pixels[k], 0x12345678u);
}

// The whole band filter against a plain walk of its steps: the shifts, the tint of dark and light
// pixels, the smear and the second shift, with the draws taken in their order.
TEST(ImageFilters, ShiftedBandsFollowTheirSteps) {
    struct Case { const char* name; int w, h, length, spacing, threshold; float dark, light; uint32_t seed; };
    const Case kCases[] = {
        {"wide bands", 100, 40, 10, 30, 128, 0.5f, 2.0f, 99},
        {"narrow steps", 64, 30, 7, 19, 90, 0.25f, 1.25f, 4242},
        {"length below five", 50, 20, 4, 15, 200, 3.0f, 0.75f, 7},
    };
    for (const Case& c : kCases) {
        const int count = c.w * c.h;
        std::vector<uint32_t> pixels = Noise(count, c.seed);
        std::vector<uint32_t> expected = pixels;
        uint32_t* p = expected.data();
        const int n = c.length / 5, m = 4 * c.length / 5, q = 3 * c.length / 5, w = c.w;
        auto tint = [&](uint32_t v) {
            float f = PixelLuminance(v) < static_cast<float>(c.threshold) ? c.dark : c.light;
            uint32_t r = static_cast<uint32_t>(static_cast<int>(Channel(v, 16) * f)) & 0xFF;
            uint32_t g = static_cast<uint32_t>(static_cast<int>(Channel(v, 8) * f)) & 0xFF;
            uint32_t b = static_cast<uint32_t>(static_cast<int>(Channel(v, 0) * f)) & 0xFF;
            return Rgb(r, g, b);
        };
        SeedGameRandom(c.seed);
        int bands = 0;
        for (int g = 0;;) {
            const int step = c.spacing / 2 + GameRandom() % c.spacing;
            g += step;
            if (g % w > w - step) g = (g / w + 3) * w + step;
            if (g >= count - 5 * w) break;
            ++bands;
            for (int i = 0; i < c.length; ++i) {
                p[g + n + i] = p[g + i];
                p[g + w + n + i] = p[g + w + i];
            }
            for (int i = 0; i < n; ++i) p[g + i] = tint(p[g + i]);
            for (int k = 0; k < m; ++k) {
                p[g + 2 * w + 2 + k] = p[g + 2 * w + 1 + k];
                p[g + 3 * w + 2 + k] = p[g + 3 * w + 1 + k];
            }
            const int offset = step + GameRandom() % step + 4 * w + 1;
            for (int i = 0; i < q; ++i) p[g + offset + n + i] = p[g + offset + i];
        }
        const uint32_t stateAfter = GetGameRandomState();
        ASSERT_GT(bands, 3) << c.name;

        SeedGameRandom(c.seed);
        FilterShiftedBands(pixels.data(), c.w, c.h, c.length, c.spacing, c.threshold, c.dark, c.light);
        EXPECT_EQ(pixels, expected) << c.name;
        EXPECT_EQ(GetGameRandomState(), stateAfter) << c.name << ": the same draws";
    }
}
