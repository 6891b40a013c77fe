// TPathSearch::Run over the camp's walk graph from every walkway node, beside Boost.Graph's
// dijkstra_shortest_paths over the same graph (same nodes, edges and costs) in the same run.
// After the benchmarks it prints the time per search of both and their ratio.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <chrono>
#include <cstdio>
#include <vector>

#include "map/NodeStates.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"

namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, int32_t>>;

const int32_t kGraph = 0;

// Both searches take their input from this one object: the list of start nodes, and a Boost copy
// of the walk graph made once in the constructor. The copy does not follow later changes to the
// walk graph.
struct Camp {
    std::vector<int32_t> starts;  // the walkway nodes
    BoostGraph boost;
    // All kMaxWayNodes vertices are made up front, so a vertex number equals a node index and
    // nodes without edges simply stay isolated.
    Camp() : boost(kMaxWayNodes) {
        // The rebuild comes first because the node count, owner marks and edges read below are
        // taken from the graph as it stands then.
        TWayGraph::Rebuild();
        const int32_t n = static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph));
        for (int32_t k = 0; k < n; ++k) {
            // Only nodes with owner mark 0 become starts, but the edges of every node are copied,
            // so the Boost search can pass through the marked ones too.
            if (TNodeStates::GetOwnerMark(k) == 0) starts.push_back(k);
            for (int32_t j = 0; j < static_cast<int32_t>(TWayGraph::GetEdgeCount(kGraph, k)); ++j) {
                boost::add_edge(k, TWayGraph::GetEdgeTarget(kGraph, k, j), TWayGraph::GetEdgeCost(kGraph, k, j), boost);
            }
        }
    }
};

Camp& GetCamp() {
    // Built on the first call and shared afterwards. Callers fetch it before their timed loops, so
    // the building is not measured.
    static Camp camp;
    return camp;
}

int64_t RunPathSearches(const Camp& camp) {
    int64_t check = 0;
    for (int32_t start : camp.starts) {
        TPathSearch::Run(kGraph, start);
        check += TPathSearch::GetRecordCount();
    }
    return check;
}

int64_t RunBoost(const Camp& camp, std::vector<int32_t>& distance, std::vector<size_t>& predecessor) {
    int64_t check = 0;
    for (int32_t start : camp.starts) {
        // Both maps are raw arrays indexed by vertex, so they need room for all kMaxWayNodes
        // vertices. Boost sets every entry anew at the start of a search, which lets one pair of
        // arrays serve all starts.
        boost::dijkstra_shortest_paths(camp.boost, static_cast<size_t>(start),
                                       boost::predecessor_map(predecessor.data()).distance_map(distance.data()));
        // An unreachable node 0 keeps the largest int32_t as its distance, so the sum is held in
        // 64 bits.
        check += distance[0];
    }
    return check;
}

void BM_PathSearchRun(benchmark::State& state) {
    Camp& camp = GetCamp();
    for (auto _ : state) benchmark::DoNotOptimize(RunPathSearches(camp));
    // One iteration runs a search from every start; this counter kind multiplies by the iterations
    // and divides by the time, giving searches per second.
    state.counters["searches"] = benchmark::Counter(static_cast<double>(camp.starts.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PathSearchRun)->Unit(benchmark::kMillisecond);

void BM_BoostDijkstra(benchmark::State& state) {
    Camp& camp = GetCamp();
    std::vector<int32_t> distance(kMaxWayNodes);
    std::vector<size_t> predecessor(kMaxWayNodes);
    for (auto _ : state) benchmark::DoNotOptimize(RunBoost(camp, distance, predecessor));
    state.counters["searches"] = benchmark::Counter(static_cast<double>(camp.starts.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMillisecond);

template <typename F>
double MicrosecondsPerSearch(const Camp& camp, F&& run) {
    const int rounds = 20;
    // One untimed run first, so that first-use costs stay out of the measured rounds.
    run();
    const auto begin = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) run();
    const auto end = std::chrono::steady_clock::now();
    // With 100 starts, 20 rounds make 2,000 searches, so 50,000 us in all gives 25 us per search.
    return std::chrono::duration<double, std::micro>(end - begin).count() / (rounds * static_cast<double>(camp.starts.size()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Camp& camp = GetCamp();
    std::vector<int32_t> distance(kMaxWayNodes);
    std::vector<size_t> predecessor(kMaxWayNodes);
    const double ours = MicrosecondsPerSearch(camp, [&] { benchmark::DoNotOptimize(RunPathSearches(camp)); });
    const double theirs = MicrosecondsPerSearch(camp, [&] { benchmark::DoNotOptimize(RunBoost(camp, distance, predecessor)); });
    // A ratio below 1 means TPathSearch::Run took less time than Boost.
    printf("TPathSearch::Run %.2f us per search, Boost dijkstra_shortest_paths %.2f us per search, ratio %.2f\n", ours,
           theirs, ours / theirs);
    return 0;
}
