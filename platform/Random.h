#pragma once
// The game's random generator: a linear congruential generator with RAND_MAX 32767,
// s = s * 214013 + 2531011, result (s >> 16) & 0x7FFF. One process-wide state, used from the
// main thread only. It has names of its own so glibc's rand/srand stay untouched for the
// libraries in the process.
#include <cstdint>

constexpr int kGameRandomMax = 32767;

void SeedGameRandom(uint32_t seed);
int GameRandom();                 // 0..kGameRandomMax
uint32_t GetGameRandomState();    // for tests and diagnostics
