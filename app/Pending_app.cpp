// Placeholders for services that other modules are building at the same time; they are removed
// when the owning modules land. Each does nothing.
#include "engine/Music.h"
#include "engine/SoundSystem.h"

void TSoundSystem::PauseEffects() {}
void TSoundSystem::ResumeEffects() {}
void TSoundSystem::StopAll() {}
void TMusic::PauseCurrent() {}
void TMusic::ResumeCurrent() {}
