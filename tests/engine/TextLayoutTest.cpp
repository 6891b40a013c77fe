#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProcessFlags.h"
#include "engine/Blitter.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/TextLayout.h"
#include "engine/Video.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tests/engine/TextsTestData.h"

namespace {
struct TPlaced {
    int32_t x, y;
    bool operator==(const TPlaced& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const TPlaced& p) { return out << "(" << p.x << ", " << p.y << ")"; }

// Fonts over a language of the letters "gh", every font DejaVu Sans at 17 pixels (line height
// 21). The glyph of 'g' is given the metrics of the layout cases: A 1, B 8, C 1, hot spot (0, 0),
// height 12; 'h' has A 0.5, B 1.25, C 0, whose sums are exact in binary.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        TProfiles::Init();
        ASSERT_TRUE(test::LoadTexts({{4, "gh"}}));
        std::string xml = "<fonts><externals><attach file=\"DejaVuSans.ttf\"/></externals>";
        for (int id = 0; id < kFontCount; ++id)
            xml += std::string("<font id=\"") + TFonts::GetName(id) +
                   "\" face=\"DejaVu Sans\" size=\"17\" xspacing=\"0\" bold=\"0\" italic=\"0\" color=\"FFFFFF\"/>";
        test::MakeFontFolder(xml + "</fonts>");
        TFonts::Load();
        ASSERT_EQ(TFonts::GetLineHeight(0), 21);
        g = TLocalization::GetGlyphs(4)[0];
        h = TLocalization::GetGlyphs(4)[1];
        Override(g, 1.0f, 8.0f, 1.0f, 8, 12);
        Override(h, 0.5f, 1.25f, 0.0f, 1, 12);
    }
    void TearDown() override {
        TFonts::Free();
        TLocalization::Reset();
    }
    void Override(int32_t symbol, float a, float b, float c, int32_t width, int32_t height) {
        TGlyph* glyph = TFonts::GetGlyph(0, symbol);
        glyph->a = a;
        glyph->b = b;
        glyph->c = c;
        glyph->surface.Set(pixels, width, height, 0, 0, nullptr);
    }
    std::vector<TPlaced> Lay(const std::vector<int32_t>& string, int32_t centreLines, int32_t centreBlock) {
        std::vector<int32_t> s = string;
        s.push_back(0);
        list.Clear();
        list.AddText(s.data(), 100, 50, 0, centreLines, centreBlock);
        std::vector<TPlaced> out;
        for (int32_t i = 0; i < list.GetCount(); ++i) out.push_back({list.GetEntry(i).x, list.GetEntry(i).y});
        return out;
    }
    uint32_t pixels[8 * 12] = {};
    int32_t g = 0, h = 0;
    TRenderList list;
};
}  // namespace

TEST_F(TextLayout, PlacesLinesAndCentres) {
    const int32_t lf = kGlyphLineBreak;
    struct Case {
        const char* name;
        std::vector<int32_t> string;
        int32_t centreLines, centreBlock;
        std::vector<TPlaced> placed;
    };
    const Case kCases[] = {
        {"plain", {g, g, lf, g}, 0, 0, {{101, 50}, {111, 50}, {101, 71}}},
        {"lines centred", {g, g, lf, g}, 1, 0, {{96, 50}, {106, 50}, {97, 71}}},
        {"lines and block centred", {g, g, lf, g}, 1, 1, {{96, 34}, {106, 34}, {97, 55}}},
        {"block centred only", {g, lf, g}, 0, 1, {{101, 34}, {101, 55}}},
        {"line ending in a break", {g, g, g, lf}, 1, 0, {{91, 50}, {101, 50}, {111, 50}}},
        {"two breaks leave an empty line", {g, lf, lf, g}, 0, 0, {{101, 50}, {101, 92}}},
        {"only breaks", {lf, lf}, 1, 1, {}},
        {"empty", {}, 1, 1, {}},
        // The pen is a float: advances of 1.75 from 100.5 land at 101, 102, 104, 106, 108.
        {"fractional pen", {h, h, h, h, h}, 0, 0, {{101, 50}, {102, 50}, {104, 50}, {106, 50}, {108, 50}}},
        // Width 108 + 2 - 101 = 9, half 4.
        {"fractional line centred", {h, h, h, h, h}, 1, 0, {{97, 50}, {98, 50}, {100, 50}, {102, 50}, {104, 50}}},
        {"a line of one glyph", {g, lf, h}, 1, 0, {{101, 50}, {100, 71}}},
    };
    for (const Case& c : kCases) EXPECT_EQ(Lay(c.string, c.centreLines, c.centreBlock), c.placed) << c.name;

    // Every entry is a glyph entry: the glyph's surface, flags 0, no animation.
    Lay({g, h}, 0, 0);
    EXPECT_EQ(list.GetEntry(0).surface, &TFonts::GetGlyph(0, g)->surface);
    EXPECT_EQ(list.GetEntry(1).surface, &TFonts::GetGlyph(0, h)->surface);
    EXPECT_EQ(list.GetEntry(1).flags, 0);
    EXPECT_EQ(list.GetEntry(1).animationId, kNoAnimation);
}

