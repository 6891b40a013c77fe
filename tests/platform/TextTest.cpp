/*
 * Checks the UTF-8 and UTF-16 conversions at the edges of a fixed buffer, on malformed input, and
 * in a round trip through wide text.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

TEST(Text, Utf8ToUtf16TruncatesAtCodePointBoundary) {
    struct Case { const char* name; const char* utf8; size_t capacity; std::u16string expected; };
    // Capacity counts UTF-16 units including the terminator. "ab" plus a surrogate pair needs 4 +
    // 1 units, so with capacity 4 the whole pair is dropped.
    const Case kCases[] = {
        {"ascii fits", "abc", 8, u"abc"},
        {"ascii cut", "abcdef", 4, u"abc"},
        {"capacity one", "abc", 1, u""},
        {"pair fits", "a\xF0\x9F\x98\x80", 4, u"a\U0001F600"},
        {"pair would split", "ab\xF0\x9F\x98\x80", 4, u"ab"},
        {"invalid byte", "a\xFFz", 8, u"a\uFFFDz"},
        {"truncated sequence", "a\xE2\x82", 8, u"a\uFFFD\uFFFD"},
    };
    for (const Case& c : kCases) {
        char16_t out[16];
        size_t n = Utf8ToUtf16(c.utf8, out, c.capacity);
        EXPECT_EQ(std::u16string(out), c.expected) << c.name;
        EXPECT_EQ(n, c.expected.size()) << c.name;
    }
}

TEST(Text, Utf16ToUtf8TruncatesAtCodePointBoundary) {
    struct Case { const char* name; std::u16string wide; size_t capacity; std::string expected; };
    const Case kCases[] = {
        {"fits", u"h\u00e9", 8, "h\xC3\xA9"},
        {"two-byte char would split", u"h\u00e9", 3, "h"},
        {"pair", u"\U0001F600", 5, "\xF0\x9F\x98\x80"},
        {"pair would split", u"\U0001F600", 4, ""},
        {"lone surrogate", u"\xD800x", 8, "\xEF\xBF\xBDx"},
    };
    for (const Case& c : kCases) {
        char out[16];
        Utf16ToUtf8(c.wide.c_str(), out, c.capacity);
        EXPECT_EQ(std::string(out), c.expected) << c.name;
    }
}

TEST(Text, RoundTrip) {
    std::string text = "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8C\xB5";
    EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text);
}
