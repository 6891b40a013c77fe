#include <vector>

#include "engine/Blitter.h"

namespace {
constexpr int32_t kScratchPixels = 22800;
TRenderList g_textList;
uint32_t g_scratch[kScratchPixels];
}  // namespace

void DrawTextOnSurface(TSurface* surface, const int32_t* glyphs, int32_t x, int32_t y, int32_t font, int32_t centreLines,
                       int32_t centreBlock) {
    if (!surface || !surface->pixels || surface->width <= 0 || surface->height <= 0) return;
    g_textList.Clear();
    g_textList.AddText(glyphs, x, y, font, centreLines, centreBlock);
    const size_t count = static_cast<size_t>(surface->width) * static_cast<size_t>(surface->height);
    // The alpha of every pixel is kept aside and put back after the drawing, which leaves 0 there.
    // A surface bigger than the scratch buffer gets a buffer of its own for the call.
    std::vector<uint32_t> large;
    uint32_t* saved = g_scratch;
    if (count > static_cast<size_t>(kScratchPixels)) {
        large.resize(count);
        saved = large.data();
    }
    for (size_t i = 0; i < count; ++i) saved[i] = surface->pixels[i];
    const int32_t rect[4] = {0, 0, surface->width, surface->height};
    DrawRenderList(&g_textList, kDrawPicture, rect, surface->pixels);
    for (size_t i = 0; i < count; ++i) surface->pixels[i] = (surface->pixels[i] & 0x00FFFFFFu) | (saved[i] & 0xFF000000u);
}
