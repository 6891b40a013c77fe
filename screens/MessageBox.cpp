/*
 * Shows one modal box at a time over the screen that asked for it, then returns to that screen's
 * state and reports the chosen button. Show copies the message and requests the box state, the
 * first Frame does the setup, and later frames run the countdown, the fades and the drawing. Input
 * does not close the box itself: it sets the closing flag, and Frame calls Close once no fade is
 * left. Caption boxes darken and brighten around their content, while other kinds appear and
 * vanish at once. All functions share the single record g_box.
 */
#include "screens/MessageBox.h"

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "screens/Backdrop.h"
#include "script/ScriptMessage.h"
#include "script/ScriptStore.h"

namespace {
constexpr int32_t kClickSfx = 8;        // "sfxButtons"
constexpr int32_t kAchievementSfx = 2;  // "sfxAchievement"
constexpr int32_t kButtonWidth = 140;
constexpr int32_t kButtonRowLeft = 269;
constexpr int32_t kButtonRowWidth = 485;
constexpr int32_t kButtonRowY = 486;
constexpr int32_t kCaptionButtonX = 828, kCaptionButtonY = 608;
constexpr int32_t kFadeTile = 128;

// The labels of the four button kinds.
const char* const kButtonLabels[4] = {"Ok", "Yes", "No", "ClickHereToClose"};

// State of the one box. From Show to Close visible is 1, and setupPending is 1 from Show until the
// first Frame has built the box; kNoMessage marks a field as unset.
struct TMessageBoxRecord {
    TMessageInfo current;
    // Outlives Close and is cleared in Leave, so scripts run in the closing frame can still
    // compare it.
    int32_t shownSerial = kNoMessage;
    // Kind of the button pressed; it stays kNoMessage when the box closes by key, countdown or a
    // press beside the buttons, and then no callback runs.
    int32_t result = kNoMessage;
    int32_t fadePhase = kNoMessage;  // 0 darkening, 1 brightening
    int32_t visible = 0;
    int32_t setupPending = 0;
    int32_t closing = 0;
    int32_t fadeCounter = 0;   // frames left in the fade phase
    int32_t content = 0;       // 1 while the box itself is drawn
    TButton buttons[kMessageButtonCapacity];
    int32_t buttonKinds[kMessageButtonCapacity] = {};
    int32_t buttonCount = 0;
    TSprite background;
    TSprite portrait;
    TPicture fade;
    TRenderList list;
    // Called with the message's script key when a caption's button is pressed; SetScriptCancel can
    // replace it.
    void (*cancelScripts)(int32_t) = TScriptStore::Cancel;
};

TMessageBoxRecord g_box;
TMessageBoxRecord& Box() { return g_box; }

bool IsCaption() { return Box().current.kind == kMessageCaption; }

// Closing starts with a darkening phase; StepFade takes the content away at its end.
void StartClosingFade() {
    Box().fadeCounter = kMessageFadeFrames;
    Box().fadePhase = 0;
}

// The closing common to keys, a press beside a caption box and the countdown.
void BeginClosing() {
    PlaySfx(kClickSfx, false);
    // Other kinds have no fade running, so the next closing test in Frame ends them; a caption
    // first has to finish its fade.
    Box().closing = 1;
    if (IsCaption()) StartClosingFade();
}

void AddButton(int32_t kind, int32_t index, int32_t count) {
    TMessageBoxRecord& b = Box();
    TButton& button = b.buttons[index];
    // A caption's button has one fixed place whatever its index, so several of them would lie on
    // top of each other.
    if (IsCaption()) {
        button.Setup(TButtonDesc{1719, 1720, 1721, 1721, kNoImage, kCaptionButtonX, kCaptionButtonY, nullptr, nullptr,
                                 TMessageBox::OnButton});
    } else {
        // Integer division truncating toward zero, as the row is laid out.
        const int32_t gap = (kButtonRowWidth - kButtonWidth * count) / (count + 1);
        // Equal gaps stand before, between and after the buttons. Two buttons: (485 - 280) / 3
        // gives a gap of 68, so x is 337 and 545. Three buttons: 65 / 4 gives 16, so x is 285, 441
        // and 597.
        const int32_t x = kButtonRowLeft + gap + index * (gap + kButtonWidth);
        button.Setup(TButtonDesc{1772, 1771, 1770, 1770, 1773, x, kButtonRowY, nullptr, nullptr, TMessageBox::OnButton});
    }
    button.Show();
    b.buttonKinds[index] = kind;
}

void SetUpBox() {
    TMessageBoxRecord& b = Box();
    TMessageInfo& m = b.current;
    TCursors::SetCurrent(kCursorPointer);
    MakeModalBackdrop(m.callerState);
    b.background.Bind(m.image, 0, nullptr, 0);
    b.background.Tick();

    // The box has three button records: of more flag bits only the first three make buttons.
    int32_t kinds[4];
    // The bit number becomes the button kind, which picks the label and is the answer given to the
    // callback. Flags of 6 set bits 1 and 2, which gives two buttons, Yes and No.
    int32_t count = 0;
    for (int32_t bit = 0; bit < 4; ++bit)
        if ((m.buttons >> bit) & 1) kinds[count++] = bit;
    if (count > kMessageButtonCapacity) count = kMessageButtonCapacity;
    for (int32_t i = 0; i < count; ++i) AddButton(kinds[i], i, count);
    b.buttonCount = count;

    b.closing = 0;
    if (IsCaption()) {
        // Without a first fade the counter starts at 1: StepFade draws one almost black frame,
        // reaches 0 and switches the content on, and the brightening follows as usual.
        b.fadeCounter = m.fadeFirst ? kMessageFadeFrames : 1;
        b.fadePhase = 0;
        b.content = 0;
    } else {
        // No fade will switch the content on for these kinds, so it is set here and drawn in this
        // same frame.
        b.content = 1;
        PlaySfx(kAchievementSfx, false);
    }
    if (m.portrait != kNoMessage) {
        CacheAnimationData(m.portrait);
        TSoundSystem::Update(nullptr);
        b.portrait.Bind(m.portrait, 0, nullptr, 0);
    }
    // Until this is cleared HandleMouse and Dismiss ignore input, so a click cannot reach buttons
    // that are not set up yet.
    b.setupPending = 0;
}

void QueueContent() {
    TMessageBoxRecord& b = Box();
    const TMessageInfo& m = b.current;
    b.list.BeginGroup();
    b.list.AddSprite(&b.background, m.imageX, m.imageY, 0);
    b.list.EndGroup();
    if (m.portrait != kNoMessage) {
        b.list.BeginGroup();
        b.list.AddSprite(&b.portrait, m.portraitX, m.portraitY, 0);
        b.list.EndGroup();
    }
    b.list.BeginGroup();
    if (m.kind >= kMessageStandard && m.kind <= kMessageLayout && m.text != kNoMessage) {
        const int32_t font = IsCaption() ? kFontMain18Black : kFontMain16Black;
        b.list.AddText(TLocalization::GetGlyphs(m.text), m.textX, m.textY, font, m.centreLines, m.centreBlock);
    }
    for (int32_t i = 0; i < b.buttonCount; ++i) {
        TButton& button = b.buttons[i];
        button.Draw(&b.list);
        // Caption buttons get no text over their picture; the others are labelled by their kind,
        // not by their place in the row.
        if (!IsCaption()) {
            const int32_t label = TLocalization::FindKey(kButtonLabels[b.buttonKinds[i]]);
            b.list.AddText(TLocalization::GetGlyphs(label), button.GetCenterX(), button.GetCenterY() + 5,
                           kFontButtons18Red, 1, 1);
        }
    }
    if (IsCaption() && m.clickToClose == 1)
        b.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey("ClickToContinue")), 450, 650, kFontMain12Black,
                       0, 0);
    b.list.EndGroup();
}

