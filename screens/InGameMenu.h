#pragma once
// The in-game menu of application state 2, opened over the camp by the HUD's menu button, by
// Escape in the camp view and when the window loses the focus during play. It offers the options
// screen's sound and display controls (screens/SettingsControls.h), "Resume" (applies the
// full-screen choice, writes "settings.xml" and returns to the camp) and "Exit", which asks
// "ConfirmationExitToMainMenu" and on "Yes" writes the settings and, unless the world is held by a
// cutscene, the profile save, then leaves the game for the main menu through the game state.
// Enter or Escape returns to the camp without applying or writing anything (the input layer).
// The sound effects are paused while the menu is open. Module statics; main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;
class TSettingsControls;

class TInGameMenu {
public:
    // Screen hooks of state 2; the leave resumes the sound effects.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    // "Resume", "Exit", the check boxes (the full-screen one only when shown), the sliders.
    static void HandleMouse(const TMouseState& mouse);

    static void OnResume(TApplication* application, TButton* button);
    static void OnExit(TApplication* application, TButton* button);
    // The question's answer: only "Yes" leaves.
    static void OnExitAnswer(int32_t buttonKind, TApplication* application);

    // The state the menu was opened from.
    static int32_t GetCallerState();
    static TButton* GetResumeButton();
    static TButton* GetExitButton();
    static TSettingsControls* GetControls();
    static TRenderList* GetRenderList();
    // Pictures released, list emptied (tests).
    static void Reset();
};
