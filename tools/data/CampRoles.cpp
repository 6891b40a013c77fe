/*
 * Works out what each archive animation is used for in the camp by asking the game's own lookup
 * tables, so a picture can be drawn to suit its uses. The first query builds one table that later
 * queries share. Figures, map objects, buildings, items and scenery are walked in that order, and
 * each picture found goes through one Add, which gives the animation a kind and an owner and
 * collects its uses. An animation claimed under two different kinds or owners keeps the first, and
 * the conflict is kept as text for the caller to read.
 */
#include "tools/data/CampRoles.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/AnimationCache.h"
#include "engine/Localization.h"
#include "sim/Buildings.h"
#include "sim/BuiltInLayout.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/BuildingViews.h"
#include "ui/CampScenery.h"
#include "ui/FlyingSprites.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/WalkerAvatars.h"

namespace {

// Indexed by the role kind, so the order must match the kRole constants. The names appear only in
// clash messages.
const char* const kKindNames[] = {
    "none", "figure", "walker", "shadow", "ring", "survey marker", "target marker", "status icon", "balloon",
    "portrait", "map-object body", "map-object overlay", "glint", "hit mask", "building body", "see-through body",
    "bed", "restoration stage", "item", "journal picture", "collection picture", "scenery", "bird",
};

// The status icons the icons' rules choose from.
const int32_t kStatusIcons[] = {1748, 1749, 1750, 1754, 1755, 1756, 1757, 1758, 1760, 1763, 1764, 1766};

// States each map-object type enters (a dig site's pictures go by its eight dig codes).
const int32_t kObjectColumns[kMapObjectTypeCount] = {2, 2, 8, 1, 4, 1, 2, 1, 4, 3};
// States each building type enters, for the types whose pictures go by state; the levels a
// tent reaches otherwise (0..3 for sleeping tents, 0..2 for the skill tents).
int32_t BuildingColumns(int32_t id, int32_t type) {
    // The state test comes first: a building with state bodies is counted in states, any other in
    // levels.
    if (HasBuildingStateBody(id)) {
        switch (type) {
            case kBuildingFoodStore: return 4;
            case kBuildingFortuneTeller: return 2;
            default: return 7;  // the puzzle buildings, and the id the camp does not build
        }
    }
    return type == kBuildingSleepingTent ? 4 : 3;
}

struct TRoles {
    TCampRole roles[kAnimationCount];
    std::vector<std::string> clashes;

    // The first claim fixes the animation's kind and owner. A later claim with the same pair only
    // appends its use, which is how several ids can share one picture. kNone means the lookup has
    // no picture and is skipped silently.
    void Add(int32_t id, int32_t kind, int32_t owner, TCampUse use) {
        if (id == kNone) return;
        if (id < 0 || id >= kAnimationCount) {
            clashes.push_back("animation " + std::to_string(id) + " (" + kKindNames[kind] + ") is not in the archive");
            return;
        }
        TCampRole& r = roles[id];
        if (r.kind == kRoleNone) {
            r.kind = kind;
            r.owner = owner;
        } else if (r.kind != kind || r.owner != owner) {
            // The conflicting use is dropped, so the uses of a role all fit its one kind and
            // owner.
            clashes.push_back("animation " + std::to_string(id) + " is a " + kKindNames[r.kind] + " of " +
                              std::to_string(r.owner) + " and a " + kKindNames[kind] + " of " + std::to_string(owner));
            return;
        }
        r.uses.push_back(use);
    }

