/*
 * Converts text between UTF-8 and UTF-16 one code point at a time: a decoder reads a code point
 * and reports how much input it used, and the loop writes it in the other encoding. Bad input
 * costs at least one byte or unit, so the loops always move forward. The std::string forms
 * allocate for the worst case, run the fixed-buffer loops and trim the result to the length
 * returned.
 */
#include "platform/Text.h"

#include <cstdint>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

size_t DecodeUtf8(const unsigned char* src, size_t avail, char32_t* out) {
    unsigned char c = src[0];
    if (c < 0x80) {
        *out = c;
        return 1;
    }
    int extra;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        *out = kReplacement;
        return 1;
    }
    // A sequence cut off by the end uses up only its lead byte, so E2 82 at the end gives two
    // U+FFFD, one for each byte.
    if (avail < static_cast<size_t>(extra) + 1) {
        *out = kReplacement;
        return 1;
    }
    for (int i = 1; i <= extra; ++i) {
        // The byte that breaks the sequence is not consumed: C3 41 gives U+FFFD and then a normal
        // 'A'.
        if ((src[i] & 0xC0) != 0x80) {
            *out = kReplacement;
            return 1;
        }
        cp = (cp << 6) | (src[i] & 0x3F);
    }
    // Smallest code point allowed for each count of continuation bytes. C0 80 decodes to 0, below
    // 0x80, so it is overlong; here the whole sequence is consumed and gives a single U+FFFD.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    *out = cp;
    return static_cast<size_t>(extra) + 1;
}

size_t DecodeUtf16(const char16_t* src, char32_t* out) {
    char16_t u = src[0];
    if (u >= 0xD800 && u <= 0xDBFF) {
        // After a high half there is at least the terminator, so this read stays inside the text.
        char16_t v = src[1];
        if (v >= 0xDC00 && v <= 0xDFFF) {
            *out = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (v - 0xDC00);
            return 2;
        }
        *out = kReplacement;
        return 1;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
        *out = kReplacement;
        return 1;
    }
    *out = u;
    return 1;
}

// Writes up to four bytes and no terminator; the range of cp is not checked, as the decoders
// already limit it to 0x10FFFF.
size_t EncodeUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}
}  // namespace

size_t DecodeUtf8CodePoint(const char* src, size_t avail, char32_t* out) {
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(src), avail, out);
}

size_t DecodeUtf16CodePoint(const char16_t* src, char32_t* out) { return DecodeUtf16(src, out); }

size_t WideLength(const char16_t* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

size_t Utf8ToUtf16N(const char* src, size_t srcBytes, char16_t* dst, size_t capacity) {
    if (capacity == 0) return 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    size_t in = 0, out = 0;
    while (in < srcBytes && s[in] != 0) {
        char32_t cp;
        in += DecodeUtf8(s + in, srcBytes - in, &cp);
        size_t need = cp >= 0x10000 ? 2 : 1;
        // One unit is kept for the terminator. With capacity 2, a code point that needs a pair
        // does not fit, and the output ends there, empty.
        if (out + need > capacity - 1) break;
        if (need == 2) {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            dst[out++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            dst[out++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            dst[out++] = static_cast<char16_t>(cp);
        }
    }
    dst[out] = 0;
    return out;
}

size_t Utf8ToUtf16(const char* src, char16_t* dst, size_t capacity) {
    size_t len = 0;
    while (src[len] != 0) ++len;
    return Utf8ToUtf16N(src, len, dst, capacity);
}

size_t Utf16ToUtf8(const char16_t* src, char* dst, size_t capacity) {
    if (capacity == 0) return 0;
    size_t in = 0, out = 0;
    while (src[in] != 0) {
        char32_t cp;
        in += DecodeUtf16(src + in, &cp);
        char bytes[4];
        size_t need = EncodeUtf8(cp, bytes);
        if (out + need > capacity - 1) break;
        for (size_t i = 0; i < need; ++i) dst[out++] = bytes[i];
    }
    dst[out] = 0;
    return out;
}

std::u16string Utf8ToWide(const std::string& text) {
    // No byte yields more than one unit, so this never cuts the text; a zero byte inside it still
    // ends the conversion.
    std::u16string out(text.size() * 2 + 1, u'\0');
    size_t n = Utf8ToUtf16N(text.data(), text.size(), &out[0], out.size());
    out.resize(n);
    return out;
}

std::string WideToUtf8(const char16_t* text) {
    // A lone unit takes at most three bytes and a pair four, so four per unit is always enough.
    std::string out(WideLength(text) * 4 + 1, '\0');
    size_t n = Utf16ToUtf8(text, &out[0], out.size());
    out.resize(n);
    return out;
}

std::string WideToUtf8(const std::u16string& text) { return WideToUtf8(text.c_str()); }
