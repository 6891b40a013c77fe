/*
 * Fills and empties the surface and row-table records. Pointers are stored as given and nothing is
 * allocated or freed, so the buffers must live as long as the record is used.
 */
#include "engine/Surface.h"

void TRowTables::Clear() { Set(nullptr, nullptr, nullptr); }

void TRowTables::Set(int32_t* types, int32_t* starts, int32_t* lengths) {
    lineTypes = types;
    spanStarts = starts;
    spanLengths = lengths;
}

TSurface* TSurface::Clear() {
    pixels = nullptr;
    width = height = 0;
    hotX = hotY = 0;
    rowTables = nullptr;
    valid = 0;
    return this;
}

int32_t TSurface::Reset() {
    Clear();
    return 0;
}

void TSurface::Set(uint32_t* p, int32_t w, int32_t h, int32_t hx, int32_t hy, TRowTables* tables) {
    pixels = p;
    width = w;
    height = h;
    hotX = hx;
    hotY = hy;
    rowTables = tables;
    valid = 1;
}

TSurface* TSurface::Init(uint32_t* p, int32_t w, int32_t h, int32_t hx, int32_t hy, TRowTables* tables) {
    Set(p, w, h, hx, hy, tables);
    return this;
}

void TSurface::MakeOpaque() {
    if (valid == 0 || !pixels) return;
    const int64_t count = static_cast<int64_t>(width) * height;
    // Colour bits stay as they are, so a transparent word 0 becomes opaque black, 0xFF000000, and
    // will be drawn.
    for (int64_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
}
