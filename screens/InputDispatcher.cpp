#include "screens/InputDispatcher.h"

#include <initializer_list>

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Cursors.h"
#include "engine/Input.h"
#include "puzzles/Puzzles.h"
#include "screens/CampMap.h"
#include "screens/GameViewInput.h"
#include "screens/InGameMenu.h"
#include "screens/InputStates.h"
#include "screens/MainMenu.h"
#include "screens/MessageBox.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/ProfilesScreen.h"
#include "screens/ShuffleScreen.h"
#include "screens/SplashScreens.h"
#include "screens/TextInput.h"
#include "screens/WordRiddlesScreen.h"
#include "ui/Journal.h"

namespace {
void NoInput(TApplication*) {}

// Entering the splash and the loading state sets the devices up (the second replaces the first).
void InitInput(TApplication*) { TInput::Init(GetMainWindowRef(), GetInstanceRef(), GetWindowShown()); }
void ShutdownInput(TApplication*) { TInput::Shutdown(); }

bool AnyKeyReleased(std::initializer_list<int> keys) {
    for (int key : keys)
        if (TInput::WasKeyReleased(key)) return true;
    return false;
}

void MessageBoxInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    mouse.leftPressed = TInput::WasLeftPressed();
    if (!mouse.inside) return;
    TMessageBox::HandleMouse(mouse);
    if (AnyKeyReleased({kKeyEnter, kKeyEscape, kKeySpace})) TMessageBox::Dismiss();
}

// While the window is inactive the devices are not polled: the last poll's state stands.
void InGameMenuInput(TApplication* application) {
    if (IsWindowActive()) PollInputDevices();
    TCursors::SetCurrent(TInput::IsInsideWindow() ? kCursorPointer : kCursorArrow);
    TCursors::SetMouseX(TInput::GetMouseX());
    TCursors::SetMouseY(TInput::GetMouseY());
    TMouseState mouse = ReadMouseState(application);
    mouse.inside = TInput::IsInsideWindow();
    mouse.leftPressed = TInput::WasLeftPressed();
    TInGameMenu::HandleMouse(mouse);
    if (AnyKeyReleased({kKeyEnter, kKeyEscape})) application->SetNextState(StateGame);
}

// The puzzle boards' drag machine: a press, then a drag every frame while the button stays down
// (beginning in the frame of the press), and the release once it is up. The flag remembers that
// the press came first.
struct TDragOperations {
    void (*press)(int32_t x, int32_t y);
    void (*release)(int32_t x, int32_t y);
    void (*drag)(int32_t x, int32_t y);
};

void RunDragMachine(int32_t* flag, const TDragOperations& ops, const TMouseState& mouse) {
    if (*flag == 0 && mouse.leftHeld) {
        ops.press(mouse.x, mouse.y);
        *flag = 1;
    }
    if (*flag == 1) {
        if (!mouse.leftHeld) {
            ops.release(mouse.x, mouse.y);
            *flag = 0;
        } else {
            ops.drag(mouse.x, mouse.y);
        }
    }
}

const TDragOperations kWordRiddlesDrag = {TWordRiddlesScreen::PickTile, TWordRiddlesScreen::DropTile,
                                          TWordRiddlesScreen::DragTile};
const TDragOperations kMirrorsDrag = {TMirrorsPuzzleScreen::SetPressPoint, TMirrorsPuzzleScreen::OnMouseUp,
                                      TMirrorsPuzzleScreen::OnDrag};

void ClearWordRiddlesDrag(TApplication*) { InputLayerFlags().wordRiddlesDrag = 0; }
void ClearMirrorsDrag(TApplication*) { InputLayerFlags().mirrorsDrag = 0; }

void WordRiddlesInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    if (!TPuzzles::IsCurrentSolved()) RunDragMachine(&InputLayerFlags().wordRiddlesDrag, kWordRiddlesDrag, mouse);
    TWordRiddlesScreen::HandleButtons(mouse);
}

void ShuffleInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    mouse.prevX = TInput::GetPrevMouseX();
    mouse.prevY = TInput::GetPrevMouseY();
    TShuffleScreen::HandleInput(mouse);
}

void MirrorsInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    if (!TPuzzles::IsCurrentSolved()) RunDragMachine(&InputLayerFlags().mirrorsDrag, kMirrorsDrag, mouse);
    TMirrorsPuzzleScreen::HandleButtons(mouse);
}

void MainMenuInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    TMainMenu::HandleMouse(mouse);
}

// The options screen and the journal set the cursor by the last poll before they poll again.
TMouseState CursorFirstInputFrame(TApplication* application) {
    TCursors::SetCurrent(TInput::IsInsideWindow() ? kCursorPointer : kCursorArrow);
    PollInputDevices();
    TCursors::SetMouseX(TInput::GetMouseX());
    TCursors::SetMouseY(TInput::GetMouseY());
    TMouseState mouse = ReadMouseState(application);
    mouse.inside = TInput::IsInsideWindow();
    mouse.leftPressed = TInput::WasLeftPressed();
    return mouse;
}

void OptionsInput(TApplication* application) { TOptionsScreen::HandleMouse(CursorFirstInputFrame(application)); }

void JournalInput(TApplication* application) {
    TJournal::HandleInput(CursorFirstInputFrame(application));
    if (TInput::WasKeyReleased(kKeyEscape)) application->SetNextState(StateGame);
}