// One frame of the fade: the overlay's alpha, then the end of a phase.
void StepFade() {
    TMessageBoxRecord& b = Box();
    // The part of the phase already done: 0 with all frames left, 0.5 with half of them. At half,
    // both phases give 127.5, cut to an alpha of 127.
    const float x = 1.0f - static_cast<float>(b.fadeCounter) / static_cast<float>(kMessageFadeFrames);
    float alpha = 0.0f;
    if (b.fadePhase == 0) alpha = x * 255.0f;
    if (b.fadePhase == 1) alpha = (1.0f - x) * 255.0f;
    const uint32_t a = static_cast<uint32_t>(static_cast<uint8_t>(alpha));
    // The alpha goes into the top byte and the colour bits stay 0, so the overlay is black.
    b.fade.Fill(a << 24);
    b.fade.DrawTiled(&b.list);
    --b.fadeCounter;
    // Just the end of the darkening goes on from here. A brightening that has run out leaves the
    // counter at 0, which lets Frame count down or close.
    if (b.fadeCounter != 0 || b.fadePhase != 0) return;
    // The swap happens at the darkest point: from 0 to 1 when the box opens, from 1 to 0 when it
    // closes.
    b.content = b.content ? 0 : 1;
    // Opening always brightens again. Closing does so if fadeBack is 1, with the content already
    // gone; otherwise the counter stays 0 and Frame closes the box in this same frame.
    if (b.content == 1 || b.current.fadeBack == 1) {
        b.fadePhase = 1;
        b.fadeCounter = kMessageFadeFrames;
    } else {
        b.fadePhase = kNoMessage;
    }
    // The message's sound follows the content: it starts when the caption appears and is stopped
    // when it goes.
    if (IsCaption() && b.current.sound != kNoMessage) {
        if (b.content == 1) PlaySfx(b.current.sound, false);
        else StopSfx(b.current.sound);
    }
}
}  // namespace

