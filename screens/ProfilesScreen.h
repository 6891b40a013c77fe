#pragma once
// The profiles screen of application state 25, opened by the main menu's Profiles button and by
// the menu itself when no profile is current. It lists the seven profile slots; the player
// selects one, names an empty one through the text input, deletes one after a question, or
// accepts one, which makes it current, loads its settings and returns to the menu. On the first
// visit of a run in which all seven slots are empty it asks for a name at once, without a way to
// cancel, and then goes on to the menu. The selection survives between visits. Main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;

constexpr int32_t kProfileList = 1873;

enum TProfilesButton : int32_t { kProfilesAccept, kProfilesCreate, kProfilesDelete, kProfilesButtonCount };

class TProfilesScreen {
public:
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    static void HandleMouse(TMouseState& mouse);
    // The name input's callback.
    static int OnNameEntered(const char16_t* text, int32_t ok, TApplication* application);

    static int32_t GetSelected();
    static int32_t GetHovered();
    static TButton* GetButton(int32_t which);
    static TRenderList* GetRenderList();
    // The row of slot i: x 345..574, y from 251 + 32 i, 32 high.
    static int32_t RowAt(int32_t x, int32_t y);
    // Back to the start of a run (tests).
    static void Reset();
};
