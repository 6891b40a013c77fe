/*
 * Checks FormatWide, which writes printf-like text into a bounded UTF-16 buffer from typed
 * arguments, and CheckWideFormat, which compares a format with argument kinds without printing.
 * The tables cover ordinary conversions, formats that disagree with their arguments, truncation
 * and malformed UTF-8. Formatting is lenient and still yields terminated text on a mismatch, while
 * the check reports the index of the first conversion that does not fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/WideFormat.h"

namespace {
// Formats into a buffer one unit larger than the stated capacity and returns the result as UTF-8.
// The extra unit means out[0] exists even at capacity 0, where the '#' fill shows whether anything
// was written. For other capacities n must index the terminator.
std::string Format(size_t capacity, const char16_t* format, std::initializer_list<TWideArg> args) {
    std::vector<char16_t> out(capacity + 1, u'#');
    size_t n = FormatWide(out.data(), capacity, format, args);
    if (capacity == 0) return out[0] == u'#' ? "<untouched>" : "<written>";
    EXPECT_EQ(out[n], 0) << "terminated right after the text";
    return WideToUtf8(out.data());
}
}  // namespace

TEST(WideFormat, Conversions) {
    struct Case {
        const char* name;
        const char16_t* format;
        // The arrays behind these lists live as long as kCases, because each list is initialized
        // in place there. A Case returned from a function would be left with a dangling list.
        std::initializer_list<TWideArg> args;
        const char* expected;
    };
    const char16_t* player = u"Ir\u00e8ne";
    // Integers are read by the conversion's signedness, not the argument's: -1 under %u gives
    // 4294967295, and 4294967295u under %d gives -1. The sign counts toward the width and precedes
    // the zeros, so %05d of -42 is "-0042".
    const Case kCases[] = {
        {"plain text", u"no conversions", {}, "no conversions"},
        {"wide string", u"Hello %s!", {player}, "Hello Ir\xC3\xA8ne!"},
        {"ls is s", u"[%ls]", {u"x"}, "[x]"},
        {"utf-8 string", u"[%s]", {"caf\xC3\xA9"}, "[caf\xC3\xA9]"},
        {"signed", u"%d|%i", {-42, 7}, "-42|7"},
        {"int min", u"%d", {INT32_MIN}, "-2147483648"},
        {"unsigned", u"%u", {4000000000u}, "4000000000"},
        {"u of negative int", u"%u", {-1}, "4294967295"},
        {"d of large unsigned", u"%d", {4294967295u}, "-1"},
        {"64-bit", u"%lld", {-9000000000LL}, "-9000000000"},
        {"percent", u"100%% sure", {}, "100% sure"},
        {"width right", u"[%5d]", {42}, "[   42]"},
        {"width left", u"[%-5d]", {42}, "[42   ]"},
        {"zero pad", u"[%05d]", {-42}, "[-0042]"},
        {"zero pad ignored with left", u"[%-05d]", {42}, "[42   ]"},
        {"string width", u"[%6s|%-6s]", {u"ab", u"cd"}, "[    ab|cd    ]"},
        {"precision on string", u"[%.2s]", {u"abcdef"}, "[ab]"},
        {"precision on number", u"[%.3d]", {5}, "[005]"},
        {"arguments in order", u"%s has %d coins", {u"Tom", 12}, "Tom has 12 coins"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Format(64, c.format, c.args), c.expected) << c.name;
}

// Format strings come from translated texts: they may not match what the caller passes.
TEST(WideFormat, BadAndShortFormatStringsNeverCrash) {
    struct Case {
        const char* name;
        const char16_t* format;
        std::initializer_list<TWideArg> args;
        const char* expected;
    };
    // Unknown conversions are copied and consume no argument, so in "%x %n %p %d" the single 3
    // goes to %d. A missing argument prints as empty text but keeps its padding. A null expected
    // value means only the length is checked.
    const Case kCases[] = {
        {"fewer conversions than arguments", u"%d points", {5, u"extra", 9}, "5 points"},
        {"no conversions, arguments passed", u"Well done", {1, 2}, "Well done"},
        {"missing argument", u"%s and %d", {u"one"}, "one and "},
        {"missing argument keeps width", u"[%3d]", {}, "[   ]"},
        {"s given an int", u"%s coins", {5}, "5 coins"},
        {"d given a string", u"%d!", {u"x"}, "x!"},
        {"null wide string", u"%s", {static_cast<const char16_t*>(nullptr)}, "(null)"},
        {"unknown conversion copied", u"%x %n %p %d", {3}, "%x %n %p 3"},
        {"float conversion copied", u"%5.2f|%s", {u"a"}, "%5.2f|a"},
        {"lone percent at end", u"50%", {1}, "50%"},
        {"percent then flags at end", u"50%-", {1}, "50%-"},
        {"huge width", u"%99999999999d", {1}, nullptr},
    };
    for (const Case& c : kCases) {
        std::string got = Format(64, c.format, c.args);
        if (c.expected) EXPECT_EQ(got, c.expected) << c.name;
        else EXPECT_EQ(got.size(), 63u) << c.name;  // filled to the bound, terminated
    }
}

TEST(WideFormat, CutsAtCodePointBoundaryAndTerminates) {
    const char16_t* pair = u"\U0001F600";  // two units
    struct Case {
        const char* name;
        size_t capacity;
        const char16_t* format;
        std::initializer_list<TWideArg> args;
        std::u16string expected;
    };
    // Truncation ends the output for good: in "ab%sc" with capacity 4 the pair does not fit after
    // "ab", and c is not written although one unit is still free. The literal u"\xDE00" u"b" is
    // split because b is a hex digit and would otherwise join the escape.
    const Case kCases[] = {
        {"fits exactly", 4, u"abc", {}, u"abc"},
        {"cut", 4, u"abcdef", {}, u"abc"},
        {"capacity one", 1, u"abc", {}, u""},
        {"pair in format not split", 4, u"a\U0001F600", {}, u"a\U0001F600"},
        {"pair in format cut whole", 3, u"ab\U0001F600", {}, u"ab"},
        {"pair in argument cut whole", 3, u"a%s", {u"b\U0001F600"}, u"ab"},
        {"pair in argument fits", 4, u"a%s", {pair}, u"a\U0001F600"},
        {"nothing after a dropped pair", 4, u"ab%sc", {pair}, u"ab"},
        {"utf-8 argument cut whole", 3, u"a%s", {"b\xF0\x9F\x98\x80"}, u"ab"},
        {"number cut", 3, u"%d", {12345}, u"12"},
        {"pair as an unknown conversion", 8, u"%\U0001F600", {1}, u"%\U0001F600"},
        {"lone high half in format", 8, u"a\xD83D", {}, u"a\uFFFD"},
        {"lone low half in argument", 8, u"%s", {u"\xDE00" u"b"}, u"\uFFFDb"},
    };
    for (const Case& c : kCases) {
        // The spare units keep their '#' fill, so the check at out[c.capacity] catches a write
        // just past the limit.
        std::vector<char16_t> out(c.capacity + 4, u'#');
        size_t n = FormatWide(out.data(), c.capacity, c.format, c.args);
        EXPECT_EQ(std::u16string(out.data()), c.expected) << c.name;
        EXPECT_EQ(n, c.expected.size()) << c.name;
        EXPECT_EQ(out[c.capacity], u'#') << c.name << ": wrote past the capacity";
    }
    // With capacity 0 there is no room even for a terminator, so the buffer must stay as it was.
    EXPECT_EQ(Format(0, u"abc", {}), "<untouched>");
}

// A UTF-8 argument prints exactly as the text conversions read it, bad bytes included.
TEST(WideFormat, Utf8ArgumentsReadAsTheTextConversionsDo) {
    struct Case { const char* name; const char* utf8; };
    const Case kCases[] = {
        {"plain", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB5"},
        {"overlong terminator", "a\xC0\x80z"},
        {"overlong slash", "\xC0\xAFz"},
        {"overlong three-byte", "\xE0\x80\xAFz"},
        {"encoded surrogate", "\xED\xA0\x80y"},
        {"beyond the last code point", "\xF4\x90\x80\x80w"},
        {"stray continuation", "\x80\xBFv"},
        {"cut sequence at the end", "u\xE2\x82"},
    };
    for (const Case& c : kCases) {
        char16_t out[64];
        FormatWide(out, 64, u"%s", {c.utf8});
        // The expected text comes from Utf8ToWide rather than from literals, so this fails if the
        // two decoders ever differ on a bad byte.
        EXPECT_EQ(std::u16string(out), Utf8ToWide(c.utf8)) << c.name;
    }
}

// A format from data against the kinds its caller passes: the first conversion that does not
// fit, by its index, or none.
TEST(WideFormat, CheckMatchesConversionsAgainstTheCallersKinds) {
    using K = TWideArg;
    const TWideArg::TKind text = K::kWideText, utf8 = K::kUtf8Text, sgn = K::kSigned, uns = K::kUnsigned;
    struct Case {
        const char* name;
        const char16_t* format;
        std::vector<TWideArg::TKind> kinds;
        int result;
    };
    // The result is the index of the conversion, counting only those that take an argument: "%s
    // and %s" with one text fails at 1. Either text kind fits %s, and signed and unsigned are
    // interchangeable. Unlike FormatWide, which prints an integer given to %s, the check reports
    // that pairing.
    const Case kCases[] = {
        {"a name and a count", u"%s found %d finds", {text, sgn}, kWideFormatFits},
        {"flags, width, precision and length", u"%-12.3ls|%05lld|%hu", {utf8, uns, sgn}, kWideFormatFits},
        {"no conversion", u"100%% sure", {}, kWideFormatFits},
        {"fewer conversions than arguments", u"%s is here", {text, sgn}, kWideFormatFits},
        {"unknown conversions take nothing", u"%x %q %d", {sgn}, kWideFormatFits},
        {"a cut-off conversion at the end", u"%d and %", {sgn}, kWideFormatFits},
        {"null format", nullptr, {text}, kWideFormatFits},
        {"a count where the name goes", u"%d found %s", {text, sgn}, 0},
        {"a text where the count goes", u"%s found %s", {text, sgn}, 1},
        {"more conversions than arguments", u"%s and %s", {text}, 1},
        {"a conversion with no argument at all", u"%i", {}, 0},
    };
    for (const Case& c : kCases) {
        // For an empty vector data() may be null, so the count of 0 must keep the check from
        // reading it.
        EXPECT_EQ(CheckWideFormat(c.format, c.kinds.data(), c.kinds.size()), c.result) << c.name;
    }
    EXPECT_EQ(CheckWideFormat(u"%s: %u", {text, uns}), kWideFormatFits);
}
