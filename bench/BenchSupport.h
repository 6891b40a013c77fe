#pragma once
// A reporter that prints what Google Benchmark prints and keeps each benchmark's real time per
// iteration, so that a benchmark file can print its ratios to its peers after the run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/RenderList.h"
#include "engine/Surface.h"

class TKeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;   // real time per iteration, by benchmark name
    // The least real time per iteration of a repeated benchmark, by its function's name: the run
    // least disturbed by other work on the machine.
    std::map<std::string, double> least;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations <= 0 || run.run_type != Run::RT_Iteration) continue;
            const double t = run.real_accumulated_time / static_cast<double>(run.iterations);
            seconds[run.benchmark_name()] = t;
            auto it = least.find(run.run_name.function_name);
            if (it == least.end() || t < it->second) least[run.run_name.function_name] = t;
        }
    }

    double GetLeast(const std::string& function) const {
        auto it = least.find(function);
        return it == least.end() ? 0.0 : it->second;
    }

    double Get(const std::string& name) const {
        auto it = seconds.find(name);
        return it == seconds.end() ? 0.0 : it->second;
    }
};

// Google Benchmark's run of every benchmark of the program through the keeping reporter; false
// when the command line holds arguments it does not know.
inline bool RunKeeping(int* argc, char** argv, TKeepingReporter* reporter) {
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return true;
}

inline void PrintRatio(const char* what, double a, double b) {
    if (a > 0 && b > 0) printf("%-34s %8.2f\n", what, a / b);
}

// The blitter's typical camp frame: the whole 1024 x 768 screen covered with opaque 256 x 256
// ground tiles drawn through their row tables, then 300 alpha-blended sprites of 64 x 96 pixels
// in one sorted group over them; the sprites also as premultiplied copies for a peer that wants
// them. Made once, on first use, from a fixed seed.
constexpr int kBlitTiles = 12;        // 4 x 3 tiles cover the screen
constexpr int kBlitSprites = 300;
constexpr int kBlitSpriteWidth = 64, kBlitSpriteHeight = 96;

struct TBlitScene {
    std::vector<uint32_t> tilePixels[kBlitTiles];
    std::vector<int32_t> types, starts, lengths;
    TRowTables rowTables;
    TSurface tiles[kBlitTiles];
    std::vector<uint32_t> spritePixels[8];
    std::vector<uint32_t> premultiplied[8];
    TSurface sprites[8];
    int spriteX[kBlitSprites], spriteY[kBlitSprites], spriteKind[kBlitSprites];
    std::unique_ptr<TRenderList> list = std::make_unique<TRenderList>();
};

inline uint32_t BlitSceneNext() {
    static uint32_t seed = 20240601u;
    return seed = seed * 1664525u + 1013904223u;
}

inline TBlitScene& BlitScene() {
    static TBlitScene* scene = [] {
        TBlitScene* s = new TBlitScene;
        for (int t = 0; t < kBlitTiles; ++t) {
            s->tilePixels[t].resize(256 * 256);
            for (uint32_t& p : s->tilePixels[t]) p = 0xFF000000u | (BlitSceneNext() >> 8);
            s->tiles[t].Set(s->tilePixels[t].data(), 256, 256, 0, 0, &s->rowTables);
        }
        s->types.assign(256, kLineSpan);
        s->starts.assign(256, 0);
        s->lengths.assign(256, 256 * 4);
        s->rowTables.Set(s->types.data(), s->starts.data(), s->lengths.data());
        // Sprites as art looks: clear around the figure, soft edges, an opaque body.
        for (int k = 0; k < 8; ++k) {
            std::vector<uint32_t>& px = s->spritePixels[k];
            px.resize(kBlitSpriteWidth * kBlitSpriteHeight);
            for (int y = 0; y < kBlitSpriteHeight; ++y)
                for (int x = 0; x < kBlitSpriteWidth; ++x) {
                    const int dx = x - kBlitSpriteWidth / 2, dy = (y - kBlitSpriteHeight / 2) * 2 / 3;
                    const int d = dx * dx + dy * dy;
                    uint32_t alpha = d < 22 * 22 ? 255 : d < 30 * 30 ? 255 - (d - 22 * 22) * 255 / (30 * 30 - 22 * 22) : 0;
                    const uint32_t colour = BlitSceneNext() >> 8;
                    px[y * kBlitSpriteWidth + x] = alpha ? (alpha << 24 | colour) : 0;
                }
            s->premultiplied[k].resize(px.size());
            for (size_t i = 0; i < px.size(); ++i) {
                const uint32_t p = px[i], a = p >> 24;
                auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
                s->premultiplied[k][i] = a << 24 | m((p >> 16) & 255) << 16 | m((p >> 8) & 255) << 8 | m(p & 255);
            }
            s->sprites[k].Set(px.data(), kBlitSpriteWidth, kBlitSpriteHeight, kBlitSpriteWidth / 2, kBlitSpriteHeight - 4, nullptr);
        }
        for (int i = 0; i < kBlitSprites; ++i) {
            s->spriteX[i] = static_cast<int>(BlitSceneNext() % (1024 + 40)) - 20;
            s->spriteY[i] = static_cast<int>(BlitSceneNext() % (768 + 80)) - 10;
            s->spriteKind[i] = static_cast<int>(BlitSceneNext() % 8);
        }
        s->list->Clear();
        for (int t = 0; t < kBlitTiles; ++t) s->list->AddSurface(&s->tiles[t], (t % 4) * 256, (t / 4) * 256, 0);
        s->list->BeginGroup();
        for (int i = 0; i < kBlitSprites; ++i) s->list->AddSurface(&s->sprites[s->spriteKind[i]], s->spriteX[i], s->spriteY[i], 0);
        s->list->EndGroup();
        return s;
    }();
    return *scene;
}

