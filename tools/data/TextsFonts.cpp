// "GameData/fonts.xml" with the 27 fonts, and the DejaVu font files it attaches, copied from
// Debian's fonts-dejavu-core (free to redistribute) into "GameData/Fonts/". The package has no
// italic files: the italic fonts are slanted by the rasteriser.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Fonts.h"
#include "platform/Files.h"
#include "tools/data/DataBuilder.h"

namespace {
const char* const kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* const kFontFiles[] = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
};

struct TFontDescription {
    const char* face;
    int size;
    float xspacing;
    int bold;
    int italic;
    unsigned colour;  // 0xRRGGBB
};

const char* const kSans = "DejaVu Sans";
const char* const kSerif = "DejaVu Serif";

constexpr unsigned kBlack = 0x202020, kGray = 0x6E6A64, kOrange = 0xE8841C, kDarkOrange = 0xA8520E;
constexpr unsigned kRed = 0xC42A1E, kYellow = 0xF6D44A, kGreen = 0x3E8A2E, kBrown = 0x4A3218;

// In font id order.
const TFontDescription kFonts[kFontCount] = {
    /* Buttons18Red            */ {kSans, 18, 0.0f, 1, 0, kRed},
    /* Main16Black             */ {kSans, 16, 0.0f, 0, 0, kBlack},
    /* Main14Orange            */ {kSans, 14, 0.0f, 1, 0, kOrange},
    /* Main14Black             */ {kSans, 14, 0.0f, 0, 0, kBlack},
    /* Main14Red               */ {kSans, 14, 0.0f, 1, 0, kRed},
    /* Main14Gray              */ {kSans, 14, 0.0f, 0, 0, kGray},
    /* Main14Yellow            */ {kSans, 14, 0.0f, 1, 0, kYellow},
    /* Main14DarkOrange        */ {kSans, 14, 0.0f, 1, 0, kDarkOrange},
    /* Main10Black             */ {kSans, 10, 0.0f, 0, 0, kBlack},
    /* Main12Black             */ {kSans, 12, 0.0f, 0, 0, kBlack},
    /* Main12Gray              */ {kSans, 12, 0.0f, 0, 0, kGray},
    /* Main12Orange            */ {kSans, 12, 0.0f, 1, 0, kOrange},
    /* Main18Black             */ {kSans, 18, 0.0f, 0, 0, kBlack},
    /* Main18Orange            */ {kSans, 18, 0.0f, 1, 0, kOrange},
    /* Main18Yellow            */ {kSans, 18, 0.0f, 1, 0, kYellow},
    /* Main11Black             */ {kSans, 11, 0.0f, 0, 0, kBlack},
    /* Main11Orange            */ {kSans, 11, 0.0f, 1, 0, kOrange},
    /* Main11Yellow            */ {kSans, 11, 0.0f, 0, 0, kYellow},
    /* Main11Gray              */ {kSans, 11, 0.0f, 0, 0, kGray},
    /* Main11Green             */ {kSans, 11, 0.0f, 1, 0, kGreen},
    /* JournalTabUnselected    */ {kSerif, 16, 0.0f, 0, 0, kGray},
    /* JournalTabSelected      */ {kSerif, 16, 0.0f, 1, 0, kBrown},
    /* JournalHeader           */ {kSerif, 22, 0.5f, 1, 0, kBrown},
    /* MainMenuName20Orange    */ {kSerif, 20, 0.0f, 1, 0, kOrange},
    /* MainMenuWelcome20Yellow */ {kSerif, 20, 0.0f, 0, 1, kYellow},
    /* MainMenuTips12Yellow    */ {kSans, 12, 0.0f, 0, 1, kYellow},
    /* CreditsHeader           */ {kSerif, 24, 1.0f, 1, 0, kOrange},
};

bool CopyFontFiles(const std::string& folder) {
    for (const char* name : kFontFiles) {
        std::vector<uint8_t> bytes;
        std::string source = std::string(kSystemFontFolder) + name;
        if (!ReadWholeFile(source.c_str(), &bytes)) {
            fprintf(stderr, "Unpack: cannot read %s (is fonts-dejavu-core installed?)\n", source.c_str());
            return false;
        }
        if (!WriteDataFile(folder + "/Fonts/" + name, bytes.data(), bytes.size())) return false;
    }
    return true;
}

bool WriteFontDescription(const std::string& folder) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fonts>\n  <externals>\n";
    for (const char* name : kFontFiles) xml += std::string("    <attach file=\"") + name + "\"/>\n";
    xml += "  </externals>\n";
    for (int id = 0; id < kFontCount; ++id) {
        const TFontDescription& f = kFonts[id];
        char line[256];
        snprintf(line, sizeof line,
                 "  <font id=\"%s\" face=\"%s\" size=\"%d\" xspacing=\"%.1f\" bold=\"%d\" italic=\"%d\" color=\"%06X\"/>\n",
                 TFonts::GetName(id), f.face, f.size, static_cast<double>(f.xspacing), f.bold, f.italic, f.colour);
        xml += line;
    }
    xml += "</fonts>\n";
    return CopyFontFiles(folder) && WriteDataFile(folder + "/fonts.xml", xml);
}

TDataStepRegistrar g_fontsStep("texts-fonts", kDataGameData, WriteFontDescription);
}  // namespace
