#pragma once
// The modal message box of application state 1. A module fills a TMessageInfo and calls
// TMessageBox::Show; the box remembers the state that asked (the caller), switches to state 1,
// shows a greyed still of the caller's screen with the box on top, waits for a button, a key, a
// click or its countdown, returns to the caller and reports the clicked button to the record's
// callback. Three kinds: the standard box (framed text, up to three buttons), the caption box (a
// full-screen card that fades in and out through black) and a free layout without buttons.
// One box at a time: a Show while a box is visible or pending shows nothing. Main thread only.
#include <cstdint>

#include "engine/ImageUtils.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "script/ScriptMessage.h"
#include "ui/Button.h"
#include "ui/MouseState.h"

class TApplication;

constexpr int32_t kNoMessage = kScriptMessageNone;  // no record, no value
constexpr int32_t kMessageBoxImage = kScriptMessageBoxImage;  // the dialog panel
constexpr int32_t kCaptionImage = kScriptCaptionImage;
constexpr int32_t kMessageFadeFrames = 13;
constexpr int kMessageButtonCapacity = 3;

// Kinds.
enum TMessageKind : int32_t {
    kMessageStandard = kScriptMessageStandard,
    kMessageCaption = kScriptMessageCaption,
    kMessageLayout = kScriptMessageLayout
};

// Button flags, read from bit 0 up, so the buttons always stand in this order.
enum TMessageButtons : int32_t {
    kMessageOk = 1,
    kMessageYes = 2,
    kMessageNo = 4,
    kMessageClose = 8,
};
// Button kinds, as the callback receives them.
enum TMessageResult : int32_t { kResultOk = 0, kResultYes = 1, kResultNo = 2, kResultClose = 3 };

using TMessageCallback = void (*)(int32_t buttonKind, TApplication* application);

// One message box, copied as a whole when shown. The serial is fixed at construction, so showing
// the same record twice is recognised as the same message.
struct TMessageInfo {
    TMessageInfo();

    int32_t image;        // animation of the box's picture
    int32_t imageX, imageY;
    int32_t text;         // text id, or kNoMessage for no text
    int32_t textX, textY;
    int32_t centreLines;  // the two centring flags of the text
    int32_t centreBlock;
    int32_t portrait;     // animation id, or kNoMessage
    int32_t portraitX, portraitY;
    int32_t callerState;  // set by Show
    int32_t sound;        // caption box: effect played while the card shows
    int32_t kind;         // TMessageKind, or kNoMessage
    int32_t buttons;      // TMessageButtons bits
    TMessageCallback callback;  // after the box has closed, for a clicked button only
    int32_t countdown;    // frames until the box closes by itself, or kNoMessage
    int32_t fadeFirst;    // caption box: darkens the caller's picture first (13 frames)
    int32_t fadeBack;     // caption box: brightens the empty backdrop afterwards (13 frames)
    int32_t serial;
    int32_t scriptKey;    // caption box: scripts cancelled when its button is clicked
    int32_t clickToClose; // caption box: 1 gives the close button and the prompt

    void SetText(int32_t textId);
    void SetTextWithPortrait(int32_t textId, int32_t portraitId, int32_t px, int32_t py);
    void SetTextAt(int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block);
    void SetTextAtWithPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py);
    void SetQuestion(int32_t textId, int32_t buttonFlags, TMessageCallback onAnswer);
    void SetLayout(int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
                   int32_t px, int32_t py);
    void SetCaption(int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId, int32_t px,
                    int32_t py, int32_t close, int32_t frames, int32_t soundId, int32_t key);

};

class TMessageBox {
public:
    // Shows the record over the caller (the application's next state, which is the current one
    // unless a change is pending) and returns its serial. While a box is visible or pending, or
    // when the caller would be the box itself, nothing is shown and kNoMessage is returned.
    static int32_t Show(const TMessageInfo& info, TApplication* application);
    static int32_t IsVisible();
    static int32_t GetShownId();
    static int32_t GetCallerState();

    // Screen hooks of state 1.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);

    // Input of state 1, while the pointer is inside the window.
    static void HandleMouse(const TMouseState& mouse);
    // Enter, Escape or Space: closes the box without a result.
    static void Dismiss();
    // The click callback of every box button.
    static void OnButton(TApplication* application, TButton* button);
    // Requests the caller's state, forgets the box and then runs the callback with the result.
    static void Close(TApplication* application);

    // What cancels the scripts of a caption box's key when its close button is clicked: the
    // script store's Cancel, unless a test puts its own (null gives the store's back).
    static void SetScriptCancel(void (*cancel)(int32_t scriptKey));

    // What tests look at.
    static TRenderList* GetRenderList();
    static int32_t GetButtonCount();
    static TButton* GetButton(int32_t i);
    static int32_t GetFadeCounter();
    static int32_t GetFadePhase();
    static int32_t GetContentFlag();
    static int32_t GetClosingFlag();
    static int32_t GetSetupPending();
    static const TMessageInfo& GetCurrent();
    // Back to the start: no box (tests).
    static void Reset();
};
