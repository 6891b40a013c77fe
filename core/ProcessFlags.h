#pragma once
// The process-wide flags that the window, the video device, the input set-up, the game screen and
// the scripts share, and the fast-speed save section. Main thread only.
#include <cstdint>

class TSaveArchive;

// 1 while the main window has the focus.
int32_t IsWindowActive();
void SetWindowActive(int32_t value);
// 1 windowed, 0 full screen, none (INT_MAX) before the first display mode is applied.
int32_t GetWindowedFlag();
void SetWindowedFlag(int32_t value);
// 1 once the main window has been made and shown.
int32_t GetWindowShown();
void SetWindowShown(int32_t value);
// 1 while the game runs two passes a frame.
int32_t GetFastSpeed();
void SetFastSpeed(int32_t value);
// The fast-speed section of a save: version 1, then the flag.
void SaveFastSpeed(TSaveArchive* archive);
void LoadFastSpeed(TSaveArchive* archive);

// Whether a 1024 by 768 window fits the work area; fixed at start-up.
bool CanRunWindowed();
void SetCanRunWindowed(bool value);
// The can-run-windowed rule on its own: the 1024 by 768 client area grown by the window frame
// fits the work area (equal sizes fit).
bool FitsWorkArea(int workWidth, int workHeight);
