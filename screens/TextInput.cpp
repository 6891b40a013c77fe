/*
 * Runs a modal text dialog from request to result, with all of its state in the single record
 * g_input. Open stores the request and asks for the dialog's state, Enter then builds the panel
 * and buttons from it, and Frame draws until a button calls Finish. Open must come before Enter,
 * which reads the remembered caller state and the cancel permission. Typed units change the text
 * in OnChar, while Frame draws only a glyph copy, so each change of the text has to be followed by
 * RebuildShownText.
 */
#include "screens/TextInput.h"

#include "app/Application.h"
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
#include "platform/WideFormat.h"
#include "screens/Backdrop.h"
#include "ui/Button.h"

namespace {
constexpr int32_t kClickSfx = 8;
constexpr char16_t kBackspace = 8;
constexpr char16_t kSpace = 32;

// The text is kept terminated, and length counts the units before the terminator. The shown array
// is derived from the text and is never edited by itself.
struct TTextInputRecord {
    int32_t prompt = kNoImage;
    int32_t allowedKey = kNoImage;
    int32_t maximum = 0;
    int32_t canCancel = 0;
    TTextInputCallback callback = nullptr;
    int32_t callerState = kNoImage;
    int32_t length = 0;
    char16_t text[kTextInputUnits] = {};
    int32_t shown[kShownTextUnits + 1] = {};
    TSprite background;
    TSprite field;
    TButton ok;
    TButton cancel;
    TRenderList list;
};
TTextInputRecord g_input;

// The text has at most 19 units plus its terminator, so the 40-unit buffer does not cut it.
void RebuildShownText() {
    char16_t formatted[kShownTextUnits];
    FormatWide(formatted, kShownTextUnits, u"%s", {g_input.text});
    TLocalization::TextToGlyphs(g_input.shown, formatted);
}

// Compares case by case with the characters of the allowed text. The loop stops at the terminator,
// so a zero unit is refused.
bool IsAllowed(char16_t unit) {
    for (const char16_t* p = TLocalization::GetWideText(g_input.allowedKey); *p; ++p)
        if (*p == unit) return true;
    return false;
}

// The running click is stopped first so that fast typing restarts the sound.
void Click() {
    StopSfx(kClickSfx);
    PlaySfx(kClickSfx, false);
}

// Checks the length again here, so an empty text cannot be confirmed whatever look the button has
// at that moment.
void OnOk(TApplication* application, TButton*) {
    if (g_input.length == 0) return;
    TTextInput::Finish(application, 1);
    PlaySfx(kClickSfx, false);
}

void OnCancel(TApplication* application, TButton*) {
    if (g_input.canCancel != 1) return;
    TTextInput::Finish(application, 0);
    PlaySfx(kClickSfx, false);
}

void DrawButtonWithLabel(TButton* button, const char* label) {
    if (button->IsHidden()) return;
    button->Draw(&g_input.list);
    g_input.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey(label)), button->GetCenterX(),
                         button->GetCenterY() + 5, kFontButtons18Red, 1, 1);
}
}  // namespace

void TTextInput::Open(int32_t prompt, int32_t allowedKey, int32_t maximum, const char16_t* initial,
                      TTextInputCallback callback, int32_t canCancel, TApplication* application) {
    // The pending state must be read before the next line replaces it, or the dialog would return
    // to itself.
    g_input.callerState = application->GetNextState();
    application->SetNextState(StateTextInput);
    g_input.prompt = prompt;
    g_input.allowedKey = allowedKey;
    g_input.maximum = maximum;
    g_input.callback = callback;
    g_input.canCancel = canCancel;
    g_input.length = 0;
    g_input.text[0] = 0;
    if (initial) g_input.length = CopyWideString(g_input.text, kTextInputCopyUnits, initial);
    RebuildShownText();
}

