#include "engine/CursorImages.h"

#include <cmath>

namespace {
constexpr int kSize = kCursorImageSize;

struct TPoint {
    float x, y;
};

// Colours of the camp: sand and leather tones with a dark brown rim that shows on light and dark
// ground alike.
constexpr uint32_t kRim = 0xFF2A1A0Eu;
constexpr uint32_t kSandLight = 0xFFF6E3B0u;
constexpr uint32_t kSandDark = 0xFFD9A952u;
constexpr uint32_t kSteelLight = 0xFFE4E8EEu;
constexpr uint32_t kSteelDark = 0xFF8F98A6u;
constexpr uint32_t kWoodLight = 0xFFB07A45u;
constexpr uint32_t kWoodDark = 0xFF6E4422u;
constexpr uint32_t kGlass = 0x80BFE6FFu;
constexpr uint32_t kRed = 0xFFC8322Au;

uint32_t Mix(uint32_t a, uint32_t b, float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float ca = static_cast<float>((a >> shift) & 0xFF);
        float cb = static_cast<float>((b >> shift) & 0xFF);
        out |= static_cast<uint32_t>(ca + (cb - ca) * t + 0.5f) << shift;
    }
    return out;
}

struct TCanvas {
    TCursorImage* image;
    void Put(int x, int y, uint32_t colour) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) image->pixels[y * kSize + x] = colour;
    }
    uint32_t Get(int x, int y) const {
        if (x < 0 || x >= kSize || y < 0 || y >= kSize) return 0;
        return image->pixels[y * kSize + x];
    }
};

// Even-odd fill sampled at pixel centres, shaded from top to bottom of the picture.
void FillPolygon(TCanvas& c, const TPoint* points, int count, uint32_t top, uint32_t bottom) {
    for (int y = 0; y < kSize; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < kSize; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            bool inside = false;
            for (int i = 0, j = count - 1; i < count; j = i++) {
                const TPoint& a = points[i];
                const TPoint& b = points[j];
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            if (inside) c.Put(x, y, Mix(top, bottom, py / kSize));
        }
    }
}

// Pixels whose centre lies within [inner, outer] of (cx, cy).
void FillRing(TCanvas& c, float cx, float cy, float inner, float outer, uint32_t colour) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (d >= inner && d <= outer) c.Put(x, y, colour);
        }
    }
}

// A stroke of the given half width between two points, shaded along its length.
void FillStroke(TCanvas& c, TPoint a, TPoint b, float halfWidth, uint32_t from, uint32_t to) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float length2 = vx * vx + vy * vy;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float px = static_cast<float>(x) + 0.5f - a.x, py = static_cast<float>(y) + 0.5f - a.y;
            float t = length2 > 0.0f ? (px * vx + py * vy) / length2 : 0.0f;
            if (t < 0.0f || t > 1.0f) continue;
            float dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= halfWidth * halfWidth) c.Put(x, y, Mix(from, to, t));
        }
    }
}

// A one-pixel rim around everything drawn, on the transparent pixels next to it (all eight
// neighbours, so diagonal edges close).
void AddRim(TCanvas& c) {
    TCursorImage before = *c.image;
    TCanvas old{&before};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (old.Get(x, y) != 0) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) touches = old.Get(x + dx, y + dy) != 0;
            if (touches) c.Put(x, y, kRim);
        }
    }
}

// Closes a picture: the rim around what was drawn, and the hot spot.
void Finish(TCanvas& c, int hotX, int hotY) {
    AddRim(c);
    c.image->hotX = hotX;
    c.image->hotY = hotY;
}

// 117: the game's pointer, a sand-coloured arrow with its tip at the hot spot.
void DrawPointer(TCursorImage* image) {
    TCanvas c{image};
    static const TPoint kArrow[] = {{1, 1},   {1, 23},  {6.5f, 18}, {10.5f, 27},
                                    {14, 25.5f}, {10, 17}, {17, 17}};
    FillPolygon(c, kArrow, 7, kSandLight, kSandDark);
    Finish(c, 1, 1);
}

