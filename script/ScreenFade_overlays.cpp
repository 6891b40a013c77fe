#include "script/ScreenFade.h"

// The in-game overlays a scene hides, in the order they are hidden and shown. Their panels are
// not part of the game yet: until they are, their rows name them and do nothing.
const TFadeOverlay kFadeOverlays[] = {
    {"character panel", nullptr, nullptr},
    {"HUD", nullptr, nullptr},
    {"information pop-up", nullptr, nullptr},
    {"highlights", nullptr, nullptr},
};
static_assert(sizeof kFadeOverlays / sizeof kFadeOverlays[0] == kFadeOverlayCount, "one row per overlay");
