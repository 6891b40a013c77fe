#include "engine/Localization.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Folders.h"
#include "core/Log.h"
#include "core/XmlFile.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace {
char* g_texts[kTextCount];
char16_t* g_wideTexts[kTextCount];
int32_t* g_glyphs[kTextCount];
int32_t g_symbols[kMaxSymbols];
int g_symbolCount;
char g_error[kLocalizationErrorBytes];
bool g_loaded;

const int32_t kEmptyGlyphs[1] = {kGlyphEnd};
bool IsTextId(int id) { return id >= 0 && id < kTextCount; }

// Open-addressing index from code point to symbol position, so that a language with many
// symbols loads in linear time. It gives exactly the position a linear search from index 0
// would, since every code point is entered once, at its first occurrence.
constexpr int kSymbolIndexSlots = 32768;  // a power of two above kMaxSymbols
int32_t g_indexCode[kSymbolIndexSlots];
int32_t g_indexPosition[kSymbolIndexSlots];  // -1: empty slot

int SymbolSlot(int32_t code) {
    uint32_t h = static_cast<uint32_t>(code) * 2654435761u;
    int slot = static_cast<int>(h >> 17);  // the top 15 bits
    while (g_indexPosition[slot] >= 0 && g_indexCode[slot] != code) slot = (slot + 1) & (kSymbolIndexSlots - 1);
    return slot;
}

void ClearSymbols() {
    g_symbolCount = 0;
    for (int i = 0; i < kSymbolIndexSlots; ++i) g_indexPosition[i] = -1;
}

void AppendSymbol(int32_t code) {
    int slot = SymbolSlot(code);
    g_indexCode[slot] = code;
    g_indexPosition[slot] = g_symbolCount;
    g_symbols[g_symbolCount++] = code;
}

// The position of a code point in the table, or -1.
int FindSymbol(int32_t code) {
    if (g_symbolCount == 0) return -1;
    return g_indexPosition[SymbolSlot(code)];
}

// One code point of UTF-16 and the units it used: the game's one decoder, which reads a lone
// surrogate as U+FFFD.
int NextCodePoint(const char16_t* text, int32_t* code) {
    char32_t decoded;
    const size_t units = DecodeUtf16CodePoint(text, &decoded);
    *code = static_cast<int32_t>(decoded);
    return static_cast<int>(units);
}

void ReleaseAll() {
    for (int id = 0; id < kTextCount; ++id) {
        delete[] g_texts[id];
        delete[] g_wideTexts[id];
        delete[] g_glyphs[id];
        g_texts[id] = nullptr;
        g_wideTexts[id] = nullptr;
        g_glyphs[id] = nullptr;
    }
}

[[noreturn]] void TooManySymbols() {
    ShowMessageBox("Count of unique symbols in language is exceeded", "Error", 0);
    std::exit(3);
}

// Line breaks are written "\n" in the file, because the XML reader condenses white space.
// "\n " (with the space the writer put after it) and a bare "\n" both become one line feed;
// a backslash before anything else stays. The result is never longer than the source.
void ExpandLineBreaks(const char* src, char* dst) {
    while (*src) {
        if (src[0] == '\\' && src[1] == 'n') {
            *dst++ = '\n';
            src += (src[2] == ' ') ? 3 : 2;
        } else {
            *dst++ = *src++;
        }
    }
    *dst = 0;
}

// Builds the symbol table, the UTF-16 texts and the glyph strings of every text id.
// False when a buffer could not be allocated.
bool BuildDerivedTexts() {
    ClearSymbols();
    AppendSymbol(0);
    AppendSymbol(10);
    AppendSymbol(32);
    for (int id = 0; id < kTextCount; ++id) {
        size_t bytes = strlen(g_texts[id]);
        char16_t* wide = new (std::nothrow) char16_t[bytes + 1];
        if (!wide) return false;
        size_t units = Utf8ToUtf16(g_texts[id], wide, bytes + 1);
        wide[units] = 0;
        g_wideTexts[id] = wide;
        int32_t* glyphs = new (std::nothrow) int32_t[units + 1];
        if (!glyphs) return false;
        size_t count = 0;
        for (size_t u = 0; u < units;) {
            int32_t code;
            u += NextCodePoint(wide + u, &code);
            int position = FindSymbol(code);
            if (position < 0) {
                if (g_symbolCount >= kMaxSymbols) TooManySymbols();
                position = g_symbolCount;
                AppendSymbol(code);
            }
            glyphs[count++] = position;
        }
        glyphs[count] = kGlyphEnd;
        g_glyphs[id] = glyphs;
    }
    return true;
}
}  // namespace

void TLocalization::Reset() {
    // Whatever an earlier load left behind is released here: nothing else would ever free it.
    ReleaseAll();
    ClearSymbols();
    g_error[0] = 0;
    g_loaded = false;
}

int TLocalization::Load(const char* path) {
    TiXmlBase::SetCondenseWhiteSpace(true);
    TiXmlDocument document;
    LoadXmlFile(&document, path, TIXML_ENCODING_UNKNOWN);
    return ReadDocument(document);
}

int TLocalization::LoadFromMemory(const void* bytes, size_t size) {
    TiXmlBase::SetCondenseWhiteSpace(true);
    TiXmlDocument document;
    ParseXml(&document, bytes, size, TIXML_ENCODING_UNKNOWN);
    return ReadDocument(document);
}

