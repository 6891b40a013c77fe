#include "screens/XmlText.h"

#include <tinyxml.h>

#include <string>

namespace {
constexpr size_t kPadding = 8;  // more than the longest UTF-8 sequence a lead byte announces
}

bool ParseXmlText(TiXmlDocument* document, const char* text) {
    std::string padded(text);
    padded.append(kPadding, '\0');
    document->Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document->Error();
}
