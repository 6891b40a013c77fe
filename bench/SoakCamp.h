#pragma once
// The soak camp the benchmarks share: 25 seeded hired characters, some put to work by the
// player's drops, the rest wandering, every zone open, normal work speed, the dog roaming and the
// collections tracking; and the zone masks of the built data set it snaps its drops into.
// Needs QUORVEL_BUILD_DIR (the build folder holding GameData).
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/Application.h"
#include "map/ZoneMask.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "sim/World.h"

namespace soak_camp {

// The dog at its first roaming place with an empty attention meter, the collections tracking.
inline void SpawnRoamingDogAndTrack() {
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.meter = 0;
    dog.startNode = 7;
    TWalkers::Spawn(dog);
    TCollections::SetTracking(1);
}

// The nine zone masks of the built data set (the loading screen's work in the game); without them
// no drop is snapped into its zone, which changes nothing the benchmark measures.
inline bool LoadMasks() {
    bool all = true;
    for (int32_t z = 0; z < kZoneMaskCount; ++z) {
        std::vector<uint8_t> bytes;
        const std::string path = std::string(QUORVEL_BUILD_DIR) + "/GameData/Mask" + std::to_string(z + 1) + ".bin";
        if (!ReadWholeFile(path.c_str(), &bytes) || bytes.size() < 16) {
            all = false;
            continue;
        }
        const int32_t words = static_cast<int32_t>(bytes.size() / 4);
        int32_t* block = new int32_t[static_cast<size_t>(words)];
        std::copy(bytes.begin(), bytes.begin() + static_cast<long>(words) * 4, reinterpret_cast<uint8_t*>(block));
        if (!GetZoneMask(z)->Parse(block, words).empty()) all = false;
    }
    return all;
}

inline void Drop(TApplication* app, TCharacter* c, TPackedPosition at, int32_t mapObject, int32_t building, int32_t item) {
    c->RequestOrder();
    for (int32_t i = 0; i < 3 && c->GetState() != kStateAwaitingOrder; ++i) TWorld::Tick(app);
    c->SetPos(at.x, at.y);
    c->GiveOrder(mapObject, building, item);
    TWorld::Tick(app);
}

// 25 hired characters at seeded places with seeded skills; eleven of them are dropped on work:
// cooks at the stations, brushers and analysts at tables with finds, excavators at discovered
// sites, a surveyor on open ground, gardeners at flower beds. The others wander; the dog roams,
// the collections track.
inline void BuildFullCamp(TApplication* app) {
    SeedGameRandom(20261219);
    TCampState::SetFastWorkFlag(0);
    TWorld::NewGame();
    TCampState::OpenZone(8);
    for (int32_t b : {0, 2, 5, 6, 9, 10}) TBuildings::Get(b)->SetLevel(2);
    std::mt19937 rng(20261219);
    auto pick = [&rng](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
    const int32_t kWalkways[] = {0, 21, 37, 45, 52, 75, 79, 89, 96, 99, 122, 136, 143, 152, 159, 193, 201, 209, 214};
    for (int32_t id = 0; id < kCharacterTypeCount; ++id) {
        if (IsSceneCharacterType(id)) continue;
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = kWalkways[pick(19)];
        spec.firstSkillType = id % kSkillTypeCount;
        spec.firstSkillLevel = 3 + pick(8);
        spec.secondSkillType = (id + 2) % kSkillTypeCount;
        spec.secondSkillLevel = pick(6);
        spec.hunger = pick(300000);
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    // Finds waiting on the tables, discovered sites for the excavators.
    TMapObjects::Get(21)->GetDigSite()->entries[0].item = kNone;
    TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(2);
    TMapObjects::Get(24)->GetDigSite()->entries[0].item = kNone;
    TMapObjects::Get(2)->As<TAnalyzingTable>()->AddItem(4);
    for (int32_t site : {32, 33, 34}) TMapObjects::Get(site)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript);
    struct TWork { int32_t slot, mapObject; };
    // Slots by type: surveyors 0, 4, 8, ..; excavators 1, 5, ..; brushers 2, 6, ..; analysts 3,
    // 7, ..; cooks 4 + 5k among the types (the pool skips the scene types 20..24).
    const TWork kWork[] = {{4, 14}, {9, 15}, {2, 1}, {3, 2}, {1, 32}, {6, 33}, {11, 34}, {7, 91}, {12, 92}, {13, 93}};
    for (const TWork& w : kWork) Drop(app, TCharacters::Get(w.slot), TMapObjects::Get(w.mapObject)->GetPosition(nullptr), w.mapObject, kNone, kNone);
    Drop(app, TCharacters::Get(0), TPackedPosition(1290, 3040), kNone, kNone, kNone);
    SpawnRoamingDogAndTrack();
}

}  // namespace soak_camp
