#include "screens/Backdrop.h"

#include "app/Application.h"
#include "engine/Blitter.h"
#include "engine/Video.h"
#include "screens/MainMenu.h"

namespace {
struct TBackdropRow {
    int32_t callerState;
    void (*draw)();
};

// The game, the in-game menu, the puzzles and the journal add their rows with their screens.
const TBackdropRow kBackdrops[] = {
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
