/*
 * Maps screen points and placed rectangles into a surface's or target's own coordinates to answer
 * hit and overlap questions, shrinks pixel arrays block by block, and repeats one small tile over
 * an area. The free functions keep no state between calls. TPicture owns its pixel buffer and sets
 * its surface on that same buffer, so Create and Free change both together. Create has to come
 * before Fill and DrawTiled, which otherwise find no pixels and no tile counts.
 */
#include "engine/ImageUtils.h"

#include "engine/RenderList.h"
#include "engine/Sprite.h"

int CopyWideString(char16_t* dst, int capacity, const char16_t* src) {
    // No room even for the terminator: nothing is written.
    if (capacity <= 0) return 0;
    int copied = 0;
    // The capacity is tested before src is read, so a long source is cut: "abcdef" with capacity 4
    // gives "abc" and the terminator.
    while (copied < capacity - 1 && src[copied] != 0) {
        dst[copied] = src[copied];
        ++copied;
    }
    dst[copied] = 0;
    return copied;
}

int32_t IsTransparentAt(const TSpritePlacement& placement, int32_t px, int32_t py) {
    if (!placement.sprite) return 1;
    const TSurface* surface = placement.sprite->GetSurface();
    // A sprite without a frame shows nothing, and its buffer may hold nothing yet.
    if (!surface || !surface->pixels) return 1;
    // The hot spot is drawn at the placement, so a sprite at x = 100 with hotX = 10 starts at
    // screen column 90, and px = 95 reads column 5.
    const int32_t lx = px - placement.x + surface->hotX;
    const int32_t ly = py - placement.y + surface->hotY;
    if (lx < 0 || lx >= surface->width || ly < 0 || ly >= surface->height) return 1;
    return (surface->GetPixel(lx, ly) >> 24) <= 1 ? 1 : 0;
}

int32_t IsRectVisible(const TRectTest& t) {
    const int32_t w = t.source->right - t.source->left;
    const int32_t h = t.source->bottom - t.source->top;
    int32_t L = t.x, T = t.y;
    if (t.relative != 0) {
        L -= t.target->left;
        T -= t.target->top;
    }
    const int32_t R = L + w, B = T + h;
    // Written before the test and not clipped, so the caller gets it even when the answer is 0.
    if (t.result) *t.result = TImageRect{L, T, R, B};
    const int32_t cw = t.target->right - t.target->left;
    const int32_t ch = t.target->bottom - t.target->top;
    const bool leftIn = 0 <= L && L <= cw, rightIn = 0 <= R && R <= cw;
    const bool topIn = 0 <= T && T <= ch, bottomIn = 0 <= B && B <= ch;
    // A source larger than the target has no edge inside it: L = -10 and R = 1100 against cw =
    // 1024 are caught only here.
    const bool spansX = L <= 0 && R >= cw, spansY = T <= 0 && B >= ch;
    return ((leftIn || rightIn || spansX) && (topIn || bottomIn)) || (spansY && (leftIn || rightIn || spansX)) ? 1 : 0;
}

namespace {
// Sums k x k blocks; quarterFirst divides each sample by 4 before the sum (the 2x2 filter),
// otherwise the sum is divided by k * k.
template <int k, bool quarterFirst>
void DownscaleBlocks(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst) {
    // Columns and rows that do not fill a block are dropped: width 11 with k = 5 gives 2 blocks,
    // and column 10 is never read.
    const int32_t across = width / k, down = height / k;
    for (int32_t by = 0; by < down; ++by) {
        const uint32_t* band = src + static_cast<int64_t>(by) * k * width;
        for (int32_t bx = 0; bx < across; ++bx, ++dst) {
            uint32_t b = 0, g = 0, r = 0;
            for (int32_t y = 0; y < k; ++y) {
                const uint32_t* row = band + static_cast<int64_t>(y) * width + bx * k;
                for (int32_t x = 0; x < k; ++x) {
                    const uint32_t p = row[x];
                    // Dividing first loses each sample's remainder: four samples of 3 give 0, not
                    // 3.
                    if (quarterFirst) {
                        b += (p & 0xFF) / 4;
                        g += ((p >> 8) & 0xFF) / 4;
                        r += ((p >> 16) & 0xFF) / 4;
                    } else {
                        b += p & 0xFF;
                        g += (p >> 8) & 0xFF;
                        r += (p >> 16) & 0xFF;
                    }
                }
            }
            if (!quarterFirst) {
                b /= k * k;
                g /= k * k;
                r /= k * k;
            }
            *dst = (*dst & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}
}  // namespace

void Downscale2x2(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst) {
    DownscaleBlocks<2, true>(src, width, height, dst);
}
void Downscale5x5(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst) {
    DownscaleBlocks<5, false>(src, width, height, dst);
}
void Downscale6x6(const uint32_t* src, int32_t width, int32_t height, uint32_t* dst) {
    DownscaleBlocks<6, false>(src, width, height, dst);
}

TPicture::~TPicture() { Free(); }

TSurface* TPicture::Create(int32_t w, int32_t h, int32_t across, int32_t down) {
    Free();
    tileWidth = w;
    tileHeight = h;
    tilesAcross = across;
    tilesDown = down;
    // Widened before multiplying; a size of 0 or less leaves pixels null.
    const int64_t count = w > 0 && h > 0 ? static_cast<int64_t>(w) * h : 0;
    pixels = count > 0 ? new uint32_t[count]() : nullptr;
    surface.Set(pixels, w, h, 0, 0, nullptr);
    return &surface;
}

void TPicture::Fill(uint32_t colour) {
    if (!pixels || tileWidth * tileHeight <= 0) return;
    const int64_t count = static_cast<int64_t>(tileWidth) * tileHeight;
    for (int64_t i = 0; i < count; ++i) pixels[i] = colour;
}

void TPicture::DrawTiled(TRenderList* list) {
    list->BeginGroup();
    for (int32_t r = 0; r < tilesDown; ++r)
        for (int32_t c = 0; c < tilesAcross; ++c) list->AddSurface(&surface, c * tileWidth, r * tileHeight, 0);
    list->EndGroup();
}

// Nulling the pointer lets the destructor run after an explicit Free without deleting twice, and
// the zeroed counts make DrawTiled add an empty group.
void TPicture::Free() {
    delete[] pixels;
    pixels = nullptr;
    surface.Clear();
    tileWidth = tileHeight = tilesAcross = tilesDown = 0;
}
