#pragma once
// The camp screen's interface pictures in the placeholder archive: the HUD's panels, minimap,
// log and tooltips, the staff and character panels with their bars, buttons and portraits, the
// notices' and collections' icons, the information cards, the tip balloon, the highlights and
// markers, the counters and Puzzle buttons over the camp.
#include "tools/data/ArchiveEncoder.h"

// True, with the picture, for an id the camp's interface draws.
bool HudPicture(int id, TArchiveAnimation* out);
