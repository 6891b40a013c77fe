/*
 * Holds the input layer's flags in one static record, moves four values between memory and a save
 * section, and gathers the device state with which an input frame begins. Saving and loading walk
 * through the same values in the same order, so a change to one needs its match in the other. The
 * camp-view block is not in the record and passes through TMapInput on both ways.
 */
#include "screens/InputStates.h"

#include "core/MainWindowRef.h"
#include "core/SaveArchive.h"
#include "engine/Cursors.h"
#include "engine/Input.h"
#include "platform/Window.h"
#include "ui/MapInput.h"

namespace {
TInputLayerFlags g_flags;

// The 1 in front of the value is the number LoadValue passes to SkipInt; the two helpers must keep
// the same layout.
void SaveValue(TSaveArchive* archive, int32_t value) {
    archive->WriteInt(1);
    archive->WriteInt(value);
}

void LoadValue(TSaveArchive* archive, int32_t* value) {
    archive->SkipInt(1);
    archive->ReadInt(value);
}
}  // namespace

TInputLayerFlags& InputLayerFlags() { return g_flags; }

void ResetInputLayerFlags() {
    g_flags = TInputLayerFlags();
    TMapInput::SetBlocked(0);
}

// With both fields 0 and now 5, current becomes 1 and the answer is 1; a second call with 5 moves
// that 1 to previous and answers 0.
int32_t StepEdge(int32_t* previous, int32_t* current, int32_t now) {
    *previous = *current;
    *current = now ? 1 : 0;
    return *current == 1 && *previous == 0 ? 1 : 0;
}

void SaveInputStates(TSaveArchive* archive) {
    archive->WriteInt(kInputStatesVersion);
    SaveValue(archive, g_flags.lastFadeState);
    SaveValue(archive, g_flags.charPanelBlocked);
    SaveValue(archive, g_flags.hudBlocked);
    SaveValue(archive, TMapInput::IsBlocked());
}

void LoadInputStates(TSaveArchive* archive) {
    int32_t version = 0;
    archive->ReadInt(&version);
    // Only versions 1 and 2 exist; another layout cannot be read.
    if (version < 1 || version > kInputStatesVersion) {
        archive->MarkDamaged("input states", version);
        return;
    }
    LoadValue(archive, &g_flags.lastFadeState);
    LoadValue(archive, &g_flags.charPanelBlocked);
    LoadValue(archive, &g_flags.hudBlocked);
    // A version 1 section ends after three values, so a fourth read would run into the data behind
    // it.
    if (version >= 2) {
        int32_t blocked = TMapInput::IsBlocked();
        LoadValue(archive, &blocked);
        TMapInput::SetBlocked(blocked);
    }
}

void PollInputDevices() {
    if (!TInput::Poll(GetMainWindowRef())) PostCloseRequest(*GetMainWindowRef());
}

TMouseState ReadMouseState(TApplication* application) {
    TMouseState mouse = {};
    mouse.x = TInput::GetMouseX();
    mouse.y = TInput::GetMouseY();
    mouse.leftHeld = TInput::IsLeftDown();
    mouse.leftClicked = TInput::WasLeftClicked();
    mouse.application = application;
    return mouse;
}

TMouseState BeginInputFrame(TApplication* application) {
    // The poll comes first, so the cursor choice and the mouse record below use this frame's
    // state.
    PollInputDevices();
    TCursors::SetCurrent(TInput::IsInsideWindow() ? kCursorPointer : kCursorArrow);
    TCursors::SetMouseX(TInput::GetMouseX());
    TCursors::SetMouseY(TInput::GetMouseY());
    return ReadMouseState(application);
}
