#pragma once
// The main menu of application state 17: the invitation letter with six picture buttons (New
// game, Continue, Options, Credits, Quit, Profiles), the welcome texts and the current player's
// name. It starts a new game or continues the newest save; without a current profile it hands
// over to the profiles screen. Its render list is also the backdrop of the options, profiles and
// text-input screens and of the message boxes opened over the menu or the profiles screen.
// Rebuilt on each enter; main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;

constexpr int32_t kMainMenuBackground = 1640;

enum TMainMenuButton : int32_t {
    kMenuNewGame,
    kMenuContinue,
    kMenuOptions,
    kMenuCredits,
    kMenuQuit,
    kMenuProfiles,
    kMenuButtonCount
};

class TMainMenu {
public:
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void HandleMouse(const TMouseState& mouse);
    static TRenderList* GetRenderList();
    static TButton* GetButton(int32_t which);

    static void OnNewGame(TApplication* application, TButton* button);
    static void OnContinue(TApplication* application, TButton* button);
    // Deletes the profile's saves, requests a new world and a fresh camp scene, enters the game.
    static void StartNewGame(TApplication* application);
    // Back to the start (tests).
    static void Reset();
};
