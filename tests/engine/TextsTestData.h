#pragma once
// Small data sets for the tests of the localization, the fonts and the text layout.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/Profiles.h"
#include "engine/Localization.h"
#include "platform/headless/Headless.h"
#include "tests/support/TestSupport.h"

namespace test {

// A localization file with every key: the given texts (written as they stand in the file), the
// rest empty, minus the omitted keys.
inline std::string MakeLocalizationFile(const std::map<int, std::string>& texts, const std::set<int>& omit = {},
                                        const char* language = "English") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<language name=\"";
    xml += language;
    xml += "\">\n";
    for (int id = 0; id < kTextCount; ++id) {
        if (omit.count(id)) continue;
        auto it = texts.find(id);
        xml += std::string("<t id=\"") + TLocalization::GetKeyName(id) + "\">" + (it == texts.end() ? "" : it->second) +
               "</t>\n";
    }
    return xml + "</language>\n</document>\n";
}

// Loads a language whose texts are the given ones; true on success.
inline bool LoadTexts(const std::map<int, std::string>& texts) {
    WriteFile("loc.xml", MakeLocalizationFile(texts));
    TLocalization::Reset();
    return TLocalization::Load("loc.xml") == kLocalizationOk;
}

// A "GameData" folder of the test's own with the build's font files and the given fonts.xml.
inline void MakeFontFolder(const std::string& fontsXml) {
    std::filesystem::create_directories(TestFolder() + "/GameData");
    std::filesystem::create_directory_symlink(BuildDir() + "/GameData/Fonts", TestFolder() + "/GameData/Fonts");
    WriteFile(TestFolder() + "/GameData/fonts.xml", fontsXml);
}

// Death tests report the message boxes the child showed on its standard error, one line each:
// "box [title] text".
inline void ReportBoxesAtExit() {
    HeadlessMessageBoxes().clear();  // made before the handler is registered, so it outlives it
    std::atexit([] {
        for (const TRecordedMessageBox& box : HeadlessMessageBoxes())
            fprintf(stderr, "box [%s] %s\n", box.title.c_str(), box.text.c_str());
    });
}

}  // namespace test
