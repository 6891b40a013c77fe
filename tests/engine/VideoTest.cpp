#include "engine/Video.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/Profiles.h"
#include "core/Log.h"
#include "core/ProcessFlags.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tests/support/TestSupport.h"

namespace {

class VideoTest : public ::testing::Test {
protected:
    TPlatformWindow* window = nullptr;
    void SetUp() override {
        ResetHeadlessDisplay();
        SetWindowActive(1);
        SetWindowedFlag(2147483647);
        window = CreatePlatformWindow(u"test", 40, 30, 1024, 768);
    }
    void TearDown() override {
        TVideo::Shutdown(1);
        DestroyPlatformWindow(window);
        ResetHeadlessDisplay();
    }
    uint32_t* Frame() { return TVideo::GetFrameBuffer(); }
};

TEST_F(VideoTest, GreyscaleValues) {
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    struct Case {
        const char* name;
        uint32_t pixel, grey;
    };
    const Case cases[] = {
        {"white", 0xFFFFFFFFu, 255}, {"red", 0xFFFF0000u, 54},  {"green", 0xFF00FF00u, 182},
        {"blue", 0xFF0000FFu, 18},   {"black", 0xFF000000u, 0}, {"clear white", 0x00FFFFFFu, 255},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) Frame()[i] = cases[i].pixel;
    TVideo::ApplyEffect(0);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const uint32_t g = cases[i].grey;
        EXPECT_EQ(Frame()[i], g << 16 | g << 8 | g) << cases[i].name;
    }
}

TEST_F(VideoTest, PresentShowsTheFrameAndSaveRestoreKeepsOne) {
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    EXPECT_EQ(TVideo::GetMode(), kVideoWindowed);
    EXPECT_EQ(GetWindowedFlag(), 1);
    Frame()[5] = 0xFF123456u;
    TVideo::SaveFrame();
    TVideo::Present(&window);
    ASSERT_EQ(HeadlessPresentCount(), 1);
    EXPECT_EQ(HeadlessLastFrame()[5], 0xFF123456u);
    TVideo::ClearFrame(0);
    TVideo::RestoreFrame();
    EXPECT_EQ(Frame()[5], 0xFF123456u);
    // SetPixel stays inside the buffer.
    TVideo::SetPixel(-1, 0, 1);
    TVideo::SetPixel(1024, 0, 1);
    TVideo::SetPixel(0, 768, 1);
    TVideo::SetPixel(1023, 767, 7);
    EXPECT_EQ(Frame()[767 * 1024 + 1023], 7u);
}

TEST_F(VideoTest, SwitchingModesKeepsTheWindowPosition) {
    // The first windowed set-up, with no windowed flag yet, leaves the window where it is.
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    EXPECT_EQ(window->x, 40);
    EXPECT_EQ(window->y, 30);
    window->x = 200;
    window->y = 100;
    TVideo::Shutdown(0);
    TVideo::SetDisplayMode(&window, kVideoFullScreen);
    EXPECT_EQ(TVideo::GetMode(), kVideoFullScreen);
    EXPECT_EQ(GetWindowedFlag(), 0);
    EXPECT_TRUE(HeadlessIsFullScreen());
    window->x = window->y = 0;
    TVideo::Shutdown(0);
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    EXPECT_FALSE(HeadlessIsFullScreen());
    EXPECT_EQ(window->x, 200);
    EXPECT_EQ(window->y, 100);
}

TEST_F(VideoTest, TheBackupOutlivesAModeSwitch) {
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    Frame()[1000] = 0xFF00AA00u;
    TVideo::SaveFrame();
    TVideo::Shutdown(0);
    TVideo::SetDisplayMode(&window, kVideoFullScreen);
    TVideo::RestoreFrame();
    EXPECT_EQ(Frame()[1000], 0xFF00AA00u);
}

TEST_F(VideoTest, FullScreenShowsNothingWhileInactive) {
    TVideo::SetDisplayMode(&window, kVideoFullScreen);
    SetWindowActive(0);
    TVideo::Present(&window);
    EXPECT_EQ(HeadlessPresentCount(), 0);
    SetWindowActive(1);
    TVideo::Present(&window);
    EXPECT_EQ(HeadlessPresentCount(), 1);
}

TEST_F(VideoTest, RefusedFullScreenFallsBackToWindowed) {
    TProfiles::Init();
    SetHeadlessDisplayFailures(false, true);
    TVideo::SetDisplayMode(&window, kVideoFullScreen);
    EXPECT_EQ(TVideo::GetMode(), kVideoWindowed);
    EXPECT_EQ(GetWindowedFlag(), 1);
    EXPECT_FALSE(HeadlessIsFullScreen());
    EXPECT_NE(test::ReadFile(GetLogPath()).find("Full screen could not be set up"), std::string::npos);
    TVideo::Present(&window);
    EXPECT_EQ(HeadlessPresentCount(), 1);
}

TEST_F(VideoTest, ShutdownReleasesTheFrameAndTheViewOrigin) {
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    TVideo::SetViewOrigin(10, 20);
    TVideo::Shutdown(1);
    EXPECT_EQ(TVideo::GetMode(), kVideoNone);
    EXPECT_EQ(TVideo::GetFrameBuffer(), nullptr);
    EXPECT_EQ(TVideo::GetViewOriginX(), 0);
    TVideo::Present(&window);
    EXPECT_EQ(HeadlessPresentCount(), 0);
}

TEST(VideoDeathTest, ADisplayThatCannotBeMadeIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TPlatformWindow* window = CreatePlatformWindow(u"test", 0, 0, 1024, 768);
    SetHeadlessDisplayFailures(true, false);
    // The child shows what its message box said on its way out.
    EXPECT_EXIT(
        {
            HeadlessMessageBoxes().clear();   // made before the handler, so it outlives it
            atexit([] {
                for (const TRecordedMessageBox& box : HeadlessMessageBoxes())
                    fprintf(stderr, "[%s] %s\n", box.title.c_str(), box.text.c_str());
            });
            TVideo::SetDisplayMode(&window, kVideoWindowed);
        },
        testing::ExitedWithCode(3), "\\[Error\\] Video system critical error.\nThe application will exit now.");
    SetHeadlessDisplayFailures(false, false);
    DestroyPlatformWindow(window);
}

}  // namespace
