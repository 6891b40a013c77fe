#pragma once
// What the storyline's tests ask of the camp they play on: the zone a map object lies in, whether
// a building carries the storyline's marker, a hire row's price; and the story's store built as a
// new game builds it, for the tests that read the scripts only.
#include <cstdint>

#include "core/None.h"
#include "map/CampLayout.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "script/ScriptStore.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/LayoutRows.h"
#include "ui/JournalTables.h"
#include "ui/Markers.h"

namespace story_test {

// The tag of the marker the chapters set on the building they are about.
constexpr int32_t kBuildingMarkerTag = 25;

// The zone of a map object: a dig site's own, another object's by the zone area it stands in.
inline int32_t ZoneOf(int32_t id) {
    for (const TCampDigSiteRow& site : kCampDigSites)
        if (site.id == id) return site.zone;
    for (const TLayoutObjectRow& row : kLayoutObjectRows) {
        if (row.id != id) continue;
        for (int32_t a = 0; a < kCampZoneAreaCount; ++a) {
            const TCampZoneArea& z = kCampZoneAreas[a];
            if (row.x >= z.x0 && row.x < z.x1 && row.y >= z.y0 && row.y < z.y1) return z.zone;
        }
    }
    return kNone;
}

// The building carries the chapters' marker.
inline bool BuildingMarked(int32_t building) {
    int32_t slot = kNone;
    if (!TBuildings::FindById(building, &slot)) return false;
    for (int32_t i = 0; i < TMarkers::Count(); ++i) {
        const TMarker* m = TMarkers::Get(i);
        if (m->kind == 3 && m->key == slot && m->tag == kBuildingMarkerTag && m->references > 0) return true;
    }
    return false;
}

// The price of the character's hire row; kNone when it has none.
inline int32_t HirePrice(int32_t character) {
    for (const THireRow& row : kHireRows)
        if (row.character == character) return row.price;
    return kNone;
}

// The storyline's store over a fresh way graph (its node points), puzzles and camp.
inline void BuildTheStoryStore() {
    TWayGraph::Rebuild();
    TPuzzles::Reset();
    TCampState::Reset();
    TScriptStore::Reset();
}

}  // namespace story_test
