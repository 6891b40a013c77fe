/*
 * Makes the still picture that lies behind a dialog or the camp map. Each maker draws render lists
 * into the frame, applies the effect and saves the frame, in that order. MakeModalBackdrop finds
 * the drawing function by caller state in a table, while MakeCampBackdrop has its list fixed.
 */
#include "screens/Backdrop.h"

#include "app/Application.h"
#include "engine/Blitter.h"
#include "engine/Video.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/ShuffleScreen.h"
#include "screens/WordRiddlesScreen.h"
#include "ui/Camera.h"
#include "ui/Journal.h"

namespace {
struct TBackdropRow {
    int32_t callerState;
    void (*draw)();
};

// The camp behind a dialog opened from the game or the in-game menu: its backdrop copy and the
// panel, drawn as the game screen's frame left them.
void DrawGameBackdrop() {
    // The world list is drawn relative to the view origin, so the camera position must be set
    // first.
    TVideo::SetViewOrigin(TCamera::GetX(), TCamera::GetY());
    DrawRenderList(TGameScreen::GetBackdropList(), kDrawWorld, nullptr, nullptr);
    DrawRenderList(TGameScreen::GetScreenList(), kDrawScreen, nullptr, nullptr);
}

void DrawList(TRenderList* list) { DrawRenderList(list, kDrawScreen, nullptr, nullptr); }
// The puzzles and the journal show their own last frame.
void DrawWordRiddlesBackdrop() { DrawList(TWordRiddlesScreen::GetRenderList()); }
void DrawShuffleBackdrop() { DrawList(TShuffleScreen::GetRenderList()); }
void DrawMirrorsBackdrop() { DrawList(TMirrorsPuzzleScreen::GetRenderList()); }
void DrawJournalBackdrop() { DrawList(TJournal::GetRenderList()); }

// Looked up by state, so the order of rows does not matter. A new screen that opens dialogs needs
// a row here to be redrawn.
const TBackdropRow kBackdrops[] = {
    {StateInGameMenu, DrawGameBackdrop},
    {StateWordRiddles, DrawWordRiddlesBackdrop},
    {StateShuffle, DrawShuffleBackdrop},
    {StateMirrors, DrawMirrorsBackdrop},
    {StateGame, DrawGameBackdrop},
    {StateJournal, DrawJournalBackdrop},
    {StateMainMenu, DrawMenuBackdrop},
    {StateProfiles, DrawMenuBackdrop},
};
}  // namespace

void MakeCampBackdrop() {
    TVideo::SetViewOrigin(TCamera::GetX(), TCamera::GetY());
    DrawRenderList(TGameScreen::GetBackdropList(), kDrawWorld, nullptr, nullptr);
    TVideo::ApplyEffect(0);
    TVideo::SaveFrame();
}

void DrawMenuBackdrop() { DrawRenderList(TMainMenu::GetRenderList(), kDrawScreen, nullptr, nullptr); }

void MakeModalBackdrop(int32_t callerState) {
    for (const TBackdropRow& row : kBackdrops)
        if (row.callerState == callerState) row.draw();
    // Runs for a caller without a row too. It must precede SaveFrame, or the saved copy would keep
    // its full colours.
    TVideo::ApplyEffect(0);
    TVideo::SaveFrame();
}
