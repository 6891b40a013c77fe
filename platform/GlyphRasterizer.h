#pragma once
// Glyph rasteriser on FreeType: what the fonts need of the platform's font services. Font files
// are registered for the process (each of their faces becomes findable by its family name);
// a font is a face at an em height in pixels, bold and italic taken from the family's matching
// style file where one is registered, else made by emboldening or slanting the outlines. A
// family that no registered file provides falls back to the first registered face, as a
// platform font mapper never fails to give a font. Main thread only.
#include <cstdint>

struct TRasterFont;  // one face at one size and style; owned by its maker

struct TRasterMetrics {
    int32_t height;           // ascent + descent, pixels
    int32_t ascent;           // baseline to the top of the cell
    int32_t descent;          // baseline to the bottom of the cell
    int32_t externalLeading;  // the face's line gap, 0 or more
};

// A character's horizontal layout, in pixels: A from the pen to the left edge of the ink,
// B the ink's width, C from the ink's right edge to the next pen position (A + B + C advance).
// A and B are whole pixels (the ink's box taken out to the pixel grid); C may be fractional.
struct TGlyphWidths {
    float a, b, c;
};

class TGlyphRasterizer {
public:
    // Registers every face of a font file. False when FreeType cannot read it.
    static bool AddFontFile(const char* path);
    // Forgets the faces of a file registered before. False when it was not registered.
    static bool RemoveFontFile(const char* path);
    static int GetFaceCount();

    // Makes a font of a family (compared without regard to case) at emPixels. fellBack (may be
    // null) tells whether the family was missing and the first registered face stood in. Null
    // only when no face is registered or the face cannot be opened.
    static TRasterFont* CreateFont(const char* family, int emPixels, bool bold, bool italic, bool* fellBack);
    static void DestroyFont(TRasterFont* font);
    // The family name of the face the font really uses.
    static const char* GetFamily(const TRasterFont* font);
    static TRasterMetrics GetMetrics(const TRasterFont* font);
    // A character the face lacks is measured and drawn as the face's missing-glyph box.
    static TGlyphWidths GetWidths(TRasterFont* font, char32_t code);
    // Draws the character into a width x height coverage picture (row 0 the top, 0 no ink, 255
    // full ink; cleared first) with its pen at column penX on the baseline row `baseline`.
    static void DrawGlyph(TRasterFont* font, char32_t code, int32_t penX, int32_t baseline, uint8_t* coverage,
                          int32_t width, int32_t height);
};
