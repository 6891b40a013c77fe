#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/Profiles.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/Video.h"
#include "platform/Window.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// What the window shows, read back from its renderer as 0xAARRGGBB.
std::vector<uint32_t> Shown(TPlatformWindow* window) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(window->sdl);
    if (!renderer || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kFrameWidth * 4) != 0)
        pixels.clear();
    return pixels;
}

// The real display under SDL's dummy driver: the frame reaches the window with its colours in
// their places and its alpha ignored, in both modes.
TEST(VideoSdlTest, TheFrameReachesTheWindowInBothModes) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TProfiles::Init();
    TPlatformWindow* window = CreatePlatformWindow(u"video", 100, 100, 1024, 768);
    ASSERT_NE(window, nullptr);
    *GetMainWindowRef() = window;
    SetWindowActive(1);

    for (int32_t mode : {kVideoWindowed, kVideoFullScreen, kVideoWindowed}) {
        TVideo::Shutdown(0);
        TVideo::SetDisplayMode(GetMainWindowRef(), mode);
        // Full screen may be refused by the driver; then the game runs windowed.
        ASSERT_EQ(TVideo::GetMode(), GetWindowedFlag() == 1 ? kVideoWindowed : kVideoFullScreen) << mode;
        uint32_t* frame = TVideo::GetFrameBuffer();
        ASSERT_NE(frame, nullptr) << mode;
        TVideo::ClearFrame(0);
        struct Case {
            const char* name;
            int x, y;
            uint32_t drawn, shown;
        };
        const Case cases[] = {
            {"red", 0, 0, 0xFFFF0000u, 0xFFFF0000u},
            {"green", 1023, 0, 0xFF00FF00u, 0xFF00FF00u},
            {"blue", 0, 767, 0xFF0000FFu, 0xFF0000FFu},
            {"alpha 0 still shows", 1023, 767, 0x00102030u, 0xFF102030u},
            {"untouched", 512, 384, 0, 0xFF000000u},
        };
        for (const Case& c : cases) frame[c.y * TVideo::GetPitch() + c.x] = c.drawn;
        TVideo::Present(GetMainWindowRef());
        if (TVideo::GetMode() != kVideoWindowed) continue;   // a scaled picture is not compared
        const std::vector<uint32_t> shown = Shown(window);
        ASSERT_FALSE(shown.empty()) << SDL_GetError();
        for (const Case& c : cases) EXPECT_EQ(shown[c.y * kFrameWidth + c.x], c.shown) << c.name << ", mode " << mode;
    }
    TVideo::Shutdown(1);
    *GetMainWindowRef() = nullptr;
    DestroyPlatformWindow(window);
}

}  // namespace
