#pragma once
// UTF-8 and UTF-16 text. UTF-16 is char16_t everywhere (wchar_t is 32 bits on Linux).
// Conversions into fixed buffers never split a code point and always terminate the output
// (given a capacity of at least 1); invalid input becomes U+FFFD.
#include <cstddef>
#include <string>

// One code point of UTF-8 at src (avail bytes readable) or of terminated UTF-16; bad or
// overlong input gives U+FFFD. Return the bytes or units used, at least 1. A terminated UTF-8
// text may pass avail 4: the terminator is no continuation byte, so decoding stops there.
size_t DecodeUtf8CodePoint(const char* src, size_t avail, char32_t* out);
size_t DecodeUtf16CodePoint(const char16_t* src, char32_t* out);

// Number of UTF-16 units before the terminator.
size_t WideLength(const char16_t* text);

// Converts terminated UTF-8 into dst (capacity in units, terminator included). Returns the units
// written, not counting the terminator.
size_t Utf8ToUtf16(const char* src, char16_t* dst, size_t capacity);
// Same for a UTF-8 run of the given byte length (no terminator needed).
size_t Utf8ToUtf16N(const char* src, size_t srcBytes, char16_t* dst, size_t capacity);

// Converts terminated UTF-16 into dst (capacity in bytes, terminator included). Returns the bytes
// written, not counting the terminator.
size_t Utf16ToUtf8(const char16_t* src, char* dst, size_t capacity);

// Unbounded forms for code outside the fixed-buffer records (tools, tests, the platform layer).
std::u16string Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::u16string& text);
std::string WideToUtf8(const char16_t* text);
