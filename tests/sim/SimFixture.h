#pragma once
// A fresh camp for each test: a seeded generator, a new game, no fast-work flag; characters are
// staged by setting their fields (the game makes none yet). The world is cleared afterwards and
// the game's tick table given back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Walkers.h"
#include "sim/World.h"

namespace test {

class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedGameRandom(20261219);
        TCampState::SetFastWorkFlag(0);
        TWorld::NewGame();
    }
    void TearDown() override {
        TWorld::UseTickSteps(nullptr, 0);
        TCampState::SetFastWorkFlag(0);
        TWorld::Clear();
    }

    // A hired, active character of type `id` in `slot` with the given skills (second visible),
    // the pool's count raised to include it.
    static TCharacter* Stage(int32_t slot, int32_t id, int32_t firstType, int32_t firstLevel,
                             int32_t secondType = kNone, int32_t secondLevel = 0) {
        TCharacter* c = TCharacters::Get(slot);
        c->Init(slot);
        c->id = id;
        c->hired = 1;
        c->SetFirstSkill(firstType, firstLevel);
        c->SetSecondSkill(secondType, secondLevel, 0);
        if (TCharacters::Count() <= slot) TCharacters::SetCount(slot + 1);
        return c;
    }

    // The camp dog spawned as the storyline spawns it (id 0, surveying) on a node with a meter.
    static TWalker* SpawnDog(int32_t node, int32_t meter) {
        TWalkerSpec spec;
        spec.id = kDogId;
        spec.parameter = 0;
        spec.meter = meter;
        spec.startNode = node;
        return TWalkers::Get(TWalkers::Spawn(spec));
    }

    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) TWorld::Tick(&app_);
    }

    TApplication app_;  // receives the requests the world tick performs
};

// The game's generator written out on its own, to foretell the draws a test expects; the draws
// of the pickup countdown and the cycling prop's idle countdown beside it.
struct TReferenceRandom {
    uint32_t s;
    int Next() {
        s = s * 214013u + 2531011u;
        return static_cast<int>((s >> 16) & 0x7FFF);
    }
    int Pickup() { return Next() % 3000 + 9000; }
    int Prop() { return static_cast<int>(Next() / 32767.0 * 6000 + 3000); }
};

// The archive's bytes from `from` on, as little-endian int32 words.
inline std::vector<int32_t> Words(const TSaveArchive& a, int32_t from = 0) {
    std::vector<int32_t> out;
    for (int32_t at = from; at + 4 <= a.GetSize(); at += 4) {
        const uint8_t* b = a.GetData() + at;
        out.push_back(static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24));
    }
    return out;
}

// An archive holding the words, ready to be read.
inline std::unique_ptr<TSaveArchive> ArchiveOf(const std::vector<int32_t>& words) {
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    for (int32_t w : words) a->WriteInt(w);
    return a;
}

inline std::unique_ptr<TSaveArchive> NewArchive() { return std::unique_ptr<TSaveArchive>(new TSaveArchive()); }

}  // namespace test