// The fields and setters are those of the scripts' message record (script/ScriptMessage.h).
TMessageInfo::TMessageInfo() : callback(nullptr) { message_record::Defaults(*this); }

void TMessageInfo::SetText(int32_t textId) { message_record::SetText(*this, textId); }

void TMessageInfo::SetTextWithPortrait(int32_t textId, int32_t portraitId, int32_t px, int32_t py) {
    message_record::SetTextWithPortrait(*this, textId, portraitId, px, py);
}

void TMessageInfo::SetTextAt(int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block) {
    message_record::SetTextAt(*this, textId, x, y, lines, block);
}

void TMessageInfo::SetTextAtWithPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px,
                                         int32_t py) {
    message_record::SetTextAtWithPortrait(*this, textId, x, y, portraitId, px, py);
}

// The callback gets the kind of the pressed button and runs from Close, after the box has been
// taken down.
void TMessageInfo::SetQuestion(int32_t textId, int32_t buttonFlags, TMessageCallback onAnswer) {
    SetText(textId);
    buttons = buttonFlags;
    callback = onAnswer;
}

void TMessageInfo::SetLayout(int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty,
                             int32_t portraitId, int32_t px, int32_t py) {
    message_record::SetLayout(*this, imageId, x, y, textId, tx, ty, portraitId, px, py);
}

void TMessageInfo::SetCaption(int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
                              int32_t px, int32_t py, int32_t close, int32_t frames, int32_t soundId, int32_t key) {
    message_record::SetCaption(*this, first, back, textId, tx, ty, portraitId, px, py, close, frames, soundId, key);
}

int32_t TMessageBox::Show(const TMessageInfo& info, TApplication* application) {
    TMessageBoxRecord& b = Box();
    // A second box would overwrite the first one's record and caller: it is refused, and callers
    // that must not lose a message test IsVisible and show it later.
    if (b.visible || b.setupPending || application->GetNextState() == StateMessageBox) return kNoMessage;
    b.current = info;
    // Read before the box state is requested, or the box would return to itself. It is the
    // requested state, so a change that a screen asked for earlier still takes place after the
    // box.
    b.current.callerState = application->GetNextState();
    application->SetNextState(StateMessageBox);
    // The pictures and buttons are left to the first Frame; a second Show is refused from here on.
    b.setupPending = 1;
    b.visible = 1;
    b.shownSerial = b.current.serial;
    return b.shownSerial;
}

int32_t TMessageBox::IsVisible() { return Box().visible; }
int32_t TMessageBox::GetShownId() { return Box().shownSerial; }
int32_t TMessageBox::GetCallerState() { return Box().current.callerState; }

void TMessageBox::Enter(TApplication*) {
    TMessageBoxRecord& b = Box();
    // The overlay picture is created on the first entry and kept for later boxes.
    if (!b.fade.GetSurface()->pixels) b.fade.Create(kFadeTile, kFadeTile, kFrameWidth / kFadeTile, kFrameHeight / kFadeTile);
    TSoundSystem::PauseEffects();
    // GetButton answers null until the first Frame has set up the new buttons.
    b.buttonCount = 0;
}

