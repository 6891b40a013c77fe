#pragma once
// The journal's and the camp map's pictures in the placeholder archive: the book, its tabs and
// buttons, the storyline's scenes, the collections' rows, slots and finds, the hire and upgrade
// cards with the third portrait set and the tents, and the camp map's frame and marks.
#include "tools/data/ArchiveEncoder.h"

// True, with the picture, for an id the journal or the camp map draws.
bool JournalPicture(int id, TArchiveAnimation* out);