    void AddFigures() {
        // A use holds the avatar id, the state, the direction (kNone when there is none) and a
        // variant. State 2 comes from the walking lookup and 26 to 28 from the posed one, so the
        // general loop skips them. Variant 1 of state 5 tells the puzzle dig apart from the
        // general picture of that state.
        for (int32_t id = 0; id < kAvatarTableRows; ++id) {
            const int32_t look = GetFigureLook(id);
            for (int32_t d = 0; d < kDirectionCount; ++d) Add(GetAvatarWalkingAnimation(id, d), kRoleFigure, look, {id, 2, d, 0});
            for (int32_t s = 0; s < kAvatarStateCount; ++s)
                if (s != 2 && s != 25 && (s < 26 || s > 28)) Add(GetAvatarGeneralAnimation(id, s), kRoleFigure, look, {id, s, kNone, 0});
            Add(GetAvatarPuzzleDigAnimation(id), kRoleFigure, look, {id, 5, kNone, 1});
            for (int32_t s = 26; s <= 28; ++s)
                for (int32_t f = 0; f < kDirectionCount; ++f) Add(GetAvatarPosedAnimation(s, id, f), kRoleFigure, look, {id, s, f, 0});
        }
        // Sets count from 1, portraits within a set from 0.
        for (int32_t set = 1; set <= kPortraitSetCount; ++set)
            for (int32_t t = 0; t < kPortraitCount; ++t) Add(GetPortraitAnimation(set, t), kRolePortrait, set, {t});
        // Owner 0 for all walkers lets different rows share a picture without a clash.
        for (int32_t w = 0; w < kWalkerAvatarRows; ++w) {
            for (int32_t d = 0; d < 8; ++d) Add(GetWalkerWalkingAnimation(w, d), kRoleWalker, 0, {w, 2, d});
            for (int32_t s = 0; s < kWalkerAvatarStateCount; ++s)
                if (s != 2 && s != 10) Add(GetWalkerGeneralAnimation(w, s), kRoleWalker, 0, {w, s, kNone});
        }
        Add(kShadowAnimation, kRoleShadow, 0, {});
        Add(kSelectionRingAnimation, kRoleRing, 0, {});
        Add(kSurveyMarkerAnimation, kRoleSurveyMarker, 0, {});
        Add(kTargetMarkerAnimation, kRoleTargetMarker, 0, {});
        for (int32_t icon : kStatusIcons) Add(icon, kRoleStatusIcon, icon, {});
        for (int32_t n = 0; n < kBalloonPictureCount; ++n) Add(GetBalloonAnimation(n), kRoleBalloon, n, {n});
    }

    void AddMapObjects() {
        for (int32_t id = 0; id < kMapObjectViewIds; ++id) {
            const int32_t type = GetBuiltInObjectSpec(id).type;
            // Checked before the type indexes kObjectColumns; an id rejected here gets no hit mask
            // role either.
            if (type < 0 || type >= kMapObjectTypeCount) continue;
            for (int32_t i = 0; i < kObjectColumns[type]; ++i) {
                Add(GetMapObjectBodyAnimation(id, i), kRoleObjectBody, type, {id, i});
                if (GetMapObjectOverlayPass(type) != kNone)
                    Add(GetMapObjectOverlayAnimation(id, i), kRoleObjectOverlay, type,
                        {id, i, GetMapObjectOverlayDx(id, i), GetMapObjectOverlayDy(id, i)});
            }
            // Masks carry no owner, so a map object and a building may use the same one. The first
            // value of the use tells them apart: 0 for an object, 1 for a building.
            Add(GetMapObjectHitMask(id), kRoleHitMask, kNone, {0, id});
        }
        for (int32_t g = 0; g < kGlintGroups; ++g) Add(GetGlintAnimation(g), kRoleGlint, g, {g});
    }

