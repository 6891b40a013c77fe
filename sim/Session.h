#pragma once
// The few values of a game that belong to no module, and the pair event. The world-hold flag
// (scripts hold the world for cut-scenes), the new-game request (the main menu), the pair-event
// countdown, a deferred application-state request that the next world tick performs, and the
// world tick counter. Static values for the whole run; a new game sets them as a restart of the
// program would (the countdown drawn anew); the whole-game save holds all but the request flag
// of a new game. Main thread only.
#include <cstdint>

#include "core/None.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kPairCountdownBase = 6000;     // the pair event comes every 6,000..7,500 ticks
constexpr int32_t kPairCountdownSpread = 1501;

class TSession {
public:
    // Leave of the game state: quitting (9), the main menu (17) and the credits (19) clear the
    // world; the states entered over the game leave it untouched.
    static void OnLeaveGame(TApplication* application);

    static void SetWorldPaused(int32_t flag);
    static int32_t IsWorldPaused();
    // Stores the flag and the state; the next world tick performs a request with flag 1.
    static void RequestAppState(int32_t flag, int32_t state);
    static int32_t GetAppStateRequestFlag();
    static int32_t GetRequestedAppState();
    // The next entry into the game state builds a new world.
    static void RequestNewGame();
    static int32_t IsNewGameRequested();
    // Answers the request and clears it.
    static int32_t TakeNewGameRequest();
    static int32_t GetWorldTicks();
    static int32_t GetPairCountdown();

    // The new game's values: hold flag, request and requested state as at program start, world
    // ticks 0, the pair-event countdown drawn (6000 + rand() % 1501).
    static void StartNewGame();
    // Hold flag 0, request flag 0, requested state none (leaving a game).
    static void ResetRunValues();
    // The tick's closing steps: a pending request performed on the application, world ticks + 1.
    static void EndWorldTick(TApplication* application);
    // Once per unheld world tick: when the countdown reaches 0 (or below), a single hired active
    // character that may pair is drawn and, with the blossom factor's chance, paired with one
    // of the other pair group; the countdown is drawn anew.
    static void TickPairEvent();

    // The whole-game block's last rows, each one int32.
    static void SaveHoldFlag(TSaveArchive* archive);
    static void LoadHoldFlag(TSaveArchive* archive);
    static void SavePairCountdown(TSaveArchive* archive);
    static void LoadPairCountdown(TSaveArchive* archive);
    static void SaveRequestFlag(TSaveArchive* archive);
    static void LoadRequestFlag(TSaveArchive* archive);
    static void SaveRequestedState(TSaveArchive* archive);
    // Files of whole-game version 1 hold no requested state: the main menu (17) is taken.
    static void LoadRequestedState(TSaveArchive* archive, int32_t wholeGameVersion);
    static void SaveWorldTicks(TSaveArchive* archive);
    static void LoadWorldTicks(TSaveArchive* archive);
};

// 0.0 below three blossoming flower beds (enabled, open, in flower), 0.7 for three or four, 1.0
// for five or more.
float GetBlossomFactor();
