#include "screens/QuitState.h"

#include "app/MainWindow.h"
#include "core/None.h"
#include "core/ProcessFlags.h"
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/Music.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "screens/CampMap.h"

void QuitStateEnter(TApplication*) {
    // The playlists stop with their sounds, so that the update does not start their next track.
    TMusic::StopAll();
    TSoundSystem::StopAll();
    TSoundSystem::Update(nullptr);
    TFonts::Free();
    CloseAnimationPak();
    TCampMap::Free();
    TVideo::Shutdown(1);
    // No video mode any more: the loop neither steps nor presents until the quit message ends it.
    SetWindowedFlag(kNone);
    DestroyMainWindow();
}
