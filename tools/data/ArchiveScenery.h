#pragma once
// The camp scenery's and the birds' placeholder pictures, drawn from the scenery table the game
// shows them by (ui/CampScenery.h): ponds in the back layer, rubble, ruins and bushes sorted with
// the buildings, tree crowns and rocks in front, a banner for the scenes' extra picture, and the
// birds of the scenes' flight.
#include "tools/data/ArchiveEncoder.h"

// Fills the picture of a scenery or bird animation; false for another id.
bool SceneryPicture(int id, TArchiveAnimation* picture);
