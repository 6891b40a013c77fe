#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/MainWindowRef.h"
#include "engine/Cursors.h"
#include "engine/Input.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#if defined(QUORVEL_TEST_X11)
#include <X11/Xlib.h>
#include <unistd.h>

#include "tests/sdl/VirtualXServer.h"

// SDL's X11 driver reaches the session bus for its input methods through libdbus, which keeps
// allocations until the process ends; they are not the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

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

#if defined(QUORVEL_TEST_X11)
// Sets an environment variable for the scope, and puts back what it was.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        const char* old = getenv(name);
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool hadOld_ = false;
    std::string old_;
};

void IgnoreEvent(const TWindowEvent&) {}

// On X11 the pointer must be followed also once it has left the window: the game switches to the
// desktop's arrow there and keeps the position on the edge it crossed.
TEST(InputSdlTest, PointerIsFollowedOutsideTheWindowOnX11) {
    test::VirtualXServer server;
    if (server.Name().empty()) GTEST_SKIP() << "no Xvfb to run an X server";
    ShutdownWindowSystem();  // an earlier test of this process may have started the dummy driver
    ScopedEnvironment displayName("DISPLAY", server.Name());
    ScopedEnvironment videoDriver("SDL_VIDEODRIVER", "x11");
    Display* display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);
    TPlatformWindow* window = CreatePlatformWindow(u"pointer", 100, 60, 1024, 768);
    ASSERT_NE(window, nullptr);
    *GetMainWindowRef() = window;
    int clientX = 0, clientY = 0;
    ASSERT_TRUE(DisplayGetWindowPosition(window, &clientX, &clientY));
    TInput::Init(GetMainWindowRef(), GetInstanceRef(), 1);

    struct Case {
        const char* name;
        int clientX, clientY;  // where the pointer goes, relative to the client area
        int x, y, inside;
    };
    // The screen is 1280 by 1024 and the client area starts near (100, 60), so there is room on
    // every side but the bottom.
    static const Case kCases[] = {
        {"inside", 300, 200, 300, 200, 1},
        {"left of the client area", -60, 200, 0, 200, 0},
        {"above it", 400, -30, 400, 0, 0},
        {"right of it", 1100, 250, 1023, 250, 0},
        {"back inside", 10, 700, 10, 700, 1},
        {"bottom-right corner", 1023, 767, 1023, 767, 1},
    };
    for (const Case& c : kCases) {
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, clientX + c.clientX, clientY + c.clientY);
        XSync(display, False);
        // A few frames, each draining the window's events first as the main loop does.
        for (int frame = 0; frame < 3; ++frame) {
            usleep(5000);
            DrainWindowEvents(IgnoreEvent);
            ASSERT_EQ(TInput::Poll(GetMainWindowRef()), 1) << c.name;
        }
        EXPECT_EQ(TInput::GetMouseX(), c.x) << c.name;
        EXPECT_EQ(TInput::GetMouseY(), c.y) << c.name;
        EXPECT_EQ(TInput::IsInsideWindow(), c.inside) << c.name;
    }

    TInput::Shutdown();
    *GetMainWindowRef() = nullptr;
    DestroyPlatformWindow(window);
    ShutdownWindowSystem();
    XCloseDisplay(display);
}
#endif

}  // namespace
