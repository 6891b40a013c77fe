/*
 * Drives TCursors on the headless platform, which counts the shows, keeps the cursor shown last
 * and can be told to fail when cursors are made. The usual path is Init, SetCurrent, then Apply;
 * the tests compare the cursor that results with the picture FindCursorImage gives for the same
 * number. TCursors holds its state for the whole process, so a test that applies a cursor calls
 * Init itself. The last test leaves TCursors mostly aside and examines the stored pictures.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/CursorImages.h"
#include "engine/Cursors.h"
#include "platform/headless/HeadlessInput.h"
#include "tests/support/TestSupport.h"

namespace {

// Resetting before as well as after lets each test count shows from zero, whatever ran earlier in
// the process.
class CursorsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetHeadlessCursors(); }
    void TearDown() override { ResetHeadlessCursors(); }
};

// The picture a shown cursor carries must be the one of its resource, with its hot spot.
bool ShowsImage(const THeadlessCursor* shown, const TCursorImage* image) {
    // A null on either side is a mismatch, so a failed picture lookup cannot pass as equal to a
    // cursor that was never shown.
    if (!shown || !image || shown->systemArrow) return false;
    if (shown->width != kCursorImageSize || shown->height != kCursorImageSize) return false;
    if (shown->hotX != image->hotX || shown->hotY != image->hotY) return false;
    // The size check has to come first: this compares a whole picture of image->pixels against the
    // shown cursor's buffer.
    return memcmp(shown->pixels.data(), image->pixels, sizeof image->pixels) == 0;
}

// Before Init nothing may be shown. TCursors keeps its state for the whole process, so this runs
// in a fresh process of its own (the thread-safe death-test style starts the program again).
TEST(CursorsDeathTest, ApplyBeforeInitShowsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process answers through its exit code, 0 when Apply showed nothing and 1
    // otherwise. The empty pattern accepts whatever it prints.
    EXPECT_EXIT(
        {
            ResetHeadlessCursors();
            TCursors::Apply();
            std::exit(HeadlessCursorShowCount() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CursorsTest, EachIndexShowsItsCursorOnlyAtApply) {
    TCursors::Init();
    EXPECT_EQ(HeadlessCursorShowCount(), 0) << "Init shows nothing";
    struct Case {
        const char* name;
        int index;
        const TCursorImage* image;  // null: the system arrow
    };
    const Case kCases[] = {
        {"arrow", 0, nullptr},
        {"pointer 117", 1, FindCursorImage(117)},
        {"cursor 118", 2, FindCursorImage(118)},
        {"cursor 119", 3, FindCursorImage(119)},
        {"cursor 119 again", 4, FindCursorImage(119)},
        {"animated 113, first frame", 5, FindAnimatedCursorFrame(113)},
        {"cursor 120", 6, FindCursorImage(120)},
    };
    // Init chose the pointer.
    TCursors::Apply();
    EXPECT_TRUE(ShowsImage(HeadlessShownCursor(), FindCursorImage(117)));
    for (const Case& c : kCases) {
        // Another cursor is shown first, so that going to c.index is a real change: the arrow, or
        // the pointer when the case is the arrow itself.
        TCursors::SetCurrent(kCursorArrow == c.index ? kCursorPointer : kCursorArrow);
        TCursors::Apply();
        int shows = HeadlessCursorShowCount();
        // Taken by value, because the record behind the pointer may change with the next show.
        THeadlessCursor before = *HeadlessShownCursor();
        TCursors::SetCurrent(c.index);
        EXPECT_EQ(HeadlessCursorShowCount(), shows) << c.name << ": SetCurrent alone shows nothing";
        EXPECT_EQ(HeadlessShownCursor()->systemArrow, before.systemArrow) << c.name;
        TCursors::Apply();
        const THeadlessCursor* shown = HeadlessShownCursor();
        ASSERT_NE(shown, nullptr) << c.name;
        if (c.image) {
            EXPECT_TRUE(ShowsImage(shown, c.image)) << c.name;
        } else {
            EXPECT_TRUE(shown->systemArrow) << c.name;
        }
    }
    // Loading writes nothing into the working folder.
    EXPECT_FALSE(test::Exists("_temp_"));
}

// There are two steps of fallback. Without colour cursors each index shows the arrow; without the
// arrow too, a null cursor is shown, and that still counts as a show.
TEST_F(CursorsTest, CursorsThatCannotBeMadeShowTheArrowOrTheDefaultPointer) {
    struct Case {
        const char* name;
        bool arrowFails, colourFails;
        bool expectArrow;    // else the desktop's default pointer (no cursor of ours)
    };
    static const Case kCases[] = {
        {"no colour cursors", false, true, true},
        {"no cursors at all", true, true, false},
    };
    for (const Case& c : kCases) {
        // The faults are set before Init, so that the cursors of this round are made under them.
        HeadlessCursorFaults().arrow = c.arrowFails;
        HeadlessCursorFaults().colour = c.colourFails;
        TCursors::Init();
        for (int index = 0; index < kCursorCount; ++index) {
            // The count is taken for each index because a null shown cursor alone could not tell a
            // show of the default pointer from an Apply that did nothing.
            int shows = HeadlessCursorShowCount();
            TCursors::SetCurrent(index);
            TCursors::Apply();
            EXPECT_EQ(HeadlessCursorShowCount(), shows + 1) << c.name << " index " << index;
            const THeadlessCursor* shown = HeadlessShownCursor();
            if (c.expectArrow) {
                ASSERT_NE(shown, nullptr) << c.name << " index " << index;
                EXPECT_TRUE(shown->systemArrow) << c.name << " index " << index;
            } else {
                EXPECT_EQ(shown, nullptr) << c.name << " index " << index;
            }
        }
        ResetHeadlessCursors();
    }
}

// An index outside 0 to kCursorCount - 1 makes no show at all, unlike the fallback above, where a
// null cursor is shown and counted.
TEST_F(CursorsTest, ApplyWithNoValidIndexShowsNothing) {
    struct Case {
        const char* name;
        int32_t index;
    };
    static const Case kCases[] = {{"none", INT_MAX}, {"negative", -1}, {"past the table", kCursorCount}};
    // Init selects the pointer, so an Apply before the first SetCurrent would count one show and
    // spoil the zero expected below.
    TCursors::Init();
    for (const Case& c : kCases) {
        TCursors::SetCurrent(c.index);
        TCursors::Apply();
        EXPECT_EQ(HeadlessCursorShowCount(), 0) << c.name;
    }
}

// Equal live counts mean that a second Init does not pile new cursors on top of the first set; a
// leak would raise the number.
TEST_F(CursorsTest, ReinitReplacesTheCursors) {
    TCursors::Init();
    int live = HeadlessLiveCursorCount();
    TCursors::Init();
    EXPECT_EQ(HeadlessLiveCursorCount(), live);
}

// Positions are stored as given and not clamped: -4 comes back as -4.
TEST_F(CursorsTest, StoresTheMousePosition) {
    TCursors::SetMouseX(1023);
    TCursors::SetMouseY(-4);
    EXPECT_EQ(TCursors::GetMouseX(), 1023);
    EXPECT_EQ(TCursors::GetMouseY(), -4);
}

TEST(CursorImagesTest, PicturesHaveVisibleHotSpotsAndARim) {
    struct Case {
        const char* name;
        const TCursorImage* image;
    };
    const Case kCases[] = {
        {"117", FindCursorImage(117)}, {"118", FindCursorImage(118)},         {"119", FindCursorImage(119)},
        {"120", FindCursorImage(120)}, {"113", FindAnimatedCursorFrame(113)},
    };
    for (const Case& c : kCases) {
        ASSERT_NE(c.image, nullptr) << c.name;
        const TCursorImage& image = *c.image;
        // These stop the test instead of only noting a failure, since the hot spot is used as an
        // index into the pixels just below.
        ASSERT_TRUE(image.hotX >= 0 && image.hotX < kCursorImageSize) << c.name;
        ASSERT_TRUE(image.hotY >= 0 && image.hotY < kCursorImageSize) << c.name;
        // A hot spot on a transparent pixel would make clicks land beside what the player sees.
        EXPECT_NE(image.pixels[image.hotY * kCursorImageSize + image.hotX] >> 24, 0u) << c.name;
        // Every drawn pixel on the picture's border would be cut; the rim must fit inside.
        int opaque = 0;
        bool rim = false;
        for (int i = 0; i < kCursorImageSize * kCursorImageSize; ++i) {
            uint32_t p = image.pixels[i];
            // Only pixels with full alpha count here; half-transparent edges do not help a picture
            // reach the minimum of 40.
            if ((p >> 24) == 0xFF) ++opaque;
            // The rim is recognised by one exact colour value, and a single pixel of it is enough.
            if (p == 0xFF2A1A0Eu) rim = true;
        }
        EXPECT_GT(opaque, 40) << c.name;
        EXPECT_TRUE(rim) << c.name;
        test::WritePng(std::string("cursor-") + c.name + ".png", image.pixels, kCursorImageSize, kCursorImageSize,
                       true);
    }
    // 116 and 121 lie just outside the range 117 to 120. Number 117 exists as a still cursor yet
    // is unknown to the animated lookup, so the two lookups do not share numbers.
    EXPECT_EQ(FindCursorImage(116), nullptr);
    EXPECT_EQ(FindCursorImage(121), nullptr);
    EXPECT_EQ(FindAnimatedCursorFrame(117), nullptr);
    EXPECT_EQ(TCursors::LoadAnimatedCursor(112), nullptr);
}

}  // namespace
