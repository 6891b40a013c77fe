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
#include "ui/Button.h"
#include "ui/MessageInfo.h"
#include "ui/MouseState.h"

class TApplication;

constexpr int32_t kMessageFadeFrames = 13;
constexpr int kMessageButtonCapacity = 3;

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
