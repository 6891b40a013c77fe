/*
 * Links a click on a puzzle button to the work its answer does, and shares the enter, leave and
 * end-of-frame steps of the puzzle screens. Build files the controls under their screen state and
 * stamps that state on the buttons; a click handler uses the stamp to find the controls again. A
 * question notes the asking screen before the message box opens, and the answer callback looks
 * that screen up once more. Clicks and answers therefore work only between Build and Release.
 */
#include "screens/PuzzleControls.h"

#include "app/Application.h"
#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Sfx.h"
#include "engine/Video.h"
#include "puzzles/Puzzles.h"
#include "screens/MessageBox.h"
#include "script/EventSounds.h"
#include "script/Hints.h"
#include "script/ScriptStore.h"

namespace {

// Slots in g_owners are counted from this state, so the puzzle states must stay consecutive: state
// 3 takes slot 0 and state 5 takes slot 2.
constexpr int32_t kFirstPuzzleState = StateWordRiddles;
constexpr int32_t kPuzzleScreenCount = 3;
constexpr int32_t kLabelDy = -5;  // labels stand a little above the button's centre

// In TPuzzleButton order: normal, hover, pressed, released, disabled, x, y.
const TButtonDesc kButtonLooks[kPuzzleButtonCount] = {
    {1294, 1295, 1296, 1296, 1293, 204, 9, nullptr, nullptr, TPuzzleControls::OnSkip},
    {1282, 1283, 1284, 1284, kNoImage, 0, 0, nullptr, nullptr, TPuzzleControls::OnExit},
    {1286, 1287, 1288, 1288, 1285, 89, 7, nullptr, nullptr, TPuzzleControls::OnHint},
    {1290, 1291, 1292, 1292, 1289, 321, 4, nullptr, nullptr, TPuzzleControls::OnReset},
};

// The built controls of each puzzle screen by its state, and the screen whose question the box
// shows now (one box at a time, so one asker).
TPuzzleControls* g_owners[kPuzzleScreenCount] = {};
// Set by each question and not cleared by its answer; the next question overwrites it. A hint box
// leaves it alone, as it has no answer to route.
int32_t g_asking = kNone;

// Null for a state outside the puzzle range and for a screen that is not built, so callers test
// the result before using it.
TPuzzleControls* OwnerOf(int32_t screenState) {
    const int32_t i = screenState - kFirstPuzzleState;
    return i >= 0 && i < kPuzzleScreenCount ? g_owners[i] : nullptr;
}

// The line goes in as an argument, not as the format, so a percent sign in it is printed as it
// stands.
void Log(const char* line) {
    if (line) WriteLog("%s", line);
}


// The answers: each acts only on "Yes", for the screen that asked, while it is still built.
const TPuzzleScreenDesc* Asker(int32_t kind) {
    if (kind != kResultYes) return nullptr;
    // Looked up anew when the answer comes, because Release may have emptied the slot while the
    // box was open; the answer then does nothing.
    TPuzzleControls* owner = OwnerOf(g_asking);
    return owner ? owner->GetDesc() : nullptr;
}

// The state machine leaves the message box, not the puzzle, so the puzzle's leave handler does
// not run: the answer does its work.
void ExitAnswer(int32_t kind, TApplication* application) {
    const TPuzzleScreenDesc* desc = Asker(kind);
    if (!desc) return;
    Log(desc->exitAnswerLine);
    // The puzzle has to be closed first: LeavePuzzleScreen releases the screen's resources only if
    // it finds the left flag of a closed puzzle.
    TPuzzles::Leave(application);
    LeavePuzzleScreen(*desc);
}

void SkipAnswer(int32_t kind, TApplication* application) {
    // skipAnswer is called without a null test, so every screen's description must supply one;
    // resetAnswer alone may be null.
    if (const TPuzzleScreenDesc* desc = Asker(kind)) desc->skipAnswer(application);
}

void ResetAnswer(int32_t kind, TApplication* application) {
    const TPuzzleScreenDesc* desc = Asker(kind);
    if (desc && desc->resetAnswer) desc->resetAnswer(application);
}

// A click of Skip, Exit or Reset: the screen's line, the click's sound, the question.
void AskFromButton(TButton* button, const char* const TPuzzleScreenDesc::*line, int32_t text, TMessageCallback answer,
                   TApplication* application) {
    TPuzzleControls* owner = OwnerOf(button->GetUserValue());
    if (!owner) return;
    // The member pointer picks which of the description's log lines belongs to this button;
    // OnExit, for example, passes exitClickLine.
    Log(owner->GetDesc()->*line);
    PlaySfx(kPuzzleClickSfx, false);
    TMessageInfo info;
    info.SetQuestion(text, kMessageYes | kMessageNo, answer);
    // Noted before the box is shown, since the answer callback receives only the result and the
    // application and could not tell which screen asked.
    g_asking = owner->GetDesc()->screenState;
    TMessageBox::Show(info, application);
}

// ---- The frame tail ------------------------------------------------------------------------
void ApplyCursor(TRenderList*, TApplication*) { TCursors::Apply(); }
void DrawList(TRenderList* list, TApplication*) { DrawRenderList(list, kDrawScreen, nullptr, nullptr); }
void Present(TRenderList*, TApplication*) { TVideo::Present(GetMainWindowRef()); }
// The storyline goes on while a puzzle is open: its puzzle scripts close the puzzle once solved.
void RunScripts(TRenderList*, TApplication* application) { TScriptStore::RunAll(0, application); }
void EvaluateEvents(TRenderList*, TApplication* application) { THints::EvaluateEvents(application); }
void UpdateEventSounds(TRenderList*, TApplication* application) { TEventSounds::Update(application); }

// The order matters: the list is drawn before it is presented, and the scripts run after that, so
// a puzzle they close has still had this frame shown.
const TPuzzleTailStep kFrameTail[] = {
    {"cursor", ApplyCursor},
    {"draw", DrawList},
    {"present", Present},
    {"scripts", RunScripts},
    {"event detectors", EvaluateEvents},
    {"event sounds", UpdateEventSounds},
};
// Table and count belong together; UsePuzzleFrameTail changes both at once.
const TPuzzleTailStep* g_tail = kFrameTail;
int32_t g_tailCount = static_cast<int32_t>(sizeof kFrameTail / sizeof kFrameTail[0]);

}  // namespace

