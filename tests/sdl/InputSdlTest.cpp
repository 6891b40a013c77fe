#include <gtest/gtest.h>

#include <cstdlib>

#include "app/MainWindowRef.h"
#include "engine/Cursors.h"
#include "engine/Input.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

namespace {

// A machine without a display: the game runs under SDL's dummy video driver, and its input must
// come up there, or the first poll would close the game.
TEST(InputSdlTest, DevicesComeUpUnderTheDummyDriver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TPlatformWindow* window = CreatePlatformWindow(u"input", 100, 100, 1024, 768);
    ASSERT_NE(window, nullptr);
    *GetMainWindowRef() = window;

    TInput::Init(GetMainWindowRef(), GetInstanceRef(), 1);
    EXPECT_EQ(TInput::Poll(GetMainWindowRef()), 1);
    EXPECT_EQ(TInput::IsLeftDown(), 0);
    EXPECT_EQ(TInput::IsKeyDown(kKeyEscape), 0);
    // The set-up of the loading state replaces that of the splash state.
    TInput::Init(GetMainWindowRef(), GetInstanceRef(), 1);
    EXPECT_EQ(TInput::Poll(GetMainWindowRef()), 1);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(TInput::Poll(GetMainWindowRef()), 1);

    // The dummy driver makes no cursors: every index falls back without harm, and no file is
    // written to make them.
    TCursors::Init();
    for (int index = 0; index < kCursorCount; ++index) {
        TCursors::SetCurrent(index);
        TCursors::Apply();
    }
    EXPECT_FALSE(test::Exists("_temp_"));

    TInput::Shutdown();
    EXPECT_EQ(TInput::Poll(GetMainWindowRef()), 0);
    *GetMainWindowRef() = nullptr;
    DestroyPlatformWindow(window);
}

}  // namespace
