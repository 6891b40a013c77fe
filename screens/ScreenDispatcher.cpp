#include "screens/ScreenDispatcher.h"

#include "app/Application.h"
#include "screens/QuitState.h"

namespace {
void NoScreen(TApplication*) {}

const TScreenHandlers kScreenTable[] = {
    /*  0 StateReserved0   */ {NoScreen, NoScreen, NoScreen},
    /*  1 StateMessageBox  */ {NoScreen, NoScreen, NoScreen},
    /*  2 StateInGameMenu  */ {NoScreen, NoScreen, NoScreen},
    /*  3 StateWordRiddles */ {NoScreen, NoScreen, NoScreen},
    /*  4 StateShuffle     */ {NoScreen, NoScreen, NoScreen},
    /*  5 StateMirrors     */ {NoScreen, NoScreen, NoScreen},
    /*  6 StateOverlay6    */ {NoScreen, NoScreen, NoScreen},
    /*  7 StateGame        */ {NoScreen, NoScreen, NoScreen},
    /*  8 StateReserved8   */ {NoScreen, NoScreen, NoScreen},
    /*  9 StateQuit        */ {QuitStateEnter, NoScreen, NoScreen},
    /* 10 StateOverlay10   */ {NoScreen, NoScreen, NoScreen},
    /* 11 StateOverlay11   */ {NoScreen, NoScreen, NoScreen},
    /* 12 StateJournal     */ {NoScreen, NoScreen, NoScreen},
    /* 13 StateOverlay13   */ {NoScreen, NoScreen, NoScreen},
    /* 14 StateMap         */ {NoScreen, NoScreen, NoScreen},
    /* 15 StateReserved15  */ {NoScreen, NoScreen, NoScreen},
    /* 16 StateLoading     */ {NoScreen, NoScreen, NoScreen},
    /* 17 StateMainMenu    */ {NoScreen, NoScreen, NoScreen},
    /* 18 StateOptions     */ {NoScreen, NoScreen, NoScreen},
    /* 19 StateCredits     */ {NoScreen, NoScreen, NoScreen},
    /* 20 StateReserved20  */ {NoScreen, NoScreen, NoScreen},
    /* 21 StateOverlay21   */ {NoScreen, NoScreen, NoScreen},
    /* 22 StateSplash      */ {NoScreen, NoScreen, NoScreen},
    /* 23 StateReserved23  */ {NoScreen, NoScreen, NoScreen},
    /* 24 StateTextInput   */ {NoScreen, NoScreen, NoScreen},
    /* 25 StateProfiles    */ {NoScreen, NoScreen, NoScreen},
};
static_assert(sizeof kScreenTable / sizeof kScreenTable[0] == kAppStateCount, "one row per application state");

const TScreenHandlers* g_table = kScreenTable;
}  // namespace

void ScreenEnter(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::enter, application); }
void ScreenFrame(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::frame, application); }
void ScreenLeave(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::leave, application); }

void UseScreenTable(const TScreenHandlers* table) { g_table = table ? table : kScreenTable; }
