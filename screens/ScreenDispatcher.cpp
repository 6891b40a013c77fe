/*
 * Sends the enter, frame and leave of an application state to its screen through a table with one
 * row per state. Small wrappers fit the screens to the table: they add a sound update to a frame,
 * or keep the journal and camp map built while the in-game menu is over them. The enter and leave
 * wrappers of those two work as a pair, one testing the previous state and the other the next. The
 * three entry points read whichever table is in force, the game's or a substitute.
 */
#include "screens/ScreenDispatcher.h"

#include "app/Application.h"
#include "engine/SoundSystem.h"
#include "screens/Backdrop.h"
#include "screens/CampMap.h"
#include "screens/CreditsScreen.h"
#include "screens/GameScreen.h"
#include "screens/InGameMenu.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenu.h"
#include "screens/MessageBox.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/ProfilesScreen.h"
#include "screens/QuitState.h"
#include "screens/ShuffleScreen.h"
#include "screens/SplashScreens.h"
#include "screens/TextInput.h"
#include "screens/WordRiddlesScreen.h"
#include "ui/Journal.h"

namespace {
// Fills the places where a state has nothing to do, so that no row holds a null handler.
void NoScreen(TApplication*) {}
// The screens without a camp update the sound with no listener.
void Sound(TApplication*) { TSoundSystem::Update(nullptr); }

// State 0 does not stay: its frame asks for state 15, whose row does nothing at all.
void ReservedFrame(TApplication* application) {
    Sound(application);
    application->SetNextState(StateReserved15);
}
// The sound update follows the box's frame, so sound changes made by that frame are already in
// place when it runs.
void MessageBoxFrame(TApplication* application) {
    TMessageBox::Frame(application);
    Sound(application);
}
void InGameMenuFrame(TApplication* application) {
    TInGameMenu::Frame(application);
    Sound(application);
}
// The journal and the camp map are left for the in-game menu and entered back from it without
// being built again.
void JournalEnter(TApplication* application) {
    // Coming back from the in-game menu skips the backdrop as well as the journal's own enter,
    // since JournalLeave kept both when the menu opened.
    if (application->GetPrevState() == StateInGameMenu) return;
    MakeCampBackdrop();
    TJournal::Enter(application);
}
// Here the sound is updated before the screen's frame, the reverse of the camp map and the
// puzzles.
void JournalFrame(TApplication* application) {
    Sound(application);
    TJournal::Frame(application);
}
void JournalLeave(TApplication* application) {
    // Must mirror the test in JournalEnter. Going journal, menu, journal runs neither leave nor
    // enter; with only one of the tests, the journal would be entered twice without a leave, or
    // shown after its leave.
    if (application->GetNextState() != StateInGameMenu) TJournal::Leave(application);
}

void CampMapEnter(TApplication* application) {
    // The same pairing as the journal's, but no backdrop is made here.
    if (application->GetPrevState() != StateInGameMenu) TCampMapScreen::Enter(application);
}
void CampMapFrame(TApplication* application) {
    TCampMapScreen::Frame(application);
    Sound(application);
}
void CampMapLeave(TApplication* application) {
    // The next state has to be set by the time the leave runs, because it alone tells a pause for
    // the menu from a real departure.
    if (application->GetNextState() != StateInGameMenu) TCampMapScreen::Leave(application);
}

// The three puzzle wrappers update the sound last, after the screen's whole frame.
void WordRiddlesFrame(TApplication* application) {
    TWordRiddlesScreen::Frame(application);
    Sound(application);
}
void ShuffleFrame(TApplication* application) {
    TShuffleScreen::Frame(application);
    Sound(application);
}
void MirrorsFrame(TApplication* application) {
    TMirrorsPuzzleScreen::Frame(application);
    Sound(application);
}
// Main menu and options have a wrapper for the frame alone; their leave in the table is empty.
void MainMenuFrame(TApplication* application) {
    Sound(application);
    TMainMenu::Frame(application);
}
void OptionsFrame(TApplication* application) {
    Sound(application);
    TOptionsScreen::Frame(application);
}

// The game screen updates the sound itself, with the camp's listener.
const TScreenHandlers kScreenTable[] = {
    /*  0 StateReserved0   */ {NoScreen, ReservedFrame, NoScreen},
    /*  1 StateMessageBox  */ {TMessageBox::Enter, MessageBoxFrame, TMessageBox::Leave},
    /*  2 StateInGameMenu  */ {TInGameMenu::Enter, InGameMenuFrame, TInGameMenu::Leave},
    /*  3 StateWordRiddles */ {TWordRiddlesScreen::Enter, WordRiddlesFrame, TWordRiddlesScreen::Leave},
    /*  4 StateShuffle     */ {TShuffleScreen::Enter, ShuffleFrame, TShuffleScreen::Leave},
    /*  5 StateMirrors     */ {TMirrorsPuzzleScreen::Enter, MirrorsFrame, TMirrorsPuzzleScreen::Leave},
    /*  6 StateOverlay6    */ {NoScreen, Sound, NoScreen},
    /*  7 StateGame        */ {TGameScreen::Enter, TGameScreen::Frame, TGameScreen::Leave},
    /*  8 StateReserved8   */ {NoScreen, Sound, NoScreen},
    /*  9 StateQuit        */ {QuitStateEnter, NoScreen, NoScreen},
    /* 10 StateOverlay10   */ {NoScreen, NoScreen, NoScreen},
    /* 11 StateOverlay11   */ {NoScreen, NoScreen, NoScreen},
    /* 12 StateJournal     */ {JournalEnter, JournalFrame, JournalLeave},
    /* 13 StateOverlay13   */ {NoScreen, Sound, NoScreen},
    /* 14 StateMap         */ {CampMapEnter, CampMapFrame, CampMapLeave},
    /* 15 StateReserved15  */ {NoScreen, NoScreen, NoScreen},
    /* 16 StateLoading     */ {LoadingStateEnter, TLoadingScreen::Frame, TLoadingScreen::Leave},
    /* 17 StateMainMenu    */ {TMainMenu::Enter, MainMenuFrame, NoScreen},
    /* 18 StateOptions     */ {TOptionsScreen::Enter, OptionsFrame, NoScreen},
    /* 19 StateCredits     */ {TCreditsScreen::Enter, TCreditsScreen::Frame, TCreditsScreen::Leave},
    /* 20 StateReserved20  */ {NoScreen, Sound, NoScreen},
    /* 21 StateOverlay21   */ {NoScreen, Sound, NoScreen},
    /* 22 StateSplash      */ {TSplashScreens::Enter, TSplashScreens::Frame, TSplashScreens::Leave},
    /* 23 StateReserved23  */ {NoScreen, Sound, NoScreen},
    /* 24 StateTextInput   */ {TTextInput::Enter, TTextInput::Frame, TTextInput::Leave},
    /* 25 StateProfiles    */ {TProfilesScreen::Enter, TProfilesScreen::Frame, TProfilesScreen::Leave},
};
// Stops the build when a state is added without a row. It checks the count only: two swapped rows
// would still compile, so the order has to be kept by hand.
static_assert(sizeof kScreenTable / sizeof kScreenTable[0] == kAppStateCount, "one row per application state");

// Not null at any time, as UseScreenTable turns null into the game's table; the entry points rely
// on this.
const TScreenHandlers* g_table = kScreenTable;
}  // namespace

// The member pointer selects the column, so the three entry points differ in nothing else.
void ScreenEnter(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::enter, application); }
void ScreenFrame(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::frame, application); }
void ScreenLeave(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::leave, application); }

// Keeps the pointer without copying the rows, so a substitute table must live as long as it is in
// use.
void UseScreenTable(const TScreenHandlers* table) { g_table = table ? table : kScreenTable; }
