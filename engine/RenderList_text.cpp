/*
 * Turns a glyph string into positioned surfaces and appends them to a render list. AddText has
 * LayOutGlyphs fill the static arrays and copies the result out at once, since the next call
 * overwrites them. LayOutGlyphs places the glyphs from left to right, shifts each line when it
 * ends if lines are centred, and moves the whole block last, when the extent of all its glyphs is
 * known.
 */
#include <climits>

#include "engine/Fonts.h"
#include "engine/RenderList.h"
#include "engine/TextLayout.h"
#include "engine/Localization.h"

namespace {
TSurface* g_layoutSurfaces[kMaxLaidOutGlyphs];
int32_t g_layoutXs[kMaxLaidOutGlyphs];
int32_t g_layoutYs[kMaxLaidOutGlyphs];
}  // namespace

int32_t CountGlyphs(const int32_t* glyphs) {
    int32_t n = 0;
    while (glyphs[n] != kGlyphEnd) ++n;
    return n;
}

int32_t LayOutGlyphs(TGlyphLayout* l) {
    const int32_t lineHeight = TFonts::GetLineHeight(l->font);
    const int32_t n = CountGlyphs(l->glyphs);
    float penX = static_cast<float>(l->x);
    int32_t penY = l->y;
    int32_t k = 0;
    int32_t lineFirst = 0, lineCount = 0;
    float lastA = 0, lastB = 0;   // of the glyph placed last
    for (int32_t j = 0; j < n; ++j) {
        const int32_t c = l->glyphs[j];
        if (c == kGlyphLineBreak) {
            penY += lineHeight;
            penX = static_cast<float>(l->x);
        } else {
            if (k >= l->capacity) break;
            const TGlyph* g = TFonts::GetGlyph(l->font, c);
            l->surfaces[k] = const_cast<TSurface*>(&g->surface);
            const float d = penX + g->a;
            // Rounds to a whole pixel, 10.6 to 11, while penX goes on from the unrounded d, so
            // that rounding errors do not add up along the line.
            l->xs[k] = static_cast<int32_t>(static_cast<double>(d) + 0.5);
            l->ys[k] = penY;
            ++k;
            penX = static_cast<float>(d + g->b) + g->c;
            lastA = g->a;
            lastB = g->b;
        }
        if (l->centreLines != 1) continue;
        // Line breaks are not counted because they take no slot in the arrays; lineFirst and
        // lineCount can thus index xs directly.
        if (c != kGlyphLineBreak) ++lineCount;
        const bool endsAtBreak = c == kGlyphLineBreak;
        if (!endsAtBreak && j != n - 1) continue;
        if (lineCount > 0) {
            const int32_t last = lineFirst + lineCount - 1;
            // A line that runs to the end of the string is measured to its last picture's right
            // edge; one ended by a line break only to that picture's left edge.
            const int32_t extra = endsAtBreak ? 0 : static_cast<int32_t>(static_cast<double>(static_cast<float>(lastA + lastB)) + 0.5);
            // First x 100, last x 160 and extra 20 give (160 + 20 - 100) / 2 = 40, so the line
            // then starts at 60.
            const int32_t half = (l->xs[last] + extra - l->xs[lineFirst]) / 2;
            for (int32_t i = lineFirst; i <= last; ++i) l->xs[i] -= half;
        }
        lineFirst += lineCount;
        lineCount = 0;
    }
    if (l->centreBlock == 1 && k > 0) {
        int32_t top = INT_MAX, bottom = INT_MIN;
        for (int32_t i = 0; i < k; ++i) {
            const int32_t t = l->ys[i] - l->surfaces[i]->hotY;
            const int32_t b = t + l->surfaces[i]->height;
            if (t < top) top = t;
            if (b > bottom) bottom = b;
        }
        // With y 200, top 190 and bottom 250 the middle is 220, so every glyph moves up by 20.
        const int32_t delta = l->y - (top + bottom) / 2;
        for (int32_t i = 0; i < k; ++i) l->ys[i] += delta;
    }
    return k;
}

void TRenderList::AddText(const int32_t* glyphs, int32_t x, int32_t y, int32_t font, int32_t centreLines,
                          int32_t centreBlock) {
    if (!glyphs) return;
    TGlyphLayout layout{glyphs, x, y, font, centreLines, centreBlock, g_layoutSurfaces, g_layoutXs, g_layoutYs,
                        kMaxLaidOutGlyphs};
    const int32_t placed = LayOutGlyphs(&layout);
    for (int32_t k = 0; k < placed; ++k)
        if (g_layoutSurfaces[k]) AddEntry(g_layoutSurfaces[k], g_layoutXs[k], g_layoutYs[k], 0, kNoAnimation);
}