// The limit leaves two units of the maximum unused: with a maximum of 12, a character is taken at
// length 9 but refused at length 10. The record's own limit of 19 characters applies as well,
// whatever maximum the caller gave.
void TTextInput::OnChar(char16_t unit) {
    TTextInputRecord& t = g_input;
    // With an empty text, Backspace fails this test and ends as an ordinary unit that must be in
    // the allowed text.
    if (unit == kBackspace && t.length > 0) {
        t.text[--t.length] = 0;
    } else if (unit == kSpace && t.length == 0) {
        // A leading space is refused, but clicks like any change.
    } else if (t.length < t.maximum - 2 && t.length < kTextInputUnits - 1 && IsAllowed(unit)) {
        t.text[t.length++] = unit;
        t.text[t.length] = 0;
    } else {
        return;
    }
    Click();
    RebuildShownText();
}

int32_t TTextInput::HasText() { return g_input.length > 0 ? 1 : 0; }
int32_t TTextInput::CanCancel() { return g_input.canCancel == 1 ? 1 : 0; }

// The caller's state is requested and the remembered one cleared before the callback runs. A
// callback can therefore request another state or call Open again, and nothing here overwrites its
// choice afterwards.
void TTextInput::Finish(TApplication* application, int32_t ok) {
    application->SetNextState(g_input.callerState);
    g_input.callerState = kNoImage;
    if (g_input.callback) g_input.callback(g_input.text, ok, application);
}

void TTextInput::Enter(TApplication*) {
    TTextInputRecord& t = g_input;
    TCursors::SetCurrent(kCursorPointer);
    MakeModalBackdrop(t.callerState);
    t.background.Bind(kDialogPanel, 0, nullptr, 0);
    t.background.Tick();
    t.field.Bind(1874, 0, nullptr, 0);
    t.field.Tick();
    // With cancelling allowed the buttons stand side by side at 337 and 545; otherwise "Ok" stands
    // alone at 450 and "Cancel" is hidden.
    const bool two = t.canCancel == 1;
    t.ok.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, two ? 337 : 450, 486, nullptr, nullptr, OnOk});
    t.cancel.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, two ? 545 : 450, 486, nullptr, nullptr, OnCancel});
    t.ok.Show();
    if (two) {
        t.cancel.Show();
    } else {
        t.cancel.Hide();
    }
}

void TTextInput::Frame(TApplication*) {
    TTextInputRecord& t = g_input;
    TSoundSystem::Update(nullptr);
    t.background.Tick();
    // The list is rebuilt each frame, in painting order: panel, field, texts, then buttons.
    t.list.Clear();
    t.list.AddSprite(&t.background, 0, 0, 0);
    t.list.AddSprite(&t.field, 290, 250, 0);
    if (t.prompt != kNoImage)
        t.list.AddText(TLocalization::GetGlyphs(t.prompt), 512, 300, kFontMain18Black, 1, 1);
    t.list.AddText(t.shown, 512, 375, kFontMain18Black, 1, 1);
    // SetEnabled changes only between disabled and normal, so a hovered or pressed "Ok" stays so.
    t.ok.SetEnabled(t.length > 0 ? 1 : 0);
    DrawButtonWithLabel(&t.ok, "Ok");
    DrawButtonWithLabel(&t.cancel, "Cancel");
    TCursors::Apply();
    TVideo::RestoreFrame();
    DrawRenderList(&t.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TTextInput::Leave(TApplication*) { g_input.background.Release(); }

void TTextInput::HandleMouse(TMouseState& mouse) {
    g_input.ok.HandleMouse(mouse);
    g_input.cancel.HandleMouse(mouse);
}

const char16_t* TTextInput::GetText() { return g_input.text; }
int32_t TTextInput::GetLength() { return g_input.length; }
int32_t TTextInput::GetCallerState() { return g_input.callerState; }
TButton* TTextInput::GetOkButton() { return &g_input.ok; }
TButton* TTextInput::GetCancelButton() { return &g_input.cancel; }
TRenderList* TTextInput::GetRenderList() { return &g_input.list; }

void TTextInput::Reset() {
    TTextInputRecord& t = g_input;
    t.prompt = t.allowedKey = t.callerState = kNoImage;
    t.maximum = t.canCancel = t.length = 0;
    t.callback = nullptr;
    t.text[0] = 0;
    t.shown[0] = 0;
    t.background.Release();
    t.field.Release();
    t.ok.ReleaseSprite();
    t.cancel.ReleaseSprite();
    t.list.Clear();
}
