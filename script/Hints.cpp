#include "script/Hints.h"

// The hint notices are not built yet.
void THints::Enable() {}
void THints::SetEnabled(int32_t) {}
void THints::Update() {}
void THints::SaveEnabled(TSaveArchive*) {}
void THints::LoadEnabled(TSaveArchive*) {}
