#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "app/Profiles.h"
#include "engine/CreditedNames.h"
#include "engine/Localization.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/headless/Headless.h"
#include "tests/engine/TextsTestData.h"
#include "tests/support/TestSupport.h"
#include "tools/data/PlaceholderVersion.h"

namespace {
using test::MakeLocalizationFile;
using test::ReportBoxesAtExit;

std::string MakeFile(const std::map<int, std::string>& texts, const std::set<int>& omit = {},
                     const char* language = "English") {
    return MakeLocalizationFile(texts, omit, language);
}

int LoadFile(const std::string& xml) {
    test::WriteFile("loc.xml", xml);
    TLocalization::Reset();
    return TLocalization::Load("loc.xml");
}

std::u16string Glyphs(int id) {
    std::u16string out;
    for (const int32_t* g = TLocalization::GetGlyphs(id); *g; ++g) out += static_cast<char16_t>(TLocalization::GetSymbol(*g));
    return out;
}

class Localization : public ::testing::Test {
protected:
    void TearDown() override { TLocalization::Reset(); }
};
}  // namespace

TEST_F(Localization, PlaceholderDataGivesEveryIdItsThreeForms) {
    test::LinkGameData();
    TProfiles::Init();
    HeadlessMessageBoxes().clear();
    LoadLocalization();
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    ASSERT_GT(TLocalization::GetSymbolCount(), 3);
    EXPECT_EQ(std::u16string(TLocalization::GetWideText(kTextVersion)), std::u16string(kPlaceholderVersion));
    EXPECT_STREQ(TLocalization::GetText(kTextWindowTitle), "Quorvel");
    for (int id = 0; id < kTextCount; ++id) {
        std::u16string wide = TLocalization::GetWideText(id);
        EXPECT_EQ(wide, Utf8ToWide(TLocalization::GetText(id))) << TLocalization::GetKeyName(id);
        EXPECT_EQ(Glyphs(id), wide) << TLocalization::GetKeyName(id);
        // Format strings hold only %s and %d (and "%%"): what the callers pass.
        for (size_t p = wide.find(u'%'); p != std::u16string::npos && id != kTextSpecialSymbols; p = wide.find(u'%', p + 2))
            EXPECT_TRUE(wide[p + 1] == u's' || wide[p + 1] == u'd') << TLocalization::GetKeyName(id);
    }
    for (int id : {kTextDogInputSymbols, kTextPlayerInputSymbols}) {
        std::u16string set = TLocalization::GetWideText(id);
        EXPECT_NE(set.find(u'a'), std::u16string::npos);
        EXPECT_NE(set.find(u' '), std::u16string::npos) << "the space may be typed";
    }
}

TEST_F(Localization, LoadResults) {
    const std::string longest(2046, 'x');
    struct Case {
        const char* name;
        std::string xml;
        int result;
    };
    const Case kCases[] = {
        {"complete", MakeFile({{5, "five"}}), kLocalizationOk},
        {"no file", "", kLocalizationNoDocument},
        {"no document", "<other><language name=\"English\"/></other>", kLocalizationNoDocument},
        {"no language", "<document><lang name=\"English\"/></document>", kLocalizationNoDocument},
        {"other language", MakeFile({}, {}, "Deutsch"), kLocalizationWrongLanguage},
        {"language in other case", MakeFile({}, {}, "english"), kLocalizationWrongLanguage},
        {"no language name", "<document><language/></document>", kLocalizationWrongLanguage},
        {"longest text", MakeFile({{7, longest}}), kLocalizationOk},
        {"one byte longer", MakeFile({{7, longest + "x"}}), kLocalizationTextTooLong},
        // The length is taken as written, before each backslash and n shrink to one line feed.
        {"too long until its breaks are expanded", MakeFile({{7, std::string(2039, 'x') + "\\n a\\n b"}}),
         kLocalizationTextTooLong},
        {"missing key", MakeFile({}, {500, 30}), kLocalizationMissingText},
    };
    for (const Case& c : kCases) {
        if (!c.xml.empty()) test::WriteFile("loc.xml", c.xml);
        else std::remove("loc.xml");
        TLocalization::Reset();
        EXPECT_EQ(TLocalization::Load("loc.xml"), c.result) << c.name;
        bool built = c.result == kLocalizationOk;
        EXPECT_EQ(TLocalization::GetSymbolCount() > 0, built) << c.name;
        EXPECT_STREQ(TLocalization::GetLastError(), c.result == kLocalizationMissingText ? "Text resource not found 'Upgrade.ExcavatorsTent2.Descr'.\n" : "")
            << c.name;
    }
    // A folder where the file should be reads as no file.
    std::remove("loc.xml");
    ASSERT_TRUE(MakeFolder("loc.xml"));
    TLocalization::Reset();
    EXPECT_EQ(TLocalization::Load("loc.xml"), kLocalizationNoDocument);
}

