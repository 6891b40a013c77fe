// Placeholders for services owned by modules built on other branches, so that this branch links.
// They are removed when the owning modules land.
#include "app/Application.h"

void TApplication::Save(TSaveArchive*) {}
void TApplication::Load(TSaveArchive*) {}
