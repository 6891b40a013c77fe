// The walkers' animation tables: the dog (id 0) and the scenes' walker (id 1) look the same.
#include "ui/WalkerAvatars.h"

namespace {

constexpr int32_t K = kNone;

const int32_t kWalking[kWalkerAvatarRows][8] = {
    {9, 8, 10, 12, 11, 14, 13, 7},
    {9, 8, 10, 12, 11, 14, 13, 7},
};

// By state 0..16 (walker states, sim/Walkers.h).
const int32_t kGeneral[kWalkerAvatarRows][kWalkerAvatarStateCount] = {
    {K, 4, K, 5, 3, 1, 6, 0, 2, 4, K, 5, 3, 1, 6, 0, 2},
    {K, 4, K, 5, 3, 1, 6, 0, 2, 4, K, 5, 3, 1, 6, 0, 2},
};

bool InRow(int32_t id) { return id >= 0 && id < kWalkerAvatarRows; }

}  // namespace

int32_t GetWalkerWalkingAnimation(int32_t id, int32_t direction) {
    if (!InRow(id)) return kNone;
    // No direction yet: the picture facing the viewer.
    if (direction == kNone) direction = 5;
    if (direction < 0 || direction >= 8) return kNone;
    return kWalking[id][direction];
}

int32_t GetWalkerGeneralAnimation(int32_t id, int32_t state) {
    if (!InRow(id) || state < 0 || state >= kWalkerAvatarStateCount) return kNone;
    return kGeneral[id][state];
}

int32_t ChooseWalkerAnimation(int32_t id, int32_t state, int32_t direction) {
    if (state == 2 || state == 10) return GetWalkerWalkingAnimation(id, direction);
    return GetWalkerGeneralAnimation(id, state);
}