TEST_F(Localization, DuplicateKeyStopsAtTheSecondOccurrence) {
    std::string xml = MakeFile({{4, "first"}});
    xml.insert(xml.find("<t id=\"Upgrade.SleepingTent1\""), "<t id=\"BuildingSleepingTent\">second</t>\n");
    EXPECT_EQ(LoadFile(xml), kLocalizationDuplicateKey);
    EXPECT_STREQ(TLocalization::GetText(4), "first");
    // Nothing derived exists, and what did not load reads as empty, never null.
    EXPECT_STREQ(TLocalization::GetText(900), "");
    EXPECT_EQ(TLocalization::GetWideText(4)[0], 0);
    EXPECT_EQ(TLocalization::GetGlyphs(4)[0], 0);
    // A second load after a failed one reads again.
    EXPECT_EQ(LoadFile(MakeFile({})), kLocalizationOk);
    EXPECT_EQ(TLocalization::Load("loc.xml"), kLocalizationAlreadyLoaded);
}

TEST_F(Localization, ElementsThatNameNoKeyAreIgnored) {
    // The file lacks the element of "Yes" (177): an extra element that is rightly ignored leaves
    // the load to end at the completeness check, naming "Yes"; one that ended the load or stood
    // in for a key would not.
    struct Case {
        const char* name;
        std::string inserted;   // placed before the element of "Empty"
        int result;
        const char* yes;        // the text of 177 afterwards
    };
    const Case kCases[] = {
        {"unknown key", "<t id=\"NoSuchKey\">x</t>", kLocalizationMissingText, ""},
        {"key in other case", "<t id=\"yes\">x</t>", kLocalizationMissingText, ""},
        {"no id", "<t>x</t>", kLocalizationMissingText, ""},
        {"comment and bare text", "<!-- a note --> stray words", kLocalizationMissingText, ""},
        {"any tag name", "<entry id=\"Yes\">Sure</entry>", kLocalizationOk, "Sure"},
    };
    for (const Case& c : kCases) {
        std::string xml = MakeFile({{5, "five"}}, {177});
        xml.insert(xml.find("<t id=\"Empty\""), c.inserted);
        EXPECT_EQ(LoadFile(xml), c.result) << c.name;
        EXPECT_STREQ(TLocalization::GetLastError(), c.result == kLocalizationOk ? "" : "Text resource not found 'Yes'.\n")
            << c.name;
        EXPECT_STREQ(TLocalization::GetText(177), c.yes) << c.name;
        EXPECT_STREQ(TLocalization::GetText(5), "five") << c.name;
        EXPECT_STREQ(TLocalization::GetText(kTextVersion), "") << c.name;
    }
    // Only the first language element is read.
    std::string two = MakeFile({{5, "five"}});
    two.insert(two.find("</document>"), "<language name=\"English\"><t id=\"Empty\">again</t></language>\n");
    EXPECT_EQ(LoadFile(two), kLocalizationOk);
    EXPECT_STREQ(TLocalization::GetText(0), "");
}

TEST_F(Localization, MissingKeyShowsTheLowestInAMessageBoxAndGoesOn) {
    TProfiles::Init();
    MakeFolder("GameData");
    test::WriteFile("GameData/localization.xml", MakeFile({{157, "9.9"}}, {1100, 140, 900}));
    HeadlessMessageBoxes().clear();
    LoadLocalization();
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].title, "TLocalization::GetLastError");
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, "Text resource not found 'InputProfileName'.\n");
    // The store holds the UTF-8 texts but no derived forms; every form still reads as a text.
    EXPECT_STREQ(TLocalization::GetText(157), "9.9");
    EXPECT_EQ(std::u16string(TLocalization::GetWideText(157)), u"");
    EXPECT_EQ(TLocalization::GetGlyphs(157)[0], 0);
    EXPECT_EQ(TLocalization::GetSymbolCount(), 0);

    // Other failures show nothing.
    test::WriteFile("GameData/localization.xml", MakeFile({}, {}, "French"));
    HeadlessMessageBoxes().clear();
    LoadLocalization();
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

