#pragma once
// The options screen of application state 18, opened from the main menu: music on/off and its
// volume, sound effects on/off and their volume and, when the desktop holds a 1024 by 768 window,
// full screen. Sound changes take effect at once (there is no cancel); the display mode and
// "settings.xml" are applied when the player leaves with "Ok". Main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;
class TSprite;
class TToggleButton;

constexpr int32_t kSliderTrack = 1730;
constexpr int32_t kSliderBar = 1731;
constexpr int32_t kCheckBoxOff = 1767;
constexpr int32_t kCheckBoxOn = 1768;
constexpr int32_t kSliderLeft = 442;   // the pointer x of the lowest volume
constexpr int32_t kSliderSpan = 240;   // pixels from the lowest to the highest frame

enum TOptionsToggle : int32_t { kOptionsMusic, kOptionsSfx, kOptionsFullScreen, kOptionsToggleCount };

class TOptionsScreen {
public:
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void HandleMouse(const TMouseState& mouse);
    static void OnOk(TApplication* application, TButton* button);

    static TButton* GetOkButton();
    static TToggleButton* GetToggle(int32_t which);
    static TSprite* GetMusicBar();
    static TSprite* GetSfxBar();
    static TRenderList* GetRenderList();
    static void Reset();
};

// The slider's bar frame for a pointer dx pixels right of kSliderLeft, and the volume of a frame.
int32_t SliderFrameAt(int32_t dx, int32_t barFrames);
int32_t SliderVolumeOf(int32_t frame, int32_t barFrames);
