#pragma once
// The options screen of application state 18, opened from the main menu: music on/off and its
// volume, sound effects on/off and their volume and, when the desktop holds a 1024 by 768 window,
// full screen. Sound changes take effect at once (there is no cancel); the display mode and
// "settings.xml" are applied when the player leaves with "Ok". Main thread only.
#include <cstdint>

#include "screens/SettingsControls.h"
#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;
class TSprite;
class TToggleButton;

class TOptionsScreen {
public:
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void HandleMouse(const TMouseState& mouse);
    static void OnOk(TApplication* application, TButton* button);

    static TButton* GetOkButton();
    // TSettingsToggle; null outside.
    static TToggleButton* GetToggle(int32_t which);
    static TSprite* GetMusicBar();
    static TSprite* GetSfxBar();
    static TRenderList* GetRenderList();
    static void Reset();
};