void TPuzzleControls::Build(const TPuzzleScreenDesc* desc) {
    m_desc = desc;
    for (int32_t i = 0; i < kPuzzleButtonCount; ++i) {
        TButton& button = m_buttons[i];
        // Nothing later tests hasReset: the screen decides through its buttonOrder and its draw
        // calls whether Reset gets the mouse or is shown.
        if (i == kPuzzleReset && !desc->hasReset) continue;
        button.Setup(kButtonLooks[i]);
        button.Show();
        // The click handlers are static and get just the button, so this value is their way back
        // to the controls.
        button.SetUserValue(desc->screenState);
    }
    m_buttons[kPuzzleSkip].Disable();
    m_bar.Bind(kPuzzleCountdownBar, 1, nullptr, 0);
    const int32_t screen = desc->screenState - kFirstPuzzleState;
    // A state out of range is not filed; its buttons can still be drawn, but a click on them finds
    // no owner and ends there.
    if (screen >= 0 && screen < kPuzzleScreenCount) g_owners[screen] = this;
}

void TPuzzleControls::Release() {
    for (TButton& button : m_buttons) button.ReleaseSprite();
    m_bar.Release();
    // The slot is emptied only if it still holds this object, so controls built later for the same
    // state stay filed. A match also proves the index is in range. A second Release finds no match
    // and leaves the slots as they are.
    if (m_desc && OwnerOf(m_desc->screenState) == this) g_owners[m_desc->screenState - kFirstPuzzleState] = nullptr;
}

void TPuzzleControls::UpdateSkip(int32_t remaining) {
    TButton& skip = m_buttons[kPuzzleSkip];
    // Enable and Disable are called only when the state has to change, not on every frame of the
    // countdown.
    if (remaining <= 0) {
        if (skip.IsDisabled()) skip.Enable();
        return;
    }
    if (!skip.IsDisabled()) skip.Disable();
    const int32_t frames = m_bar.GetFrameCount();
    // Multiplying before dividing keeps the fraction: with 31 frames and 750 left, 30 * 750 / 1500
    // gives frame 15. With 1 left it gives 29; the last frame would belong to 0, where Skip is
    // already open and the bar is not drawn. More than 1500 left would give a negative frame.
    if (frames > 0) m_bar.Seek((frames - 1) * (kPuzzleCountdownLength - remaining) / kPuzzleCountdownLength);
}

void TPuzzleControls::DrawLabel(TRenderList* list, TButton& button, int32_t text, int32_t dx, int32_t dy) {
    list->AddText(TLocalization::GetGlyphs(text), button.GetCenterX() + dx, button.GetCenterY() + dy,
                  kFontButtons18Red, 1, 1);
}

