#include "platform/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <strings.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct TRegisteredFace {
    std::string path;
    long index;          // face index inside the file
    std::string family;
    bool bold;
    bool italic;
};

FT_Library g_library;
std::vector<TRegisteredFace> g_faces;

bool Library() {
    if (!g_library && FT_Init_FreeType(&g_library) != 0) {
        g_library = nullptr;
        return false;
    }
    return true;
}

// How far a face is from the asked style: a style the face has but was not asked for cannot be
// undone (2), one that was asked for but is missing is made (1).
int StyleDistance(const TRegisteredFace& face, bool bold, bool italic) {
    int d = 0;
    if (face.bold != bold) d += face.bold ? 2 : 1;
    if (face.italic != italic) d += face.italic ? 2 : 1;
    return d;
}
}  // namespace

struct TRasterFont {
    FT_Face face;
    std::string family;
    bool emboldened;   // bold asked of a face that is not bold
    bool slanted;      // italic asked of a face that is not italic
    TRasterMetrics metrics;
};

namespace {
// Loads the character's outline into the face's slot, styled as the font asks. False when the
// face has no outline for it (the slot is then empty).
bool LoadOutline(TRasterFont* font, char32_t code) {
    FT_Face face = font->face;
    if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    if (font->slanted) FT_GlyphSlot_Oblique(face->glyph);
    if (font->emboldened) FT_GlyphSlot_Embolden(face->glyph);
    return true;
}
}  // namespace

bool TGlyphRasterizer::AddFontFile(const char* path) {
    if (!Library()) return false;
    FT_Face face;
    if (FT_New_Face(g_library, path, 0, &face) != 0) return false;
    long count = face->num_faces;
    FT_Done_Face(face);
    for (long i = 0; i < count; ++i) {
        if (FT_New_Face(g_library, path, i, &face) != 0) continue;
        if (FT_IS_SCALABLE(face) && face->family_name) {
            g_faces.push_back({path, i, face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                               (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
        }
        FT_Done_Face(face);
    }
    return true;
}

bool TGlyphRasterizer::RemoveFontFile(const char* path) {
    bool found = false;
    for (size_t i = g_faces.size(); i-- > 0;) {
        if (g_faces[i].path != path) continue;
        g_faces.erase(g_faces.begin() + static_cast<long>(i));
        found = true;
    }
    return found;
}

int TGlyphRasterizer::GetFaceCount() { return static_cast<int>(g_faces.size()); }

TRasterFont* TGlyphRasterizer::CreateFont(const char* family, int emPixels, bool bold, bool italic, bool* fellBack) {
    if (fellBack) *fellBack = false;
    if (g_faces.empty() || !Library()) return nullptr;
    const TRegisteredFace* best = nullptr;
    int bestDistance = 0;
    for (const TRegisteredFace& face : g_faces) {
        if (strcasecmp(face.family.c_str(), family) != 0) continue;
        int d = StyleDistance(face, bold, italic);
        if (!best || d < bestDistance) {
            best = &face;
            bestDistance = d;
        }
    }
    if (!best) {
        best = &g_faces[0];
        if (fellBack) *fellBack = true;
    }
    FT_Face face;
    if (FT_New_Face(g_library, best->path.c_str(), best->index, &face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emPixels > 0 ? emPixels : 1)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    TRasterFont* font = new TRasterFont;
    font->face = face;
    font->family = best->family;
    font->emboldened = bold && !best->bold;
    font->slanted = italic && !best->italic;
    const FT_Size_Metrics& m = face->size->metrics;
    font->metrics.ascent = static_cast<int32_t>((m.ascender + 63) >> 6);
    font->metrics.descent = static_cast<int32_t>((-m.descender + 63) >> 6);
    font->metrics.height = font->metrics.ascent + font->metrics.descent;
    int32_t lineHeight = static_cast<int32_t>((m.height + 32) >> 6);
    font->metrics.externalLeading = lineHeight > font->metrics.height ? lineHeight - font->metrics.height : 0;
    return font;
}

void TGlyphRasterizer::DestroyFont(TRasterFont* font) {
    if (!font) return;
    FT_Done_Face(font->face);
    delete font;
}

const char* TGlyphRasterizer::GetFamily(const TRasterFont* font) { return font->family.c_str(); }

TRasterMetrics TGlyphRasterizer::GetMetrics(const TRasterFont* font) { return font->metrics; }

TGlyphWidths TGlyphRasterizer::GetWidths(TRasterFont* font, char32_t code) {
    TGlyphWidths w{0, 0, 0};
    if (!LoadOutline(font, code)) return w;
    FT_GlyphSlot slot = font->face->glyph;
    float advance = static_cast<float>(slot->advance.x) / 64.0f;
    if (slot->outline.n_points == 0) {
        w.c = advance;  // white space: no ink, only the advance
        return w;
    }
    // The ink's box is taken out to whole pixels, as a platform's black box is: a picture B
    // wide drawn with its pen at -A then holds every pixel the glyph touches.
    FT_BBox box;
    FT_Outline_Get_BBox(&slot->outline, &box);
    const FT_Pos left = box.xMin & ~63;
    const FT_Pos right = (box.xMax + 63) & ~63;
    w.a = static_cast<float>(left / 64);
    w.b = static_cast<float>((right - left) / 64);
    w.c = advance - w.a - w.b;
    return w;
}

void TGlyphRasterizer::DrawGlyph(TRasterFont* font, char32_t code, int32_t penX, int32_t baseline, uint8_t* coverage,
                                 int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    memset(coverage, 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!LoadOutline(font, code)) return;
    FT_Outline* outline = &font->face->glyph->outline;
    if (outline->n_points == 0) return;
    // The target bitmap's origin is its bottom-left corner, y upward: the baseline row from the
    // top is height - baseline above the bottom edge.
    FT_Outline_Translate(outline, static_cast<FT_Pos>(penX) * 64, static_cast<FT_Pos>(height - baseline) * 64);
    FT_Bitmap target;
    memset(&target, 0, sizeof target);
    target.rows = static_cast<unsigned>(height);
    target.width = static_cast<unsigned>(width);
    target.pitch = width;
    target.buffer = coverage;
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(g_library, outline, &target);
}