// The camp map stores the pointer before it decides the cursor, and reacts only while the
// pointer is inside. A held button drives the view (with the first frame of a press told
// apart); a click reported on two frames in a row passes once, to nothing more: the close
// button and the tip balloon take their clicks through the mouse record. The edges keep their
// values between visits.
void CampMapInput(TApplication* application) {
    PollInputDevices();
    TCursors::SetMouseX(TInput::GetMouseX());
    TCursors::SetMouseY(TInput::GetMouseY());
    if (!TInput::IsInsideWindow()) {
        TCursors::SetCurrent(kCursorArrow);
        return;
    }
    TCursors::SetCurrent(kCursorPointer);
    TMouseState mouse = ReadMouseState(application);
    mouse.inside = 1;
    // The tip balloon closes on a press.
    mouse.leftPressed = TInput::WasLeftPressed();
    TCampMapScreen::HandleMouse(mouse);
    TInputLayerFlags& flags = InputLayerFlags();
    const int32_t firstPress = StepEdge(&flags.mapPrevHeld, &flags.mapHeld, mouse.leftHeld);
    if (flags.mapHeld) TCampMapScreen::OnPointer(application, mouse.x, mouse.y, firstPress);
    StepEdge(&flags.mapPrevClicked, &flags.mapClicked, mouse.leftClicked);
    if (AnyKeyReleased({kKeyEnter, kKeyEscape, kKeySpace})) application->SetNextState(StateGame);
}

// Only a press ends the credits: a button still held from the menu's click does not.
void CreditsInput(TApplication* application) {
    BeginInputFrame(application);
    if (TInput::WasLeftPressed()) application->SetNextState(StateMainMenu);
}

void SplashInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.leftPressed = TInput::WasLeftPressed();
    TSplashScreens::OnPress(mouse);
}

void TextInputInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    mouse.leftPressed = TInput::WasLeftPressed();
    if (!mouse.inside) return;
    TTextInput::HandleMouse(mouse);
    if (TInput::WasKeyReleased(kKeyEnter) && TTextInput::HasText()) {
        TTextInput::Finish(application, 1);
    } else if (TInput::WasKeyReleased(kKeyEscape) && TTextInput::CanCancel()) {
        TTextInput::Finish(application, 0);
    }
}

void ProfilesInput(TApplication* application) {
    TMouseState mouse = BeginInputFrame(application);
    mouse.inside = TInput::IsInsideWindow();
    mouse.leftPressed = TInput::WasLeftPressed();
    if (mouse.inside) TProfilesScreen::HandleMouse(mouse);
}

const TInputHandlers kInputTable[] = {
    /*  0 StateReserved0   */ {NoInput, NoInput, NoInput},
    /*  1 StateMessageBox  */ {NoInput, MessageBoxInput, NoInput},
    /*  2 StateInGameMenu  */ {NoInput, InGameMenuInput, NoInput},
    /*  3 StateWordRiddles */ {ClearWordRiddlesDrag, WordRiddlesInput, NoInput},
    /*  4 StateShuffle     */ {NoInput, ShuffleInput, NoInput},
    /*  5 StateMirrors     */ {ClearMirrorsDrag, MirrorsInput, NoInput},
    /*  6 StateOverlay6    */ {NoInput, NoInput, NoInput},
    /*  7 StateGame        */ {GameViewInputEnter, GameViewInputFrame, NoInput},
    /*  8 StateReserved8   */ {NoInput, NoInput, NoInput},
    /*  9 StateQuit        */ {NoInput, NoInput, ShutdownInput},
    /* 10 StateOverlay10   */ {NoInput, NoInput, NoInput},
    /* 11 StateOverlay11   */ {NoInput, NoInput, NoInput},
    /* 12 StateJournal     */ {NoInput, JournalInput, NoInput},
    /* 13 StateOverlay13   */ {NoInput, NoInput, NoInput},
    /* 14 StateMap         */ {NoInput, CampMapInput, NoInput},
    /* 15 StateReserved15  */ {NoInput, NoInput, NoInput},
    /* 16 StateLoading     */ {InitInput, NoInput, NoInput},
    /* 17 StateMainMenu    */ {NoInput, MainMenuInput, NoInput},
    /* 18 StateOptions     */ {NoInput, OptionsInput, NoInput},
    /* 19 StateCredits     */ {NoInput, CreditsInput, NoInput},
    /* 20 StateReserved20  */ {NoInput, NoInput, NoInput},
    /* 21 StateOverlay21   */ {NoInput, NoInput, NoInput},
    /* 22 StateSplash      */ {InitInput, SplashInput, NoInput},
    /* 23 StateReserved23  */ {NoInput, NoInput, NoInput},
    /* 24 StateTextInput   */ {NoInput, TextInputInput, NoInput},
    /* 25 StateProfiles    */ {NoInput, ProfilesInput, NoInput},
};
static_assert(sizeof kInputTable / sizeof kInputTable[0] == kAppStateCount, "one row per application state");

const TInputHandlers* g_table = kInputTable;
}  // namespace

void InputEnter(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::enter, application); }
void InputFrame(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::frame, application); }
void InputLeave(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::leave, application); }

void UseInputTable(const TInputHandlers* table) { g_table = table ? table : kInputTable; }
