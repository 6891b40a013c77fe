/*
 * Checks how a picture is fitted into an output: the smaller axis ratio sets the scale and the
 * space left over is split evenly. For 1280x1024 the ratios to 1024x768 are 1.25 and 1.333, so
 * 1.25 gives 1280x960 with (1024 - 960) / 2 = 32 rows above.
 */
#include "platform/Display.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayTest, PictureFitsWithItsAspectKept) {
    struct Case {
        const char* name;
        int outputWidth, outputHeight;
        TPictureFit fit;
    };
    const Case cases[] = {
        {"the picture's own size", 1024, 768, {0, 0, 1024, 768, 1.0f}},
        {"5:4 desktop, bars above and below", 1280, 1024, {0, 32, 1280, 960, 1.25f}},
        {"16:9 desktop, bars left and right", 1920, 1080, {240, 0, 1440, 1080, 1.40625f}},
        {"smaller than the picture", 800, 600, {0, 0, 800, 600, 0.78125f}},
        {"no size known", 0, 0, {0, 0, 1024, 768, 1.0f}},
    };
    for (const Case& c : cases) {
        const TPictureFit fit = FitPicture(c.outputWidth, c.outputHeight);
        EXPECT_EQ(fit.x, c.fit.x) << c.name;
        EXPECT_EQ(fit.y, c.fit.y) << c.name;
        EXPECT_EQ(fit.width, c.fit.width) << c.name;
        EXPECT_EQ(fit.height, c.fit.height) << c.name;
        EXPECT_FLOAT_EQ(fit.scale, c.fit.scale) << c.name;
    }
}

}  // namespace
