#pragma once
// A small archive of button pictures for the widget tests, and a mouse-state maker.
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/RenderList.h"
#include "tests/engine/ArchiveFixture.h"
#include "ui/MouseState.h"

namespace widgets {

// Animation ids of the fixture.
enum : int32_t {
    kNormal = 1,
    kHover = 2,
    kPressed = 3,
    kReleased = 4,        // one frame of one tick, not looping
    kReleasedLoop = 5,    // loops: never finishes
    kDisabled = 6,
    kHalf = 7,            // 20 x 10, only the right half opaque
    kCard = 8,            // 100 x 40 tooltip card
    kOther = 9,           // another normal image, for re-setting a button up
};
constexpr int32_t kX = 100, kY = 200;  // where the widgets stand; the pictures are 20 x 10

inline void WriteWidgetArchive() {
    std::vector<uint32_t> half(20 * 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) half[y * 20 + x] = 0xFF00FF00u;
    TArchiveAnimation halfAnimation;
    halfAnimation.width = 20;
    halfAnimation.height = 10;
    halfAnimation.durations = {1};
    halfAnimation.frames = {half};
    test::WriteArchive({
        {kNormal, test::Solid(20, 10, {0xFF101010u}, {1})},
        {kHover, test::Solid(20, 10, {0xFF202020u}, {1})},
        {kPressed, test::Solid(20, 10, {0xFF303030u}, {1})},
        {kReleased, test::Solid(20, 10, {0xFF404040u}, {1})},
        {kReleasedLoop, test::Solid(20, 10, {0xFF404040u, 0xFF505050u}, {1, 1}, 1)},
        {kDisabled, test::Solid(20, 10, {0xFF606060u}, {1})},
        {kHalf, halfAnimation},
        {kCard, test::Solid(100, 40, {0xFFFFFFFFu}, {1})},
        {kOther, test::Solid(30, 16, {0xFF707070u}, {1})},
    });
}

// The pointer over (true) or beside (false) the widgets, inside the window.
inline TMouseState Mouse(bool over, int held = 0, int clicked = 0, int pressed = 0) {
    TMouseState m = {};
    m.x = over ? kX + 15 : kX - 50;
    m.y = kY + 5;
    m.inside = 1;
    m.leftHeld = held;
    m.leftClicked = clicked;
    m.leftPressed = pressed;
    return m;
}

inline std::string LogText() { return test::ReadFile(GetLogPath()); }

}  // namespace widgets
