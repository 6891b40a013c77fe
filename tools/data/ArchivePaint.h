#pragma once
// Drawing helpers of the placeholder art: colours, smooth noise, and a canvas with the shapes
// and labels the pictures are made of. Header-only, shared by the archive's picture makers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/data/ArchiveEncoder.h"
#include "tools/data/ArchiveFont.h"

namespace archive_paint {

inline uint32_t Rgb(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// The colour with every channel moved by k (lighter for k > 0).
inline uint32_t Shade(uint32_t c, int k) {
    return Rgb(static_cast<int>((c >> 16) & 255) + k, static_cast<int>((c >> 8) & 255) + k, static_cast<int>(c & 255) + k);
}

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth noise 0..255 over a lattice of cell pixels, continuous across tile borders.
inline int ValueNoise(int x, int y, int cell, uint32_t seed) {
    const int cx = x / cell, cy = y / cell;
    const int fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
    const int a = Hash(cx, cy, seed) & 255, b = Hash(cx + 1, cy, seed) & 255;
    const int c = Hash(cx, cy + 1, seed) & 255, d = Hash(cx + 1, cy + 1, seed) & 255;
    const int top = a + (b - a) * fx / 256, bottom = c + (d - c) * fx / 256;
    return top + (bottom - top) * fy / 256;
}

// A picture being drawn: 0xAARRGGBB pixels, the word 0 transparent.
struct TCanvas {
    int w, h;
    std::vector<uint32_t> p;

    TCanvas(int width, int height, uint32_t fill = 0) : w(width), h(height), p(static_cast<size_t>(width) * height, fill) {}

    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && x < w && y >= 0 && y < h) p[static_cast<size_t>(y) * w + x] = c;
    }
    uint32_t Get(int x, int y) const { return p[static_cast<size_t>(y) * w + x]; }
    // [x0, x1) x [y0, y1)
    void Rect(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    // A rectangle with corners rounded by r.
    void RoundRect(int x0, int y0, int x1, int y1, int r, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int dx = x < x0 + r ? x0 + r - x : x >= x1 - r ? x - (x1 - r - 1) : 0;
                const int dy = y < y0 + r ? y0 + r - y : y >= y1 - r ? y - (y1 - r - 1) : 0;
                if (dx * dx + dy * dy <= r * r) Set(x, y, c);
            }
    }
    // A border of the given thickness just inside the rectangle.
    void Frame(int x0, int y0, int x1, int y1, int t, uint32_t c) {
        Rect(x0, y0, x1, y0 + t, c);
        Rect(x0, y1 - t, x1, y1, c);
        Rect(x0, y0, x0 + t, y1, c);
        Rect(x1 - t, y0, x1, y1, c);
    }
    void Disc(int cx, int cy, int r, uint32_t c) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, c);
    }
    void Line(int x0, int y0, int x1, int y1, int t, uint32_t c) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            Rect(x - t / 2, y - t / 2, x - t / 2 + t, y - t / 2 + t, c);
        }
    }
    // Text of the built-in font with its top at y: left-aligned at x, or centred on x.
    void Text(int x, int y, const char* text, int scale, uint32_t c) {
        archive_font::DrawText(p, w, h, x, y, text, scale, c);
    }
    void TextCentred(int cx, int y, const char* text, int scale, uint32_t c) {
        archive_font::DrawTextCentred(p, w, h, cx, y, text, scale, c);
    }
    // Bold: the text drawn twice, one pixel apart.
    void BoldCentred(int cx, int y, const char* text, int scale, uint32_t c) {
        TextCentred(cx, y, text, scale, c);
        TextCentred(cx + 1, y, text, scale, c);
    }
};

// One still frame, shown for `ticks` and not looping.
inline TArchiveAnimation Still(TCanvas canvas, int hotX = 0, int hotY = 0) {
    TArchiveAnimation a;
    a.width = canvas.w;
    a.height = canvas.h;
    a.hotX = hotX;
    a.hotY = hotY;
    a.durations = {1};
    a.frames.push_back(std::move(canvas.p));
    return a;
}

// Frames shown `ticks` each, looping when loop is 1.
inline TArchiveAnimation Frames(std::vector<TCanvas> canvases, int hotX, int hotY, int ticks, int loop) {
    TArchiveAnimation a;
    a.width = canvases.front().w;
    a.height = canvases.front().h;
    a.hotX = hotX;
    a.hotY = hotY;
    a.loop = loop;
    for (TCanvas& c : canvases) {
        a.frames.push_back(std::move(c.p));
        a.durations.push_back(ticks);
    }
    return a;
}

}  // namespace archive_paint
