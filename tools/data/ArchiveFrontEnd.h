#pragma once
// The front end's pictures in the placeholder archive: the main menu with its buttons, the
// dialog panel and its buttons, the caption card, the profiles list, the name field, the check
// boxes, the volume slider and the credits' background.
#include "tools/data/ArchiveEncoder.h"

// True, with the picture, for an id the front end draws.
bool FrontEndPicture(int id, TArchiveAnimation* out);