// Adds the sprite itself instead of calling Draw like the other buttons, because it has to give a
// sort flag.
void TPuzzleControls::DrawSkip(TRenderList* list) {
    TButton& skip = m_buttons[kPuzzleSkip];
    list->BeginGroup();
    // The bar stands on the button's own place: the button's higher sort flag draws it first,
    // so the bar fills over the locked picture.
    list->AddSprite(skip.GetSprite(), skip.GetX(), skip.GetY(), 1);
    if (skip.IsDisabled()) list->AddSprite(&m_bar, skip.GetX(), skip.GetY(), 0);
    DrawLabel(list, skip, kTextSkip, 0, kLabelDy);
    list->EndGroup();
}

void TPuzzleControls::DrawExit(TRenderList* list) {
    list->BeginGroup();
    m_buttons[kPuzzleExit].Draw(list);
    list->EndGroup();
}

void TPuzzleControls::DrawHint(TRenderList* list) {
    list->BeginGroup();
    m_buttons[kPuzzleHint].Draw(list);
    DrawLabel(list, m_buttons[kPuzzleHint], kTextHint, m_desc->hintLabelDx, m_desc->hintLabelDy);
    list->EndGroup();
}

void TPuzzleControls::DrawReset(TRenderList* list) {
    list->BeginGroup();
    m_buttons[kPuzzleReset].Draw(list);
    DrawLabel(list, m_buttons[kPuzzleReset], kTextReset, 0, kLabelDy);
    list->EndGroup();
}

int32_t TPuzzleControls::HandleButtons(const TMouseState& mouse) {
    if (TPuzzles::IsCurrentSolved()) return 0;
    for (int32_t which : m_desc->buttonOrder) {
        // The first entry that names no button ends the list, so buttons placed after it never get
        // the mouse.
        if (which < 0 || which >= kPuzzleButtonCount) break;
        if (m_buttons[which].HandleMouse(mouse)) return 1;
    }
    return 0;
}

TButton* TPuzzleControls::GetButton(int32_t which) {
    return which >= 0 && which < kPuzzleButtonCount ? &m_buttons[which] : nullptr;
}

void TPuzzleControls::OnSkip(TApplication* application, TButton* button) {
    AskFromButton(button, &TPuzzleScreenDesc::skipClickLine, kTextSkipQuestion, SkipAnswer, application);
}

void TPuzzleControls::OnExit(TApplication* application, TButton* button) {
    AskFromButton(button, &TPuzzleScreenDesc::exitClickLine, kTextExitQuestion, ExitAnswer, application);
}

void TPuzzleControls::OnReset(TApplication* application, TButton* button) {
    AskFromButton(button, &TPuzzleScreenDesc::resetClickLine, kTextResetQuestion, ResetAnswer, application);
}

void TPuzzleControls::OnHint(TApplication* application, TButton* button) {
    TPuzzleControls* owner = OwnerOf(button->GetUserValue());
    if (!owner) return;
    const TPuzzleScreenDesc* desc = owner->m_desc;
    Log(desc->hintClickLine);
    PlaySfx(kPuzzleClickSfx, false);
    TMessageInfo info;
    const int32_t count = desc->hintCount();
    // The counter only grows and the remainder makes the hints go round: with 3 hints, a counter
    // of 4 shows hint 1. Without hints the division is avoided and the box opens with kNoMessage;
    // the counter still rises.
    const int32_t text = count > 0 ? desc->hintText(owner->hintCounter % count) : kNoMessage;
    if (desc->hintCentred) info.SetTextAt(text, 512, 339, 1, 1);
    else info.SetText(text);
    TMessageBox::Show(info, application);
    owner->hintCounter += 1;
}

void EnterPuzzleScreen(void (*build)()) {
    if (TPuzzles::TakeEnteredFlag()) build();
}

void LeavePuzzleScreen(const TPuzzleScreenDesc& desc) {
    // Runs at every leave, also when only a message box opens over the puzzle, and before the
    // release, while the held piece's screen is still built.
    if (desc.dropHeld) desc.dropHeld();
    if (TPuzzles::TakeLeftFlag()) desc.releaseAll();
}

void RunPuzzleFrameTail(TRenderList* list, TApplication* application) {
    for (int32_t i = 0; i < g_tailCount; ++i) g_tail[i].run(list, application);
}

// Gives the game's own steps even while UsePuzzleFrameTail has another table running.
const TPuzzleTailStep* GetPuzzleFrameTail(int32_t* count) {
    *count = static_cast<int32_t>(sizeof kFrameTail / sizeof kFrameTail[0]);
    return kFrameTail;
}

// The table is kept by pointer, so it must outlive its use; with null steps the count is ignored.
void UsePuzzleFrameTail(const TPuzzleTailStep* steps, int32_t count) {
    g_tail = steps ? steps : kFrameTail;
    g_tailCount = steps ? count : static_cast<int32_t>(sizeof kFrameTail / sizeof kFrameTail[0]);
}