TEST_F(Localization, LineBreaksAndWhiteSpace) {
    struct Case {
        const char* name;
        std::string written;
        std::string read;
    };
    const Case kCases[] = {
        {"break and space", "one\\n two", "one\ntwo"},
        {"break alone", "one\\ntwo", "one\ntwo"},
        {"break then two spaces", "one\\n  two", "one\ntwo"},
        {"two breaks", "a\\n\\n b", "a\n\nb"},
        {"other escape stays", "a\\t b\\\\", "a\\t b\\\\"},
        {"trailing backslash", "end\\", "end\\"},
        {"several lines", "  first\n   second\t\tthird  \n", "first second third"},
        {"entities", "&lt;a&gt; &amp; &quot;q&quot;", "<a> & \"q\""},
        {"cdata", "<![CDATA[x < y]]>", "x < y"},
        {"empty", "", ""},
        {"child element first", "<b>bold</b> tail", ""},
    };
    std::map<int, std::string> texts;
    for (size_t i = 0; i < std::size(kCases); ++i) texts[200 + static_cast<int>(i)] = kCases[i].written;
    ASSERT_EQ(LoadFile(MakeFile(texts)), kLocalizationOk);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        int id = 200 + static_cast<int>(i);
        EXPECT_EQ(std::string(TLocalization::GetText(id)), kCases[i].read) << kCases[i].name;
        EXPECT_EQ(Glyphs(id), Utf8ToWide(kCases[i].read)) << kCases[i].name;
    }
    // The line feed of a text is glyph 1 in every language.
    EXPECT_EQ(TLocalization::GetGlyphs(200)[3], kGlyphLineBreak);
}

