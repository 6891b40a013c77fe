/*
 * Shows a panel with the shared settings controls and an Ok button over a saved menu backdrop.
 * Enter binds the sprites and stores the backdrop once; each Frame restores it, rebuilds the
 * render list and presents the result. Mouse input goes to the button and to the controls, and
 * OnOk is the way out to the main menu. All state sits in g_options.
 */
#include "screens/OptionsScreen.h"

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "screens/Backdrop.h"
#include "screens/Settings.h"
#include "ui/Button.h"
#include "ui/ToggleButton.h"

namespace {
constexpr int32_t kClickSfx = 8;

struct TOptionsRecord {
    TSprite panel;
    TButton ok;
    TSettingsControls controls;
    TRenderList list;
};
TOptionsRecord g_options;

void QueueSprite(TSprite* sprite, int32_t x, int32_t y) {
    g_options.list.BeginGroup();
    g_options.list.AddSprite(sprite, x, y, 0);
    g_options.list.EndGroup();
}
}  // namespace

void TOptionsScreen::Enter(TApplication*) {
    TOptionsRecord& o = g_options;
    o.panel.Bind(kDialogPanel, 1, nullptr, 0);
    o.controls.SetUp();
    DrawMenuBackdrop();
    TVideo::ApplyEffect(0);
    // Frame starts from this saved picture, so the backdrop has to be complete before it is taken.
    TVideo::SaveFrame();
    o.ok.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, 442, 486, nullptr, nullptr, OnOk});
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
    o.controls.Queue(&o.list);
    TCursors::Apply();
    // Wipes out what the previous frame drew; without it moving bars and changed buttons would
    // leave traces.
    TVideo::RestoreFrame();
    DrawRenderList(&o.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TOptionsScreen::HandleMouse(const TMouseState& mouse) {
    g_options.ok.HandleMouseNoTick(mouse);
    g_options.controls.HandleMouse(mouse);
}

void TOptionsScreen::OnOk(TApplication* application, TButton*) {
    PlaySfx(kClickSfx, false);
    // The display choice is carried out only here, before the settings are saved and the menu is
    // requested.
    g_options.controls.ApplyDisplayChoice();
    TSettings::Save();
    application->SetNextState(StateMainMenu);
}

TButton* TOptionsScreen::GetOkButton() { return &g_options.ok; }
TToggleButton* TOptionsScreen::GetToggle(int32_t which) {
    return which >= 0 && which < kSettingsToggleCount ? &g_options.controls.toggles[which] : nullptr;
}
TSprite* TOptionsScreen::GetMusicBar() { return &g_options.controls.music.bar; }
TSprite* TOptionsScreen::GetSfxBar() { return &g_options.controls.sfx.bar; }
TRenderList* TOptionsScreen::GetRenderList() { return &g_options.list; }

// Releases the sprites and controls; Enter has to run again before the next Frame.
void TOptionsScreen::Reset() {
    TOptionsRecord& o = g_options;
    o.panel.Release();
    o.ok.ReleaseSprite();
    o.controls.Release();
    o.list.Clear();
}
