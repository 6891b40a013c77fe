#pragma once
// Parsing a document from memory for the front end's data files (settings, credits, splashes).
class TiXmlDocument;

// Parses the terminated text into the document; false when it is not XML. TinyXML steps over a
// UTF-8 lead byte's whole sequence without looking for the terminator, so a text cut inside a
// sequence would be read past its end: the text is parsed from a copy with zero bytes after it.
bool ParseXmlText(TiXmlDocument* document, const char* text);
