/*
 * Checks that GameRandom() repeats a fixed sequence after a given seed and stays between 0 and
 * kGameRandomMax.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"

TEST(GameRandom, FollowsTheRuntimeGeneratorSequence) {
    // The first values of the classic generator for seed 1 and seed 0.
    struct Case { const char* name; uint32_t seed; int values[4]; };
    static const Case kCases[] = {
        {"seed 1", 1, {41, 18467, 6334, 26500}},
        {"seed 0", 0, {38, 7719, 21238, 2437}},
    };
    for (const Case& c : kCases) {
        // Reseeding for each case restarts the sequence, so the seed 0 values do not depend on
        // earlier draws.
        SeedGameRandom(c.seed);
        for (int v : c.values) EXPECT_EQ(GameRandom(), v) << c.name;
    }
}

TEST(GameRandom, StaysWithinRange) {
    SeedGameRandom(0xDEADBEEF);
    for (int i = 0; i < 100000; ++i) {
        int v = GameRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kGameRandomMax);
    }
}
