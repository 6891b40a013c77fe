#include "platform/Random.h"

static uint32_t s_randomState = 1;  // the C runtime's state before any seeding

void SeedGameRandom(uint32_t seed) { s_randomState = seed; }

int GameRandom() {
    s_randomState = s_randomState * 214013u + 2531011u;
    return static_cast<int>((s_randomState >> 16) & 0x7FFF);
}

uint32_t GetGameRandomState() { return s_randomState; }
