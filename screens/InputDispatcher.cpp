#include "screens/InputDispatcher.h"

#include "app/Application.h"

namespace {
void NoInput(TApplication*) {}

const TInputHandlers kInputTable[] = {
    /*  0 StateReserved0   */ {NoInput, NoInput, NoInput},
    /*  1 StateMessageBox  */ {NoInput, NoInput, NoInput},
    /*  2 StateInGameMenu  */ {NoInput, NoInput, NoInput},
    /*  3 StateWordRiddles */ {NoInput, NoInput, NoInput},
    /*  4 StateShuffle     */ {NoInput, NoInput, NoInput},
    /*  5 StateMirrors     */ {NoInput, NoInput, NoInput},
    /*  6 StateOverlay6    */ {NoInput, NoInput, NoInput},
    /*  7 StateGame        */ {NoInput, NoInput, NoInput},
    /*  8 StateReserved8   */ {NoInput, NoInput, NoInput},
    /*  9 StateQuit        */ {NoInput, NoInput, NoInput},
    /* 10 StateOverlay10   */ {NoInput, NoInput, NoInput},
    /* 11 StateOverlay11   */ {NoInput, NoInput, NoInput},
    /* 12 StateJournal     */ {NoInput, NoInput, NoInput},
    /* 13 StateOverlay13   */ {NoInput, NoInput, NoInput},
    /* 14 StateMap         */ {NoInput, NoInput, NoInput},
    /* 15 StateReserved15  */ {NoInput, NoInput, NoInput},
    /* 16 StateLoading     */ {NoInput, NoInput, NoInput},
    /* 17 StateMainMenu    */ {NoInput, NoInput, NoInput},
    /* 18 StateOptions     */ {NoInput, NoInput, NoInput},
    /* 19 StateCredits     */ {NoInput, NoInput, NoInput},
    /* 20 StateReserved20  */ {NoInput, NoInput, NoInput},
    /* 21 StateOverlay21   */ {NoInput, NoInput, NoInput},
    /* 22 StateSplash      */ {NoInput, NoInput, NoInput},
    /* 23 StateReserved23  */ {NoInput, NoInput, NoInput},
    /* 24 StateTextInput   */ {NoInput, NoInput, NoInput},
    /* 25 StateProfiles    */ {NoInput, NoInput, NoInput},
};
static_assert(sizeof kInputTable / sizeof kInputTable[0] == kAppStateCount, "one row per application state");

const TInputHandlers* g_table = kInputTable;
}  // namespace

void InputEnter(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::enter, application); }
void InputFrame(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::frame, application); }
void InputLeave(TApplication* application) { RunStateHandler(g_table, &TStateHandlers::leave, application); }

void UseInputTable(const TInputHandlers* table) { g_table = table ? table : kInputTable; }
