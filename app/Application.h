#pragma once
// The one application object: previous, current and next of the 26 application states, the
// update counters and the continue flag. Any module asks for a state with SetNextState; the next
// Step performs the change (leave: input, screen, application; switch; enter: application,
// screen, input) and then runs one 40 ms frame of the current state (input, update, screen).
// One static object, g_application, lives for the whole run; main thread only.
#include <cstdint>

#include "core/None.h"

class TSaveArchive;

enum TAppState : int32_t {
    StateReserved0 = 0,
    StateMessageBox = 1,
    StateInGameMenu = 2,
    StateWordRiddles = 3,
    StateShuffle = 4,
    StateMirrors = 5,
    StateOverlay6 = 6,
    StateGame = 7,
    StateReserved8 = 8,
    StateQuit = 9,
    StateOverlay10 = 10,
    StateOverlay11 = 11,
    StateJournal = 12,
    StateOverlay13 = 13,
    StateMap = 14,
    StateReserved15 = 15,
    StateLoading = 16,
    StateMainMenu = 17,
    StateOptions = 18,
    StateCredits = 19,
    StateReserved20 = 20,
    StateOverlay21 = 21,
    StateSplash = 22,
    StateReserved23 = 23,
    StateTextInput = 24,
    StateProfiles = 25,
};
constexpr int kAppStateCount = 26;
constexpr int32_t kNoAppState = kNone;  // no state yet
constexpr uint32_t kFrameMs = 40;            // one frame: 25 a second
constexpr int32_t kAppSaveVersion = 1;
constexpr int kAppSaveBytes = 32;

class TApplication;
using TLogicHandler = void (*)(TApplication* application);

// The application logic of one state.
struct TLogicHandlers {
    TLogicHandler enter;
    TLogicHandler update;
    TLogicHandler exit;
};

class TApplication {
public:
    TApplication();
    void Init();

    int32_t GetPrevState() const { return m_prevState; }
    int32_t GetState() const { return m_state; }
    int32_t GetNextState() const { return m_nextState; }
    int32_t GetTotalTicks() const { return m_totalTicks; }
    int32_t GetTicksInState() const { return m_ticksInState; }
    int32_t GetContinueFlag() const { return m_continueFlag; }

    // Stores the request only; the last one before a step wins. A value outside 0..25 is
    // ignored, since the state tables have no row for it.
    void SetNextState(int32_t state);
    void SetContinueFlag(int32_t flag) { m_continueFlag = flag; }

    void SwitchState();
    void EnterState();
    void UpdateState();
    void ExitState();
    // One main-loop turn's work: a pending change, then one frame that lasts at least kFrameMs
    // from after the change. Returns at once, without a frame, when the change's leave or enter
    // functions asked for yet another state.
    void Step();

    // The 32-byte save section: version 1, then the seven ints in field order.
    void Save(TSaveArchive* archive);
    void Load(TSaveArchive* archive);

    // The window's reactions.
    void RequestQuit();
    void OnActivate();
    void OnDeactivate();
    void OnChar(char16_t unit);

    // Runs the states over another logic table of 26 rows (for tests); null gives the game's back.
    static void UseLogicTable(const TLogicHandlers* table);

private:
    void RunFramePasses();

    int32_t m_prevState;
    int32_t m_state;
    int32_t m_nextState;
    int32_t m_totalTicks;    // application updates since start
    int32_t m_ticksInState;  // 0 during the enter functions, 1 in the first update
    int32_t m_continueFlag;
    int32_t m_reserved;      // saved and loaded, used nowhere else
};

extern TApplication g_application;
TApplication* GetApplication();
