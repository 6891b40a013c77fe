/*
 * Checks a font rasterizer against two real font files: which face a request gets, the metrics and
 * widths it reports, and the coverage bytes it draws. The fixture registers the files before each
 * test; afterwards it destroys the fonts and then unregisters the files. Registration goes through
 * static calls and not through an object, so a file left registered would change the face counts
 * seen by a later test. Glyphs are drawn with the baseline at the font's ascent, so a picture of
 * the font's height holds the whole line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GlyphRasterizer.h"
#include "tests/support/TestSupport.h"

namespace {
std::string FontFile(const char* name) { return test::BuildDir() + "/GameData/Fonts/" + name; }

// The build's sans and sans bold files, registered for one test.
class GlyphRasterizer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TGlyphRasterizer::AddFontFile(FontFile("DejaVuSans.ttf").c_str()));
        ASSERT_TRUE(TGlyphRasterizer::AddFontFile(FontFile("DejaVuSans-Bold.ttf").c_str()));
    }
    void TearDown() override {
        // The fonts are destroyed while the files they were made from are still registered.
        for (TRasterFont* f : fonts) TGlyphRasterizer::DestroyFont(f);
        TGlyphRasterizer::RemoveFontFile(FontFile("DejaVuSans.ttf").c_str());
        TGlyphRasterizer::RemoveFontFile(FontFile("DejaVuSans-Bold.ttf").c_str());
    }
    // Fonts made here belong to the fixture, so tests must not destroy them. A null result is
    // passed on to the caller and not stored.
    TRasterFont* Make(const char* family, int size, bool bold, bool italic, bool* fellBack = nullptr) {
        TRasterFont* f = TGlyphRasterizer::CreateFont(family, size, bold, italic, fellBack);
        if (f) fonts.push_back(f);
        return f;
    }
    std::vector<TRasterFont*> fonts;
};
}  // namespace

TEST_F(GlyphRasterizer, RegistrationAndFaceLookup) {
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 2);
    EXPECT_FALSE(TGlyphRasterizer::AddFontFile("no-such-font.ttf"));
    EXPECT_FALSE(TGlyphRasterizer::AddFontFile(test::BuildDir().c_str())) << "not a font file";
    // Neither refused file may change the count.
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 2);

    struct Case {
        const char* name;
        const char* family;
        bool fellBack;
    };
    // The whole family name must match, though its case does not matter. Any other name still
    // gives a font, from the regular sans family, and sets the flag.
    const Case kCases[] = {
        {"exact", "DejaVu Sans", false},
        {"other case", "dejavu SANS", false},
        {"unknown family", "Palatial Script", true},
        {"prefix only", "DejaVu", true},
    };
    for (const Case& c : kCases) {
        // Starting from the opposite of the expected value makes the check fail if the call never
        // writes the flag.
        bool fellBack = !c.fellBack;
        TRasterFont* f = Make(c.family, 14, false, false, &fellBack);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(fellBack, c.fellBack) << c.name;
        EXPECT_STREQ(TGlyphRasterizer::GetFamily(f), "DejaVu Sans") << c.name;
    }

    EXPECT_TRUE(TGlyphRasterizer::RemoveFontFile(FontFile("DejaVuSans-Bold.ttf").c_str()));
    // The file is no longer registered, so removing it again reports false and leaves the count
    // alone.
    EXPECT_FALSE(TGlyphRasterizer::RemoveFontFile(FontFile("DejaVuSans-Bold.ttf").c_str()));
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 1);
}

TEST_F(GlyphRasterizer, NoRegisteredFaceMakesNoFont) {
    // The framework calls TearDown again after the body. No font exists yet, so none is destroyed
    // twice, and the second removal of each file only returns false, which TearDown ignores.
    TearDown();
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 0);
    EXPECT_EQ(Make("DejaVu Sans", 14, false, false), nullptr);
}

TEST_F(GlyphRasterizer, MetricsFollowTheEmSize) {
    for (int size : {10, 14, 24}) {
        TRasterMetrics m = TGlyphRasterizer::GetMetrics(Make("DejaVu Sans", size, false, false));
        EXPECT_EQ(m.height, m.ascent + m.descent) << size;
        // DejaVu Sans: ascender 1901 and descender 483 of 2048 units, rounded up.
        EXPECT_EQ(m.ascent, (size * 1901 + 2047) / 2048) << size;
        // Adding 2047 before the whole-number division rounds up. At size 14 the ascent is 26614 /
        // 2048, rounded up to 13, and the descent is 6762 / 2048, rounded up to 4, so the height
        // is 17.
        EXPECT_EQ(m.descent, (size * 483 + 2047) / 2048) << size;
        EXPECT_GE(m.externalLeading, 0) << size;
    }
}

TEST_F(GlyphRasterizer, WidthsAndStyles) {
    TRasterFont* regular = Make("DejaVu Sans", 20, false, false);
    TRasterFont* bold = Make("DejaVu Sans", 20, true, false);
    TRasterFont* italic = Make("DejaVu Sans", 20, false, true);
    TRasterFont* boldItalic = Make("DejaVu Sans", 20, true, true);

    TGlyphWidths space = TGlyphRasterizer::GetWidths(regular, U' ');
    EXPECT_EQ(space.a, 0.0f);
    EXPECT_EQ(space.b, 0.0f);
    EXPECT_GT(space.c, 3.0f) << "a space still advances the pen";

    TGlyphWidths l = TGlyphRasterizer::GetWidths(regular, U'l');
    EXPECT_GT(l.a, 0.5f);
    EXPECT_GT(l.b, 1.0f);
    EXPECT_GT(l.a + l.b + l.c, 4.0f);
    // The bold file's stems are wider; the slanted outline's ink is wider than the upright one.
    EXPECT_GT(TGlyphRasterizer::GetWidths(bold, U'l').b, l.b + 0.5f);
    EXPECT_GT(TGlyphRasterizer::GetWidths(italic, U'l').b, l.b + 2.0f);
    // Asking for both styles must still use the bolder outline, and not drop the weight once the
    // glyph is slanted.
    EXPECT_GT(TGlyphRasterizer::GetWidths(boldItalic, U'l').b, TGlyphRasterizer::GetWidths(italic, U'l').b);
    // A wide letter is wider than a narrow one.
    EXPECT_GT(TGlyphRasterizer::GetWidths(regular, U'W').b, l.b * 4);
}

TEST_F(GlyphRasterizer, CoveragePicture) {
    TRasterFont* f = Make("DejaVu Sans", 20, false, false);
    TRasterMetrics m = TGlyphRasterizer::GetMetrics(f);
    const int w = 24, h = m.height;
    // The buffer starts at 77 so that the zeros expected after drawing a space prove that
    // DrawGlyph clears the picture first.
    std::vector<uint8_t> cov(w * h, 77);

    TGlyphRasterizer::DrawGlyph(f, U' ', 0, m.ascent, cov.data(), w, h);
    for (uint8_t c : cov) ASSERT_EQ(c, 0) << "cleared, and a space has no ink";

    // The full block covers the cell from the ascender to the descender: full ink inside.
    TGlyphWidths block = TGlyphRasterizer::GetWidths(f, U'\u2588');
    // Drawing at minus a puts the left edge of the ink at column 0. Column 4 is then inside the
    // block and column b + 2 is to its right; that column must stay below w to be in the same row.
    TGlyphRasterizer::DrawGlyph(f, U'\u2588', -static_cast<int>(block.a), m.ascent, cov.data(), w, h);
    EXPECT_EQ(cov[(h / 2) * w + 4], 255);
    EXPECT_EQ(cov[(h / 2) * w + static_cast<int>(block.b) + 2], 0) << "right of the ink";

    // A period sits on the baseline: ink just above it, none near the top.
    TGlyphRasterizer::DrawGlyph(f, U'.', 2, m.ascent, cov.data(), w, h);
    // Row ascent - 1 is the last one above the baseline. Coverage is summed along the row, so the
    // check does not depend on which columns the dot falls in.
    int inkAbove = 0, inkTop = 0;
    for (int x = 0; x < w; ++x) {
        inkAbove += cov[(m.ascent - 1) * w + x];
        inkTop += cov[2 * w + x];
    }
    EXPECT_GT(inkAbove, 200);
    EXPECT_EQ(inkTop, 0);
}

TEST_F(GlyphRasterizer, PictureWithoutRowsOrColumnsIsLeftAlone) {
    TRasterFont* f = Make("DejaVu Sans", 20, false, false);
    struct Case {
        const char* name;
        int32_t width, height;
    };
    // Each dimension has to be checked by itself: -4 times -4 is 16, so a test of the product
    // alone would let the last case through.
    const Case kCases[] = {
        {"no columns", 0, 12}, {"no rows", 12, 0}, {"negative width", -1, 12}, {"negative height", 12, -3},
        {"both negative", -4, -4},
    };
    for (const Case& c : kCases) {
        // A write to any of these four bytes shows up as a value other than 7.
        uint8_t canary[4] = {7, 7, 7, 7};
        TGlyphRasterizer::DrawGlyph(f, U'W', 0, 10, canary, c.width, c.height);
        for (uint8_t b : canary) EXPECT_EQ(b, 7) << c.name;
    }
}

TEST_F(GlyphRasterizer, PictureOfWidthBAtMinusAHoldsAllTheInk) {
    const char32_t kText[] = U"lBi.Wjf/\u2588";
    for (int size : {10, 14, 20}) {
        for (bool italic : {false, true}) {
            TRasterFont* f = Make("DejaVu Sans", size, false, italic);
            TRasterMetrics m = TGlyphRasterizer::GetMetrics(f);
            for (const char32_t* p = kText; *p; ++p) {
                TGlyphWidths w = TGlyphRasterizer::GetWidths(f, *p);
                // The value must be a whole number, since it is cast to int for the pen position
                // and a fraction would be lost there.
                EXPECT_EQ(w.a, static_cast<float>(static_cast<int>(w.a))) << size;
                int width = static_cast<int>(w.b + 0.5);
                // The tight picture is just as wide as the rounded b, while the roomy one leaves
                // 20 columns to the left of the pen. The pen moves by whole pixels between them,
                // so the coverage sums are equal unless the tight picture cuts off ink.
                std::vector<uint8_t> tight(width * m.height), roomy(80 * m.height);
                TGlyphRasterizer::DrawGlyph(f, *p, -static_cast<int>(w.a), m.ascent, tight.data(), width, m.height);
                TGlyphRasterizer::DrawGlyph(f, *p, 20, m.ascent, roomy.data(), 80, m.height);
                long inTight = 0, inRoomy = 0;
                for (uint8_t c : tight) inTight += c;
                for (uint8_t c : roomy) inRoomy += c;
                // Without this check a glyph that drew nothing in either picture would pass the
                // comparison below.
                EXPECT_GT(inRoomy, 0) << size << " " << static_cast<int>(*p);
                EXPECT_EQ(inTight, inRoomy) << "size " << size << " italic " << italic << " char " << static_cast<int>(*p);
            }
        }
    }
}
