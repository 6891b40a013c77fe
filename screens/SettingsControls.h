#pragma once
// The sound and display controls that the options screen and the in-game menu share: the music,
// effects and full-screen check boxes and the music and effects volume sliders, with their labels.
// Muting and the volumes change the sound system at once; the full-screen box only records the
// player's choice, which the owner applies when the player confirms (ApplyDisplayChoice). A plain
// record inside its owner screen, set up from the sound system and the windowed flag by every
// enter of that screen. Main thread only.
#include <cstdint>

#include "engine/Sprite.h"
#include "ui/MouseState.h"
#include "ui/ToggleButton.h"

class TRenderList;

constexpr int32_t kSliderTrack = 1730;
constexpr int32_t kSliderBar = 1731;
constexpr int32_t kCheckBoxOff = 1767;
constexpr int32_t kCheckBoxOn = 1768;
constexpr int32_t kSliderLeft = 442;   // the pointer x of the lowest volume
constexpr int32_t kSliderSpan = 240;   // pixels from the lowest to the highest frame

enum TSettingsToggle : int32_t { kToggleMusic, kToggleSfx, kToggleFullScreen, kSettingsToggleCount };

struct TVolumeSlider {
    TSprite track;
    TSprite bar;
    int32_t y;                            // the track's and the bar's top, x is fixed
    void (*setVolume)(int32_t volume);    // the sound system's setter
};

struct TSettingsControls {
    TToggleButton toggles[kSettingsToggleCount];
    TVolumeSlider music{{}, {}, 273, nullptr};
    TVolumeSlider sfx{{}, {}, 343, nullptr};
    int32_t canRunWindowed = 0;   // the full-screen box is shown only when a window fits

    // Binds the sliders' pictures, ticks the boxes from the sound system (a box is ticked while
    // its sound is not muted, the full-screen box while the game runs full screen) and moves each
    // bar to the frame of its volume.
    void SetUp();
    // Each check box, track, bar and label in its own sort group.
    void Queue(TRenderList* list);
    // The check boxes (the full-screen one only when shown), then the music and effects sliders.
    void HandleMouse(const TMouseState& mouse);
    // The full-screen choice as the player confirmed it: the box's mode when a window fits, else
    // full screen (a windowed game is switched).
    void ApplyDisplayChoice();
    void Release();
};

// The slider's bar frame for a pointer dx pixels right of kSliderLeft, and the volume of a frame.
int32_t SliderFrameAt(int32_t dx, int32_t barFrames);
int32_t SliderVolumeOf(int32_t frame, int32_t barFrames);
