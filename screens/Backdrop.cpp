#include "screens/Backdrop.h"

#include "app/Application.h"
#include "engine/Blitter.h"
#include "engine/Video.h"
#include "screens/MainMenu.h"
#include "screens/MirrorsPuzzleScreen.h"
#include "screens/ShuffleScreen.h"
#include "screens/WordRiddlesScreen.h"

namespace {
struct TBackdropRow {
    int32_t callerState;
    void (*draw)();
};

void DrawList(TRenderList* list) { DrawRenderList(list, kDrawScreen, nullptr, nullptr); }
// The puzzles show their own last frame.
void DrawWordRiddlesBackdrop() { DrawList(TWordRiddlesScreen::GetRenderList()); }
void DrawShuffleBackdrop() { DrawList(TShuffleScreen::GetRenderList()); }
void DrawMirrorsBackdrop() { DrawList(TMirrorsPuzzleScreen::GetRenderList()); }

// The game, the in-game menu and the journal add their rows with their screens.
const TBackdropRow kBackdrops[] = {
    {StateWordRiddles, DrawWordRiddlesBackdrop},
    {StateShuffle, DrawShuffleBackdrop},
    {StateMirrors, DrawMirrorsBackdrop},
    {StateMainMenu, DrawMenuBackdrop},
    {StateProfiles, DrawMenuBackdrop},
};
}  // namespace

void DrawMenuBackdrop() { DrawRenderList(TMainMenu::GetRenderList(), kDrawScreen, nullptr, nullptr); }

void MakeModalBackdrop(int32_t callerState) {
    for (const TBackdropRow& row : kBackdrops)
        if (row.callerState == callerState) row.draw();
    TVideo::ApplyEffect(0);
    TVideo::SaveFrame();
}
