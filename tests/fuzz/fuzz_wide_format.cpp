// Format strings come from translated texts: any UTF-16 text with any typed arguments must
// format within the bound, terminated, without reading or writing outside its buffers, and the
// check of its conversions reads no further than its terminator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/WideFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    size_t capacity = data[0] % 80;   // 0..79 units, 0 included
    ++data;
    --size;
    std::vector<char16_t> format(size / 2 + 1);
    memcpy(format.data(), data, size / 2 * 2);
    format[size / 2] = 0;
    std::vector<char16_t> out(capacity + 1, 0xAAAA);
    static const char16_t kText[] = u"ab\U0001F600c";
    FormatWide(out.data(), capacity, format.data(),
               {-7, kText, 4000000000u, "utf8 \xC3\xA9", static_cast<const char16_t*>(nullptr), 1234567890123LL});
    if (capacity > 0) {
        size_t n = 0;
        while (n < capacity && out[n] != 0) ++n;
        if (n >= capacity) abort();   // not terminated within the bound
        if (n > 0 && out[n - 1] >= 0xD800 && out[n - 1] <= 0xDBFF) abort();   // half a pair at the end
    }
    if (out[capacity] != 0xAAAA) abort();   // wrote past the capacity
    // The check reads the same text within its terminator and answers fits or an index among
    // the kinds it was given (or one past them).
    const TWideArg::TKind kinds[] = {TWideArg::kSigned, TWideArg::kWideText, TWideArg::kUnsigned};
    const size_t kindCount = capacity % 4;
    const int checked = CheckWideFormat(format.data(), kinds, kindCount);
    if (checked != kWideFormatFits && (checked < 0 || static_cast<size_t>(checked) > kindCount)) abort();
    return 0;
}
