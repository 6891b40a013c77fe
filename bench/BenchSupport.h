#pragma once
// A reporter that prints what Google Benchmark prints and keeps each benchmark's real time per
// iteration, so that a benchmark file can print its ratios to its peers after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TKeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;   // real time per iteration, by benchmark name

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }

    double Get(const std::string& name) const {
        auto it = seconds.find(name);
        return it == seconds.end() ? 0.0 : it->second;
    }
};

inline void PrintRatio(const char* what, double a, double b) {
    if (a > 0 && b > 0) printf("%-34s %8.2f\n", what, a / b);
}
