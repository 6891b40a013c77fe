// Placeholders for services that other modules are building at the same time; they are removed
// when the owning modules land. Each does nothing.
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/Music.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"

void TSoundSystem::PauseEffects() {}
void TSoundSystem::ResumeEffects() {}
void TSoundSystem::StopAll() {}
void TMusic::PauseCurrent() {}
void TMusic::ResumeCurrent() {}
void TFonts::Free() {}
void CloseAnimationPak() {}
void TVideo::Present(TPlatformWindow**) {}
void TVideo::Shutdown() {}
