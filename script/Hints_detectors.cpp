#include "script/Hints.h"

// The event detectors are not built yet.
void THints::Init() {}
void THints::EvaluateEvents(TApplication*) {}
int32_t THints::Fired(int32_t) { return 0; }
int32_t THints::GetParam(int32_t) { return 0; }
void THints::SaveDetectors(TSaveArchive*) {}
void THints::LoadDetectors(TSaveArchive*) {}
