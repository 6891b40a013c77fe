/*
 * Drives the node state table and reads the effect back from the way graph: blocking a node turns
 * off the edges that lead into it, while the edges out of it stay on. The tests start from
 * TWayGraph::Rebuild, because states, marks and edge flags live in static tables that the previous
 * test has changed. States then go in through SetState, SetEntry or Load, and a scan over the
 * graph's edges shows which of these calls also switched edges.
 */
#include "map/NodeStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "core/SaveArchive.h"
#include "map/WayGraph.h"

namespace {

const int32_t kGraph = 0;

// Lists targets in slot order and counts disabled edges too, so the result does not depend on the
// states set so far.
std::vector<int32_t> Neighbours(int32_t node) {
    std::vector<int32_t> out;
    for (uint32_t j = 0; j < TWayGraph::GetEdgeCount(kGraph, node); ++j) {
        out.push_back(TWayGraph::GetEdgeTarget(kGraph, node, static_cast<int32_t>(j)));
    }
    return out;
}

// Every edge into a node of `blocked` is disabled and every other edge enabled.
void ExpectOnlyEdgesIntoDisabled(const std::vector<int32_t>& blocked) {
    // The scan covers the whole graph, so an edge switched by mistake far from the node fails as
    // well. An empty list asks for all edges enabled. ASSERT_EQ leaves just this helper; the
    // calling test goes on.
    for (int32_t k = 0; k < static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph)); ++k) {
        for (int32_t j = 0; j < static_cast<int32_t>(TWayGraph::GetEdgeCount(kGraph, k)); ++j) {
            const int32_t to = TWayGraph::GetEdgeTarget(kGraph, k, j);
            const bool intoBlocked = std::find(blocked.begin(), blocked.end(), to) != blocked.end();
            ASSERT_EQ(TWayGraph::IsEdgeEnabled(kGraph, k, j), intoBlocked ? 0 : 1) << k << " -> " << to;
        }
    }
}

// The offset is in bytes. memcpy reads the word without asking the buffer to be aligned for
// int32_t.
int32_t WordAt(const TSaveArchive& archive, int32_t offset) {
    int32_t v;
    memcpy(&v, archive.GetData() + offset, 4);
    return v;
}

TEST(NodeStatesTest, BlockingSwitchesTheEdgesIntoTheNode) {
    TWayGraph::Rebuild();
    const int32_t node = 322;
    const std::vector<int32_t> around = Neighbours(node);
    ASSERT_EQ(around.size(), 10u);
    TNodeStates::SetState(node, kNodeBlocked);
    EXPECT_EQ(TNodeStates::GetState(node), kNodeBlocked);
    EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, node), 10u) << "its own edges stay";
    // A neighbour loses exactly one edge, the one back to the node: with ten edges it keeps nine
    // enabled.
    for (int32_t n : around) EXPECT_EQ(TWayGraph::GetEnabledEdgeCount(kGraph, n), TWayGraph::GetEdgeCount(kGraph, n) - 1) << n;
    // Leaving the blocked state is what turns the edges on again, even when the new state is
    // occupied and not free.
    TNodeStates::SetState(node, kNodeOccupied);
    ExpectOnlyEdgesIntoDisabled({});
    TNodeStates::SetState(node, kNodeFree);
    ExpectOnlyEdgesIntoDisabled({});
    TNodeStates::SetState(node, 7);
    EXPECT_EQ(TNodeStates::GetState(node), 7) << "other values are stored";
    ExpectOnlyEdgesIntoDisabled({});
}

TEST(NodeStatesTest, SetEntryStoresWithoutSwitching) {
    TWayGraph::Rebuild();
    TNodeStateEntry entry;
    entry.ownerMark = 1;
    entry.state = kNodeBlocked;
    // After this call the node reads as blocked while the edges into it are still on. Code that
    // needs the edges to follow has to go through SetState.
    TNodeStates::SetEntry(40, entry);
    EXPECT_EQ(TNodeStates::GetState(40), kNodeBlocked);
    EXPECT_EQ(TNodeStates::GetOwnerMark(40), 1);
    ExpectOnlyEdgesIntoDisabled({});
    TNodeStates::SetOwnerMark(40, 0);
    EXPECT_EQ(TNodeStates::GetEntry(40).ownerMark, 0);
}

