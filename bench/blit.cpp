// The blitter on one typical camp frame: the whole 1024 x 768 screen covered with opaque
// 256 x 256 ground tiles drawn through their row tables, then 300 alpha-blended sprites of
// 64 x 96 pixels over them. Measured beside pixman composing the same pictures (SRC for the
// ground, OVER for premultiplied copies of the sprites, converted outside the timing) and a
// plain copy of one frame as the floor. Prints the time per frame and the ratios.
//   build/bench_blit
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Blitter.h"
#include "engine/RenderList.h"
#include "engine/Video.h"
#include "platform/Window.h"

namespace {

TPlatformWindow* g_window = nullptr;

void BM_Blitter(benchmark::State& state) {
    TBlitScene& s = BlitScene();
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
    TBlitScene& s = BlitScene();
    std::vector<uint32_t> frame(1024 * 768);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, 1024, 768, frame.data(), 1024 * 4);
    pixman_image_t* tiles[kBlitTiles];
    pixman_image_t* sprites[8];
    for (int t = 0; t < kBlitTiles; ++t)
        tiles[t] = pixman_image_create_bits(PIXMAN_x8r8g8b8, 256, 256, s.tilePixels[t].data(), 256 * 4);
    for (int k = 0; k < 8; ++k)
        sprites[k] = pixman_image_create_bits(PIXMAN_a8r8g8b8, kBlitSpriteWidth, kBlitSpriteHeight, s.premultiplied[k].data(),
                                              kBlitSpriteWidth * 4);
    for (auto _ : state) {
        for (int t = 0; t < kBlitTiles; ++t)
            pixman_image_composite32(PIXMAN_OP_SRC, tiles[t], nullptr, dst, 0, 0, 0, 0, (t % 4) * 256, (t / 4) * 256,
                                     256, 256);
        // The same draw order as the blitter's sorted group.
        for (int e = kBlitTiles; e < s.list->GetCount(); ++e) {
            const TRenderEntry& entry = s.list->GetEntry(e);
            const int k = static_cast<int>(entry.surface - s.sprites);
            pixman_image_composite32(PIXMAN_OP_OVER, sprites[k], nullptr, dst, 0, 0, 0, 0,
                                     entry.x - entry.surface->hotX, entry.y - entry.surface->hotY, kBlitSpriteWidth,
                                     kBlitSpriteHeight);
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
