/*
 * Connects two volume sliders and three check boxes to the sound system and the display mode.
 * SetUp copies the current state into the pictures, Queue hands them to the render list, and
 * HandleMouse turns pointer states into changes. A slider keeps no volume of its own: its bar's
 * current frame is the only trace of it here. SetUp must run before the other methods, since it
 * binds the sprites, fills in the setVolume pointers that a drag calls, and decides whether the
 * full-screen box takes part.
 */
#include "screens/SettingsControls.h"

#include <initializer_list>

#include "core/ProcessFlags.h"
#include "engine/Fonts.h"
#include "engine/ImageUtils.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "screens/Settings.h"

namespace {
constexpr int32_t kClickSfx = 8;
constexpr int32_t kCheckBoxX = 429;
constexpr int32_t kMusicY = 303, kSfxY = 373, kFullScreenY = 408;
constexpr int32_t kTrackX = 428;
constexpr int32_t kLabelX = 322;

void Click() { PlaySfx(kClickSfx, false); }

// The box stands for "sound on" while the sound system stores a mute flag, so the value is
// inverted: a ticked box gives mute 0.
void OnMusicToggle(TApplication*, TToggleButton* toggle) {
    Click();
    TSoundSystem::SetMusicMute(toggle->IsSelected() ? 0 : 1);
}
void OnSfxToggle(TApplication*, TToggleButton* toggle) {
    Click();
    TSoundSystem::SetEffectsMute(toggle->IsSelected() ? 0 : 1);
}
// Applied when the owner's screen is confirmed.
void OnFullScreenToggle(TApplication*, TToggleButton*) { Click(); }

void SetUpToggle(TToggleButton* toggle, int32_t y, TToggleCallback onToggle, bool ticked) {
    toggle->Setup(TToggleDesc{kCheckBoxOff, kCheckBoxOn, kNoImage, kCheckBoxX, y, onToggle});
    if (ticked) {
        toggle->Select();
    } else {
        toggle->Deselect();
    }
}

// A volume outside 0..10000 (a file may hold one) shows the nearest end of the bar.
void ShowVolume(TVolumeSlider* slider, int32_t volume) {
    const int32_t frames = slider->bar.GetFrameCount();
    // The product is taken in 64 bits because a volume read from a file can be any int32. Dividing
    // by 10001 instead of 10000 keeps full volume on the last frame: 25 * 10000 / 10001 is 24.
    int64_t frame = static_cast<int64_t>(frames) * volume / (kFullVolume + 1);
    // The upper end is cut first: a bar without frames gives -1 here, and the next line brings it
    // back to 0.
    if (frame > frames - 1) frame = frames - 1;
    if (frame < 0) frame = 0;
    slider->bar.Seek(static_cast<int32_t>(frame));
}

// While the left button is held over the track's picture.
void HandleSlider(TVolumeSlider* slider, const TMouseState& mouse) {
    if (!mouse.leftHeld) return;
    // The pointer is tested on every call, so a drag that leaves the track's opaque pixels stops
    // changing the volume until it returns.
    if (IsTransparentAt(TSpritePlacement{&slider->track, kTrackX, slider->y}, mouse.x, mouse.y)) return;
    const int32_t dx = mouse.x - kSliderLeft;
    if (dx < 0 || dx > kSliderSpan) return;
    const int32_t frames = slider->bar.GetFrameCount();
    const int32_t frame = SliderFrameAt(dx, frames);
    slider->setVolume(SliderVolumeOf(frame, frames));
    // The volume is set on each call while the button is held, but the click sounds only when the
    // bar moves to another frame. The comparison has to come before Seek, which would make both
    // frames equal.
    if (frame != slider->bar.GetCurrentFrame()) Click();
    slider->bar.Seek(frame);
}

void QueueLabel(TRenderList* list, const char* key, int32_t y) {
    list->BeginGroup();
    list->AddText(TLocalization::GetGlyphs(TLocalization::FindKey(key)), kLabelX, y, kFontMain14Black, 0, 1);
    list->EndGroup();
}

void QueueSprite(TRenderList* list, TSprite* sprite, int32_t x, int32_t y) {
    list->BeginGroup();
    list->AddSprite(sprite, x, y, 0);
    list->EndGroup();
}

void QueueToggle(TRenderList* list, TToggleButton* toggle) {
    list->BeginGroup();
    toggle->Draw(list);
    list->EndGroup();
}
}  // namespace

