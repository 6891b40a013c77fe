#pragma once
// The real built-in camp with characters: a seeded new game (sim/SimFixture.h), the nine zone
// masks of the placeholder data, characters made by TCharacters::Create, one world tick at a
// time, and the player's drop as the camp view makes it.
#include <gtest/gtest.h>

#include <string>

#include "core/Folders.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "map/ZoneMask.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"
#include "tests/support/TestSupport.h"

namespace test {

class CampTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        LoadMasksOnce();
    }

    // The masks stay bound for the rest of the program, as the loading screen leaves them.
    static void LoadMasksOnce() {
        static bool loaded = false;
        if (loaded) return;
        LinkGameData();
        // The masks are read from the working folder, the test's own, where the data is linked.
        InitFolders();
        for (int32_t z = 0; z < kZoneMaskCount; ++z) {
            const std::string name = "GameData/Mask" + std::to_string(z + 1) + ".bin";
            LoadMaskFile(GetZoneMask(z), name.c_str());
        }
        loaded = true;
    }

    // A character made as the scripts make one, standing on `node`.
    static TCharacter* Add(int32_t id, int32_t node, int32_t firstType, int32_t firstLevel, int32_t secondType = kNone,
                           int32_t secondLevel = 0, int32_t hired = 1) {
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = node;
        spec.firstSkillType = firstType;
        spec.firstSkillLevel = firstLevel;
        spec.secondSkillType = secondType;
        spec.secondSkillLevel = secondLevel;
        spec.hired = hired;
        const int32_t slot = TCharacters::Create(spec);
        return TCharacters::Get(slot);
    }

    static TPackedPosition NodePoint(int32_t node) { return *TWayGraph::GetNodePoint(0, node); }

    // The camp view's drop: picked up, ticks into awaiting the order (one, or two for a character
    // made this tick), moved over the target, released with what lies under it, one tick for the
    // decision.
    void Drop(TCharacter* c, TPackedPosition at, int32_t mapObject, int32_t building, int32_t item) {
        c->RequestOrder();
        for (int32_t i = 0; i < 3 && c->GetState() != kStateAwaitingOrder; ++i) Ticks(1);
        c->SetPos(at.x, at.y);
        c->GiveOrder(mapObject, building, item);
        Ticks(1);
    }

    // Ticks spent in the character's current state until it is left, at most `limit`.
    int32_t TicksUntilLeft(const TCharacter* c, int32_t limit) {
        const int32_t s = c->GetState();
        int32_t n = 0;
        while (c->GetState() == s && n < limit) {
            Ticks(1);
            ++n;
        }
        return n;
    }

    // Ticks until the character is in `state`, at most `limit`; false when it never got there.
    bool TickUntilState(const TCharacter* c, int32_t state, int32_t limit) {
        for (int32_t i = 0; i < limit; ++i) {
            if (c->GetState() == state) return true;
            Ticks(1);
        }
        return c->GetState() == state;
    }
};

}  // namespace test
