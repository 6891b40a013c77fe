#include "sim/WorldSave.h"

#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "puzzles/Puzzles.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"

namespace {

int32_t g_loadedVersion = kWholeGameVersion;
bool g_loadingNoWorld = false;

void SaveVersion(TSaveArchive* a) { a->WriteInt(kWholeGameVersion); }
// No test is made on the version; only the requested state's row reads it.
void LoadVersion(TSaveArchive* a) { a->ReadInt(&g_loadedVersion); }

// The walk-node states as the map saves them; a state that is none of the three is damage.
void LoadNodeStates(TSaveArchive* a) {
    TNodeStates::Load(a);
    for (int32_t n = 0; n < kMaxWayNodes; ++n) {
        const int32_t s = TNodeStates::GetState(n);
        if (s != kNodeFree && s != kNodeOccupied && s != kNodeBlocked) {
            a->MarkDamaged("walk-node state", s);
            return;
        }
    }
}

void LoadRequestedState(TSaveArchive* a) { TSession::LoadRequestedState(a, g_loadedVersion); }

const TWholeGameRow kRows[kWholeGameRowCount] = {
    /*  1 */ {"whole-game version", SaveVersion, LoadVersion},
    /*  2 */ {"camp state", TCampState::Save, TCampState::Load},
    /*  3 */ {"walkers", TWalkers::Save, TWalkers::Load},
    /*  4 */ {"walk-node states", TNodeStates::Save, LoadNodeStates},
    /*  5 */ {"game counters", TGameCounters::Save, TGameCounters::Load},
    /*  6 */ {"characters", TCharacters::Save, TCharacters::Load},
    /*  7 */ {"map objects", TMapObjects::Save, TMapObjects::Load},
    /*  8 */ {"items", TItems::Save, TItems::Load},
    /*  9 */ {"collections", TCollections::Save, TCollections::Load},
    /* 10 */ {"buildings", TBuildings::Save, TBuildings::Load},
    /* 11 */ {"puzzles", TPuzzles::Save, TPuzzles::Load},
    /* 12 */ {"world-hold flag", TSession::SaveHoldFlag, TSession::LoadHoldFlag},
    /* 13 */ {"pair-event countdown", TSession::SavePairCountdown, TSession::LoadPairCountdown},
    /* 14 */ {"application-state request", TSession::SaveRequestFlag, TSession::LoadRequestFlag},
    /* 15 */ {"requested application state", TSession::SaveRequestedState, LoadRequestedState},
    /* 16 */ {"world ticks", TSession::SaveWorldTicks, TSession::LoadWorldTicks},
};

// The camp section's zone, read ahead without moving: it follows the whole-game version and the
// section's first six values. None only when the block was saved with no world built.
bool SavedWithNoWorld(const TSaveArchive* a) {
    const int32_t at = a->GetReadPos() + 4 * 7;
    if (at + 4 > a->GetSize()) return false;
    const uint8_t* b = a->GetData() + at;
    const uint32_t zone = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    return zone == static_cast<uint32_t>(kNone);
}

}  // namespace

const TWholeGameRow* GetWholeGameRows() { return kRows; }

void SaveAllSubsystems(TSaveArchive* a) {
    for (const TWholeGameRow& row : kRows) {
        if (row.save) row.save(a);
    }
}

bool IsLoadingNoWorld() { return g_loadingNoWorld; }

void LoadAllSubsystems(TSaveArchive* a) {
    g_loadingNoWorld = SavedWithNoWorld(a);
    TWorld::Clear();
    if (!g_loadingNoWorld) TWorld::NewGame();
    g_loadedVersion = kWholeGameVersion;
    for (const TWholeGameRow& row : kRows) {
        if (a->IsDamaged() || a->IsOverrun()) break;
        if (row.load) row.load(a);
    }
    g_loadingNoWorld = false;
    if (a->IsOverrun() && !a->IsDamaged()) a->MarkDamaged("whole-game block cut short at byte", a->GetReadPos());
    if (!a->IsDamaged()) return;
    // Whatever was laid over the new game before the damage goes: the game starts afresh.
    TWorld::Clear();
    TWorld::NewGame();
}
