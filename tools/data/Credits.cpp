// "GameData/credits.xml": the credits roll. A heading, then the credited people and firms in the
// order of the localization's table, where each role key stands before the names it credits;
// every role opens a group after a gap. Lines are centred. The heights make the roll take about
// ninety seconds at two pixels a frame.
#include <string>

#include "engine/CreditedNames.h"
#include "engine/Localization.h"
#include "tools/data/DataBuilder.h"

namespace {
constexpr int kFirstCreditsText = 991;
constexpr int kHeadingHeight = 70;
constexpr int kGapHeight = 24;
constexpr int kRoleHeight = 30;
constexpr int kNameHeight = 26;

bool IsCreditedName(int id) {
    for (const TCreditedName& n : kCreditedNames)
        if (n.textId == id) return true;
    return false;
}

std::string Line(const char* key, int height, const char* font) {
    return std::string("  <text align=\"center\" height=\"") + std::to_string(height) + "\" font=\"" + font + "\">" +
           key + "</text>\n";
}

bool WriteCredits(const std::string& folder) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<credits>\n";
    xml += Line("Credits", kHeadingHeight, "CreditsHeader");
    for (int id = kFirstCreditsText; id < kTextCount; ++id) {
        const char* key = TLocalization::GetKeyName(id);
        if (IsCreditedName(id)) {
            xml += Line(key, kNameHeight, "Main18Yellow");
        } else {
            xml += "  <text height=\"" + std::to_string(kGapHeight) + "\"/>\n";
            xml += Line(key, kRoleHeight, "Main18Orange");
        }
    }
    xml += "</credits>\n";
    return WriteDataFile(folder + "/credits.xml", xml);
}

const TDataStepRegistrar kCreditsStep("credits", kDataGameData, WriteCredits);
}  // namespace