void TMessageBox::Frame(TApplication* application) {
    TMessageBoxRecord& b = Box();
    if (b.setupPending) SetUpBox();
    // The countdown rests during fades, so a caption's time starts once it is fully shown. Closing
    // begins when the value drops below 0: a countdown of 2 goes 1, 0, -1 and ends on the third
    // such frame.
    if (b.fadeCounter == 0 && b.current.countdown != kNoMessage && !b.closing) {
        --b.current.countdown;
        if (b.current.countdown < 0) BeginClosing();
    }
    TSoundSystem::Update(nullptr);
    b.background.Tick();
    if (b.portrait.IsBound()) b.portrait.Tick();

    b.list.Clear();
    if (b.content == 1) QueueContent();
    // Queued after the content, so that the overlay covers it.
    if (b.fadeCounter != 0) StepFade();

    TCursors::Apply();
    TVideo::RestoreFrame();
    DrawRenderList(&b.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
    // Tested after StepFade, so a fade that ends in this frame closes the box without waiting for
    // another.
    if (b.fadeCounter == 0 && b.closing == 1) Close(application);
    // The scripts keep running under the box. After the close, so that a script showing this box
    // sees it gone in the very frame it closes, with its serial still the shown one.
    TScriptStore::RunAll(0, application);
}

void TMessageBox::Leave(TApplication*) {
    TSoundSystem::ResumeEffects();
    Box().shownSerial = kNoMessage;
}

void TMessageBox::HandleMouse(const TMouseState& mouse) {
    TMessageBoxRecord& b = Box();
    // A press during the opening fade must not start the closing: the content is still 0 then, and
    // the end of the new darkening would switch it on instead of off.
    if (b.setupPending || b.closing || b.fadeCounter != 0) return;
    for (int32_t i = 0; i < b.buttonCount; ++i)
        if (b.buttons[i].HandleMouse(mouse)) return;
    // A press anywhere closes a caption box, without a result: no callback, no scripts cancelled.
    if (IsCaption() && mouse.leftPressed) BeginClosing();
}

// Closes under the same conditions as a mouse press and leaves no result, so a question dismissed
// this way gets no answer.
void TMessageBox::Dismiss() {
    TMessageBoxRecord& b = Box();
    if (b.setupPending || b.closing || b.fadeCounter != 0) return;
    BeginClosing();
}

// Handler of all the box's buttons. It records the choice and starts the closing; the callback
// waits for Close.
void TMessageBox::OnButton(TApplication*, TButton* button) {
    TMessageBoxRecord& b = Box();
    PlaySfx(kClickSfx, false);
    b.closing = 1;
    if (IsCaption()) {
        if (b.current.scriptKey != kNoMessage && b.cancelScripts) b.cancelScripts(b.current.scriptKey);
        StartClosingFade();
    }
    // The button is found by its address, and the kind stored at the same index becomes the
    // result.
    for (int32_t i = 0; i < b.buttonCount; ++i)
        if (&b.buttons[i] == button) b.result = b.buttonKinds[i];
}

void TMessageBox::Close(TApplication* application) {
    TMessageBoxRecord& b = Box();
    // Requested before the callback runs, so a state the callback asks for replaces this one.
    application->SetNextState(b.current.callerState);
    b.current.callerState = kNoMessage;
    b.background.Release();
    b.portrait.Release();
    b.current.countdown = kNoMessage;
    b.current.sound = kNoMessage;
    b.fadePhase = kNoMessage;
    // The buttons' pictures go with the box, so a closed box holds no binds.
    for (TButton& button : b.buttons) button.ReleaseSprite();
    b.buttonCount = 0;
    b.closing = 0;
    // Cleared before the callback, because Show refuses while the box counts as visible; this lets
    // an answer open the next box.
    b.visible = 0;
    // Taken out and cleared first, so a box opened by the callback starts without an old answer.
    const int32_t result = b.result;
    b.result = kNoMessage;
    if (result != kNoMessage && b.current.callback) b.current.callback(result, application);
}

void TMessageBox::SetScriptCancel(void (*cancel)(int32_t)) {
    // Null puts the scripts' own cancel back, so this setter never leaves the pointer empty.
    Box().cancelScripts = cancel ? cancel : TScriptStore::Cancel;
}

TRenderList* TMessageBox::GetRenderList() { return &Box().list; }
int32_t TMessageBox::GetButtonCount() { return Box().buttonCount; }
// The bound is the number of buttons in use, not the capacity, so unused records give null.
TButton* TMessageBox::GetButton(int32_t i) { return i >= 0 && i < Box().buttonCount ? &Box().buttons[i] : nullptr; }
int32_t TMessageBox::GetFadeCounter() { return Box().fadeCounter; }
int32_t TMessageBox::GetFadePhase() { return Box().fadePhase; }
int32_t TMessageBox::GetContentFlag() { return Box().content; }
int32_t TMessageBox::GetClosingFlag() { return Box().closing; }
int32_t TMessageBox::GetSetupPending() { return Box().setupPending; }
const TMessageInfo& TMessageBox::GetCurrent() { return Box().current; }

// Drops the box without calling its callback or requesting a state. The script-cancel function and
// the overlay picture stay as they are.
void TMessageBox::Reset() {
    TMessageBoxRecord& b = Box();
    b.current = TMessageInfo();
    b.shownSerial = b.result = b.fadePhase = kNoMessage;
    b.visible = b.setupPending = b.closing = b.fadeCounter = b.content = b.buttonCount = 0;
    for (TButton& button : b.buttons) button.ReleaseSprite();
    b.background.Release();
    b.portrait.Release();
    b.list.Clear();
}
