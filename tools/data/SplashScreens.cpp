// "GameData/SplashScreens.xml": the three intro splashes of a start. The first cannot be skipped
// and plays its intro track; the second has no wait time, so its animation's length ends it; the
// third fades through white. Colours have six hexadecimal digits (alpha 0), so the fades run
// gradually. Nothing but elements stands inside the root: the reader stops at the first node that
// is not one.
#include <string>

#include "tools/data/DataBuilder.h"

namespace {
bool WriteSplashScreens(const std::string& folder) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SplashScreens>\n"
        "  <Splash frames=\"Intro_01\" isSkipable=\"false\" fadetime=\"0.5\" waittime=\"4\" colour=\"000000\""
        " sound=\"Intro_01\"/>\n"
        "  <Splash frames=\"Intro_02\" fadetime=\"0.6\" colour=\"201408\"/>\n"
        "  <Splash frames=\"Intro_03\" isSkipable=\"true\" fadetime=\"0.8\" waittime=\"3.5\" colour=\"FFFFFF\"/>\n"
        "</SplashScreens>\n";
    return WriteDataFile(folder + "/SplashScreens.xml", xml);
}

const TDataStepRegistrar kSplashStep("splash-screens", kDataGameData, WriteSplashScreens);
}  // namespace
