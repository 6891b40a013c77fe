#pragma once
// The modal one-line text entry of application state 24. A caller opens it with a prompt, the
// text id whose characters are the allowed ones, a maximum length, an optional initial text, a
// result callback and whether cancelling is allowed; the dialog remembers the caller's state,
// shows a greyed still of the caller's screen with an entry field and "Ok" (and "Cancel"),
// collects the typed characters (passed on by the window from TApplication::OnChar) and returns
// to the caller, handing the text to the callback. The text stays in the record until the next
// Open. Main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;

constexpr int kTextInputUnits = 20;      // 19 characters and the terminator
constexpr int kTextInputCopyUnits = 19;  // an initial text keeps at most 18 characters
constexpr int kShownTextUnits = 40;

// Called once the dialog has requested the caller's state; ok 1 for "Ok" and Enter, 0 for
// "Cancel" and Escape.
using TTextInputCallback = int (*)(const char16_t* text, int32_t ok, TApplication* application);

class TTextInput {
public:
    // Accepts up to maximum - 2 characters. The initial text may be longer; then no character
    // is taken until some are deleted.
    static void Open(int32_t prompt, int32_t allowedKey, int32_t maximum, const char16_t* initial,
                     TTextInputCallback callback, int32_t canCancel, TApplication* application);
    // One typed UTF-16 unit; Backspace is 8.
    static void OnChar(char16_t unit);
    static int32_t HasText();
    static int32_t CanCancel();
    // Requests the caller's state, then runs the callback.
    static void Finish(TApplication* application, int32_t ok);

    // Screen hooks of state 24.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    // The mouse goes to "Ok", then to "Cancel".
    static void HandleMouse(TMouseState& mouse);

    static const char16_t* GetText();
    static int32_t GetLength();
    static int32_t GetCallerState();
    static TButton* GetOkButton();
    static TButton* GetCancelButton();
    static TRenderList* GetRenderList();
    // Back to the start (tests).
    static void Reset();
};
