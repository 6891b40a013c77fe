#pragma once
// What each camp animation of the archive stands for, read from the game's own view tables (the
// avatars', the walkers', the map objects', the buildings', the items', the balloons', the
// status icons', the scenery's): one role per animation id, with every place that shows it.
// The placeholder pictures are drawn from it, and the data tests check it: an id given two
// roles (a brushing table's picture that is also a dig site's, say) is a clash. Entries that the
// game can never reach (levels above a tent's highest, states a building never enters) give no
// role. Built once, on first use.
#include <cstdint>
#include <string>
#include <vector>

#include "core/None.h"

enum TCampRoleKind : int32_t {
    kRoleNone = 0,
    kRoleFigure,          // owner: the look (character id; 20 looks like 4, 21 like 9)
    kRoleWalker,          // owner 0: the dog's look
    kRoleShadow,
    kRoleRing,
    kRoleSurveyMarker,
    kRoleTargetMarker,
    kRoleStatusIcon,      // owner: the icon's animation id
    kRoleBalloon,         // owner: line feeds 0..6
    kRolePortrait,        // owner: set 1..3
    kRoleObjectBody,      // owner: map-object type
    kRoleObjectOverlay,   // owner: map-object type
    kRoleGlint,           // owner: item group
    kRoleHitMask,         // owner none: a footprint any views may share
    kRoleBuildingBody,    // owner: building type (kNone for the id the camp does not build)
    kRoleSeeThrough,      // owner: building type
    kRoleBed,             // owner: building type
    kRoleStage,           // owner: the restoration state it shows
    kRoleItem,            // owner: the kind of find (0..11), 100 + building for a piece, 200 the pickup find
    kRoleJournal,         // owner: the kind of find
    kRoleCollection,      // owner: collection
    kRoleScenery,         // owner: scenery row
    kRoleBird,
};

// One place an id is shown, by kind:
// figure: a = character id, b = state, c = direction (walking) or facing (posed), d = 1 at a
//   puzzle building; walker: a = walker id, b = state, c = direction;
// portrait: a = character type; object body/overlay: a = map-object id, b = state or dig code,
//   c, d = the overlay's offset; glint: a = group; hit mask: a = 0 map object / 1 building,
//   b = its id; building body: a = id, b = state or level; see-through: a = id, b = level;
//   bed: a = id, b = bed, c, d = its offset; stage: a = id, c, d = its offset; item: a = item,
//   b = location kind; journal: a = item; scenery: a = row.
struct TCampUse {
    int32_t a = kNone, b = kNone, c = kNone, d = kNone;
};

struct TCampRole {
    int32_t kind = kRoleNone;
    int32_t owner = kNone;
    std::vector<TCampUse> uses;
};

// The role of animation id (kind none for an id no camp table names, and outside the archive).
const TCampRole& GetCampRole(int32_t id);
// One line per id given a second role, naming both.
const std::vector<std::string>& GetCampRoleClashes();
// The look of a character id: ids 20 and 21 are 4 and 9 in the scenes.
int32_t GetFigureLook(int32_t characterId);
// The kind of find a generic item's name names (its key's number modulo 12); kNone for others.
int32_t GetFindKind(int32_t item);
