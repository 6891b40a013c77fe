#pragma once
// The camp's placeholder pictures, each drawn from what the game's view tables make of its id
// (tools/data/CampRoles.h): the characters, the dog and what is drawn with them (shadow, ring,
// markers, status icons, balloons, portraits), the map objects and buildings with their hit
// masks, and the finds.
#include "tools/data/ArchiveEncoder.h"

// Each fills the picture of an id of its topic; false for any other id.
bool CharacterPicture(int id, TArchiveAnimation* out);
bool CampPicture(int id, TArchiveAnimation* out);
bool ItemPicture(int id, TArchiveAnimation* out);

// Whether building `buildingId`'s hit mask leaves out the map point (dx, dy) from its view point:
// a point on a picture of a map object the building does not own, or where the pointer is while a
// carried character's feet stand on one. A drop there is the object's alone.
bool IsLeftOutOfMask(int buildingId, int dx, int dy);
