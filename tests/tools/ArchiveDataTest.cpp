#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tests/support/TestSupport.h"
#include "tools/data/DataBuilder.h"

namespace {

// Builds the placeholder archive once and checks it the way the game reads it, then composes a
// camp-like frame from it (written as "camp.png" into $QUORVEL_FRAME_DIR when that is set).
TEST(ArchiveDataTest, EveryAnimationIsThereInReadingOrderAndComposesAFrame) {
    TProfiles::Init();
    const std::string folder = std::string(GetProgramFolder()) + "/DATA00";
    ASSERT_TRUE(RunDataSteps(kDataArchiveFolder, folder));
    const std::string pak = test::ReadFile(folder + "/trd.pak");
    ResetAnimationCache();
    ASSERT_NE(OpenAnimationPak(), nullptr);

    // Pieces follow one another in id and frame order from the start of the archive to its end.
    int64_t next = 0;
    for (int id = 0; id < kAnimationCount; ++id) {
        const TAnimInfo* info = GetAnimInfo(id);
        ASSERT_GE(info->frameCount, 1) << id;
        for (int f = 0; f < info->frameCount; ++f) {
            ASSERT_EQ(info->pieces[f]->archiveOffset, next) << id << " frame " << f;
            next += info->pieces[f]->byteSize;
        }
    }
    EXPECT_EQ(next, static_cast<int64_t>(pak.size()));

    testing::internal::CaptureStdout();
    for (int id = 0; id < kAnimationCount; ++id) CacheAnimationData(id);
    testing::internal::GetCapturedStdout();
    for (int id = 0; id < kAnimationCount; ++id) {
        const TAnimInfo* info = GetAnimInfo(id);
        ASSERT_EQ(info->state, kAnimCached) << id;
        // Frame 0 covers the whole picture.
        const TAnimFrame* first = info->pieces[0];
        int64_t covered = 0;
        for (int r = 0; r < first->runCount; ++r) covered += first->runLengths[r] / 4;
        ASSERT_EQ(covered, static_cast<int64_t>(info->width) * info->height) << id;
    }

    const TAnimInfo* tile15 = GetAnimInfo(15);
    EXPECT_EQ(tile15->width, 256);
    EXPECT_EQ(tile15->height, 256);
    for (int id = 15; id <= 209; ++id) {
        const TAnimInfo* tile = GetAnimInfo(id);
        ASSERT_EQ(tile->width, tile15->width) << id;
        ASSERT_EQ(tile->height, tile15->height) << id;
        // Opaque ground: one full span per row.
        const TRowTables* tables = tile->pieces[0]->rowTables;
        ASSERT_NE(tables, nullptr) << id;
        for (int y = 0; y < tile->height; ++y) {
            ASSERT_EQ(tables->GetLineTypes()[y], kLineSpan) << id;
            ASSERT_EQ(tables->GetLengths()[y], 4 * tile->width) << id;
        }
    }
    for (int id : {970, 975, 979, 1714}) {
        EXPECT_EQ(GetAnimInfo(id)->width, 1024) << id;
        EXPECT_EQ(GetAnimInfo(id)->height, 768) << id;
    }
    // The loading bar fills frame by frame; later frames are small deltas.
    const TAnimInfo* bar = GetAnimInfo(1715);
    EXPECT_GT(bar->frameCount, 10);
    EXPECT_LT(bar->pieces[1]->byteSize, bar->pieces[0]->byteSize / 4);

    // A camp-like frame: the ground in world coordinates, marks of characters and props over it.
    ResetHeadlessDisplay();
    TPlatformWindow* window = CreatePlatformWindow(u"camp", 0, 0, 1024, 768);
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    static TSprite ground[195];
    static TSprite marks[40];
    auto world = std::make_unique<TRenderList>();
    const int32_t viewX = 1100, viewY = 1500;
    TVideo::SetViewOrigin(viewX, viewY);
    world->Clear();
    for (int i = 0; i < 195; ++i) {
        ground[i].Bind(15 + i, 1, nullptr, 0);
        world->AddSprite(&ground[i], (i % 13) * 256, (i / 13) * 256, 0);
    }
    DrawRenderList(world.get(), kDrawWorld, nullptr, nullptr);
    // Ground everywhere: every pixel of the view is drawn, opaque.
    const uint32_t* drawn = TVideo::GetFrameBuffer();
    for (int i = 0; i < 1024 * 768; ++i) ASSERT_EQ(drawn[i] >> 24, 255u) << i;
    world->Clear();
    world->BeginGroup();
    for (int i = 0; i < 40; ++i) {
        marks[i].Bind(300 + i * 37, 1, nullptr, 0);
        for (int t = 0; t < i % 9; ++t) marks[i].Tick();
        world->AddSprite(&marks[i], viewX + 40 + (i * 97) % 940, viewY + 40 + (i * 53) % 690, 0);
    }
    world->EndGroup();
    DrawRenderList(world.get(), kDrawWorld, nullptr, nullptr);
    // The game screen's buttons over it, one of them hovered and one pressed.
    static TSprite buttons[4];
    const int buttonIds[4] = {1955, 1971, 1950, 1959};
    const int buttonX[4] = {0, 0, 765, 758}, buttonY[4] = {694, 600, 612, 675};
    auto panel = std::make_unique<TRenderList>();
    for (int i = 0; i < 4; ++i) {
        buttons[i].Bind(buttonIds[i], 1, nullptr, 0);
        panel->AddSprite(&buttons[i], buttonX[i], buttonY[i], 0);
    }
    DrawRenderList(panel.get(), kDrawScreen, nullptr, nullptr);
    TVideo::Present(&window);
    ASSERT_EQ(HeadlessPresentCount(), 1);
    const std::vector<uint32_t>& frame = HeadlessLastFrame();
    if (const char* dir = getenv("QUORVEL_FRAME_DIR")) {
        EXPECT_TRUE(test::WritePng(std::string(dir) + "/camp.png", frame.data(), 1024, 768, false));
    }

    // The loading screen as the loading state shows it, halfway.
    TSprite background, barSprite;
    background.Bind(1714, 1, nullptr, 0);
    barSprite.Bind(1715, 1, nullptr, 0);
    barSprite.Seek(barSprite.GetFrameCount() / 2);
    auto screen = std::make_unique<TRenderList>();
    screen->AddSprite(&background, 0, 0, 0);
    screen->AddSprite(&barSprite, 399, 308, 0);
    DrawRenderList(screen.get(), kDrawScreen, nullptr, nullptr);
    TVideo::Present(&window);
    if (const char* dir = getenv("QUORVEL_FRAME_DIR")) {
        EXPECT_TRUE(test::WritePng(std::string(dir) + "/loading.png", HeadlessLastFrame().data(), 1024, 768, false));
    }

    for (TSprite& s : ground) s.Release();
    for (TSprite& s : marks) s.Release();
    for (TSprite& s : buttons) s.Release();
    TVideo::Shutdown(1);
    DestroyPlatformWindow(window);
    ResetAnimationCache();
}

}  // namespace
