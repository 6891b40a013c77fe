#pragma once
// The game's texts: a fixed table of kTextCount key names (text ids 0..kTextCount-1) whose
// texts are loaded from "GameData/localization.xml" at start-up, once, in the one language
// kLanguageName. Every id gives a UTF-8 text, a UTF-16 text and a glyph string (indices into the
// language's symbol table, ended by 0). A text that did not load reads as an empty text, never as
// a null pointer. The store is static, filled by LoadLocalization and then only read; main
// thread only.
//
// Symbol table: up to kMaxSymbols code points. Entries 0, 1 and 2 are always 0, line feed and
// space (so glyph index 1 is the line break and 2 the space in every language); the others
// follow in the order in which the load first meets them, text id by text id.
#include <cstddef>
#include <cstdint>

class TiXmlDocument;

constexpr int kTextCount = 1108;
constexpr int kMaxSymbols = 20000;
constexpr int kMaxTextBytes = 2048;       // a text's bytes plus its terminator stay below this
constexpr int kLocalizationErrorBytes = 2048;
constexpr const char* kLanguageName = "English";

// Text ids the engine itself uses.
constexpr int kTextSpecialSymbols = 1;
constexpr int kTextDogInputSymbols = 2;
constexpr int kTextPlayerInputSymbols = 3;
constexpr int kTextVersion = 157;
constexpr int kTextWindowTitle = 158;
constexpr int kTextDataFileCorrupted = 182;
constexpr int kTextError = 183;

// Glyph indices every language shares.
constexpr int32_t kGlyphEnd = 0;
constexpr int32_t kGlyphLineBreak = 1;
constexpr int32_t kGlyphSpace = 2;

// Results of TLocalization::Load.
enum TLocalizationResult {
    kLocalizationOk = 0,
    kLocalizationMissingText = 1,     // some key has no text; GetLastError names the lowest
    kLocalizationWrongLanguage = 2,
    kLocalizationAlreadyLoaded = 3,
    kLocalizationOutOfMemory = 4,
    kLocalizationTextTooLong = 5,     // a text of kMaxTextBytes - 1 bytes or more
    kLocalizationDuplicateKey = 6,
    kLocalizationNoDocument = 7,      // no "document" or "language" (also a missing file)
};

class TLocalization {
public:
    // Forgets every text and symbol, empties the error text and clears the loaded flag.
    static void Reset();
    // Reads the file; see TLocalizationResult. Texts read before a failure stay; the UTF-16 texts,
    // glyph strings and symbols exist only after result 0.
    static int Load(const char* path);
    // As Load, from the bytes of a file already in memory.
    static int LoadFromMemory(const void* bytes, size_t size);
    static const char* GetLastError();
    // An id outside 0..kTextCount-1 (INT_MAX for no text) gives an empty text.
    static const char* GetText(int id);
    static const char16_t* GetWideText(int id);
    static const int32_t* GetGlyphs(int id);
    // Turns a terminated UTF-16 text built at run time into a glyph string in out, which holds
    // the returned count + 1 entries. A character no text uses gets the index GetSymbolCount().
    static unsigned TextToGlyphs(int32_t* out, const char16_t* text);
    // The text id of a key name (exact, case-sensitive), or INT_MAX.
    static int FindKey(const char* name);
    // The key name of a text id; null outside 0..kTextCount-1.
    static const char* GetKeyName(int id);
    static int GetSymbolCount();
    // The code point of a symbol index; 0 outside the table.
    static char32_t GetSymbol(int index);
    // Releases every text of a loaded store. The game never calls it.
    static void Free();

private:
    static int ReadDocument(const TiXmlDocument& document);
};

// The start-up step: loads "<working folder>/GameData/localization.xml" and shows the error
// text of a load that wrote one (a key without a text) in a message box. The game goes on either
// way.
void LoadLocalization();
