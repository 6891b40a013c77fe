#pragma once
// A fresh camp for each test: a seeded generator, a new game, no fast-work flag; characters are
// staged by setting their fields (the game makes none yet). The world is cleared afterwards and
// the game's tick table given back.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/Application.h"
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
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

    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) TWorld::Tick(&app_);
    }

    TApplication app_;  // receives the requests the world tick performs
};

}  // namespace test
