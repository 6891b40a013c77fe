#include "script/ScreenFade.h"

#include "ui/CharPanel.h"
#include "ui/Highlights.h"
#include "ui/Hud.h"
#include "ui/InfoPopup.h"

// The in-game overlays a scene hides, in the order they are hidden and shown: the scene plays
// between the card's bands with none of the camp's panels over it.
const TFadeOverlay kFadeOverlays[] = {
    {"character panel", TCharPanel::Hide, TCharPanel::Show},
    {"HUD", THud::Hide, THud::Show},
    {"information pop-up", TInfoPopup::Suspend, TInfoPopup::Resume},
    {"highlights", THighlights::DisableAll, THighlights::EnableAll},
};
static_assert(sizeof kFadeOverlays / sizeof kFadeOverlays[0] == kFadeOverlayCount, "one row per overlay");
