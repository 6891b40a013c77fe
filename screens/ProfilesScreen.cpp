/*
 * Lets the player pick, create and delete profiles in a fixed list of slots. HandleMouse sets the
 * hovered and selected rows, and Frame derives from the selection which buttons are enabled.
 * Creating and deleting leave this screen for the text input or a message box, and their answers
 * come back through OnNameEntered, OnDeleteAnswer and OnDuplicateAnswer. What has to survive such
 * a trip, such as the selection and a name under question, is kept in g_profiles.
 */
#include "screens/ProfilesScreen.h"

#include "app/Application.h"
#include "app/Profiles.h"
#include "core/MainWindowRef.h"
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
#include "screens/MessageBox.h"
#include "screens/Settings.h"
#include "screens/TextInput.h"
#include "ui/Button.h"

namespace {
constexpr int32_t kClickSfx = 8;
constexpr int32_t kNameMaximum = 13;  // 11 characters
constexpr int32_t kRowLeft = 345, kRowRight = 574, kRowTop = 251, kRowHeight = 32;

struct TProfilesRecord {
    int32_t selected = kNoSlot;
    int32_t hovered = kNoSlot;
    int32_t firstVisit = 1;  // the selection is set up on the first visit of a run only
    int32_t askName = 0;     // the next frame opens the name input without cancel
    int32_t firstRun = 0;    // a name accepted then goes on to the menu
    char16_t pending[kTextInputUnits] = {};  // a name held while the duplicate question is open
    TSprite panel;
    TSprite listPicture;
    TButton buttons[kProfilesButtonCount];
    TRenderList list;
    int32_t rowGlyphs[kProfileSlots][kProfileNameUnits + 1] = {};
};
TProfilesRecord g_profiles;

void Click() { PlaySfx(kClickSfx, false); }
// Tests for kNoSlot first, so GetName is never asked about it.
bool IsNamed(int32_t slot) { return slot != kNoSlot && TProfiles::GetName(slot)[0] != 0; }

void OpenNameInput(const char16_t* initial, int32_t canCancel, TApplication* application) {
    TTextInput::Open(TLocalization::FindKey("InputProfileName"), TLocalization::FindKey("PlayerInputSymbols"),
                     kNameMaximum, initial, TProfilesScreen::OnNameEntered, canCancel, application);
}

void OnAccept(TApplication* application, TButton*) {
    Click();
    // The profile is selected before the settings are loaded. Frame enables this button only for a
    // named slot, so the selection is valid here.
    TProfiles::Select(g_profiles.selected);
    TSettings::Load();
    application->SetNextState(StateMainMenu);
}

void OnCreate(TApplication* application, TButton*) {
    Click();
    OpenNameInput(nullptr, 1, application);
}

void OnDeleteAnswer(int32_t kind, TApplication*) {
    if (kind != kResultYes) return;
    // Deleting the current profile leaves none current.
    TProfiles::Delete(g_profiles.selected);
    // With no slot selected Frame disables all three buttons until the player clicks a row.
    g_profiles.selected = kNoSlot;
}

void OnDelete(TApplication* application, TButton*) {
    Click();
    TMessageInfo question;
    question.SetQuestion(TLocalization::FindKey("DeleteProfileConfirmation"), kMessageYes | kMessageNo, OnDeleteAnswer);
    TMessageBox::Show(question, application);
}

void OnDuplicateAnswer(int32_t kind, TApplication* application) {
    char16_t name[kTextInputUnits];
    // The name moves to a local because pending is emptied for either answer, yet after Yes it
    // still has to fill the input again.
    CopyWideString(name, kTextInputUnits, g_profiles.pending);
    g_profiles.pending[0] = 0;
    if (kind == kResultYes) OpenNameInput(name, 1, application);
}

// Exact comparison, so upper and lower case differ. For "Ann" and "Anna" the loop stops at the end
// of the first, and the terminator against 'a' gives false.
bool SameUnits(const char16_t* a, const char16_t* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

void DrawButton(TButton* button, const char* label, int32_t labelDy) {
    TRenderList& list = g_profiles.list;
    button->Draw(&list);
    list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey(label)), button->GetCenterX(),
                 button->GetCenterY() + labelDy, kFontButtons18Red, 1, 1);
}

// Enter copies entry i to button i, so the order here has to match the kProfilesAccept,
// kProfilesCreate and kProfilesDelete indices.
const TButtonDesc kButtons[kProfilesButtonCount] = {
    {1772, 1771, 1770, 1770, 1773, 450, 490, nullptr, nullptr, OnAccept},
    {1880, 1881, 1882, 1882, 1879, 560, 230, nullptr, nullptr, OnCreate},
    {1876, 1877, 1878, 1878, 1875, 565, 295, nullptr, nullptr, OnDelete},
};
}  // namespace

void TProfilesScreen::Enter(TApplication*) {
    TProfilesRecord& p = g_profiles;
    TCursors::SetCurrent(kCursorPointer);
    DrawMenuBackdrop();
    TVideo::ApplyEffect(0);
    TVideo::SaveFrame();
    p.panel.Bind(kDialogPanel, 0, nullptr, 0);
    p.panel.Tick();
    p.listPicture.Bind(kProfileList, 0, nullptr, 0);
    p.listPicture.Tick();
    for (int32_t i = 0; i < kProfilesButtonCount; ++i) p.buttons[i].Setup(kButtons[i]);
    // Later visits, such as the return from a question, keep the selection the player had.
    if (p.firstVisit != 1) return;
    p.selected = TProfiles::GetCurrent();
    p.askName = p.firstRun = 0;
    if (p.selected != kNoSlot) return;
    // Without a current profile the first row is selected, and if no slot has a name the next
    // Frame asks for one straight away.
    p.selected = 0;
    bool allEmpty = true;
    for (int32_t slot = 0; slot < kProfileSlots; ++slot) allEmpty = allEmpty && !IsNamed(slot);
    if (allEmpty) p.askName = p.firstRun = 1;
}

