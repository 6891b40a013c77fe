#pragma once
// The placeholder localization's texts, for the pictures that write a text's words on them
// (names of characters, finds, buildings). The same text "localization.xml" holds for the id.
#include <string>

// The UTF-8 text of text id 0..1107 (line feeds as line feeds); "" outside.
std::string PlaceholderText(int id);
