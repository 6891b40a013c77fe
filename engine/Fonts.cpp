#include "engine/Fonts.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Folders.h"
#include "core/Log.h"
#include "core/XmlFile.h"
#include "engine/Localization.h"
#include "platform/Files.h"
#include "platform/GlyphRasterizer.h"
#include "platform/MessageBox.h"

namespace {
const char* const kFontNames[kFontCount] = {
    "Buttons18Red", "Main16Black", "Main14Orange", "Main14Black", "Main14Red", "Main14Gray",
    "Main14Yellow", "Main14DarkOrange", "Main10Black", "Main12Black", "Main12Gray", "Main12Orange",
    "Main18Black", "Main18Orange", "Main18Yellow", "Main11Black", "Main11Orange", "Main11Yellow",
    "Main11Gray", "Main11Green", "JournalTabUnselected", "JournalTabSelected", "JournalHeader",
    "MainMenuName20Orange", "MainMenuWelcome20Yellow", "MainMenuTips12Yellow", "CreditsHeader",
};

constexpr int kPathBytes = kFolderPathBytes;

struct TFontRecord {
    TRasterFont* font;
    TFontMetrics metrics;
    float extraSpacing;
    uint32_t colour;      // 0xRRGGBB
    TGlyph* cache;        // symbol count records
    TGlyph blank;         // what a symbol outside the table gets: no ink, no advance
};

TFontRecord g_fonts[kFontCount];
char g_files[kMaxFontFiles][kPathBytes];
int g_fileCount;
int32_t g_symbolCount;
uint32_t** g_bitmaps;     // every rendered glyph's pixels, room for kFontCount * symbol count
int32_t g_bitmapCount;
int32_t g_bitmapRoom;

[[noreturn]] void Fatal(const char* text) {
    ShowMessageBox(text, "Error", 0);
    std::exit(3);
}

std::string Format(const char* format, const char* value) {
    char text[kPathBytes + 64];
    snprintf(text, sizeof text, format, value);
    return text;
}

// "" when every file could be attached, else the reason the game cannot go on.
std::string AttachFiles(const TiXmlElement* externals) {
    for (const TiXmlElement* attach = externals->FirstChildElement("attach"); attach;
         attach = attach->NextSiblingElement("attach")) {
        const char* file = attach->Attribute("file");
        if (!file) continue;
        if (g_fileCount == kMaxFontFiles) {
            WriteLog("Font file \"%s\" is not attached: at most %d files are", file, kMaxFontFiles);
            continue;
        }
        char* path = g_files[g_fileCount];
        if (!FormatPath(path, kPathBytes, "%s\\GameData\\Fonts\\%s", GetWorkingFolder(), file)) {
            WriteLog("Font file \"%s\" is not attached: its path is too long", file);
            continue;
        }
        ++g_fileCount;
        if (!TGlyphRasterizer::AddFontFile(path)) return Format("Error while loading font \"%s\"", path);
    }
    return "";
}

// Reads one font element; a missing attribute skips the rest of the element (an extra spacing
// read before the gap stays stored, as the attributes are read in order). "" or the reason the
// game cannot go on.
std::string ReadFont(const TiXmlElement* element) {
    const char* name = element->Attribute("id");
    if (!name) return "";
    int id = TFonts::FindByName(name);
    if (id == INT_MAX) return "";
    TFontRecord& record = g_fonts[id];
    const char* face = element->Attribute("face");
    if (!face) return "";
    const char* size = element->Attribute("size");
    if (!size) return "";
    const char* spacing = element->Attribute("xspacing");
    if (!spacing) return "";
    record.extraSpacing = static_cast<float>(atof(spacing));
    const char* bold = element->Attribute("bold");
    if (!bold) return "";
    const char* italic = element->Attribute("italic");
    if (!italic) return "";
    const char* colour = element->Attribute("color");
    if (!colour) return "";
    unsigned rgb = 0;
    sscanf(colour, "%X", &rgb);
    record.colour = rgb;

    bool fellBack = false;
    TRasterFont* font = TGlyphRasterizer::CreateFont(face, atoi(size), atoi(bold) != 0, atoi(italic) != 0, &fellBack);
    if (!font) return Format("Error while creating font \"%s\"", face);
    if (fellBack)
        WriteLog("Font face \"%s\" of %s is not attached; \"%s\" stands in", face, name, TGlyphRasterizer::GetFamily(font));
    // A font defined again replaces the earlier one.
    TGlyphRasterizer::DestroyFont(record.font);
    record.font = font;
    return "";
}
}  // namespace

std::string TFonts::ReadDescription(const void* bytes, size_t size) {
    g_fileCount = 0;
    TiXmlDocument document;
    ParseXml(&document, bytes, size, TIXML_ENCODING_UTF8);
    if (const TiXmlElement* root = document.FirstChildElement("fonts")) {
        if (const TiXmlElement* externals = root->FirstChildElement("externals")) {
            const std::string error = AttachFiles(externals);
            if (!error.empty()) return error;
        }
        for (const TiXmlElement* element = root->FirstChildElement("font"); element;
             element = element->NextSiblingElement("font")) {
            const std::string error = ReadFont(element);
            if (!error.empty()) return error;
        }
    }
    for (const TFontRecord& record : g_fonts)
        if (!record.font) return "One of fonts description is missing in xml";
    return "";
}

