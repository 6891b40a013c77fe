#pragma once
// The still behind the modal screens: on entering, they draw their caller's screen again, turn
// the frame grey and keep it as the backup frame, which every later frame restores before it
// draws the dialog over it. Which lists a caller draws is a table by caller state; a caller
// without a row leaves the frame as last presented.
#include <cstdint>

// The panel every dialog over another screen is drawn on: transparent round a centred panel.
constexpr int32_t kDialogPanel = 1769;

// Draws the caller's lists (when it has a row), greys the frame and saves it.
void MakeModalBackdrop(int32_t callerState);
// The camp behind the journal and the camp map: the game screen's backdrop copy alone, at the
// camera, greyed and saved.
void MakeCampBackdrop();
// The menu's list drawn into the frame: the backdrop of the main menu, its options and profiles
// screens and the dialogs over them.
void DrawMenuBackdrop();
