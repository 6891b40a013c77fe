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

// Per record, beside it: its end node, and during a run the record it was last made from and
// the slot taken from there (-1 for the start's own record).
int16_t g_endOfRecord[kMaxWayNodes];
int16_t g_madeFrom[kMaxWayNodes];
int32_t g_madeThrough[kMaxWayNodes];

// Per record, how many leading entries of its nodes and edges may hold something other than 0,
// and how many records may hold any: a record keeps zeros past its length, as a fully cleared
// record would, and only these entries have to be cleared again.
int32_t g_writtenLength[kMaxWayNodes];
uint32_t g_writtenRecords = 0;

void NoteWritten(uint32_t r, int32_t length) {
    if (length > g_writtenLength[r]) g_writtenLength[r] = length;
    if (r + 1 > g_writtenRecords) g_writtenRecords = r + 1;
}

// Zeros every entry past each record's length (past 0 for the records beyond the count).
void ClearStaleEntries() {
    for (uint32_t r = 0; r < g_writtenRecords; ++r) {
        const int32_t keep = r < g_recordCount && g_records[r].length > 0 ? g_records[r].length : 0;
        const int32_t written = g_writtenLength[r];
        if (written > keep) {
            const size_t count = static_cast<size_t>(written - keep);
            memset(g_records[r].nodes + keep, 0, sizeof(int32_t) * count);
            memset(g_records[r].edges + keep, 0, sizeof(int32_t) * count);
        }
        g_writtenLength[r] = keep;
    }
    g_writtenRecords = g_recordCount;
}

// During a run, one bit per record that is not done, so a pass skips the done ones quickly.
constexpr int kPendingWords = (kMaxWayNodes + 63) / 64;
uint64_t g_pending[kPendingWords];

void MarkPending(uint32_t r) { g_pending[r >> 6] |= uint64_t(1) << (r & 63); }
void ClearPending(uint32_t r) { g_pending[r >> 6] &= ~(uint64_t(1) << (r & 63)); }

// The first pending record at or after `from` and below `limit`, or `limit`.
uint32_t NextPending(uint32_t from, uint32_t limit) {
    while (from < limit) {
        const uint64_t word = g_pending[from >> 6] >> (from & 63);
        if (word != 0) {
            const uint32_t r = from + static_cast<uint32_t>(__builtin_ctzll(word));
            return r < limit ? r : limit;
        }
        from = (from | 63) + 1;
    }
    return limit;
}

void ClearIndex() {
    for (int i = 0; i < kMaxWayNodes; ++i) g_recordOfNode[i] = -1;
    g_indexReady = true;
}

bool IsNodeIndex(int32_t node) { return static_cast<uint32_t>(node) < static_cast<uint32_t>(kMaxWayNodes); }

// Forgets the records of the last run without wiping their arrays: only the fields that make a
// record findable are reset, which keeps a run from touching all 536 records. The entries left
// past the new lengths are zeroed when the run has ended (ClearStaleEntries).
void ResetForRun() {
    if (!g_indexReady) ClearIndex();
    for (uint32_t r = 0; r < g_recordCount; ++r) {
        g_recordOfNode[g_endOfRecord[r]] = -1;
        g_records[r].start = 0;
        g_records[r].cost = 0;
        g_records[r].length = 0;
        g_records[r].done = 1;
    }
    g_recordCount = 0;
}

// The whole of `from` over `to`, the entries past its length included.
void CopyRecord(TPathRecord& to, const TPathRecord& from) {
    to.start = from.start;
    to.cost = from.cost;
    to.length = from.length;
    memcpy(to.nodes, from.nodes, sizeof to.nodes);
    memcpy(to.edges, from.edges, sizeof to.edges);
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
    for (int32_t& n : g_writtenLength) n = 0;
    g_writtenRecords = 0;
    ClearIndex();
}

namespace {

// Record 0 becomes the start's, the only one; the records of the last search must be reset.
void BeginRecords(int32_t start) {
    TPathRecord& r = g_records[0];
    r.start = start;
    r.cost = 0;
    r.length = 0;
    r.done = 0;
    g_recordCount = 1;
    g_madeFrom[0] = -1;
    g_madeThrough[0] = 0;
    if (IsNodeIndex(start)) {
        g_recordOfNode[start] = 0;
        g_endOfRecord[0] = static_cast<int16_t>(start);
    } else {
        // A start outside the graph is findable by no node; its record ends nowhere.
        g_recordCount = 0;
        r.done = 1;
    }
}

}  // namespace

int32_t TPathSearch::Begin(const int32_t& start) {
    ResetForRun();
    ClearStaleEntries();
    BeginRecords(start);
    return 0;
}

uint32_t TPathSearch::GetRecordCount() { return g_recordCount; }

