// The blitter on one typical camp frame: the whole 1024 x 768 screen covered with opaque
// 256 x 256 ground tiles drawn through their row tables, then 300 alpha-blended sprites of
// 64 x 96 pixels over them. Measured beside pixman composing the same pictures (SRC for the
// ground, OVER for premultiplied copies of the sprites, converted outside the timing) and a
// plain copy of one frame as the floor. Prints the time per frame and the ratios.
//   build/bench_blit
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Blitter.h"
#include "engine/RenderList.h"
#include "engine/Video.h"
#include "platform/Window.h"

namespace {

constexpr int kTiles = 12;        // 4 x 3 tiles cover the screen
constexpr int kSprites = 300;
constexpr int kSpriteWidth = 64, kSpriteHeight = 96;

struct TScene {
    std::vector<uint32_t> tilePixels[kTiles];
    std::vector<int32_t> types, starts, lengths;
    TRowTables rowTables;
    TSurface tiles[kTiles];
    std::vector<uint32_t> spritePixels[8];
    std::vector<uint32_t> premultiplied[8];
    TSurface sprites[8];
    int spriteX[kSprites], spriteY[kSprites], spriteKind[kSprites];
    std::unique_ptr<TRenderList> list = std::make_unique<TRenderList>();
};

uint32_t g_seed = 20240601u;
uint32_t Next() { return g_seed = g_seed * 1664525u + 1013904223u; }

TScene& Scene() {
    static TScene* scene = [] {
        TScene* s = new TScene;
        for (int t = 0; t < kTiles; ++t) {
            s->tilePixels[t].resize(256 * 256);
            for (uint32_t& p : s->tilePixels[t]) p = 0xFF000000u | (Next() >> 8);
            s->tiles[t].Set(s->tilePixels[t].data(), 256, 256, 0, 0, &s->rowTables);
        }
        s->types.assign(256, kLineSpan);
        s->starts.assign(256, 0);
        s->lengths.assign(256, 256 * 4);
        s->rowTables.Set(s->types.data(), s->starts.data(), s->lengths.data());
        // Sprites as art looks: clear around the figure, soft edges, an opaque body.
        for (int k = 0; k < 8; ++k) {
            std::vector<uint32_t>& px = s->spritePixels[k];
            px.resize(kSpriteWidth * kSpriteHeight);
            for (int y = 0; y < kSpriteHeight; ++y)
                for (int x = 0; x < kSpriteWidth; ++x) {
                    const int dx = x - kSpriteWidth / 2, dy = (y - kSpriteHeight / 2) * 2 / 3;
                    const int d = dx * dx + dy * dy;
                    uint32_t alpha = d < 22 * 22 ? 255 : d < 30 * 30 ? 255 - (d - 22 * 22) * 255 / (30 * 30 - 22 * 22) : 0;
                    const uint32_t colour = Next() >> 8;
                    px[y * kSpriteWidth + x] = alpha ? (alpha << 24 | colour) : 0;
                }
            s->premultiplied[k].resize(px.size());
            for (size_t i = 0; i < px.size(); ++i) {
                const uint32_t p = px[i], a = p >> 24;
                auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
                s->premultiplied[k][i] = a << 24 | m((p >> 16) & 255) << 16 | m((p >> 8) & 255) << 8 | m(p & 255);
            }
            s->sprites[k].Set(px.data(), kSpriteWidth, kSpriteHeight, kSpriteWidth / 2, kSpriteHeight - 4, nullptr);
        }
        for (int i = 0; i < kSprites; ++i) {
            s->spriteX[i] = static_cast<int>(Next() % (1024 + 40)) - 20;
            s->spriteY[i] = static_cast<int>(Next() % (768 + 80)) - 10;
            s->spriteKind[i] = static_cast<int>(Next() % 8);
        }
        s->list->Clear();
        for (int t = 0; t < kTiles; ++t) s->list->AddSurface(&s->tiles[t], (t % 4) * 256, (t / 4) * 256, 0);
        s->list->BeginGroup();
        for (int i = 0; i < kSprites; ++i) s->list->AddSurface(&s->sprites[s->spriteKind[i]], s->spriteX[i], s->spriteY[i], 0);
        s->list->EndGroup();
        return s;
    }();
    return *scene;
}

TPlatformWindow* g_window = nullptr;

void BM_Blitter(benchmark::State& state) {
    TScene& s = Scene();
    if (!g_window) {
        g_window = CreatePlatformWindow(u"bench", 0, 0, 1024, 768);
        TVideo::SetDisplayMode(&g_window, kVideoWindowed);
    }
    for (auto _ : state) {
        DrawRenderList(s.list.get(), kDrawScreen, nullptr, nullptr);
        benchmark::DoNotOptimize(TVideo::GetFrameBuffer()[512 * 1024 + 512]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Blitter)->Unit(benchmark::kMicrosecond);

void BM_Pixman(benchmark::State& state) {
    TScene& s = Scene();
    std::vector<uint32_t> frame(1024 * 768);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, 1024, 768, frame.data(), 1024 * 4);
    pixman_image_t* tiles[kTiles];
    pixman_image_t* sprites[8];
    for (int t = 0; t < kTiles; ++t)
        tiles[t] = pixman_image_create_bits(PIXMAN_x8r8g8b8, 256, 256, s.tilePixels[t].data(), 256 * 4);
    for (int k = 0; k < 8; ++k)
        sprites[k] = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSpriteWidth, kSpriteHeight, s.premultiplied[k].data(),
                                              kSpriteWidth * 4);
    for (auto _ : state) {
        for (int t = 0; t < kTiles; ++t)
            pixman_image_composite32(PIXMAN_OP_SRC, tiles[t], nullptr, dst, 0, 0, 0, 0, (t % 4) * 256, (t / 4) * 256,
                                     256, 256);
        // The same draw order as the blitter's sorted group.
        for (int e = kTiles; e < s.list->GetCount(); ++e) {
            const TRenderEntry& entry = s.list->GetEntry(e);
            const int k = static_cast<int>(entry.surface - s.sprites);
            pixman_image_composite32(PIXMAN_OP_OVER, sprites[k], nullptr, dst, 0, 0, 0, 0,
                                     entry.x - entry.surface->hotX, entry.y - entry.surface->hotY, kSpriteWidth,
                                     kSpriteHeight);
        }
        benchmark::DoNotOptimize(frame[512 * 1024 + 512]);
        benchmark::ClobberMemory();
    }
    for (pixman_image_t* image : tiles) pixman_image_unref(image);
    for (pixman_image_t* image : sprites) pixman_image_unref(image);
    pixman_image_unref(dst);
}
BENCHMARK(BM_Pixman)->Unit(benchmark::kMicrosecond);

void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint32_t> from(1024 * 768, 0x12345678u), to(1024 * 768);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double blit = reporter.Get("BM_Blitter"), pix = reporter.Get("BM_Pixman"), copy = reporter.Get("BM_FrameCopy");
    printf("\nper frame: blitter %.3f ms, pixman %.3f ms, frame copy %.3f ms\n", blit * 1e3, pix * 1e3, copy * 1e3);
    PrintRatio("blitter / pixman (goal <= 1):", blit, pix);
    PrintRatio("blitter / frame copy:", blit, copy);
    benchmark::Shutdown();
    return 0;
}
