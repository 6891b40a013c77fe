#pragma once
// The game's texts: a fixed table of kTextCount key names (text ids 0..kTextCount-1) whose
// texts are loaded from "GameData/localization.xml" at start-up. Every id gives a UTF-8 text, a
// UTF-16 text and a glyph string (indices into the language's symbol table). A text that did
// not load reads as an empty text, never as a null pointer.
#include <cstdint>

constexpr int kTextCount = 1108;
constexpr int kTextVersion = 157;
constexpr int kTextWindowTitle = 158;

class TLocalization {
public:
    static void Reset();
    static int Load(const char* path);
    static const char* GetLastError();
    static const char* GetText(int id);
    static const char16_t* GetWideText(int id);
    static const int32_t* GetGlyphs(int id);
    static unsigned TextToGlyphs(int32_t* out, const char16_t* text);
    static int FindKey(const char* name);
    static int GetSymbolCount();
    static char32_t GetSymbol(int index);
    static void Free();
};

// The start-up step: loads the texts and shows a failure's error text in a message box.
void LoadLocalization();