TPathRecord* TPathSearch::GetRecord(uint32_t index) { return index < g_recordCount ? &g_records[index] : nullptr; }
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
        if (d != source) CopyRecord(*d, *source);
    } else {
        if (g_recordCount >= static_cast<uint32_t>(kMaxWayNodes)) return 1;
        d = &g_records[g_recordCount];
        g_recordOfNode[target] = static_cast<int16_t>(g_recordCount);
        g_endOfRecord[g_recordCount] = static_cast<int16_t>(target);
        ++g_recordCount;
        CopyRecord(*d, *source);
    }
    // A whole copy may bring anything the source held past its length.
    NoteWritten(static_cast<uint32_t>(d - g_records), kMaxWayNodes);
    d->cost = newCost;
    d->nodes[d->length] = target;
    d->edges[d->length] = slot;
    ++d->length;
    d->done = 0;
    return 0;
}

namespace {

// Relax as a run does it: the same comparisons and record order, but the path itself is not
// copied; the record remembers the record and slot it was made from. When a record was last
// improved from a source, that source never improves afterwards (it would then relax the same
// edge again and improve the record once more), so at the end of the run every record's path
// is its source's final path and one step: MaterializePaths writes them out once.
// Cost and length of each record while a run works, kept apart from the 4 KiB records so that
// the relaxations stay within a few cache lines; written into the records when the run ends.
int32_t g_runCost[kMaxWayNodes];
int32_t g_runLength[kMaxWayNodes];

int32_t RelaxInRun(uint32_t source, int32_t slot, int32_t target, int32_t cost) {
    if (!IsNodeIndex(target) || g_runLength[source] >= kMaxWayNodes) return 1;
    const int64_t sum = static_cast<int64_t>(g_runCost[source]) + cost;
    if (sum > INT32_MAX || sum < INT32_MIN) return 1;
    const int16_t existing = g_recordOfNode[target];
    uint32_t index;
    if (existing >= 0) {
        index = static_cast<uint32_t>(existing);
        if (sum >= g_runCost[index]) return 1;
    } else {
        if (g_recordCount >= static_cast<uint32_t>(kMaxWayNodes)) return 1;
        index = g_recordCount++;
        g_recordOfNode[target] = static_cast<int16_t>(index);
        g_endOfRecord[index] = static_cast<int16_t>(target);
    }
    g_runCost[index] = static_cast<int32_t>(sum);
    g_runLength[index] = g_runLength[source] + 1;
    MarkPending(index);
    g_madeFrom[index] = static_cast<int16_t>(source);
    g_madeThrough[index] = slot;
    return 0;
}

// Each record's path, written back to front by following the records it was made from; the
// lengths were counted along the same links, so every walk ends at the start's record.
void MaterializePaths() {
    for (uint32_t r = 1; r < g_recordCount; ++r) {
        TPathRecord& record = g_records[r];
        int32_t at = static_cast<int32_t>(r);
        int32_t i = record.length - 1;
        for (; i >= 0 && at > 0; --i) {
            record.nodes[i] = g_endOfRecord[at];
            record.edges[i] = g_madeThrough[at];
            at = g_madeFrom[at];
        }
        NoteWritten(r, record.length);
        // Only negative costs could leave the links and the lengths out of step; such a
        // record keeps no path.
        if (i >= 0 || at != 0) record.length = 0;
    }
}

}  // namespace

void TPathSearch::Run(const int32_t& graph, const int32_t& start) {
    ++g_searchCount;
    ResetForRun();
    const bool goodGraph = static_cast<uint32_t>(graph) < static_cast<uint32_t>(TWayGraph::GetGraphCount());
    // A start outside a good graph reaches nothing, not even itself.
    if (goodGraph && static_cast<uint32_t>(start) >= TWayGraph::GetNodeCount(graph)) {
        ClearStaleEntries();
        return;
    }
    BeginRecords(start);
    memset(g_pending, 0, sizeof g_pending);
    if (g_recordCount > 0) MarkPending(0);
    g_runCost[0] = 0;
    g_runLength[0] = 0;
    uint32_t changes;
    do {
        changes = 0;
        const uint32_t n = g_recordCount;
        // Records made or improved during the pass at an index still ahead (and below n) are
        // handled in this pass; the others wait for the next one.
        for (uint32_t r = NextPending(0, n); r < n; r = NextPending(r + 1, n)) {
            // The end node's enabled edges in slot order, as many as it had when the record's
            // turn came: what GetEnabledEdge (k) gives for k = 0 .. enabled count - 1.
            const TWayNode* node = goodGraph ? TWayGraph::GetNodeRecord(graph, g_endOfRecord[r]) : nullptr;
            if (node != nullptr) {
                uint32_t left = node->enabledEdgeCount;
                for (uint32_t j = 0; j < node->edgeCount && left > 0; ++j) {
                    const TWayEdge& edge = node->edges[j];
                    if (edge.enabled == 0) continue;
                    --left;
                    if (RelaxInRun(r, static_cast<int32_t>(j), edge.to, edge.cost) == 0) ++changes;
                }
            }
            ClearPending(r);
        }
    } while (changes > 0);
    for (uint32_t r = 0; r < g_recordCount; ++r) {
        TPathRecord& record = g_records[r];
        record.start = start;
        record.cost = g_runCost[r];
        record.length = g_runLength[r];
        record.done = 1;
    }
    MaterializePaths();
    ClearStaleEntries();
}
