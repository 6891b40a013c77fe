#include "script/EventSounds.h"

// The event sounds are not built yet.
void TEventSounds::Init() {}
void TEventSounds::Update(TApplication*) {}
void TEventSounds::StopVoices(int32_t) {}
