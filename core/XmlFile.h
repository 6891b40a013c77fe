#pragma once
// The one way the game reads XML ("profiles.xml", "fonts.xml", "localization.xml", and the
// settings, credits and splash descriptions): the whole text is taken into memory with zero bytes
// appended and parsed from there. TinyXML's own file reading ends its buffer with a single zero,
// and its UTF-8 reader steps over that zero when a file ends inside a multi-byte character, so it
// reads past the buffer; the padding keeps every such step inside. Line ends are read as
// TinyXML's own file reading reads them (CR LF and a lone CR become LF, and nothing after a
// zero byte is read), so a document parses exactly as it did from the file.
#include <cstddef>
#include <vector>

#include <tinyxml.h>

// Zero bytes after the text: more than the longest step of the UTF-8 reader.
constexpr size_t kXmlPaddingBytes = 16;

// The text prepared for parsing: line ends made LF, cut at a zero byte, padded with zeros.
void PrepareXmlText(const void* bytes, size_t size, std::vector<char>* text);
// Parses the bytes (no terminator needed) into the document, which is cleared first. False when
// they are empty or do not parse; the document then holds what TinyXML read before the error.
bool ParseXml(TiXmlDocument* document, const void* bytes, size_t size, TiXmlEncoding encoding);
// Reads the file whole and parses it. False, with an empty document, when the file is missing,
// is a folder or cannot be read; false as ParseXml otherwise.
bool LoadXmlFile(TiXmlDocument* document, const char* path, TiXmlEncoding encoding);
