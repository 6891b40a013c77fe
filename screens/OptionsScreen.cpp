#include "screens/OptionsScreen.h"

#include <initializer_list>

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/ImageUtils.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "screens/Backdrop.h"
#include "screens/Settings.h"
#include "ui/Button.h"
#include "ui/ToggleButton.h"

namespace {
constexpr int32_t kClickSfx = 8;
constexpr int32_t kCheckBoxX = 429;
constexpr int32_t kMusicY = 303, kSfxY = 373, kFullScreenY = 408;
constexpr int32_t kTrackX = 428, kMusicTrackY = 273, kSfxTrackY = 343;
constexpr int32_t kLabelX = 322;

struct TSlider {
    TSprite track;
    TSprite bar;
    int32_t y;
    void (*setVolume)(int32_t volume);
};

struct TOptionsRecord {
    TSprite panel;
    TButton ok;
    TToggleButton toggles[kOptionsToggleCount];
    TSlider music{{}, {}, kMusicTrackY, TSoundSystem::SetMusicVolume};
    TSlider sfx{{}, {}, kSfxTrackY, TSoundSystem::SetEffectsVolume};
    int32_t canRunWindowed = 0;
    TRenderList list;
};
TOptionsRecord g_options;

void Click() { PlaySfx(kClickSfx, false); }

void OnMusicToggle(TApplication*, TToggleButton* toggle) {
    Click();
    TSoundSystem::SetMusicMute(toggle->IsSelected() ? 0 : 1);
}
void OnSfxToggle(TApplication*, TToggleButton* toggle) {
    Click();
    TSoundSystem::SetEffectsMute(toggle->IsSelected() ? 0 : 1);
}
// Applied at "Ok".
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
void ShowVolume(TSlider* slider, int32_t volume) {
    const int32_t frames = slider->bar.GetFrameCount();
    int64_t frame = static_cast<int64_t>(frames) * volume / (kFullVolume + 1);
    if (frame > frames - 1) frame = frames - 1;
    if (frame < 0) frame = 0;
    slider->bar.Seek(static_cast<int32_t>(frame));
}

// While the left button is held over the track's picture.
void HandleSlider(TSlider* slider, const TMouseState& mouse) {
    if (!mouse.leftHeld) return;
    if (IsTransparentAt(TSpritePlacement{&slider->track, kTrackX, slider->y}, mouse.x, mouse.y)) return;
    const int32_t dx = mouse.x - kSliderLeft;
    if (dx < 0 || dx > kSliderSpan) return;
    const int32_t frames = slider->bar.GetFrameCount();
    const int32_t frame = SliderFrameAt(dx, frames);
    slider->setVolume(SliderVolumeOf(frame, frames));
    if (frame != slider->bar.GetCurrentFrame()) Click();
    slider->bar.Seek(frame);
}

void QueueLabel(const char* key, int32_t y) {
    g_options.list.BeginGroup();
    g_options.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey(key)), kLabelX, y, kFontMain14Black, 0, 1);
    g_options.list.EndGroup();
}

void QueueSprite(TSprite* sprite, int32_t x, int32_t y) {
    g_options.list.BeginGroup();
    g_options.list.AddSprite(sprite, x, y, 0);
    g_options.list.EndGroup();
}

void QueueToggle(TToggleButton* toggle) {
    g_options.list.BeginGroup();
    toggle->Draw(&g_options.list);
    g_options.list.EndGroup();
}
}  // namespace

int32_t SliderFrameAt(int32_t dx, int32_t barFrames) { return dx * (barFrames - 1) / kSliderSpan; }

int32_t SliderVolumeOf(int32_t frame, int32_t barFrames) {
    if (barFrames <= 0) return 0;
    return static_cast<int32_t>(static_cast<float>(frame) / static_cast<float>(barFrames) * 10000.0f);
}

