#pragma once
// The game's one value for "none": ids, indices, states, animation ids and positions that name
// nothing hold it. Modules give it their own names (kNoSlot, kNoAppState, ...) from this one.
#include <cstdint>

constexpr int32_t kNone = 2147483647;
// No animation: an empty look, a plain surface or a glyph in a render list.
constexpr int32_t kNoAnimation = kNone;
