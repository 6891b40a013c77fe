#include "app/Application.h"

#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/Music.h"
#include "engine/SoundSystem.h"
#include "platform/Clock.h"
#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/PuzzleSlots.h"
#include "screens/GameScreen.h"
#include "screens/InputDispatcher.h"
#include "screens/MessageBox.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/ScreenDispatcher.h"
#include "screens/ShuffleScreen.h"
#include "screens/TextInput.h"
#include "screens/WordRiddlesScreen.h"
#include "script/PuzzleScreens.h"
#include "sim/Session.h"
#include "sim/World.h"

TApplication g_application;

TApplication* GetApplication() { return &g_application; }

namespace {
void NoLogic(TApplication*) {}

const TLogicHandlers kLogicTable[] = {
    /*  0 StateReserved0   */ {NoLogic, NoLogic, NoLogic},
    /*  1 StateMessageBox  */ {NoLogic, NoLogic, NoLogic},
    /*  2 StateInGameMenu  */ {NoLogic, NoLogic, NoLogic},
    /*  3 StateWordRiddles */ {TPuzzleSlots::OnEnter, TPuzzleSlots::Update, TPuzzleSlots::OnExit},
    /*  4 StateShuffle     */ {TPuzzleShapes::OnEnter, TPuzzleShapes::Update, TPuzzleShapes::OnExit},
    /*  5 StateMirrors     */ {TMirrorsPuzzle::OnEnter, TMirrorsPuzzle::Update, TMirrorsPuzzle::OnExit},
    /*  6 StateOverlay6    */ {NoLogic, NoLogic, NoLogic},
    /*  7 StateGame        */ {TWorld::ResetIfRequested, TWorld::Tick, TSession::OnLeaveGame},
    /*  8 StateReserved8   */ {NoLogic, NoLogic, NoLogic},
    /*  9 StateQuit        */ {NoLogic, NoLogic, NoLogic},
    /* 10 StateOverlay10   */ {NoLogic, NoLogic, NoLogic},
    /* 11 StateOverlay11   */ {NoLogic, NoLogic, NoLogic},
    /* 12 StateJournal     */ {NoLogic, NoLogic, NoLogic},
    /* 13 StateOverlay13   */ {NoLogic, NoLogic, NoLogic},
    /* 14 StateMap         */ {NoLogic, NoLogic, NoLogic},
    /* 15 StateReserved15  */ {NoLogic, NoLogic, NoLogic},
    /* 16 StateLoading     */ {NoLogic, NoLogic, NoLogic},
    /* 17 StateMainMenu    */ {NoLogic, NoLogic, NoLogic},
    /* 18 StateOptions     */ {NoLogic, NoLogic, NoLogic},
    /* 19 StateCredits     */ {NoLogic, NoLogic, NoLogic},
    /* 20 StateReserved20  */ {NoLogic, NoLogic, NoLogic},
    /* 21 StateOverlay21   */ {NoLogic, NoLogic, NoLogic},
    /* 22 StateSplash      */ {NoLogic, NoLogic, NoLogic},
    /* 23 StateReserved23  */ {NoLogic, NoLogic, NoLogic},
    /* 24 StateTextInput   */ {NoLogic, NoLogic, NoLogic},
    /* 25 StateProfiles    */ {NoLogic, NoLogic, NoLogic},
};
static_assert(sizeof kLogicTable / sizeof kLogicTable[0] == kAppStateCount, "one row per application state");

const TLogicHandlers* g_logic = kLogicTable;

// The puzzles' script rows close a puzzle's screen and look for a box over it through this
// table, since the script layer does not include the screens.
const TPuzzleScreens kPuzzleScreens = {
    {TWordRiddlesScreen::Leave, TShuffleScreen::Leave, TMirrorsPuzzleScreen::Leave},
    TMessageBox::IsVisible,
    TMessageBox::GetCallerState,
};

bool IsState(int32_t state) { return state >= 0 && state < kAppStateCount; }

// Sleeps for all but the last millisecond of the frame and spins on the clock for that one, so
// the frame ends on time without keeping a core busy. The comparison is a wrapping difference.
void WaitForFrameEnd(uint32_t start) {
    for (;;) {
        uint32_t elapsed = TimeGetTime() - start;
        if (elapsed >= kFrameMs) return;
        uint32_t left = kFrameMs - elapsed;
        if (left > 1) {
            SleepMilliseconds(left - 1);
        } else if (IsVirtualClock()) {
            SleepMilliseconds(1);  // a virtual clock moves only when slept on
        }
    }
}
}  // namespace

