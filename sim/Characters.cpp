#include "sim/Characters.h"

namespace {
TCharacter g_characters[kMaxCharacters];
int32_t g_count = 0;
}  // namespace

void TCharacters::Reset() {
    for (int32_t i = 0; i < kMaxCharacters; ++i) g_characters[i].Init(i);
    g_count = 0;
}

void TCharacters::ClearAll() {
    for (TCharacter& c : g_characters) c.Clear();
    g_count = 0;
}

int32_t TCharacters::Count() { return g_count; }

void TCharacters::SetCount(int32_t count) { g_count = count < 0 ? 0 : (count > kMaxCharacters ? kMaxCharacters : count); }

TCharacter* TCharacters::Get(int32_t slot) { return slot >= 0 && slot < kMaxCharacters ? &g_characters[slot] : nullptr; }
