#pragma once
// Bounded formatting of UTF-16 format strings, such as the texts the localization hands out.
// Conversions: %s (the argument's text), %d and %i (signed decimal), %u (unsigned decimal) and
// %% (a percent sign), each with an optional '-' (left-align) or '0' (zero-pad) flag, a width
// and a precision; the length modifiers h, hh, l, ll are accepted and ignored ("%ls" is "%s").
//
// The arguments are typed (TWideArg), so a format string never decides how memory is read:
// - a conversion whose argument has another type prints that argument in its own form
//   ("%s" of 5 gives "5", "%d" of u"x" gives "x");
// - a conversion with no argument left prints nothing (its width still pads);
// - arguments beyond the conversions are ignored (callers pass texts that use fewer);
// - an unknown conversion, or a '%' at the end, is copied as it stands and takes no argument.
// The output holds at most capacity - 1 units, is cut at a code-point boundary (never between
// the two halves of a surrogate pair) and is always terminated when capacity is at least 1; a lone
// half of a pair in the format or an argument prints as U+FFFD.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

struct TWideArg {
    enum TKind { kSigned, kUnsigned, kWideText, kUtf8Text };
    TKind kind;
    bool wide64;   // the integer came from a 64-bit type
    union {
        int64_t i;
        uint64_t u;
        const char16_t* wide;   // null prints "(null)"
        const char* utf8;
    };
    TWideArg(int v) : kind(kSigned), wide64(false), i(v) {}
    TWideArg(long v) : kind(kSigned), wide64(sizeof(long) > 4), i(v) {}
    TWideArg(long long v) : kind(kSigned), wide64(true), i(v) {}
    TWideArg(unsigned v) : kind(kUnsigned), wide64(false), u(v) {}
    TWideArg(unsigned long v) : kind(kUnsigned), wide64(sizeof(long) > 4), u(v) {}
    TWideArg(unsigned long long v) : kind(kUnsigned), wide64(true), u(v) {}
    TWideArg(const char16_t* v) : kind(kWideText), wide64(false), wide(v) {}
    TWideArg(char16_t* v) : kind(kWideText), wide64(false), wide(v) {}
    TWideArg(const char* v) : kind(kUtf8Text), wide64(false), utf8(v) {}
    TWideArg(char* v) : kind(kUtf8Text), wide64(false), utf8(v) {}
};

// Formats into out (capacity units, terminator included). Returns the units written, not
// counting the terminator.
size_t FormatWide(char16_t* out, size_t capacity, const char16_t* format,
                  std::initializer_list<TWideArg> args);
size_t FormatWideArgs(char16_t* out, size_t capacity, const char16_t* format, const TWideArg* args,
                      size_t argCount);

// The check of a format against the kinds of the arguments its caller passes, for formats that
// come from data: each conversion that takes an argument, in order, against the next kind. %s
// takes a text of either encoding; %d, %i and %u take an integer of either sign. A format with
// fewer conversions than kinds fits (a text may leave an argument out); %% and unknown
// conversions take none. Answers kWideFormatFits, or the index (from 0) of the first conversion
// that has no argument or one of another kind. A format that does not fit is still formatted
// safely by FormatWide; the check lets the caller report the text.
constexpr int kWideFormatFits = -1;
int CheckWideFormat(const char16_t* format, const TWideArg::TKind* kinds, size_t kindCount);
int CheckWideFormat(const char16_t* format, std::initializer_list<TWideArg::TKind> kinds);
