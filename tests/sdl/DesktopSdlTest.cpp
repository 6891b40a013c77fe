#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/MessageBox.h"
#include "platform/WorkArea.h"
#include "tests/support/TestSupport.h"

namespace {
// Runs a call with standard error sent to a file and returns what it wrote there.
template <typename F>
std::string CaptureStandardError(F call) {
    fflush(stderr);
    const int saved = dup(2);
    const int file = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 2);
    close(file);
    call();
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    return test::ReadFile("stderr.txt");
}
}  // namespace

// Without a display (SDL's dummy driver) the desktop answers are the documented fallbacks and a
// message box still reaches the player, as its title and text on standard error.
TEST(DesktopSdlTest, NoDisplayGivesTheFallbacks) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TRect area{-1, -1, -1, -1};
    EXPECT_FALSE(GetDesktopWorkArea(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, kFallbackWorkWidth);
    EXPECT_EQ(area.bottom, kFallbackWorkHeight);

    const std::string written =
        CaptureStandardError([] { ShowMessageBox("Unpack process failed.", "Quorvel", kMessageBoxError); });
    EXPECT_EQ(written, "Quorvel: Unpack process failed.\n");
}
