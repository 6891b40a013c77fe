#pragma once
// The input layer's own memory, kept for the whole run: the flags with which the game view's
// input blocks the camp view and the panels, the last screen-fade state it saw, the puzzle
// screens' drag flags and the camp map's button edges. Four of them are saved with a game (the
// input-state section, right after the game part). Also the start that every input frame of the
// screens shares. Main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kInputStatesVersion = 2;

// The camp view's own block flag lives with the camp view (TMapInput, ui/MapInput.h); the
// input-state section saves it with these.
struct TInputLayerFlags {
    int32_t hudBlocked = 0;           // 1 while a screen fade runs
    int32_t charPanelBlocked = 0;     // 1 while a screen fade runs
    int32_t lastFadeState = 2147483647;  // the fade state the previous game-view frame saw
    int32_t wordRiddlesDrag = 0;      // 1 while a tile is dragged
    int32_t mirrorsDrag = 0;
    int32_t mapPrevHeld = 0;          // the camp map's left-button edges; never cleared
    int32_t mapHeld = 0;
    int32_t mapPrevClicked = 0;
    int32_t mapClicked = 0;
};

TInputLayerFlags& InputLayerFlags();
// Back to the values at start, the camp view unblocked (tests).
void ResetInputLayerFlags();

// One frame of a button's edge: previous := current, current := now. Answers 1 when now is set
// and was not at the previous frame (the camp map's press and click).
int32_t StepEdge(int32_t* previous, int32_t* current, int32_t now);

// The input-state save section: version 2, then four sub-sections of version 1 and one value
// each: the last fade state, the character-panel block, the HUD block, the camp-view block.
// A version-1 section has no camp-view block; loading one keeps the flag as it is.
void SaveInputStates(TSaveArchive* archive);
void LoadInputStates(TSaveArchive* archive);

// The start of an input frame: polls the devices (a failed poll posts a close request to the
// main window and the frame goes on with the last state read), picks the cursor by whether the
// pointer is inside the window and stores the pointer for the cursors. Returns the mouse record
// with the pointer, the left button held and clicked and the application; the caller adds the
// inside and pressed flags where its receivers read them.
TMouseState BeginInputFrame(TApplication* application);
// The record without polling (the screens that set the cursor before they poll).
TMouseState ReadMouseState(TApplication* application);
// The poll of step 1 alone.
void PollInputDevices();