TEST(NodeStatesTest, SaveSectionAndLoadIntoAFreshCamp) {
    TWayGraph::Rebuild();
    TNodeStates::SetState(5, kNodeBlocked);
    TNodeStates::SetState(7, kNodeBlocked);
    TNodeStates::SetState(9, kNodeOccupied);
    auto archive = std::make_unique<TSaveArchive>();
    TNodeStates::Save(archive.get());
    // One word for the version, one for the count and 536 states: 4 + 4 + 536 * 4 = 2152 bytes.
    // Owner marks are not in it: node 100 has mark 1 after a rebuild, yet its word is 0.
    ASSERT_EQ(archive->GetSize(), 2152);
    EXPECT_EQ(WordAt(*archive, 0), 1);
    EXPECT_EQ(WordAt(*archive, 4), 536);
    for (int32_t k = 0; k < kMaxWayNodes; ++k) {
        // The saved numbers are written out as literals, so renumbering the state constants fails
        // here before it can break old saves.
        const int32_t expected = k == 5 || k == 7 ? 2 : (k == 9 ? 1 : 0);
        ASSERT_EQ(WordAt(*archive, 8 + 4 * k), expected) << k;
    }

    // A stored count other than 536 changes nothing: 536 states are always read.
    for (int32_t storedCount : {536, 3}) {
        auto copy = std::make_unique<TSaveArchive>();
        copy->Assign(archive->GetData(), archive->GetSize());
        memcpy(copy->GetData() + 4, &storedCount, 4);
        // With a word behind the section, a Load that reads too far ends past 2152; one that
        // believes a count of 3 ends at 8 + 3 * 4 = 20.
        copy->WriteInt(0x5EC7);  // the next section
        // Wipes the states set above, so edges found disabled afterwards can come from Load alone.
        TWayGraph::Rebuild();
        ExpectOnlyEdgesIntoDisabled({});
        TNodeStates::Load(copy.get());
        EXPECT_EQ(copy->GetReadPos(), 2152) << "count " << storedCount;
        EXPECT_FALSE(copy->IsOverrun());
        ExpectOnlyEdgesIntoDisabled({5, 7});
        EXPECT_EQ(TNodeStates::GetState(9), kNodeOccupied);
    }
}

// A state the game never stores marks the section damaged; the node keeps its state, and the
// other nodes load as stored.
TEST(NodeStatesTest, StatesOutsideTheThreeMarkTheSectionDamaged) {
    struct Case { const char* name; int32_t stored; bool damaged; int32_t after; };
    const Case kCases[] = {
        {"free", kNodeFree, false, kNodeFree},
        {"occupied", kNodeOccupied, false, kNodeOccupied},
        {"blocked", kNodeBlocked, false, kNodeBlocked},
        {"three", 3, true, kNodeBlocked},
        {"negative", -1, true, kNodeBlocked},
        {"none", INT_MAX, true, kNodeBlocked},
    };
    for (const Case& c : kCases) {
        TWayGraph::Rebuild();
        // Node 7 is blocked before loading, so a kept state (blocked) can be told from a free one
        // that was loaded or defaulted.
        TNodeStates::SetState(7, kNodeBlocked);
        auto archive = std::make_unique<TSaveArchive>();
        archive->WriteInt(kNodeStatesSaveVersion);
        archive->WriteInt(kMaxWayNodes);
        // Node 9 is stored after node 7, so its state shows that reading goes on behind a bad
        // word.
        for (int32_t k = 0; k < kMaxWayNodes; ++k) archive->WriteInt(k == 7 ? c.stored : (k == 9 ? kNodeOccupied : kNodeFree));
        TNodeStates::Load(archive.get());
        EXPECT_EQ(archive->IsDamaged(), c.damaged) << c.name;
        // A rejected word is still consumed, which keeps the read position right for whatever
        // follows the section.
        EXPECT_EQ(archive->GetReadPos(), archive->GetSize()) << c.name;
        EXPECT_EQ(TNodeStates::GetState(7), c.after) << c.name;
        EXPECT_EQ(TNodeStates::GetState(9), kNodeOccupied) << c.name;
    }
}

// A new game over a camp with blocked and occupied nodes starts with every node free, every
// edge enabled and the camp's own marks.
TEST(NodeStatesTest, RebuildFreesEveryNode) {
    TWayGraph::Rebuild();
    TNodeStates::SetState(80, kNodeBlocked);
    TNodeStates::SetState(100, kNodeBlocked);
    TNodeStates::SetState(9, kNodeOccupied);
    // Both marks are set to the opposite of the camp's own, 0 for node 9 and 1 for node 100, so a
    // rebuild that skipped the marks would show.
    TNodeStates::SetOwnerMark(9, 1);
    TNodeStates::SetOwnerMark(100, 0);
    TWayGraph::Rebuild();
    for (int32_t k : {9, 80, 100}) EXPECT_EQ(TNodeStates::GetState(k), kNodeFree) << k;
    EXPECT_EQ(TNodeStates::GetOwnerMark(9), 0);
    EXPECT_EQ(TNodeStates::GetOwnerMark(100), 1);
    ExpectOnlyEdgesIntoDisabled({});
    // Freeing a free node switches nothing.
    TNodeStates::SetState(80, kNodeFree);
    ExpectOnlyEdgesIntoDisabled({});
}

TEST(NodeStatesTest, NodesOutsideTheGraphAreIgnored) {
    TWayGraph::Rebuild();
    // -1 and kMaxWayNodes are the nearest indices on either side of the valid range 0 to 535.
    for (int32_t bad : {-1, kMaxWayNodes, INT_MAX}) {
        TNodeStates::SetState(bad, kNodeBlocked);
        TNodeStates::SetOwnerMark(bad, 1);
        TNodeStates::SetEntry(bad, TNodeStateEntry());
        EXPECT_EQ(TNodeStates::GetState(bad), INT_MAX) << bad;
        EXPECT_EQ(TNodeStates::GetOwnerMark(bad), INT_MAX) << bad;
        EXPECT_EQ(TNodeStates::GetEntry(bad).state, INT_MAX) << bad;
    }
    ExpectOnlyEdgesIntoDisabled({});
    // Clear differs from Rebuild here: it leaves node 100 with mark 0, where a rebuild gives it
    // mark 1.
    TNodeStates::Clear();
    EXPECT_EQ(TNodeStates::GetOwnerMark(100), 0);
}

}  // namespace