    void AddBuildings() {
        for (int32_t id = 0; id < kBuildingViewIds; ++id) {
            // Ids past the built-in specs are still walked, with kNone as their type.
            const int32_t type = id < kBuiltInBuildingCount ? GetBuiltInBuildingSpec(id).type : kNone;
            const bool byState = HasBuildingStateBody(id) != 0;
            const int32_t columns = BuildingColumns(id, type);
            for (int32_t i = 0; i < columns; ++i) {
                // The column i stands for a state or a level, and the other stays 0. For a
                // building that goes by level, i = 2 asks for state 0, level 2.
                const int32_t state = byState ? i : 0, level = byState ? 0 : i;
                Add(GetBuildingBodyAnimation(id, state, level), kRoleBuildingBody, type, {id, i});
                if (!byState) Add(GetBuildingSeeThroughAnimation(id, level), kRoleSeeThrough, type, {id, level});
                for (int32_t p = 0; p < kBuildingParts; ++p) {
                    const int32_t picture = GetBuildingPartAnimation(id, p, state, level);
                    if (picture == kNone) continue;
                    const int32_t dx = GetBuildingPartDx(id, p, state, level), dy = GetBuildingPartDy(id, p, state, level);
                    if (id < kLayoutBuildingRowCount && kLayoutBuildings[id].attachedCount > 0) {
                        // A tent's work place shows as the place itself.
                        const int32_t object = kLayoutBuildings[id].attached[p];
                        // Uses the same kind and owner as AddMapObjects, so a picture already
                        // claimed there as this object's body gains a use instead of clashing.
                        Add(picture, kRoleObjectBody, GetBuiltInObjectSpec(object).type, {object, 0});
                    } else if (type == kBuildingSleepingTent) {
                        Add(picture, kRoleBed, type, {id, p, dx, dy});
                    } else {
                        // The owner is the column, not the building type: different buildings may
                        // share a picture at the same stage, but one picture at two stages is a
                        // clash.
                        Add(picture, kRoleStage, i, {id, kNone, dx, dy});
                    }
                }
            }
            Add(GetBuildingHitMask(id), kRoleHitMask, kNone, {1, id});
        }
    }

    void AddItems() {
        for (int32_t item = 0; item < kMaxItemViews; ++item) {
            const int32_t owner = item < kLayoutItemCount ? kLayoutItems[item].owner : kNone;
            // One number holds three cases: an item with owner 7 gives 107, item 1 without an
            // owner gives 200, and the rest give their find kind, 0 to 11 or kNone.
            const int32_t look = owner != kNone ? 100 + owner : item == 1 ? 200 : GetFindKind(item);
            for (int32_t kind = 0; kind < kItemViewKinds; ++kind) Add(GetItemPicture(item, kind), kRoleItem, look, {item, kind});
            Add(GetItemJournalPicture(item), kRoleJournal, GetFindKind(item), {item});
        }
        for (int32_t c = 0; c < kCollectionLookups; ++c) Add(GetCollectionImage(c), kRoleCollection, c, {c});
    }

    void AddScenery() {
        // Each row is its own owner, so two rows naming the same animation are reported as a
        // clash.
        for (int32_t r = 0; r < kSceneryCount; ++r) Add(kSceneryRows[r].animation, kRoleScenery, r, {r});
        Add(kFlyingSpriteAnimation, kRoleBird, 0, {});
    }
};

const TRoles& Roles() {
    // Built once and not deleted, so the references handed out stay valid until the program ends.
    static TRoles* roles = [] {
        TRoles* r = new TRoles();
        r->AddFigures();
        r->AddMapObjects();
        r->AddBuildings();
        r->AddItems();
        r->AddScenery();
        return r;
    }();
    return *roles;
}

}  // namespace

const TCampRole& GetCampRole(int32_t id) {
    // Shared empty role returned for ids outside the archive.
    static const TCampRole none;
    if (id < 0 || id >= kAnimationCount) return none;
    return Roles().roles[id];
}

const std::vector<std::string>& GetCampRoleClashes() { return Roles().clashes; }

// Characters 20 and 21 take the looks of 4 and 9, so pictures shared within those pairs count as
// one owner.
int32_t GetFigureLook(int32_t characterId) {
    if (characterId == 20) return 4;
    if (characterId == 21) return 9;
    return characterId;
}

int32_t GetFindKind(int32_t item) {
    const int32_t text = GetItemNameTextId(item);
    if (text == kNone) return kNone;
    const char* key = TLocalization::GetKeyName(text);
    if (!key || strncmp(key, "GenericItem", 11) != 0) return kNone;
    // The number after the 11 letters of the prefix wraps at 12: "GenericItem14" gives 14 % 12 =
    // 2, the same kind as "GenericItem2".
    return atoi(key + 11) % 12;
}
