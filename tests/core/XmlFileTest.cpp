#include "core/XmlFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// The text of the root element's first child, or "" when there is none.
std::string RootText(const TiXmlDocument& document) {
    const TiXmlElement* root = document.RootElement();
    const TiXmlNode* first = root ? root->FirstChild() : nullptr;
    return first && first->ToText() ? first->Value() : "";
}

TEST(XmlFile, TextIsPreparedAsTheFileReaderPreparedIt) {
    struct Case { const char* name; std::string bytes; bool parses; const char* text; };
    const Case kCases[] = {
        {"plain", "<a>x</a>", true, "x"},
        {"CR LF becomes LF", "<a>x\r\ny</a>", true, "x\ny"},
        {"a lone CR becomes LF", "<a>x\ry</a>", true, "x\ny"},
        {"nothing after a zero byte is read", std::string("<a>x</a>\0<b>", 12), true, "x"},
        {"a zero byte inside cuts the document", std::string("<a>x\0</a>", 9), false, ""},
        {"empty", "", false, ""},
        {"a whole character", "<a>\xE2\x82\xAC</a>", true, "\xE2\x82\xAC"},
    };
    for (const Case& c : kCases) {
        TiXmlBase::SetCondenseWhiteSpace(false);
        TiXmlDocument document;
        EXPECT_EQ(ParseXml(&document, c.bytes.data(), c.bytes.size(), TIXML_ENCODING_UTF8), c.parses) << c.name;
        if (c.parses) {
            EXPECT_EQ(RootText(document), c.text) << c.name;
        }
        TiXmlBase::SetCondenseWhiteSpace(true);
        std::vector<char> text;
        PrepareXmlText(c.bytes.data(), c.bytes.size(), &text);
        ASSERT_EQ(text.size(), c.bytes.size() + kXmlPaddingBytes) << c.name;
        for (size_t i = text.size() - kXmlPaddingBytes; i < text.size(); ++i) EXPECT_EQ(text[i], 0) << c.name;
    }
}

// A file may end inside a multi-byte character wherever the reader steps by characters: in a
// text, an attribute value, a comment, a name. TinyXML's UTF-8 reader then steps over the one
// zero that ends its buffer: given the text with a single zero and more bytes behind it, it reads
// those bytes too. Through ParseXml nothing but the text itself is ever read.
TEST(XmlFile, TextsEndingInsideACharacterAreNeverReadPastTheirEnd) {
    struct Case { const char* name; std::string text; bool stepsOver; };
    const Case kCases[] = {
        {"text, two-byte lead", "<a><b>x</b>y\xC3", true},
        {"text, three-byte lead", "<a><b>x</b>y\xE2", true},
        {"text, three-byte lead and one more", "<a><b>x</b>y\xE2\x82", true},
        {"text, four-byte lead", "<a><b>x</b>\xF0\x9F\x98", true},
        {"attribute value", "<a><b c=\"x\"/><d e=\"\xE2", true},
        {"single-quoted attribute value", "<a f='\xF0", false},
        {"comment", "<a><b/><!--\xE2\x82", false},
        {"element name", "<a><\xE2", false},
        {"after a byte-order mark", "\xEF\xBB\xBF<a>\xEF\xBB", false},
    };
    const std::string behind = std::string(1, '\0') + "JUNK\"/>JUNK<z>JUNK</z></a>";
    for (const Case& c : kCases) {
        const std::string exposed = c.text + behind;
        TiXmlDocument raw, read;
        raw.Parse(exposed.c_str(), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_FALSE(ParseXml(&read, c.text.data(), c.text.size(), TIXML_ENCODING_UTF8)) << c.name;
        TiXmlPrinter rawText, readText;
        raw.Accept(&rawText);
        read.Accept(&readText);
        if (c.stepsOver) {
            EXPECT_NE(rawText.Str().find("JUNK"), std::string::npos) << c.name << ": " << rawText.Str();
        }
        EXPECT_EQ(readText.Str().find("JUNK"), std::string::npos) << c.name;
    }
}

TEST(XmlFile, FilesAreReadWhole) {
    test::WriteFile("doc.xml", "<a>x\r\n</a>");
    std::filesystem::create_directory("folder.xml");
    TiXmlDocument document;
    TiXmlBase::SetCondenseWhiteSpace(false);
    EXPECT_TRUE(LoadXmlFile(&document, "doc.xml", TIXML_ENCODING_UTF8));
    EXPECT_EQ(RootText(document), "x\n");
    TiXmlBase::SetCondenseWhiteSpace(true);
    EXPECT_FALSE(LoadXmlFile(&document, "missing.xml", TIXML_ENCODING_UTF8));
    EXPECT_EQ(document.RootElement(), nullptr) << "a missing file leaves nothing of the last one";
    EXPECT_FALSE(LoadXmlFile(&document, "folder.xml", TIXML_ENCODING_UTF8));
}

}  // namespace
