#pragma once
// Cheapest paths over the enabled edges of the walk graph, from one start node to every node it
// reaches: one TPathRecord per reached node, found afterwards with FindRecordTo. Characters, the
// dog and two script actions walk these paths. The records are static and shared: a run
// overwrites the previous one, so a record is valid until the next Run or Clear.
//
// The search works in passes over its records in the order their end nodes were first reached,
// relaxing each end node's enabled edges in slot order, until a pass changes nothing. An equally
// cheap path never replaces the one found first, so which of two equal paths is walked depends
// on the graph's slot order; that choice is part of the game and must not change.
// Main thread only.
#include <cstdint>

#include "map/WayGraph.h"

// After a run every entry of nodes and edges past the length holds 0, and so does every record
// past the count.
struct TPathRecord {
    int32_t nodes[kMaxWayNodes];  // the path's nodes after the start, in walking order
    int32_t edges[kMaxWayNodes];  // entry i: slot, in the node before nodes[i], of the edge taken
    int32_t start = 0;            // start node of the search
    int32_t cost = 0;             // sum of the path's edge costs
    int32_t length = 0;           // entries in use; 0 for the start's own record
    int32_t done = 1;             // 1 when the end node's edges were relaxed since the last change

    TPathRecord();
    void Clear();
    // Entry length - 1 of nodes, or the start for the start's own record.
    int32_t EndNode() const { return length > 0 ? nodes[length - 1] : start; }
};

class TPathSearch {
public:
    // A start outside the graph reaches nothing, not even itself; with a bad graph index only
    // the start's own record is made.
    static void Run(const int32_t& graph, const int32_t& start);
    // The record that ends at the node; null when the last run did not reach it.
    static TPathRecord* FindRecordTo(const int32_t& node);
    // 0 when a record for the target was made or improved through slot `slot` of the source's
    // end node, 1 when nothing changed (an equal cost keeps the old record).
    static int32_t Relax(TPathRecord* source, const int32_t& slot, const int32_t& target, const int32_t& cost);
    // Record count 0 and every record zeroed (done 1); TWayGraph::Rebuild calls it.
    static void Clear();
    // Forgets the last search and makes the start's record {start, cost 0, length 0, not
    // done} the only one; 0. A start outside 0..535 gets no record.
    static int32_t Begin(const int32_t& start);
    static uint32_t GetRecordCount();
    // Record `index` of those in use, in the order their end nodes were first reached; null
    // past the count.
    static TPathRecord* GetRecord(uint32_t index);
    static int32_t GetSearchCount();
    static void ResetSearchCount();
};