int TLocalization::ReadDocument(const TiXmlDocument& document) {
    g_error[0] = 0;
    const TiXmlNode* root = document.FirstChild("document");
    const TiXmlElement* language = root ? root->FirstChildElement("language") : nullptr;
    if (!language) return kLocalizationNoDocument;
    const char* name = language->Attribute("name");
    if (!name || strcmp(name, kLanguageName) != 0) return kLocalizationWrongLanguage;
    if (g_loaded) return kLocalizationAlreadyLoaded;

    static char work[kMaxTextBytes];
    for (const TiXmlElement* element = language->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const char* key = element->Attribute("id");
        if (!key) continue;  // an element without a key names no text
        int id = FindKey(key);
        if (id == INT_MAX) continue;
        if (g_texts[id]) return kLocalizationDuplicateKey;
        const char* text = "";
        const TiXmlNode* first = element->FirstChild();
        if (first && first->ToText()) text = first->Value();
        size_t length = strlen(text);
        if (length + 1 >= static_cast<size_t>(kMaxTextBytes)) return kLocalizationTextTooLong;
        ExpandLineBreaks(text, work);
        size_t expanded = strlen(work);
        char* copy = new (std::nothrow) char[expanded + 1];
        if (!copy) return kLocalizationOutOfMemory;
        memcpy(copy, work, expanded + 1);
        g_texts[id] = copy;
    }
    g_loaded = true;

    for (int id = 0; id < kTextCount; ++id) {
        if (g_texts[id]) continue;
        // The message follows whatever the error text holds, which is nothing: it was emptied above.
        snprintf(g_error, sizeof g_error, "Text resource not found '%s'.\n", GetKeyName(id));
        return kLocalizationMissingText;
    }
    if (!BuildDerivedTexts()) {
        // Nothing half-built is left: the store then holds the UTF-8 texts only.
        for (int id = 0; id < kTextCount; ++id) {
            delete[] g_wideTexts[id];
            delete[] g_glyphs[id];
            g_wideTexts[id] = nullptr;
            g_glyphs[id] = nullptr;
        }
        ClearSymbols();
        return kLocalizationOutOfMemory;
    }
    return kLocalizationOk;
}

const char* TLocalization::GetLastError() { return g_error; }

// An id outside the table (INT_MAX, "no text", among them) reads as an empty text.
const char* TLocalization::GetText(int id) { return IsTextId(id) && g_texts[id] ? g_texts[id] : ""; }

const char16_t* TLocalization::GetWideText(int id) { return IsTextId(id) && g_wideTexts[id] ? g_wideTexts[id] : u""; }

const int32_t* TLocalization::GetGlyphs(int id) { return IsTextId(id) && g_glyphs[id] ? g_glyphs[id] : kEmptyGlyphs; }

unsigned TLocalization::TextToGlyphs(int32_t* out, const char16_t* text) {
    unsigned count = 0;
    for (int u = 0; text[u];) {
        int32_t code;
        u += NextCodePoint(text + u, &code);
        int position = FindSymbol(code);
        out[count++] = position < 0 ? g_symbolCount : position;
    }
    out[count] = kGlyphEnd;
    return count;
}

namespace {
// The text ids in the order of their key names (equal names by id), made on first use, so a
// load of all the texts finds each key in a dozen comparisons instead of a scan of the table.
int16_t g_keysByName[kTextCount];
bool g_keyIndexReady = false;

void MakeKeyIndex() {
    for (int id = 0; id < kTextCount; ++id) g_keysByName[id] = static_cast<int16_t>(id);
    std::stable_sort(g_keysByName, g_keysByName + kTextCount, [](int16_t a, int16_t b) {
        return strcmp(TLocalization::GetKeyName(a), TLocalization::GetKeyName(b)) < 0;
    });
    g_keyIndexReady = true;
}
}  // namespace

int TLocalization::FindKey(const char* name) {
    if (!g_keyIndexReady) MakeKeyIndex();
    // The first of the ids whose name is not below the given one.
    const int16_t* at = std::lower_bound(g_keysByName, g_keysByName + kTextCount, name,
                                         [](int16_t id, const char* n) { return strcmp(GetKeyName(id), n) < 0; });
    if (at == g_keysByName + kTextCount || strcmp(GetKeyName(*at), name) != 0) return INT_MAX;
    return *at;
}

int TLocalization::GetSymbolCount() { return g_symbolCount; }

char32_t TLocalization::GetSymbol(int index) {
    if (index < 0 || index >= g_symbolCount) return 0;
    return static_cast<char32_t>(g_symbols[index]);
}

void TLocalization::Free() {
    if (!g_loaded) return;
    ReleaseAll();
    g_loaded = false;
}

void LoadLocalization() {
    TLocalization::Reset();
    char path[kFolderPathBytes];
    // A path that does not fit is never cut (it would name another file): the texts stay empty.
    if (!JoinPath(path, sizeof path, GetWorkingFolder(), "GameData/localization.xml")) {
        WriteLog("The texts' path is too long under %s", GetWorkingFolder());
        return;
    }
    int result = TLocalization::Load(path);
    if (result != kLocalizationOk && TLocalization::GetLastError()[0])
        ShowMessageBox(TLocalization::GetLastError(), "TLocalization::GetLastError", kMessageBoxError);
}
