/*
 * Rebuilds the menu's draw list on each frame and turns button clicks into requests for the next
 * application state. Enter binds the pictures and decides from the saves whether Continue can be
 * used; HandleMouse passes the mouse to the buttons, which carry the handlers listed in kButtons.
 * Both ways into the game ask for a session and a scene reset before they request the game state,
 * and they differ in what happens to the saves.
 */
#include "screens/MainMenu.h"

#include "app/Application.h"
#include "app/Profiles.h"
#include "app/SaveGame.h"
#include "core/MainWindowRef.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "screens/GameScreen.h"
#include "screens/MessageBox.h"
#include "sim/Session.h"
#include "ui/Button.h"

namespace {
constexpr int32_t kClickSfx = 8;

void Click() { PlaySfx(kClickSfx, false); }
void OnOptions(TApplication* application, TButton*) {
    Click();
    application->SetNextState(StateOptions);
}
void OnCredits(TApplication* application, TButton*) {
    Click();
    application->SetNextState(StateCredits);
}
void OnQuit(TApplication* application, TButton*) {
    Click();
    application->SetNextState(StateQuit);
}
void OnProfiles(TApplication* application, TButton*) {
    Click();
    application->SetNextState(StateProfiles);
}

// The message box has already requested the menu again when it calls this, so Yes replaces that
// request with the game state, and another answer leaves the menu in place.
void OnNewGameAnswer(int32_t kind, TApplication* application) {
    if (kind == kResultYes) TMainMenu::StartNewGame(application);
}

// In TMainMenuButton order.
const TButtonDesc kButtons[kMenuButtonCount] = {
    {1661, 1663, 1664, 1664, 1662, 784, 322, nullptr, nullptr, TMainMenu::OnNewGame},
    {1641, 1643, 1644, 1644, 1642, 768, 247, nullptr, nullptr, TMainMenu::OnContinue},
    {1657, 1659, 1660, 1660, 1658, 788, 399, nullptr, nullptr, OnOptions},
    {1645, 1647, 1648, 1648, 1646, 787, 470, nullptr, nullptr, OnCredits},
    {1649, 1651, 1652, 1652, 1650, 794, 555, nullptr, nullptr, OnQuit},
    {1653, 1655, 1656, 1656, 1654, 479, 596, nullptr, nullptr, OnProfiles},
};

// Static storage shared by all the menu's functions; the list outlives a frame and is handed out
// by GetRenderList.
struct TMainMenuRecord {
    TSprite background;
    TButton buttons[kMenuButtonCount];
    TRenderList list;
    int32_t name[kProfileNameUnits * 2 + 1] = {};
};
TMainMenuRecord g_menu;
}  // namespace

void TMainMenu::Enter(TApplication*) {
    g_menu.background.Bind(kMainMenuBackground, 0, nullptr, 0);
    // Button i takes row i, so the table must follow the enum: Enter, Frame and OnNewGame look
    // buttons up by their enum value.
    for (int32_t i = 0; i < kMenuButtonCount; ++i) g_menu.buttons[i].Setup(kButtons[i]);
    // Here the load just answers whether a usable save exists; the stream is freed at once, and
    // OnContinue leaves the real loading to the game state through the continue flag.
    const int hasSave = TSaveGame::LoadNewest(1);
    TSaveGame::FreeStream();
    g_menu.buttons[kMenuContinue].SetEnabled(hasSave == 1 ? 1 : 0);
}

void TMainMenu::Frame(TApplication* application) {
    TRenderList& list = g_menu.list;
    list.Clear();
    g_menu.background.Tick();
    list.BeginGroup();
    list.AddSprite(&g_menu.background, 0, 0, 0);
    list.EndGroup();
    for (TButton& button : g_menu.buttons) button.Draw(&list);
    list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey("InvitationText")), 550, 604,
                 kFontMainMenuWelcome20Yellow, 0, 0);
    const int32_t current = TProfiles::GetCurrent();
    if (current != kNoSlot) {
        TLocalization::TextToGlyphs(g_menu.name, TProfiles::GetName(current));
        TButton& profiles = g_menu.buttons[kMenuProfiles];
        list.AddText(g_menu.name, profiles.GetCenterX() + 45, profiles.GetCenterY() + 18, kFontMainMenuName20Orange, 1, 1);
    }
    list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey("InvitationTextClickProposal")), 580, 730,
                 kFontMainMenuTips12Yellow, 0, 0);
    TCursors::Apply();
    DrawRenderList(&list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
    // Requested after drawing, so even without a profile the list is filled once before the
    // profiles screen uses it as its backdrop.
    if (current == kNoSlot) application->SetNextState(StateProfiles);
}

void TMainMenu::HandleMouse(const TMouseState& mouse) {
    // The loop does not stop at a button that reacts; each one sees the mouse record.
    for (TButton& button : g_menu.buttons) button.HandleMouse(mouse);
}

TRenderList* TMainMenu::GetRenderList() { return &g_menu.list; }

TButton* TMainMenu::GetButton(int32_t which) {
    return which >= 0 && which < kMenuButtonCount ? &g_menu.buttons[which] : nullptr;
}

void TMainMenu::OnNewGame(TApplication* application, TButton*) {
    Click();
    // Without a save there is nothing to lose: no question.
    if (g_menu.buttons[kMenuContinue].IsDisabled()) {
        // The disabled Continue button stands for the missing save, as Enter last set it; the
        // saves are not looked up again here.
        StartNewGame(application);
        return;
    }
    TMessageInfo question;
    question.SetQuestion(TLocalization::FindKey("ConfirmationStartNewGame"), kMessageYes | kMessageNo, OnNewGameAnswer);
    TMessageBox::Show(question, application);
}

// Makes the same two reset requests as StartNewGame but deletes nothing; the continue flag is what
// tells the two starts apart.
void TMainMenu::OnContinue(TApplication* application, TButton*) {
    Click();
    TSession::RequestNewGame();
    TGameScreen::RequestReset();
    application->SetContinueFlag(1);
    application->SetNextState(StateGame);
}

// Deletes the saves without asking, so a caller with something to lose must have put the question
// first, as OnNewGame does.
void TMainMenu::StartNewGame(TApplication* application) {
    TSaveGame::DeleteAll();
    TSession::RequestNewGame();
    TGameScreen::RequestReset();
    application->SetNextState(StateGame);
}

// Releases the pictures and empties the list; Enter has to run again before the menu can be drawn.
void TMainMenu::Reset() {
    g_menu.background.Release();
    for (TButton& button : g_menu.buttons) button.ReleaseSprite();
    g_menu.list.Clear();
}