int TFonts::Load() {
    // A second load replaces the first (the tests start the services more than once).
    Free();
    char path[kPathBytes];
    std::vector<uint8_t> bytes;
    // A path that does not fit is never cut (it would name another file): it reads as no file,
    // and the missing fonts end the game with their own message.
    if (!JoinPath(path, sizeof path, GetWorkingFolder(), "GameData/fonts.xml"))
        WriteLog("The font description's path is too long under %s", GetWorkingFolder());
    else if (!IsFolder(path))
        ReadWholeFile(path, &bytes);
    const std::string error = ReadDescription(bytes.data(), bytes.size());
    if (!error.empty()) Fatal(error.c_str());

    g_symbolCount = TLocalization::GetSymbolCount();
    for (TFontRecord& record : g_fonts) {
        TRasterMetrics m = TGlyphRasterizer::GetMetrics(record.font);
        record.metrics = {m.height, m.ascent, m.externalLeading};
        record.cache = new TGlyph[g_symbolCount > 0 ? g_symbolCount : 1];
        for (int32_t i = 0; i < g_symbolCount; ++i) {
            record.cache[i].a = record.cache[i].b = record.cache[i].c = 0;
            record.cache[i].surface.Clear();
        }
        record.blank.a = record.blank.b = record.blank.c = 0;
        record.blank.surface.Set(nullptr, 0, m.height, 0, m.ascent, nullptr);
    }
    g_bitmapRoom = kFontCount * (g_symbolCount > 0 ? g_symbolCount : 1);
    g_bitmaps = new uint32_t*[static_cast<size_t>(g_bitmapRoom)];
    g_bitmapCount = 0;
    return 1;
}

TGlyph* TFonts::GetGlyph(int font, int32_t symbol) {
    TFontRecord& record = g_fonts[font];
    // A character the language does not use has no record: it draws as nothing.
    if (symbol < 0 || symbol >= g_symbolCount || !record.cache) return &record.blank;
    TGlyph* glyph = &record.cache[symbol];
    if (!glyph->surface.valid) RenderGlyph(font, TLocalization::GetSymbol(symbol), glyph, record.colour);
    return glyph;
}

int TFonts::GetLineHeight(int font) { return g_fonts[font].metrics.height + g_fonts[font].metrics.externalLeading; }

const TFontMetrics& TFonts::GetMetrics(int font) { return g_fonts[font].metrics; }

int TFonts::FindByName(const char* name) {
    for (int id = 0; id < kFontCount; ++id)
        if (strcmp(kFontNames[id], name) == 0) return id;
    return INT_MAX;
}

const char* TFonts::GetName(int font) { return kFontNames[font]; }

void TFonts::RenderGlyph(int font, char32_t code, TGlyph* glyph, uint32_t colour) {
    colour &= 0xFFFFFF;
    TFontRecord& record = g_fonts[font];
    TGlyphWidths w = TGlyphRasterizer::GetWidths(record.font, code);
    int32_t width = static_cast<int32_t>(w.b + 0.5);
    int32_t height = record.metrics.height;
    glyph->a = w.a;
    glyph->b = w.b;
    glyph->c = w.c + record.extraSpacing;
    uint32_t* pixels = nullptr;
    // Each glyph's pixels live in the list until Free; a glyph rendered again once the list is
    // full (only a caller of RenderGlyph itself can get there) is left without a picture.
    if (width > 0 && height > 0 && g_bitmapCount < g_bitmapRoom) {
        size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        uint8_t* coverage = new uint8_t[count];
        TGlyphRasterizer::DrawGlyph(record.font, code, -static_cast<int32_t>(w.a), record.metrics.ascent, coverage, width,
                                    height);
        pixels = new uint32_t[count];
        // The coverage stands for a white-on-black drawing whose grey level becomes the alpha,
        // weighted as blue, green and red; full coverage therefore gives 254, not 255.
        const double kBlue = 0.11f, kGreen = 0.59f, kRed = 0.30f;
        for (size_t i = 0; i < count; ++i) {
            double grey = coverage[i];
            uint32_t alpha = static_cast<uint32_t>(kBlue * grey + kGreen * grey + kRed * grey);
            pixels[i] = (alpha << 24) + colour;
        }
        delete[] coverage;
        g_bitmaps[g_bitmapCount++] = pixels;
    } else {
        width = 0;
    }
    glyph->surface.Set(pixels, width, height, 0, record.metrics.ascent, nullptr);
}

void TFonts::Free() {
    for (TFontRecord& record : g_fonts) {
        if (record.cache)
            for (int32_t i = 0; i < g_symbolCount; ++i) record.cache[i].surface.Reset();
        delete[] record.cache;
        record.cache = nullptr;
        TGlyphRasterizer::DestroyFont(record.font);
        record.font = nullptr;
        record.blank.surface.Reset();
    }
    for (int32_t i = 0; i < g_bitmapCount; ++i) delete[] g_bitmaps[i];
    delete[] g_bitmaps;
    g_bitmaps = nullptr;
    g_bitmapCount = 0;
    g_bitmapRoom = 0;
    for (int i = 0; i < g_fileCount; ++i) TGlyphRasterizer::RemoveFontFile(g_files[i]);
    g_fileCount = 0;
    g_symbolCount = 0;
}
