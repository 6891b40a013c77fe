/*
 * Holds a state and an owner mark for each walk node in a fixed table and keeps the edges of graph
 * 0 in step with the states. SetState and Load store a state and then switch the edges into the
 * node. SetEntry and Clear change the table alone, so the edges keep whatever condition they had.
 */
#include "map/NodeStates.h"

#include <climits>

#include "core/SaveArchive.h"

namespace {

TNodeStateEntry g_entries[kMaxWayNodes];

// The unsigned cast lets one comparison reject negatives too: -1 becomes 4294967295.
bool IsNodeIndex(int32_t node) { return static_cast<uint32_t>(node) < static_cast<uint32_t>(kMaxWayNodes); }

void ApplyStateToEdges(int32_t node, int32_t state) {
    const int32_t graph = 0;
    if (state == kNodeBlocked) TWayGraph::DisableEdgesInto(graph, node);
    else if (state == kNodeFree || state == kNodeOccupied) TWayGraph::EnableEdgesInto(graph, node);
}

}  // namespace

void TNodeStates::SetState(int32_t node, int32_t state) {
    if (!IsNodeIndex(node)) return;
    g_entries[node].state = state;
    ApplyStateToEdges(node, state);
}

int32_t TNodeStates::GetState(int32_t node) { return IsNodeIndex(node) ? g_entries[node].state : INT_MAX; }

void TNodeStates::SetOwnerMark(int32_t node, int32_t mark) {
    if (IsNodeIndex(node)) g_entries[node].ownerMark = mark;
}

int32_t TNodeStates::GetOwnerMark(int32_t node) { return IsNodeIndex(node) ? g_entries[node].ownerMark : INT_MAX; }

void TNodeStates::SetEntry(int32_t node, const TNodeStateEntry& entry) {
    if (IsNodeIndex(node)) g_entries[node] = entry;
}

TNodeStateEntry TNodeStates::GetEntry(int32_t node) {
    if (IsNodeIndex(node)) return g_entries[node];
    TNodeStateEntry none;
    none.ownerMark = INT_MAX;
    none.state = INT_MAX;
    return none;
}

void TNodeStates::Clear() {
    for (TNodeStateEntry& e : g_entries) e = TNodeStateEntry();
}

void TNodeStates::Save(TSaveArchive* archive) {
    // Load reads in this same order: version, count, states, 538 integers in all.
    archive->WriteInt(kNodeStatesSaveVersion);
    archive->WriteInt(kMaxWayNodes);
    for (const TNodeStateEntry& e : g_entries) archive->WriteInt(e.state);
}

void TNodeStates::Load(TSaveArchive* archive) {
    archive->SkipInt(kNodeStatesSaveVersion);
    int32_t storedCount = 0;
    archive->ReadInt(&storedCount);
    for (int32_t k = 0; k < kMaxWayNodes; ++k) {
        int32_t state = 0;
        archive->ReadInt(&state);
        // Only free, occupied and blocked are ever stored; the node keeps its state otherwise.
        if (state != kNodeFree && state != kNodeOccupied && state != kNodeBlocked) {
            // The loop goes on after a bad value, so that the remaining states are still read from
            // their own places.
            archive->MarkDamaged("walk node state", state);
            continue;
        }
        g_entries[k].state = state;
        // The edges are not saved, so they have to be switched again from each state.
        ApplyStateToEdges(k, state);
    }
}
