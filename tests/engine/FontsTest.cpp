/*
 * Tests how TFonts reads the font description, attaches font files, and renders and caches glyph
 * pictures. Most tests load texts, write a description built by FontsXml into a test folder, call
 * Load, and then ask for glyphs by their index in the language's symbol table. Font and language
 * state are shared by the process, so the fixture clears both after each test. Errors in the
 * description end the process inside Load, which is why those cases run in child processes, while
 * ReadDescription returns its message and can be called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Profiles.h"
#include "core/Log.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "platform/GlyphRasterizer.h"
#include "tests/engine/TextsTestData.h"

namespace {
// A fonts.xml attaching the sans files, with every font but `skip` in DejaVu Sans at 14 pixels,
// followed by `extra` elements.
std::string FontsXml(const std::string& extra, int skip = -1, const std::string& externals =
                         "<externals><attach file=\"DejaVuSans.ttf\"/><attach file=\"DejaVuSans-Bold.ttf\"/></externals>") {
    std::string xml = "<fonts>" + externals;
    // A complete set is needed because Load ends the process when one font lacks a definition. A
    // test changes a font by adding a second element through extra, or removes the good definition
    // through skip.
    for (int id = 0; id < kFontCount; ++id) {
        if (id == skip) continue;
        xml += std::string("<font id=\"") + TFonts::GetName(id) +
               "\" face=\"DejaVu Sans\" size=\"14\" xspacing=\"0\" bold=\"0\" italic=\"0\" color=\"102030\"/>";
    }
    return xml + extra + "</fonts>";
}

// Searches the symbol table for a code point. The result -1 for a missing one is also an index
// that GetGlyph accepts, answering with an empty glyph.
int32_t SymbolOf(char32_t code) {
    for (int i = 0; i < TLocalization::GetSymbolCount(); ++i)
        if (TLocalization::GetSymbol(i) == code) return i;
    return -1;
}

class Fonts : public ::testing::Test {
protected:
    void SetUp() override { TProfiles::Init(); }
    void TearDown() override {
        TFonts::Free();
        TLocalization::Reset();
    }
};
}  // namespace

TEST_F(Fonts, PlaceholderDataLoadsAllFonts) {
    // Texts are loaded before the fonts here and in the other glyph tests, because the symbol
    // table decides which glyphs exist and how they are numbered.
    test::LinkGameData();
    LoadLocalization();
    ASSERT_EQ(TFonts::Load(), 1);
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 4);
    for (int id = 0; id < kFontCount; ++id) {
        const TFontMetrics& m = TFonts::GetMetrics(id);
        EXPECT_GT(m.ascent, 5) << TFonts::GetName(id);
        EXPECT_EQ(TFonts::GetLineHeight(id), m.height + m.externalLeading) << TFonts::GetName(id);
        TGlyph* g = TFonts::GetGlyph(id, SymbolOf(U'A'));
        EXPECT_GT(g->surface.width, 3) << TFonts::GetName(id);
    }
    // Comparing two sizes guards against a description in which each font loads but all share one
    // size.
    EXPECT_LT(TFonts::GetLineHeight(kFontMain10Black), TFonts::GetLineHeight(kFontMain18Black));
    TFonts::Free();
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 0) << "the files are detached";
}

TEST_F(Fonts, GlyphPictureColourAlphaAndCache) {
    // U+1D538 is in the sans face, U+1D400 is not.
    ASSERT_TRUE(test::LoadTexts({{4, "A \xE2\x96\x88"}, {5, "\xF0\x9D\x94\xB8\xF0\x9D\x90\x80"}}));
    // Main14Red is defined a second time at 20 pixels with 1.5 extra spacing, while Main14Black
    // stays at 14 and serves for comparison. The colour is written with eight digits to show that
    // the leading ff has no effect.
    test::MakeFontFolder(FontsXml("<font id=\"Main14Red\" face=\"DejaVu Sans\" size=\"20\" xspacing=\"1.5\" "
                                  "bold=\"0\" italic=\"0\" color=\"ffC42A1E\"/>"));
    TFonts::Load();
    const TFontMetrics& m = TFonts::GetMetrics(kFontMain14Red);

    TGlyph* block = TFonts::GetGlyph(kFontMain14Red, SymbolOf(U'\u2588'));
    const TSurface& s = block->surface;
    ASSERT_TRUE(s.valid);
    // Adding 0.5 before the cast rounds to the nearest whole column: 11.6 gives 12, not 11.
    EXPECT_EQ(s.width, static_cast<int32_t>(block->b + 0.5));
    EXPECT_EQ(s.height, m.height);
    EXPECT_EQ(s.hotX, 0);
    // The hot spot is at the left edge on the baseline, ascent rows below the top of the picture.
    EXPECT_EQ(s.hotY, m.ascent);
    EXPECT_EQ(s.rowTables, nullptr);
    // The full block character covers its whole cell, so the middle pixel has full coverage.
    uint32_t inside = s.pixels[(s.height / 2) * s.width + s.width / 2];
    EXPECT_EQ(inside, 0xFEC42A1Eu) << "full coverage gives alpha 254, the colour's top byte is dropped";
    // Coverage goes into the alpha byte alone; the low 24 bits hold the font's colour even where
    // nothing is drawn.
    for (int i = 0; i < s.width * s.height; ++i) ASSERT_EQ(s.pixels[i] & 0xFFFFFF, 0xC42A1Eu);
    // No ink gives alpha 0: the letter's picture is empty above the cap height.
    const TSurface& letter = TFonts::GetGlyph(kFontMain14Red, SymbolOf(U'A'))->surface;
    ASSERT_GT(letter.width, 0);
    for (int x = 0; x < letter.width; ++x) EXPECT_EQ(letter.pixels[x], 0xC42A1Eu) << x;

    // Rendered once: the second request gives the same record with the same pixels.
    uint32_t* pixels = s.pixels;
    EXPECT_EQ(TFonts::GetGlyph(kFontMain14Red, SymbolOf(U'\u2588')), block);
    EXPECT_EQ(block->surface.pixels, pixels);

    TGlyph* a = TFonts::GetGlyph(kFontMain14Red, SymbolOf(U'A'));
    TGlyph* plainA = TFonts::GetGlyph(kFontMain14Black, SymbolOf(U'A'));
    EXPECT_GT(a->b, plainA->b) << "20 pixels, not 14";

    // The space: no picture, but valid, and it advances.
    TGlyph* space = TFonts::GetGlyph(kFontMain14Red, kGlyphSpace);
    EXPECT_TRUE(space->surface.valid);
    EXPECT_EQ(space->surface.width, 0);
    EXPECT_EQ(space->surface.pixels, nullptr);
    // The 1.5 is this font's extra spacing, so more than 3 has to come from the space itself.
    EXPECT_GT(space->c, 1.5f + 3.0f);

    // A code point beyond the 16-bit range is one symbol and renders its own picture, not the
    // box of a character the face lacks.
    ASSERT_GE(SymbolOf(0x1D538), 0);
    const TSurface& wide = TFonts::GetGlyph(kFontMain14Red, SymbolOf(0x1D538))->surface;
    const TSurface& lacking = TFonts::GetGlyph(kFontMain14Red, SymbolOf(0x1D400))->surface;
    ASSERT_TRUE(wide.valid);
    ASSERT_NE(wide.pixels, nullptr);
    ASSERT_NE(lacking.pixels, nullptr);
    // Widths are compared first. Both pictures have the font's height, so equal widths mean equal
    // pixel counts, and only then does std::equal read the second picture within its bounds.
    EXPECT_TRUE(wide.width != lacking.width ||
                !std::equal(wide.pixels, wide.pixels + wide.width * wide.height, lacking.pixels));

    // A symbol the language does not have draws nothing and does not advance.
    for (int32_t symbol : {TLocalization::GetSymbolCount(), TLocalization::GetSymbolCount() + 100, -1}) {
        TGlyph* none = TFonts::GetGlyph(kFontMain14Red, symbol);
        EXPECT_EQ(none->surface.pixels, nullptr) << symbol;
        EXPECT_EQ(none->surface.width, 0) << symbol;
        EXPECT_EQ(none->a + none->b + none->c, 0.0f) << symbol;
    }
}

// The base set comes first, so each extra element is a second definition of a font that is already
// complete, and the last complete one wins. The id that no font has is passed over without ending
// the program.
TEST_F(Fonts, LaterDefinitionReplacesTheEarlierAndFaceFallsBack) {
    ASSERT_TRUE(test::LoadTexts({{4, "x"}}));
    test::MakeFontFolder(FontsXml(
        // Incomplete: skipped, though its extra spacing is kept for the next complete definition.
        "<font id=\"Main12Black\" face=\"DejaVu Sans\" size=\"30\" xspacing=\"2\" bold=\"0\"/>"
        "<font id=\"Main11Green\" face=\"DejaVu Sans\" size=\"30\" xspacing=\"0\" bold=\"0\" italic=\"0\" color=\"3E8A2E\"/>"
        "<font id=\"Main11Gray\" face=\"Palatial Script\" size=\"14\" xspacing=\"0\" bold=\"0\" italic=\"0\" color=\"0\"/>"
        "<font id=\"NoSuchFont\" face=\"DejaVu Sans\" size=\"40\" xspacing=\"0\" bold=\"0\" italic=\"0\" color=\"0\"/>"));
    TFonts::Load();
    // Size 30 against size 14 has to show as more than 10 pixels of height; an ignored second
    // definition would leave the two equal.
    EXPECT_GT(TFonts::GetMetrics(kFontMain11Green).height, TFonts::GetMetrics(kFontMain11Black).height + 10);
    EXPECT_EQ(TFonts::GetGlyph(kFontMain11Green, SymbolOf(U'x'))->surface.pixels[0] & 0xFFFFFF, 0x3E8A2Eu);
    // The skipped element asked for size 30, but the font still has the height of its 14-pixel
    // definition.
    EXPECT_EQ(TFonts::GetMetrics(kFontMain12Black).height, TFonts::GetMetrics(kFontMain11Black).height);
    // The extra spacing read from the skipped element stayed.
    EXPECT_FLOAT_EQ(TFonts::GetGlyph(kFontMain12Black, SymbolOf(U'x'))->c,
                    TFonts::GetGlyph(kFontMain11Black, SymbolOf(U'x'))->c + 2.0f);
    // An unknown face stands in with the first attached one, and the log says so.
    EXPECT_EQ(TFonts::GetMetrics(kFontMain11Gray).height, TFonts::GetMetrics(kFontMain11Black).height);
    EXPECT_NE(test::ReadFile(GetLogPath()).find("Font face \"Palatial Script\" of Main11Gray is not attached; \"DejaVu Sans\" stands in"),
              std::string::npos);
}

TEST_F(Fonts, MoreFilesThanSlotsAreRefused) {
    std::string externals = "<externals>";
    // Attaching one file again takes a new slot each time, so a single file can fill the table.
    // The three elements beyond kMaxFontFiles are the ones refused.
    for (int i = 0; i < kMaxFontFiles + 3; ++i) externals += "<attach file=\"DejaVuSans.ttf\"/>";
    // An attach element without a file name adds neither a face nor one of the refusal lines
    // counted below.
    externals += "<attach/></externals>";
    test::MakeFontFolder(FontsXml("", -1, externals));
    TFonts::Load();
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), kMaxFontFiles);
    const std::string log = test::ReadFile(GetLogPath());
    // The number in this text has to follow kMaxFontFiles; changing the constant means changing
    // this line too.
    const std::string line = "Font file \"DejaVuSans.ttf\" is not attached: at most 27 files are\n";
    size_t refused = 0;
    for (size_t p = log.find(line); p != std::string::npos; p = log.find(line, p + 1)) ++refused;
    EXPECT_EQ(refused, 3u) << log;
}

TEST_F(Fonts, FatalDescriptions) {
    struct Case {
        const char* name;
        std::string xml;   // empty: no file at all
        std::string message;
        bool folder = false;   // a folder named "fonts.xml" in the file's place
    };
    const std::string missing = "One of fonts description is missing in xml";
    // Where a case tests a faulty element, skip takes out the good definition of that font.
    // Otherwise the faulty one would be passed over and Load would succeed, as with Main12Black
    // above.
    const Case kCases[] = {
        {"no file", "", missing},
        {"no fonts element", "<fontz/>", missing},
        {"a folder for the file", "", missing, true},
        {"a font without italic", FontsXml("<font id=\"Main14Gray\" face=\"DejaVu Sans\" size=\"14\" xspacing=\"0\" "
                                           "bold=\"0\" color=\"0\"/>", kFontMain14Gray), missing},
        {"an unknown id only", FontsXml("<font id=\"main14gray\" face=\"DejaVu Sans\" size=\"14\" xspacing=\"0\" "
                                        "bold=\"0\" italic=\"0\" color=\"0\"/>", kFontMain14Gray), missing},
        {"last font missing", FontsXml("", kFontCreditsHeader), missing},
        {"file that is no font", FontsXml("", -1, "<externals><attach file=\"Nothing.ttf\"/></externals>"),
         "Error while loading font \"" + test::TestFolder() + "/GameData/Fonts/Nothing.ttf\""},
        {"nothing attached", FontsXml("", -1, ""), "Error while creating font \"DejaVu Sans\""},
    };
    for (const Case& c : kCases) {
        // Each case starts without the folder, so a description left by the previous one cannot
        // stand in for a file that should be absent.
        std::filesystem::remove_all(test::TestFolder() + "/GameData");
        if (!c.xml.empty()) test::MakeFontFolder(c.xml);
        if (c.folder) std::filesystem::create_directories(test::TestFolder() + "/GameData/fonts.xml");
        // Load ends the process with code 3, so each case needs a child process. ReportBoxesAtExit
        // lets the child print its message boxes, and the pattern is matched against that output.
        EXPECT_EXIT(
            {
                test::ReportBoxesAtExit();
                TFonts::Load();
            },
            ::testing::ExitedWithCode(3), "box \\[Error\\] " + c.message) << c.name;
    }
}

// Names match exactly: a different letter case or a trailing space makes a name unknown, and the
// answer is then INT_MAX.
TEST_F(Fonts, FindByName) {
    struct Case {
        const char* name;
        int id;
    };
    const Case kCases[] = {
        {"Buttons18Red", 0}, {"Main11Green", 19}, {"CreditsHeader", 26}, {"creditsheader", INT_MAX},
        {"CreditsHeader ", INT_MAX}, {"", INT_MAX},
    };
    for (const Case& c : kCases) EXPECT_EQ(TFonts::FindByName(c.name), c.id) << c.name;
}

TEST_F(Fonts, RenderingAgainNeverRunsPastTheBitmapList) {
    ASSERT_TRUE(test::LoadTexts({{4, "W"}}));
    test::MakeFontFolder(FontsXml(""));
    TFonts::Load();
    TGlyph* glyph = TFonts::GetGlyph(kFontMain14Black, SymbolOf(U'W'));
    ASSERT_NE(glyph->surface.pixels, nullptr);
    // The list has room for one picture per font and symbol; each call here adds one.
    const int room = kFontCount * TLocalization::GetSymbolCount();
    // GetGlyph above has already used one place, so the loop starts at 1 and fills the rest. With
    // room for 270 pictures it makes 269 calls, and the call after the loop is the first without a
    // place.
    for (int i = 1; i < room; ++i) TFonts::RenderGlyph(kFontMain14Black, U'W', glyph, 0x102030);
    ASSERT_NE(glyph->surface.pixels, nullptr) << "the last free place";
    TFonts::RenderGlyph(kFontMain14Black, U'W', glyph, 0x102030);
    EXPECT_TRUE(glyph->surface.valid);
    EXPECT_EQ(glyph->surface.pixels, nullptr) << "no room left for another picture";
    EXPECT_EQ(glyph->surface.width, 0);
    EXPECT_GT(glyph->a + glyph->b + glyph->c, 5.0f) << "it still advances the pen";
}

// A description cut inside a multi-byte character keeps the fonts before the cut; the one it cuts
// is missing. What Load reads from the file is what ReadDescription reads from memory.
TEST_F(Fonts, DescriptionEndingInsideACharacter) {
    const std::string whole = FontsXml("");
    const std::string last = std::string("<font id=\"") + TFonts::GetName(kFontCount - 1) + "\"";
    // Cutting here keeps each font before the last one complete; the case then supplies its own
    // unfinished ending.
    const size_t at = whole.find(last);
    ASSERT_NE(at, std::string::npos);
    struct Case { const char* name; std::string partial; };
    // E2 82 are the first two bytes of a three-byte UTF-8 character, and F0 is the first byte of a
    // four-byte one, so both texts end inside a character.
    const Case kCases[] = {
        {"in the last font's face", " face=\"DejaVu \xE2\x82"},
        {"in a text after the last font", " face=\"DejaVu Sans\" size=\"14\" xspacing=\"0\" bold=\"0\" italic=\"0\" "
                                          "color=\"102030\"/>\xF0"},
    };
    for (const Case& c : kCases) {
        const std::string cut = whole.substr(0, at) + last + c.partial;
        test::MakeFontFolder(cut);
        // The closing F0 marks the case in which the last font is already complete, so no message
        // is expected. In the other case the last element is never finished.
        const std::string expected = c.partial.back() == '\xF0' ? "" : "One of fonts description is missing in xml";
        EXPECT_EQ(TFonts::ReadDescription(cut.data(), cut.size()), expected) << c.name;
        // Without this, fonts read in one round could hide those that are missing in the next.
        TFonts::Free();
        std::filesystem::remove_all(test::TestFolder() + "/GameData");
    }
}

// A working folder far longer than the old fixed path buffers: the description and its font
// files are still found under it.
TEST_F(Fonts, LongWorkingFolderFindsTheDescriptionAndItsFiles) {
    const std::string work = test::MakeLongFolder("work", 300);
    std::filesystem::create_directories(work + "/GameData");
    // The font files are linked in from the build folder, so only the description has to be
    // written under the long path.
    std::filesystem::create_directory_symlink(test::BuildDir() + "/GameData/Fonts", work + "/GameData/Fonts");
    test::WriteFile(work + "/GameData/fonts.xml", FontsXml(""));
    ASSERT_EQ(chdir(work.c_str()), 0);
    // SetUp ran Init while the old folder was current, so it has to run again after chdir. The
    // next check proves that the long path arrived uncut.
    TProfiles::Init();
    ASSERT_EQ(std::string(GetWorkingFolder()), work);
    EXPECT_EQ(TFonts::Load(), 1);
    EXPECT_EQ(TGlyphRasterizer::GetFaceCount(), 2) << "both attached files were found";
}
