#include "core/XmlFile.h"

#include <cstdint>

#include "platform/Files.h"

void PrepareXmlText(const void* bytes, size_t size, std::vector<char>* text) {
    const char* in = static_cast<const char*>(bytes);
    text->assign(size + kXmlPaddingBytes, 0);
    char* out = text->data();
    for (size_t i = 0; i < size && in[i] != 0; ++i) {
        if (in[i] == '\r') {
            *out++ = '\n';
            if (i + 1 < size && in[i + 1] == '\n') ++i;
        } else {
            *out++ = in[i];
        }
    }
}

bool ParseXml(TiXmlDocument* document, const void* bytes, size_t size, TiXmlEncoding encoding) {
    document->Clear();
    std::vector<char> text;
    PrepareXmlText(bytes, size, &text);
    // An empty text (or one that starts with a zero byte) sets TinyXML's "document empty" error.
    document->Parse(text.data(), nullptr, encoding);
    return !document->Error();
}

bool LoadXmlFile(TiXmlDocument* document, const char* path, TiXmlEncoding encoding) {
    document->Clear();
    std::vector<uint8_t> bytes;
    // A folder opens as a stream on Linux; it is no file.
    if (IsFolder(path) || !ReadWholeFile(path, &bytes)) return false;
    return ParseXml(document, bytes.data(), bytes.size(), encoding);
}