TEST_F(Localization, SymbolTable) {
    // Texts in id order: id 4 meets 'b' and U+1F600 first, id 6 'a', id 8 the replacement character.
    ASSERT_EQ(LoadFile(MakeFile({{4, "b\xF0\x9F\x98\x80 b"}, {6, "ab"}, {8, "\xEF\xBF\xBD"}})), kLocalizationOk);
    const char32_t kExpected[] = {0, 10, 32, U'b', 0x1F600, U'a', 0xFFFD};
    ASSERT_EQ(TLocalization::GetSymbolCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(TLocalization::GetSymbol(i), kExpected[i]) << i;
    const int32_t kGlyphs4[] = {3, 4, 2, 3, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TLocalization::GetGlyphs(4)[i], kGlyphs4[i]) << i;
    EXPECT_EQ(std::u16string(TLocalization::GetWideText(4)), u"b\U0001F600 b");

    struct Case {
        const char* name;
        std::u16string text;
        std::vector<int32_t> glyphs;
    };
    const Case kCases[] = {
        {"known", u"a b", {5, 2, 3}},
        {"pair is one symbol", u"\U0001F600\n", {4, 1}},
        {"unknown gets the count", u"xa", {7, 5}},
        {"lone high surrogate reads as U+FFFD", u"\xD83D" u"a", {6, 5}},
        {"lone low surrogate reads as U+FFFD", u"\xDE00", {6}},
        {"low before high is two lone halves", u"\xDE00\xD83D", {6, 6}},
        {"empty", u"", {}},
    };
    for (const Case& c : kCases) {
        int32_t out[16];
        EXPECT_EQ(TLocalization::TextToGlyphs(out, c.text.c_str()), c.glyphs.size()) << c.name;
        EXPECT_EQ(std::vector<int32_t>(out, out + c.glyphs.size()), c.glyphs) << c.name;
        EXPECT_EQ(out[c.glyphs.size()], 0) << c.name;
    }
    EXPECT_EQ(TLocalization::GetSymbolCount(), 7) << "TextToGlyphs adds nothing";
}

// A file cut inside a multi-byte character reads as far as the cut: the text it cuts keeps what
// came before the cut, and the next key is the lowest without a text. From memory the file reads
// the same.
TEST_F(Localization, FileEndingInsideACharacter) {
    const std::string whole = MakeFile({{4, "caf\xC3\xA9"}});
    const std::string key = std::string(">") + TLocalization::GetKeyName(4) + "\">caf";
    const size_t at = whole.find(TLocalization::GetKeyName(4) + std::string("\">caf"));
    ASSERT_NE(at, std::string::npos);
    const std::string before = whole.substr(0, at + key.size() - 1);
    struct Case { const char* name; std::string partial; };
    const Case kCases[] = {{"two-byte lead", "\xC3"}, {"three-byte start", "\xE2\x82"}, {"four-byte lead", "\xF0"}};
    for (const Case& c : kCases) {
        const std::string cut = before + c.partial;
        EXPECT_EQ(LoadFile(cut), kLocalizationMissingText) << c.name;
        const std::string error = TLocalization::GetLastError();
        TLocalization::Reset();
        EXPECT_EQ(TLocalization::LoadFromMemory(cut.data(), cut.size()), kLocalizationMissingText) << c.name;
        EXPECT_EQ(TLocalization::GetLastError(), error) << c.name;
        EXPECT_NE(error.find(std::string("'") + TLocalization::GetKeyName(5) + "'"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(std::string(TLocalization::GetText(4)).substr(0, 3), "caf") << c.name;
    }
}

TEST_F(Localization, TextToGlyphsBeforeALoadGivesZeros) {
    int32_t out[4];
    EXPECT_EQ(TLocalization::TextToGlyphs(out, u"ab"), 2u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST_F(Localization, FindKey) {
    struct Case {
        const char* name;
        int id;
    };
    const Case kCases[] = {
        {"Version", 157}, {"Empty", 0}, {"CutsceneBubble9F35", 829}, {"Testers", 1081},
        {kCreditedNames[0].key, 991}, {kCreditedNames[kCreditedNameCount - 1].key, 1107},
        {"version", INT_MAX}, {"VERSION", INT_MAX}, {"Version ", INT_MAX}, {"", INT_MAX},
    };
    for (const Case& c : kCases) EXPECT_EQ(TLocalization::FindKey(c.name), c.id) << c.name;
    std::set<std::string> names;
    for (int id = 0; id < kTextCount; ++id) names.insert(TLocalization::GetKeyName(id));
    EXPECT_EQ(names.size(), static_cast<size_t>(kTextCount)) << "key names are unique";
    for (int id = 0; id < kTextCount; ++id) {
        const std::string name = TLocalization::GetKeyName(id);
        ASSERT_EQ(TLocalization::FindKey(name.c_str()), id) << name;
        // A name one character short, or one longer, is no key unless it is one of its own.
        for (const std::string& near : {name.substr(0, name.size() - 1), name + "0"}) {
            if (!names.count(near)) {
                ASSERT_EQ(TLocalization::FindKey(near.c_str()), INT_MAX) << near;
            }
        }
    }
}

namespace {
// Texts using `count` distinct CJK characters, 600 to a text.
std::map<int, std::string> ManySymbols(int count) {
    std::map<int, std::string> texts;
    for (int i = 0; i < count; ++i) texts[10 + i / 600] += WideToUtf8(std::u16string(1, static_cast<char16_t>(0x4E00 + i)));
    return texts;
}
}  // namespace

TEST_F(Localization, SymbolCountLimit) {
    ASSERT_EQ(LoadFile(MakeFile(ManySymbols(kMaxSymbols - 3))), kLocalizationOk);
    EXPECT_EQ(TLocalization::GetSymbolCount(), kMaxSymbols);
    EXPECT_EQ(TLocalization::GetSymbol(kMaxSymbols - 1), static_cast<char32_t>(0x4E00 + kMaxSymbols - 4));

    std::string xml = MakeFile(ManySymbols(kMaxSymbols - 2));
    EXPECT_EXIT(
        {
            ReportBoxesAtExit();
            LoadFile(xml);
        },
        ::testing::ExitedWithCode(3), "box \\[Error\\] Count of unique symbols in language is exceeded");
}