TEST_F(TextLayout, AddTextAppendsAfterWhatIsThereAndIgnoresNoString) {
    list.Clear();
    list.AddSurface(nullptr, 1, 2, 3);
    list.AddText(nullptr, 0, 0, 0, 1, 1);
    const int32_t one[] = {g, 0};
    list.AddText(one, 10, 20, 0, 0, 0);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetEntry(1).x, 11);
}

TEST_F(TextLayout, AtMostCapacityGlyphsAndTheLastLineUncentred) {
    std::vector<int32_t> string(kMaxLaidOutGlyphs + 10, g);
    string.insert(string.begin() + 2, kGlyphLineBreak);
    std::vector<TPlaced> placed = Lay(string, 1, 0);
    ASSERT_EQ(placed.size(), static_cast<size_t>(kMaxLaidOutGlyphs));
    EXPECT_EQ(placed[0], (TPlaced{96, 50})) << "the first line was centred";
    EXPECT_EQ(placed[2], (TPlaced{101, 71})) << "the line cut short was not";
    EXPECT_EQ(placed.back(), (TPlaced{101 + 10 * (kMaxLaidOutGlyphs - 3), 71}));
}

TEST_F(TextLayout, UnknownSymbolDrawsAndAdvancesNothing) {
    int32_t string[4];
    TLocalization::TextToGlyphs(string, u"gxg");
    std::vector<TPlaced> placed = Lay({string[0], string[1], string[2]}, 0, 0);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[2].x, 111);
    EXPECT_EQ(list.GetEntry(1).surface->pixels, nullptr);
}

TEST_F(TextLayout, DrawTextOnSurfaceKeepsTheSurfaceAlpha) {
    // 'g' becomes a solid white 8 x 12 block, half of it opaque, half at alpha 128.
    for (int i = 0; i < 8 * 12; ++i) pixels[i] = (i % 8 < 4 ? 0xFF000000u : 0x80000000u) | 0xFFFFFFu;
    const int32_t string[] = {g, 0};
    struct Case {
        const char* name;
        uint32_t before;
        uint32_t inked;     // a pixel under the opaque half of the glyph
        uint32_t blended;   // a pixel under the half at alpha 128
    };
    const Case kCases[] = {
        {"transparent surface", 0x00000000u, 0x00FFFFFFu, 0x007F7F7Fu},
        {"opaque surface", 0xFF000000u, 0xFFFFFFFFu, 0xFF7F7F7Fu},
        {"half surface", 0x80102030u, 0x80FFFFFFu, 0x80878F97u},
    };
    for (const Case& c : kCases) {
        std::vector<uint32_t> target(20 * 16, c.before);
        TSurface surface;
        surface.Set(target.data(), 20, 16, 0, 0, nullptr);
        DrawTextOnSurface(&surface, string, 2, 3, 0, 0, 0);
        // The glyph's hot spot is its top-left here: it covers columns 3..10, rows 3..14.
        EXPECT_EQ(target[3 * 20 + 3], c.inked) << c.name;
        EXPECT_EQ(target[14 * 20 + 10], c.blended) << c.name;
        EXPECT_EQ(target[0], c.before) << c.name;
        EXPECT_EQ(target[15 * 20 + 19], c.before) << c.name;
    }
    DrawTextOnSurface(nullptr, string, 0, 0, 0, 0, 0);
}

