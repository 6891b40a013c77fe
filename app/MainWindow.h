#pragma once
// The main window's side of the program: where it is placed, what its events do, the main loop
// that drives the application one turn at a time, and the data-version check of start-up.
// Main thread only.
#include <cstdint>

#include "platform/Window.h"
#include "platform/WorkArea.h"

constexpr int kClientWidth = 1024;
constexpr int kClientHeight = 768;
// An inactive full-screen turn, or one before a video mode is chosen, runs no step and waits this
// long, so an unfocused game stays idle. An inactive windowed turn waits until the next 40 ms
// frame is due and presents the last frame again.
constexpr uint32_t kInactiveTurnWaitMs = 5;

// The outer window rectangle for the 1024 by 768 client area centred in the work area. A client
// corner left or above the work area is moved to 0; a frame that then starts off the screen
// shifts the whole window right (down) until its outer edge is at 0.
TRect PlaceMainWindow(const TRect& workArea);

// 1 when the data folder must be filled again, 0 when its "trd.ver" holds exactly the UTF-16LE
// units of the version text (no terminator). A missing, unreadable or different file gives 1.
int CheckDataVersion(const char* dataFolder, const char16_t* version);

void PaintBlack(TPlatformWindow* window);

// The window procedure: the reactions to one window event. They only set flags and the next
// state, pause or resume sound and pass typed characters on; no state change happens here.
void MainWindowProc(const TWindowEvent& event);

// Destroys the main window (the handle where GetMainWindowRef points becomes null); its
// destruction posts the quit message.
void DestroyMainWindow();

// One turn of the main loop: the drain, then by the window's state a step, the inactive
// behaviour and the client-size repair. A pending close (quit state requested) is stepped into
// whether or not the window has the focus. False when the drain held the quit message.
bool RunMainLoopTurn();
void RunMainLoop();
// A function run at the start of every turn, before the drain (null: none). The play tests
// drive the game through it: each turn's input, window events and checkpoints.
void SetMainLoopTurnHook(void (*hook)());

// The loop's own flags: the focus-lost flag (set by every focus loss, cleared by inactive turns
// once a video mode is chosen) and the posted quit message. Both start at 0.
int32_t GetFocusLostFlag();
bool IsQuitPosted();
void ResetMainLoop();
