// Caching every animation of the placeholder archive, as the loading screen does, beside a plain
// read of the index and the frame archive as the floor. The archive is built first into a
// temporary data folder (outside the timing). The cache's diagnostic lines go to /dev/null
// while it is timed.
//   build/bench_anim_cache
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "bench/BenchSupport.h"
#include "engine/AnimationCache.h"
#include "tools/data/DataBuilder.h"

namespace {

std::string g_folder;

// Sends standard output to /dev/null while it lives.
struct TQuietStdout {
    int saved;
    TQuietStdout() {
        fflush(stdout);
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~TQuietStdout() {
        fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
};

void BM_CacheAllAnimations(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetAnimationCache();
        state.ResumeTiming();
        TQuietStdout quiet;
        OpenAnimationPak();
        for (int id = 0; id < kAnimationCount; ++id) CacheAnimationData(id);
    }
    ResetAnimationCache();
}
BENCHMARK(BM_CacheAllAnimations)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveFiles(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        for (const char* name : {"/animinfo.inf", "/trd.pak"}) {
            FILE* f = fopen((g_folder + name).c_str(), "rb");
            if (!f) {
                state.SkipWithError("archive missing");
                return;
            }
            while (fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
            }
            fclose(f);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadArchiveFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    char base[] = "/tmp/quorvel-bench-XXXXXX";
    if (!mkdtemp(base)) return 1;
    setenv("XDG_DATA_HOME", base, 1);
    TProfiles::Init();
    g_folder = std::string(GetProgramFolder()) + "/DATA00";
    if (!RunDataSteps(kDataArchiveFolder, g_folder)) return 1;
    TKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cache = reporter.Get("BM_CacheAllAnimations"), read = reporter.Get("BM_ReadArchiveFiles");
    printf("\ncache all: %.1f ms, plain read: %.1f ms\n", cache * 1e3, read * 1e3);
    PrintRatio("cache all / plain read:", cache, read);
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(base, error);
    return error ? 1 : 0;
}
