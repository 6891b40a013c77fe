#pragma once
// A tiny built-in bitmap font for the placeholder art: 5 x 7 glyphs for digits, capital letters,
// space and a few signs, drawn by the data builder itself so that pictures can carry their
// animation id or their label without any font file.
#include <cstdint>
#include <vector>

namespace archive_font {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kAdvance = 6;   // glyph width and one column of space

// Each glyph: seven rows, the top row first, bit 4 the leftmost column.
inline const uint8_t* Glyph(char c) {
    static const uint8_t kDigits[10][7] = {
        {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},     {14, 17, 1, 2, 4, 8, 31},
        {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},    {31, 16, 30, 1, 1, 17, 14},
        {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},      {14, 17, 17, 14, 17, 17, 14},
        {14, 17, 17, 15, 1, 2, 12},
    };
    static const uint8_t kLetters[26][7] = {
        {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
        {28, 18, 17, 17, 17, 18, 28}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
        {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
        {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
        {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
        {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
        {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
        {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
        {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},
    };
    static const uint8_t kSpace[7] = {0, 0, 0, 0, 0, 0, 0};
    static const uint8_t kDot[7] = {0, 0, 0, 0, 0, 12, 12};
    static const uint8_t kDash[7] = {0, 0, 0, 31, 0, 0, 0};
    static const uint8_t kHash[7] = {10, 10, 31, 10, 31, 10, 10};
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c == '.') return kDot;
    if (c == '-') return kDash;
    if (c == '#') return kHash;
    return kSpace;
}

inline int TextWidth(const char* text, int scale) {
    int n = 0;
    while (text[n]) ++n;
    return n > 0 ? (n * kAdvance - 1) * scale : 0;
}

// Draws text with its top-left corner at (x, y), each font pixel a scale x scale block.
inline void DrawText(std::vector<uint32_t>& pixels, int width, int height, int x, int y, const char* text,
                     int scale, uint32_t colour) {
    for (int i = 0; text[i]; ++i) {
        const uint8_t* g = Glyph(text[i]);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (!(g[row] & (16 >> col))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + (i * kAdvance + col) * scale + dx, py = y + row * scale + dy;
                        if (px >= 0 && px < width && py >= 0 && py < height)
                            pixels[static_cast<size_t>(py) * width + px] = colour;
                    }
            }
    }
}

inline void DrawTextCentred(std::vector<uint32_t>& pixels, int width, int height, int cx, int y, const char* text,
                            int scale, uint32_t colour) {
    DrawText(pixels, width, height, cx - TextWidth(text, scale) / 2, y, text, scale, colour);
}

}  // namespace archive_font
