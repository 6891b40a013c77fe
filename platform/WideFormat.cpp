#include "platform/WideFormat.h"

#include <cstring>

#include "platform/Text.h"

namespace {
// Collects output units within the capacity; once a unit does not fit, nothing more is taken.
struct TWideOut {
    char16_t* out;
    size_t limit;    // units of text that fit (capacity - 1)
    size_t length;
    bool full;

    void Put(char16_t unit) {
        if (full) return;
        if (length >= limit) {
            full = true;
            return;
        }
        out[length++] = unit;
    }
    void PutCodePoint(char32_t cp) {
        if (cp >= 0x10000) {
            // Both halves or neither.
            if (full || length + 2 > limit) {
                full = true;
                return;
            }
            cp -= 0x10000;
            out[length++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[length++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            return;
        }
        Put(static_cast<char16_t>(cp));
    }
};

struct TSpec {
    bool left;
    bool zero;
    int width;       // 0: none
    int precision;   // -1: none
    char16_t conversion;
};

// A text to print, as code points read from either encoding as the text conversions read them
// (a lone half of a pair or a bad byte gives U+FFFD); "precision" counts code points.
struct TTextSource {
    const char16_t* wide;
    const char* utf8;
    size_t pos;

    // Next code point, or 0 at the end.
    char32_t Next() {
        char32_t cp = 0;
        if (wide) {
            if (wide[pos] != 0) pos += DecodeUtf16CodePoint(wide + pos, &cp);
        } else if (utf8[pos] != 0) {
            pos += DecodeUtf8CodePoint(utf8 + pos, 4, &cp);
        }
        return cp;
    }
};

size_t CountCodePoints(TTextSource src, int precision) {
    size_t n = 0;
    while ((precision < 0 || n < static_cast<size_t>(precision)) && src.Next() != 0) ++n;
    return n;
}

void Pad(TWideOut* out, size_t count, char16_t unit) {
    for (size_t k = 0; k < count; ++k) out->Put(unit);
}

void PutText(TWideOut* out, const TSpec& spec, TTextSource src) {
    size_t shown = CountCodePoints(src, spec.precision);
    size_t pad = spec.width > 0 && static_cast<size_t>(spec.width) > shown ? spec.width - shown : 0;
    if (!spec.left) Pad(out, pad, u' ');
    for (size_t k = 0; k < shown; ++k) out->PutCodePoint(src.Next());
    if (spec.left) Pad(out, pad, u' ');
}

void PutNumber(TWideOut* out, const TSpec& spec, bool negative, uint64_t magnitude) {
    char digits[24];
    int n = 0;
    // A precision of 0 prints nothing for the value 0, as printf does.
    if (!(magnitude == 0 && spec.precision == 0)) {
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
    }
    int minDigits = spec.precision > n ? spec.precision : n;
    int body = minDigits + (negative ? 1 : 0);
    int pad = spec.width > body ? spec.width - body : 0;
    bool zeroPad = spec.zero && !spec.left && spec.precision < 0;
    if (!spec.left && !zeroPad) Pad(out, static_cast<size_t>(pad), u' ');
    if (negative) out->Put(u'-');
    if (zeroPad) Pad(out, static_cast<size_t>(pad), u'0');
    for (int k = n; k < minDigits; ++k) out->Put(u'0');
    while (n > 0) out->Put(static_cast<char16_t>(digits[--n]));
    if (spec.left) Pad(out, static_cast<size_t>(pad), u' ');
}

void PutArgument(TWideOut* out, const TSpec& spec, const TWideArg* arg) {
    if (!arg) {
        // No argument left: the conversion prints nothing, its width still pads.
        TTextSource empty{u"", nullptr, 0};
        PutText(out, spec, empty);
        return;
    }
    switch (arg->kind) {
        case TWideArg::kWideText: {
            TTextSource src{arg->wide ? arg->wide : u"(null)", nullptr, 0};
            PutText(out, spec, src);
            return;
        }
        case TWideArg::kUtf8Text: {
            TTextSource src{nullptr, arg->utf8 ? arg->utf8 : "(null)", 0};
            PutText(out, spec, src);
            return;
        }
        case TWideArg::kSigned: {
            int64_t v = arg->i;
            if (spec.conversion == u'u') {
                // %u of a signed value shows its bits as unsigned, at the value's own width.
                uint64_t bits = arg->wide64 ? static_cast<uint64_t>(v) : static_cast<uint32_t>(v);
                PutNumber(out, spec, false, bits);
                return;
            }
            uint64_t magnitude = v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            PutNumber(out, spec, v < 0, magnitude);
            return;
        }
        case TWideArg::kUnsigned: {
            uint64_t v = arg->u;
            if (spec.conversion == u'd' || spec.conversion == u'i') {
                int64_t s = arg->wide64 ? static_cast<int64_t>(v) : static_cast<int32_t>(static_cast<uint32_t>(v));
                uint64_t magnitude = s < 0 ? 0ull - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
                PutNumber(out, spec, s < 0, magnitude);
                return;
            }
            PutNumber(out, spec, false, v);
            return;
        }
    }
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads a decimal field, saturating far below int overflow.
int ReadNumber(const char16_t** p) {
    int value = 0;
    while (IsDigit(**p)) {
        if (value < 100000) value = value * 10 + (**p - u'0');
        ++*p;
    }
    return value;
}
// Reads a conversion's flags, width, precision and length modifiers after its '%'. True, past
// the conversion, for one that takes an argument; false, at the unit that ends the conversion,
// for an unknown or cut-off one.
bool ReadSpec(const char16_t** p, TSpec* spec) {
    *spec = TSpec{false, false, 0, -1, 0};
    for (;; ++*p) {
        if (**p == u'-') spec->left = true;
        else if (**p == u'0') spec->zero = true;
        else if (**p == u'+' || **p == u' ' || **p == u'#') {
        } else break;
    }
    spec->width = ReadNumber(p);
    if (**p == u'.') {
        ++*p;
        spec->precision = ReadNumber(p);
    }
    while (**p == u'h' || **p == u'l') ++*p;
    spec->conversion = **p;
    if (spec->conversion == u's' || spec->conversion == u'd' || spec->conversion == u'i' ||
        spec->conversion == u'u') {
        ++*p;
        return true;
    }
    return false;
}

bool Fits(char16_t conversion, TWideArg::TKind kind) {
    const bool text = kind == TWideArg::kWideText || kind == TWideArg::kUtf8Text;
    return conversion == u's' ? text : !text;
}
}  // namespace

int CheckWideFormat(const char16_t* format, const TWideArg::TKind* kinds, size_t kindCount) {
    int index = 0;
    for (const char16_t* p = format ? format : u""; *p;) {
        if (*p++ != u'%') continue;
        if (*p == u'%') {
            ++p;
            continue;
        }
        TSpec spec;
        if (!ReadSpec(&p, &spec)) continue;
        if (static_cast<size_t>(index) >= kindCount || !Fits(spec.conversion, kinds[index])) return index;
        ++index;
    }
    return kWideFormatFits;
}

int CheckWideFormat(const char16_t* format, std::initializer_list<TWideArg::TKind> kinds) {
    return CheckWideFormat(format, kinds.begin(), kinds.size());
}

size_t FormatWideArgs(char16_t* out, size_t capacity, const char16_t* format, const TWideArg* args,
                      size_t argCount) {
    if (capacity == 0) return 0;
    TWideOut o{out, capacity - 1, 0, false};
    size_t next = 0;
    const char16_t* p = format ? format : u"";
    while (*p && !o.full) {
        if (*p != u'%') {
            // A pair goes whole, so a cut never separates its halves.
            char32_t cp;
            p += DecodeUtf16CodePoint(p, &cp);
            o.PutCodePoint(cp);
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            o.Put(u'%');
            ++p;
            continue;
        }
        TSpec spec;
        if (ReadSpec(&p, &spec)) {
            PutArgument(&o, spec, next < argCount ? &args[next] : nullptr);
            ++next;
            continue;
        }
        // Unknown or cut-off conversion: copied as written, no argument taken. Only the ASCII
        // part read so far is copied here; the unknown unit itself goes through the text path
        // above, which keeps surrogate pairs whole.
        for (const char16_t* q = start; q < p; ++q) o.Put(*q);
    }
    out[o.length] = 0;
    return o.length;
}

size_t FormatWide(char16_t* out, size_t capacity, const char16_t* format,
                  std::initializer_list<TWideArg> args) {
    return FormatWideArgs(out, capacity, format, args.begin(), args.size());
}
