#pragma once
// State and owner mark of every walk node of the camp graph (graph 0), one entry per node.
// The state decides whether the path search may enter the node: blocking a node (2) disables
// every edge into it, freeing (0) or occupying (1) it enables them again; the edges leaving a
// node are never switched, so a walker on a blocked node can still walk off. The owner mark is
// 1 for a spot node of a map object or a building, 0 for a walkway node. The camp's builder
// sets every entry at each new game; the camp simulation changes them in play and saves the
// states (not the marks) as one 2,152-byte section. Node indices outside 0..535 (INT_MAX among
// them) are ignored, and reads of them answer INT_MAX. Main thread only.
#include <cstdint>

#include "map/WayGraph.h"

class TSaveArchive;

enum TNodeState : int32_t { kNodeFree = 0, kNodeOccupied = 1, kNodeBlocked = 2 };

struct TNodeStateEntry {
    int32_t ownerMark = 0;  // 1 spot node of a map object or building, 0 walkway node
    int32_t state = 0;      // TNodeState
};

constexpr int32_t kNodeStatesSaveVersion = 1;

class TNodeStates {
public:
    // Stores the state, then switches the edges into the node: 2 disables them, 0 and 1 enable
    // them, any other value leaves them as they are.
    static void SetState(int32_t node, int32_t state);
    static int32_t GetState(int32_t node);
    static void SetOwnerMark(int32_t node, int32_t mark);
    static int32_t GetOwnerMark(int32_t node);
    // Stores the entry as given; the graph is not touched.
    static void SetEntry(int32_t node, const TNodeStateEntry& entry);
    static TNodeStateEntry GetEntry(int32_t node);
    static void Clear();
    // Version 1, the count 536, then the 536 states.
    static void Save(TSaveArchive* archive);
    // Reads 536 states whatever the stored count, re-applying each one to the edges.
    static void Load(TSaveArchive* archive);
};