void TOptionsScreen::Enter(TApplication*) {
    TOptionsRecord& o = g_options;
    o.canRunWindowed = CanRunWindowed() ? 1 : 0;
    o.panel.Bind(kDialogPanel, 1, nullptr, 0);
    o.music.bar.Bind(kSliderBar, 1, nullptr, 0);
    o.sfx.bar.Bind(kSliderBar, 1, nullptr, 0);
    o.music.track.Bind(kSliderTrack, 1, nullptr, 0);
    o.sfx.track.Bind(kSliderTrack, 1, nullptr, 0);
    DrawMenuBackdrop();
    TVideo::ApplyEffect(0);
    TVideo::SaveFrame();
    o.ok.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, 442, 486, nullptr, nullptr, OnOk});
    SetUpToggle(&o.toggles[kOptionsMusic], kMusicY, OnMusicToggle, TSoundSystem::GetMusicMute() == 0);
    SetUpToggle(&o.toggles[kOptionsSfx], kSfxY, OnSfxToggle, TSoundSystem::GetEffectsMute() == 0);
    ShowVolume(&o.music, TSoundSystem::GetMusicVolume());
    ShowVolume(&o.sfx, TSoundSystem::GetEffectsVolume());
    TToggleButton& fullScreen = o.toggles[kOptionsFullScreen];
    if (o.canRunWindowed) {
        SetUpToggle(&fullScreen, kFullScreenY, OnFullScreenToggle, GetWindowedFlag() == 0);
        fullScreen.Show();
    } else {
        fullScreen.Hide();
    }
}

void TOptionsScreen::Frame(TApplication*) {
    TOptionsRecord& o = g_options;
    o.list.Clear();
    QueueSprite(&o.panel, 0, 0);
    o.ok.Tick();
    o.list.BeginGroup();
    o.ok.Draw(&o.list);
    o.list.EndGroup();
    o.list.BeginGroup();
    o.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey("Ok")), o.ok.GetCenterX(), o.ok.GetCenterY() + 5,
                   kFontButtons18Red, 1, 1);
    o.list.EndGroup();
    QueueToggle(&o.toggles[kOptionsMusic]);
    QueueLabel("MusicOnOff", 324);
    QueueSprite(&o.music.track, kTrackX, kMusicTrackY);
    QueueSprite(&o.music.bar, kTrackX, kMusicTrackY);
    QueueLabel("MusicVolume", 289);
    QueueToggle(&o.toggles[kOptionsSfx]);
    QueueLabel("SfxOnOff", 394);
    QueueSprite(&o.sfx.track, kTrackX, kSfxTrackY);
    QueueSprite(&o.sfx.bar, kTrackX, kSfxTrackY);
    QueueLabel("SfxVolume", 359);
    if (o.canRunWindowed) {
        QueueToggle(&o.toggles[kOptionsFullScreen]);
        QueueLabel("Fullscreen", 429);
    }
    TCursors::Apply();
    TVideo::RestoreFrame();
    DrawRenderList(&o.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TOptionsScreen::HandleMouse(const TMouseState& mouse) {
    TOptionsRecord& o = g_options;
    o.ok.HandleMouseNoTick(mouse);
    o.toggles[kOptionsMusic].HandleMouse(mouse);
    o.toggles[kOptionsSfx].HandleMouse(mouse);
    if (o.canRunWindowed) o.toggles[kOptionsFullScreen].HandleMouse(mouse);
    HandleSlider(&o.music, mouse);
    HandleSlider(&o.sfx, mouse);
}

void TOptionsScreen::OnOk(TApplication* application, TButton*) {
    Click();
    if (g_options.canRunWindowed) {
        ApplyDisplayMode(g_options.toggles[kOptionsFullScreen].IsSelected());
    } else if (GetWindowedFlag() == 1) {
        ApplyDisplayMode(1);
    }
    TSettings::Save();
    application->SetNextState(StateMainMenu);
}

TButton* TOptionsScreen::GetOkButton() { return &g_options.ok; }
TToggleButton* TOptionsScreen::GetToggle(int32_t which) {
    return which >= 0 && which < kOptionsToggleCount ? &g_options.toggles[which] : nullptr;
}
TSprite* TOptionsScreen::GetMusicBar() { return &g_options.music.bar; }
TSprite* TOptionsScreen::GetSfxBar() { return &g_options.sfx.bar; }
TRenderList* TOptionsScreen::GetRenderList() { return &g_options.list; }

void TOptionsScreen::Reset() {
    TOptionsRecord& o = g_options;
    o.panel.Release();
    o.ok.ReleaseSprite();
    for (TToggleButton& toggle : o.toggles) toggle.ReleaseSprite();
    for (TSlider* s : {&o.music, &o.sfx}) {
        s->track.Release();
        s->bar.Release();
    }
    o.list.Clear();
}
