#pragma once
// The walk nodes at which characters stand to use a map object or a building: one node that a
// new one replaces, or a list of a fixed capacity that refuses a node beyond it. The layout gives
// them; they are never saved. First-free answers the first node whose state is free, else none.
#include <cstdint>

#include "core/None.h"
#include "map/NodeStates.h"

struct TOneSpotNode {
    int32_t node = kNone;

    int32_t Count() const { return node == kNone ? 0 : 1; }
    int32_t Get(int32_t i) const { return i == 0 ? node : kNone; }
    bool Add(int32_t n) {
        node = n;
        return true;
    }
    int32_t FirstFree() const { return TNodeStates::GetState(node) == kNodeFree ? node : kNone; }
};

template <int32_t kCapacity>
struct TSpotNodeList {
    static constexpr int32_t kMax = kCapacity;
    int32_t nodes[kCapacity] = {};
    int32_t count = 0;

    int32_t Count() const { return count; }
    int32_t Get(int32_t i) const { return i >= 0 && i < count ? nodes[i] : kNone; }
    // False, and nothing stored, when the list is full.
    bool Add(int32_t n) {
        if (count >= kCapacity) return false;
        nodes[count++] = n;
        return true;
    }
    int32_t FirstFree() const {
        for (int32_t i = 0; i < count; ++i) {
            if (TNodeStates::GetState(nodes[i]) == kNodeFree) return nodes[i];
        }
        return kNone;
    }
};

// The blocking rule of closed map objects and blocked buildings: flag 1 blocks every node, an
// occupied one included; any other flag frees each node that is not occupied.
template <class TNodes>
void ApplyBlockedFlag(const TNodes& nodes, int32_t flag) {
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        const int32_t n = nodes.Get(i);
        if (flag == 1) TNodeStates::SetState(n, kNodeBlocked);
        else if (TNodeStates::GetState(n) != kNodeOccupied) TNodeStates::SetState(n, kNodeFree);
    }
}