// 118: a trowel, the blade's point at the hot spot.
void DrawTrowel(TCursorImage* image) {
    TCanvas c{image};
    static const TPoint kBlade[] = {{1, 1}, {15, 5}, {17.5f, 11}, {11, 17.5f}, {5, 15}};
    FillPolygon(c, kBlade, 5, kSteelLight, kSteelDark);
    FillStroke(c, {14, 14}, {19, 19}, 1.2f, kSteelDark, kSteelDark);
    FillStroke(c, {19, 19}, {28, 28}, 2.6f, kWoodLight, kWoodDark);
    Finish(c, 1, 1);
}

// 119: a magnifying glass, the lens centre at the hot spot.
void DrawMagnifier(TCursorImage* image) {
    TCanvas c{image};
    FillRing(c, 12, 12, 0.0f, 7.0f, kGlass);
    FillRing(c, 12, 12, 7.0f, 9.5f, kSteelDark);
    FillStroke(c, {19, 19}, {28.5f, 28.5f}, 2.6f, kWoodLight, kWoodDark);
    Finish(c, 12, 12);
}

// 120: a survey marker, a cross in a ring with a red centre at the hot spot.
void DrawTarget(TCursorImage* image) {
    TCanvas c{image};
    FillRing(c, 16, 16, 9.0f, 11.0f, kSandLight);
    FillStroke(c, {16, 2}, {16, 11}, 1.0f, kSandLight, kSandLight);
    FillStroke(c, {16, 21}, {16, 30}, 1.0f, kSandLight, kSandLight);
    FillStroke(c, {2, 16}, {11, 16}, 1.0f, kSandLight, kSandLight);
    FillStroke(c, {21, 16}, {30, 16}, 1.0f, kSandLight, kSandLight);
    FillRing(c, 16, 16, 0.0f, 1.8f, kRed);
    Finish(c, 16, 16);
}

// 113: the busy cursor's first frame, an hourglass with the sand still in the upper bulb.
void DrawHourglass(TCursorImage* image) {
    TCanvas c{image};
    static const TPoint kGlassShape[] = {{9, 5}, {23, 5}, {23, 8}, {17.5f, 16}, {23, 24},
                                         {23, 27}, {9, 27}, {9, 24}, {14.5f, 16}, {9, 8}};
    FillPolygon(c, kGlassShape, 10, 0xC0E8F4FFu, 0xC0E8F4FFu);
    static const TPoint kSand[] = {{10.5f, 8}, {21.5f, 8}, {16.8f, 15}, {15.2f, 15}};
    FillPolygon(c, kSand, 4, kSandLight, kSandDark);
    FillStroke(c, {16, 15}, {16, 26}, 0.6f, kSandDark, kSandDark);
    static const TPoint kHeap[] = {{13, 26}, {19, 26}, {16, 24}};
    FillPolygon(c, kHeap, 3, kSandDark, kSandDark);
    FillStroke(c, {7, 4}, {25, 4}, 1.0f, kWoodLight, kWoodLight);
    FillStroke(c, {7, 28}, {25, 28}, 1.0f, kWoodDark, kWoodDark);
    Finish(c, 16, 16);
}

struct TCursorImages {
    TCursorImage resources[kCursorResourceLast - kCursorResourceFirst + 1] = {};
    TCursorImage busy = {};
    TCursorImages() {
        DrawPointer(&resources[0]);
        DrawTrowel(&resources[1]);
        DrawMagnifier(&resources[2]);
        DrawTarget(&resources[3]);
        DrawHourglass(&busy);
    }
};

const TCursorImages& Images() {
    static const TCursorImages images;
    return images;
}
}  // namespace

const TCursorImage* FindCursorImage(int resourceId) {
    if (resourceId < kCursorResourceFirst || resourceId > kCursorResourceLast) return nullptr;
    return &Images().resources[resourceId - kCursorResourceFirst];
}

const TCursorImage* FindAnimatedCursorFrame(int resourceId) {
    return resourceId == kAnimatedCursorResource ? &Images().busy : nullptr;
}
