#include "screens/QuitState.h"

#include "app/MainWindow.h"
#include "core/ProcessFlags.h"
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"

void QuitStateEnter(TApplication*) {
    TSoundSystem::StopAll();
    TFonts::Free();
    CloseAnimationPak();
    TVideo::Shutdown();
    // No video mode any more: the loop neither steps nor presents until the quit message ends it.
    SetWindowedFlag(2147483647);
    DestroyMainWindow();
}