// Lines in several of the placeholder fonts, drawn through a render list into the frame and
// written as "texts.png" in the test's folder (kept with QUORVEL_KEEP_TEST_FOLDERS=1).
TEST(TextFrame, SeveralFontsReadWellInTheFrame) {
    test::LinkGameData();
    TProfiles::Init();
    LoadLocalization();
    TFonts::Load();
    ResetHeadlessDisplay();
    SetWindowActive(1);
    SetWindowedFlag(2147483647);
    TPlatformWindow* window = CreatePlatformWindow(u"texts", 0, 0, kFrameWidth, kFrameHeight);
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    uint32_t* frame = TVideo::GetFrameBuffer();
    ASSERT_NE(frame, nullptr);
    const int32_t pitch = TVideo::GetPitch();
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) frame[y * pitch + x] = y < 400 ? 0xFFE8DCC0u : 0xFF3A2A1Au;

    struct Line {
        int font;
        int32_t x, y;
        const char16_t* text;   // null: the localization text of id
        int id;
        int32_t centre;
    };
    const Line kLines[] = {
        {kFontCreditsHeader, 512, 40, nullptr, 181, 1},
        {kFontJournalHeader, 40, 90, nullptr, 277, 0},
        {kFontMain16Black, 40, 130, nullptr, 847, 0},
        {kFontMain14Black, 40, 160, nullptr, 253, 0},
        {kFontMain12Black, 40, 190, nullptr, 138, 0},
        {kFontMain10Black, 40, 215, u"Main10Black: the quick brown fox jumps over the lazy dog 0123456789", 0, 0},
        {kFontMain11Green, 40, 240, nullptr, 103, 0},
        {kFontButtons18Red, 40, 280, nullptr, 179, 0},
        {kFontMain14Red, 300, 280, nullptr, 180, 0},
        {kFontJournalTabSelected, 40, 330, nullptr, 278, 0},
        {kFontJournalTabUnselected, 300, 330, nullptr, 279, 0},
        {kFontMainMenuWelcome20Yellow, 512, 450, nullptr, 142, 1},
        {kFontMainMenuTips12Yellow, 512, 490, nullptr, 143, 1},
        {kFontMainMenuName20Orange, 512, 540, u"Camp of Ziggurat Hill", 0, 1},
        {kFontMain18Yellow, 40, 600, u"$ 12,500", 0, 0},
        {kFontMain14Orange, 40, 640, nullptr, 370, 0},
        {kFontMain14Gray, 40, 680, nullptr, 1081, 0},
        {kFontMain11Yellow, 40, 720, u"Line one\nLine two of Main11Yellow", 0, 0},
    };
    TRenderList* list = new TRenderList;
    list->Clear();
    static int32_t runtime[64][256];
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const Line& l = kLines[i];
        const int32_t* glyphs = TLocalization::GetGlyphs(l.id);
        if (l.text) {
            TLocalization::TextToGlyphs(runtime[i], l.text);
            glyphs = runtime[i];
        }
        list->AddText(glyphs, l.x, l.y, l.font, l.centre, 0);
    }
    DrawRenderList(list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(&window);
    const std::vector<uint32_t>& shown = HeadlessLastFrame();
    ASSERT_EQ(shown.size(), static_cast<size_t>(kFrameWidth) * kFrameHeight);
    EXPECT_TRUE(test::WritePng(test::TestFolder() + "/texts.png", shown.data(), kFrameWidth, kFrameHeight, false));

    // Every line left ink in its own band of rows: pixels that are neither background colour.
    for (const Line& l : kLines) {
        const TFontMetrics& m = TFonts::GetMetrics(l.font);
        int ink = 0;
        for (int y = l.y - m.ascent; y < l.y + m.height - m.ascent; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                uint32_t p = shown[y * kFrameWidth + x] & 0xFFFFFF;
                if (p != 0xE8DCC0u && p != 0x3A2A1Au) ++ink;
            }
        EXPECT_GT(ink, 40) << TFonts::GetName(l.font);
    }
    delete list;
    TVideo::Shutdown(1);
    DestroyPlatformWindow(window);
    TFonts::Free();
    TLocalization::Reset();
}
