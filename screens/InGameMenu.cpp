#include "screens/InGameMenu.h"

#include "app/Application.h"
#include "app/SaveGame.h"
#include "core/MainWindowRef.h"
#include "core/None.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "screens/Backdrop.h"
#include "screens/MessageBox.h"
#include "screens/Settings.h"
#include "screens/SettingsControls.h"
#include "sim/Session.h"
#include "ui/Button.h"

namespace {
constexpr int32_t kClickSfx = 8;

struct TInGameMenuRecord {
    int32_t callerState = kNone;
    TSprite panel;
    TButton resume;
    TButton exit;
    TSettingsControls controls;
    TRenderList list;
};
TInGameMenuRecord g_menu;

void Click() { PlaySfx(kClickSfx, false); }

void QueueLabel(TButton* button, const char* key) {
    g_menu.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey(key)), button->GetCenterX(),
                        button->GetCenterY() + 5, kFontButtons18Red, 1, 1);
}
}  // namespace

void TInGameMenu::Enter(TApplication* application) {
    TInGameMenuRecord& m = g_menu;
    TSoundSystem::PauseEffects();
    TCursors::SetCurrent(kCursorPointer);
    m.callerState = application->GetPrevState();
    // The camp behind the menu, as the game screen left it, also on the way back from the
    // question (whose caller was the menu): never the menu's own panel.
    const bool overCamp = m.callerState == StateMessageBox || m.callerState == StateGame;
    MakeModalBackdrop(overCamp ? StateGame : kNone);
    m.panel.Bind(kDialogPanel, 1, nullptr, 0);
    m.resume.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, 337, 486, nullptr, nullptr, OnResume});
    m.exit.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, 545, 486, nullptr, nullptr, OnExit});
    m.controls.SetUp();
}

void TInGameMenu::Frame(TApplication*) {
    TInGameMenuRecord& m = g_menu;
    m.list.Clear();
    m.panel.Tick();
    m.resume.Tick();
    m.exit.Tick();
    m.list.BeginGroup();
    m.list.AddSprite(&m.panel, 0, 0, 0);
    m.resume.Draw(&m.list);
    m.exit.Draw(&m.list);
    m.list.EndGroup();
    m.controls.Queue(&m.list);
    m.list.BeginGroup();
    QueueLabel(&m.resume, "Resume");
    QueueLabel(&m.exit, "Exit");
    m.list.EndGroup();
    TCursors::Apply();
    TVideo::RestoreFrame();
    DrawRenderList(&m.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TInGameMenu::Leave(TApplication*) { TSoundSystem::ResumeEffects(); }

void TInGameMenu::HandleMouse(const TMouseState& mouse) {
    g_menu.resume.HandleMouseNoTick(mouse);
    g_menu.exit.HandleMouseNoTick(mouse);
    g_menu.controls.HandleMouse(mouse);
}

void TInGameMenu::OnResume(TApplication* application, TButton*) {
    Click();
    g_menu.controls.ApplyDisplayChoice();
    TSettings::Save();
    application->SetNextState(StateGame);
}

void TInGameMenu::OnExit(TApplication* application, TButton*) {
    Click();
    TMessageInfo question;
    question.SetQuestion(TLocalization::FindKey("ConfirmationExitToMainMenu"), kMessageYes | kMessageNo, OnExitAnswer);
    TMessageBox::Show(question, application);
}

void TInGameMenu::OnExitAnswer(int32_t buttonKind, TApplication* application) {
    if (buttonKind != kResultYes) return;
    TSettings::Save();
    // A save that cannot be opened or written is logged by the save layer; the game is left all
    // the same. During a cutscene the scene's half-played state is not kept.
    if (TSession::IsWorldPaused() == 0 && TSaveGame::OpenForWrite(nullptr)) TSaveGame::Save(application);
    TSaveGame::FreeStream();
    // The game state's next tick hands the main menu on, so the game is left through its own
    // leave with the scene torn down.
    TSession::RequestAppState(1, StateMainMenu);
    application->SetNextState(StateGame);
}

int32_t TInGameMenu::GetCallerState() { return g_menu.callerState; }
TButton* TInGameMenu::GetResumeButton() { return &g_menu.resume; }
TButton* TInGameMenu::GetExitButton() { return &g_menu.exit; }
TSettingsControls* TInGameMenu::GetControls() { return &g_menu.controls; }
TRenderList* TInGameMenu::GetRenderList() { return &g_menu.list; }

void TInGameMenu::Reset() {
    TInGameMenuRecord& m = g_menu;
    m.callerState = kNone;
    m.panel.Release();
    m.resume.ReleaseSprite();
    m.exit.ReleaseSprite();
    m.controls.Release();
    m.list.Clear();
}