// Rounds down, so the last frame is reached only at the full span: with 25 frames, dx 120 gives
// 12, dx 239 gives 23 and dx 240 gives 24.
int32_t SliderFrameAt(int32_t dx, int32_t barFrames) { return dx * (barFrames - 1) / kSliderSpan; }

// The frame's share of the frame count, scaled to 10000: frame 10 of 20 gives 5000. A bar without
// frames gives 0 instead of a division by zero.
int32_t SliderVolumeOf(int32_t frame, int32_t barFrames) {
    if (barFrames <= 0) return 0;
    return static_cast<int32_t>(static_cast<float>(frame) / static_cast<float>(barFrames) * 10000.0f);
}

void TSettingsControls::SetUp() {
    // Asked once for each SetUp and kept, so that drawing, input and ApplyDisplayChoice agree on
    // whether the box exists.
    canRunWindowed = CanRunWindowed() ? 1 : 0;
    music.setVolume = TSoundSystem::SetMusicVolume;
    sfx.setVolume = TSoundSystem::SetEffectsVolume;
    for (TVolumeSlider* s : {&music, &sfx}) {
        // The bars must be bound before ShowVolume below, which reads their frame counts.
        s->bar.Bind(kSliderBar, 1, nullptr, 0);
        s->track.Bind(kSliderTrack, 1, nullptr, 0);
    }
    SetUpToggle(&toggles[kToggleMusic], kMusicY, OnMusicToggle, TSoundSystem::GetMusicMute() == 0);
    SetUpToggle(&toggles[kToggleSfx], kSfxY, OnSfxToggle, TSoundSystem::GetEffectsMute() == 0);
    ShowVolume(&music, TSoundSystem::GetMusicVolume());
    ShowVolume(&sfx, TSoundSystem::GetEffectsVolume());
    TToggleButton& fullScreen = toggles[kToggleFullScreen];
    if (canRunWindowed) {
        SetUpToggle(&fullScreen, kFullScreenY, OnFullScreenToggle, GetWindowedFlag() == 0);
        fullScreen.Show();
    } else {
        fullScreen.Hide();
    }
}

void TSettingsControls::Queue(TRenderList* list) {
    QueueToggle(list, &toggles[kToggleMusic]);
    QueueLabel(list, "MusicOnOff", 324);
    // HandleSlider tests the pointer against the track at this same x and y, so the two places
    // must change together.
    QueueSprite(list, &music.track, kTrackX, music.y);
    QueueSprite(list, &music.bar, kTrackX, music.y);
    QueueLabel(list, "MusicVolume", 289);
    QueueToggle(list, &toggles[kToggleSfx]);
    QueueLabel(list, "SfxOnOff", 394);
    QueueSprite(list, &sfx.track, kTrackX, sfx.y);
    QueueSprite(list, &sfx.bar, kTrackX, sfx.y);
    QueueLabel(list, "SfxVolume", 359);
    if (canRunWindowed) {
        QueueToggle(list, &toggles[kToggleFullScreen]);
        QueueLabel(list, "Fullscreen", 429);
    }
}

void TSettingsControls::HandleMouse(const TMouseState& mouse) {
    toggles[kToggleMusic].HandleMouse(mouse);
    toggles[kToggleSfx].HandleMouse(mouse);
    if (canRunWindowed) toggles[kToggleFullScreen].HandleMouse(mouse);
    HandleSlider(&music, mouse);
    HandleSlider(&sfx, mouse);
}

// ApplyDisplayMode switches only when the request differs from the windowed flag, so confirming an
// untouched box leaves the mode alone.
void TSettingsControls::ApplyDisplayChoice() {
    if (canRunWindowed) {
        ApplyDisplayMode(toggles[kToggleFullScreen].IsSelected());
    } else if (GetWindowedFlag() == 1) {
        ApplyDisplayMode(1);
    }
}

void TSettingsControls::Release() {
    for (TToggleButton& toggle : toggles) toggle.ReleaseSprite();
    for (TVolumeSlider* s : {&music, &sfx}) {
        s->track.Release();
        s->bar.Release();
    }
}
