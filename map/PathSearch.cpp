#include "map/PathSearch.h"

#include <climits>
#include <cstring>

namespace {

uint32_t g_recordCount = 0;
TPathRecord g_records[kMaxWayNodes];
int32_t g_searchCount = 0;

// Record index by end node, kept beside the records so a relaxation finds its target's record
// without scanning them; -1 none. Exactly the records below the count are indexed.
int16_t g_recordOfNode[kMaxWayNodes];
bool g_indexReady = false;

void ClearIndex() {
    for (int i = 0; i < kMaxWayNodes; ++i) g_recordOfNode[i] = -1;
    g_indexReady = true;
}

bool IsNodeIndex(int32_t node) { return static_cast<uint32_t>(node) < static_cast<uint32_t>(kMaxWayNodes); }

// Forgets the records of the last run without wiping their arrays: only the fields that make a
// record findable are reset, which keeps a run from touching all 536 records.
void ResetForRun() {
    if (!g_indexReady) ClearIndex();
    for (uint32_t r = 0; r < g_recordCount; ++r) {
        int32_t end = g_records[r].EndNode();
        if (IsNodeIndex(end)) g_recordOfNode[end] = -1;
        g_records[r].start = 0;
        g_records[r].cost = 0;
        g_records[r].length = 0;
        g_records[r].done = 1;
    }
    g_recordCount = 0;
}

void CopyPath(TPathRecord& to, const TPathRecord& from) {
    to.start = from.start;
    to.cost = from.cost;
    to.length = from.length;
    if (from.length > 0) {
        memcpy(to.nodes, from.nodes, sizeof(int32_t) * static_cast<size_t>(from.length));
        memcpy(to.edges, from.edges, sizeof(int32_t) * static_cast<size_t>(from.length));
    }
}

}  // namespace

TPathRecord::TPathRecord() {
    memset(nodes, 0, sizeof nodes);
    memset(edges, 0, sizeof edges);
    // Before the first run the records hold zeros, done included.
    done = 0;
}

void TPathRecord::Clear() {
    memset(nodes, 0, sizeof nodes);
    memset(edges, 0, sizeof edges);
    start = 0;
    cost = 0;
    length = 0;
    done = 1;
}

void TPathSearch::Clear() {
    g_recordCount = 0;
    for (TPathRecord& r : g_records) r.Clear();
    ClearIndex();
}

int32_t TPathSearch::Begin(const int32_t& start) {
    ResetForRun();
    TPathRecord& r = g_records[0];
    r.start = start;
    r.cost = 0;
    r.length = 0;
    r.done = 0;
    g_recordCount = 1;
    if (IsNodeIndex(start)) g_recordOfNode[start] = 0;
    return 0;
}

uint32_t TPathSearch::GetRecordCount() { return g_recordCount; }
int32_t TPathSearch::GetSearchCount() { return g_searchCount; }
void TPathSearch::ResetSearchCount() { g_searchCount = 0; }

TPathRecord* TPathSearch::FindRecordTo(const int32_t& node) {
    if (!IsNodeIndex(node) || !g_indexReady) return nullptr;
    int16_t r = g_recordOfNode[node];
    if (r < 0 || static_cast<uint32_t>(r) >= g_recordCount || g_records[r].length < 0) return nullptr;
    return &g_records[r];
}

int32_t TPathSearch::Relax(TPathRecord* source, const int32_t& slot, const int32_t& target, const int32_t& cost) {
    // A target outside the graph, or a path that could not grow, never gets a record.
    if (source == nullptr || !IsNodeIndex(target) || source->length < 0 || source->length >= kMaxWayNodes) return 1;
    // A path whose cost would leave int32 is never made (the camp's costs stay far below it).
    const int64_t sum = static_cast<int64_t>(source->cost) + cost;
    if (sum > INT32_MAX || sum < INT32_MIN) return 1;
    const int32_t newCost = static_cast<int32_t>(sum);
    if (!g_indexReady) ClearIndex();
    const int16_t existing = g_recordOfNode[target];
    TPathRecord* d = existing >= 0 ? &g_records[existing] : nullptr;
    if (d != nullptr) {
        if (newCost >= d->cost) return 1;
        if (d != source) CopyPath(*d, *source);
    } else {
        if (g_recordCount >= static_cast<uint32_t>(kMaxWayNodes)) return 1;
        d = &g_records[g_recordCount];
        g_recordOfNode[target] = static_cast<int16_t>(g_recordCount);
        ++g_recordCount;
        CopyPath(*d, *source);
    }
    d->cost = newCost;
    d->nodes[d->length] = target;
    d->edges[d->length] = slot;
    ++d->length;
    d->done = 0;
    return 0;
}

void TPathSearch::Run(const int32_t& graph, const int32_t& start) {
    ++g_searchCount;
    ResetForRun();
    const bool goodGraph = static_cast<uint32_t>(graph) < static_cast<uint32_t>(TWayGraph::GetGraphCount());
    // A start outside a good graph reaches nothing, not even itself.
    if (goodGraph && static_cast<uint32_t>(start) >= TWayGraph::GetNodeCount(graph)) return;
    Begin(start);
    uint32_t changes;
    do {
        changes = 0;
        const uint32_t n = g_recordCount;
        for (uint32_t r = 0; r < n; ++r) {
            TPathRecord& record = g_records[r];
            if (record.done != 0) continue;
            // The end node's enabled edges in slot order, as many as it had when the record's
            // turn came: what GetEnabledEdge (k) gives for k = 0 .. enabled count - 1.
            const TWayNode* node = goodGraph ? TWayGraph::GetNodeRecord(graph, record.EndNode()) : nullptr;
            if (node != nullptr) {
                uint32_t left = node->enabledEdgeCount;
                for (uint32_t j = 0; j < node->edgeCount && left > 0; ++j) {
                    const TWayEdge& edge = node->edges[j];
                    if (edge.enabled == 0) continue;
                    --left;
                    if (Relax(&record, static_cast<int32_t>(j), edge.to, edge.cost) == 0) ++changes;
                }
            }
            record.done = 1;
        }
    } while (changes > 0);
}