void TProfilesScreen::Frame(TApplication* application) {
    TProfilesRecord& p = g_profiles;
    TSoundSystem::Update(nullptr);
    const bool named = IsNamed(p.selected);
    // A named slot can be accepted or deleted, an empty one can only be filled, and with nothing
    // selected all three are off.
    p.buttons[kProfilesAccept].SetEnabled(named ? 1 : 0);
    p.buttons[kProfilesDelete].SetEnabled(named ? 1 : 0);
    p.buttons[kProfilesCreate].SetEnabled(p.selected != kNoSlot && !named ? 1 : 0);

    TRenderList& list = p.list;
    list.Clear();
    list.AddSprite(&p.panel, 0, 0, 0);
    list.AddSprite(&p.listPicture, 300, 226, 0);
    DrawButton(&p.buttons[kProfilesAccept], "Accept", 3);
    DrawButton(&p.buttons[kProfilesCreate], "CreateProfile", -8);
    DrawButton(&p.buttons[kProfilesDelete], "DeleteProfile", -8);
    for (int32_t slot = 0; slot < kProfileSlots; ++slot) {
        const int32_t* glyphs = TLocalization::GetGlyphs(TLocalization::FindKey("EmptySlot"));
        if (IsNamed(slot)) {
            TLocalization::TextToGlyphs(p.rowGlyphs[slot], TProfiles::GetName(slot));
            glyphs = p.rowGlyphs[slot];
        }
        // Selection wins over hovering, so the selected row stays red under the pointer.
        const int32_t font = slot == p.selected ? kFontButtons18Red : slot == p.hovered ? kFontMain18Yellow
                                                                                         : kFontMain18Black;
        // 267 is the middle of the first row, 251 + 32 / 2. Slot 2 gets 267 + 64 = 331, the middle
        // of its band from 315 to 346.
        list.AddText(glyphs, 460, 267 + kRowHeight * slot, font, 1, 1);
    }
    TCursors::Apply();
    TVideo::RestoreFrame();
    DrawRenderList(&list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
    // Waits until the screen has been presented once, then opens the input and drops the request
    // so that it happens a single time.
    if (p.askName == 1) {
        OpenNameInput(nullptr, 0, application);
        p.askName = 0;
    }
}

void TProfilesScreen::Leave(TApplication*) { g_profiles.firstVisit = 0; }

void TProfilesScreen::HandleMouse(TMouseState& mouse) {
    TProfilesRecord& p = g_profiles;
    for (TButton& button : p.buttons) button.HandleMouse(mouse);
    // Cleared before the inside check, so the highlight goes out when the pointer leaves the
    // window.
    p.hovered = kNoSlot;
    if (!mouse.inside) return;
    const int32_t row = RowAt(mouse.x, mouse.y);
    if (row == kNoSlot) return;
    p.hovered = row;
    if (mouse.leftPressed) {
        p.selected = row;
        Click();
    }
}

// Returns 1 only when the name was taken. A cancel or a duplicate returns 0 and changes no
// profile; a duplicate is also kept in pending until its question is answered.
int TProfilesScreen::OnNameEntered(const char16_t* text, int32_t ok, TApplication* application) {
    TProfilesRecord& p = g_profiles;
    if (!ok) {
        p.pending[0] = 0;
        return 0;
    }
    for (int32_t slot = 0; slot < kProfileSlots; ++slot) {
        if (!IsNamed(slot) || !SameUnits(text, TProfiles::GetName(slot))) continue;
        CopyWideString(p.pending, kTextInputUnits, text);
        TMessageInfo question;
        question.SetQuestion(TLocalization::FindKey("SameProfileNameNotification"), kMessageYes | kMessageNo,
                             OnDuplicateAnswer);
        TMessageBox::Show(question, application);
        return 0;
    }
    // The name goes into the selected slot, which then becomes the current profile.
    TProfiles::Rename(p.selected, text);
    TProfiles::Select(p.selected);
    if (p.firstRun == 1) {
        p.firstRun = 0;
        application->SetNextState(StateMainMenu);
    }
    p.pending[0] = 0;
    return 1;
}

// The right edge counts as inside, while the bottom of a row belongs to the next: y 282 is slot 0
// and y 283 is slot 1. Points outside the list give kNoSlot.
int32_t TProfilesScreen::RowAt(int32_t x, int32_t y) {
    if (x < kRowLeft || x > kRowRight) return kNoSlot;
    for (int32_t slot = 0; slot < kProfileSlots; ++slot)
        if (y >= kRowTop + kRowHeight * slot && y < kRowTop + kRowHeight * (slot + 1)) return slot;
    return kNoSlot;
}

int32_t TProfilesScreen::GetSelected() { return g_profiles.selected; }
int32_t TProfilesScreen::GetHovered() { return g_profiles.hovered; }
TButton* TProfilesScreen::GetButton(int32_t which) {
    return which >= 0 && which < kProfilesButtonCount ? &g_profiles.buttons[which] : nullptr;
}
TRenderList* TProfilesScreen::GetRenderList() { return &g_profiles.list; }

void TProfilesScreen::Reset() {
    TProfilesRecord& p = g_profiles;
    p.selected = p.hovered = kNoSlot;
    // Makes the next Enter set the selection up again as on a fresh start.
    p.firstVisit = 1;
    p.askName = p.firstRun = 0;
    p.pending[0] = 0;
    p.panel.Release();
    p.listPicture.Release();
    for (TButton& button : p.buttons) button.ReleaseSprite();
    p.list.Clear();
}