TApplication::TApplication() {
    Init();
    UsePuzzleScreens(&kPuzzleScreens);
}

void TApplication::Init() {
    m_prevState = kNoAppState;
    m_state = kNoAppState;
    m_nextState = StateSplash;
    m_totalTicks = 0;
    m_ticksInState = 0;
    m_continueFlag = 0;
    m_reserved = 0;
}

void TApplication::SetNextState(int32_t state) {
    if (IsState(state)) m_nextState = state;
}

void TApplication::SwitchState() {
    m_prevState = m_state;
    m_state = m_nextState;
}

void TApplication::EnterState() {
    m_ticksInState = 0;
    if (IsState(m_state)) g_logic[m_state].enter(this);
}

void TApplication::UpdateState() {
    ++m_totalTicks;
    ++m_ticksInState;
    if (IsState(m_state)) g_logic[m_state].update(this);
}

void TApplication::ExitState() {
    if (IsState(m_state)) g_logic[m_state].exit(this);
}

void TApplication::RunFramePasses() {
    InputFrame(this);
    UpdateState();
    ScreenFrame(this);
}

void TApplication::Step() {
    if (m_nextState != m_state) {
        if (m_state != kNoAppState) {
            InputLeave(this);
            ScreenLeave(this);
            ExitState();
        }
        SwitchState();
        EnterState();
        ScreenEnter(this);
        InputEnter(this);
    }
    if (m_nextState != m_state) return;

    // The frame is measured from here: the change above is not part of it.
    uint32_t start = TimeGetTime();
    RunFramePasses();
    if (GetFastSpeed() == 1 && m_state == StateGame && m_nextState == StateGame) {
        TGameScreen::DisableDrawing();
        RunFramePasses();
        TGameScreen::EnableDrawing();
    }
    WaitForFrameEnd(start);
}

void TApplication::Save(TSaveArchive* archive) {
    archive->WriteInt(kAppSaveVersion);
    archive->WriteInt(m_prevState);
    archive->WriteInt(m_state);
    archive->WriteInt(m_nextState);
    archive->WriteInt(m_totalTicks);
    archive->WriteInt(m_ticksInState);
    archive->WriteInt(m_continueFlag);
    archive->WriteInt(m_reserved);
}

void TApplication::Load(TSaveArchive* archive) {
    // Every version so far has the same layout, so the version is not tested.
    archive->SkipInt(kAppSaveVersion);
    int32_t states[3];
    for (int32_t& s : states) archive->ReadInt(&s);
    archive->ReadInt(&m_totalTicks);
    archive->ReadInt(&m_ticksInState);
    archive->ReadInt(&m_continueFlag);
    archive->ReadInt(&m_reserved);
    // A state is one of the 26 or none; another value would index past the state tables, so
    // the states are kept as they are and the load is refused.
    for (int32_t s : states) {
        if (s != kNoAppState && (s < 0 || s >= kAppStateCount)) {
            archive->MarkDamaged("application state", s);
            return;
        }
    }
    m_prevState = states[0];
    m_state = states[1];
    m_nextState = states[2];
}

void TApplication::RequestQuit() { SetNextState(StateQuit); }

// Before the first state change no sound exists yet (the splash state makes it), so focus
// changes while the window is being made leave the sound alone.
void TApplication::OnDeactivate() {
    if (m_state != kNoAppState) {
        TSoundSystem::PauseEffects();
        TMusic::PauseCurrent();
    }
    if (m_state == StateGame) SetNextState(StateInGameMenu);
}

void TApplication::OnActivate() {
    if (m_state == kNoAppState) return;
    // The in-game menu keeps the effects paused while it is open.
    if (m_state != StateInGameMenu) TSoundSystem::ResumeEffects();
    TMusic::ResumeCurrent();
}

void TApplication::OnChar(char16_t unit) {
    if (m_state == StateTextInput) TTextInput::OnChar(unit);
}

void TApplication::UseLogicTable(const TLogicHandlers* table) { g_logic = table ? table : kLogicTable; }
