// The camp interface's placeholder pictures: every animation the HUD, the panels, the notices,
// the cards, the tip balloon, the highlights, the markers and the counters name is drawn (none
// falls back to the id mark), the panels are opaque under what they carry (their hit tests take
// the clicks there), bars have the frames their formulas show and no button loops. With
// QUORVEL_FRAME_DIR set, a contact sheet of the pictures is written as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchiveFrontEnd.h"
#include "tools/data/ArchiveHud.h"
#include "tools/data/ArchivePuzzles.h"

namespace {

// The picture comes back even when the painter refuses the id: the failure is recorded and the
// caller goes on. A fatal ASSERT cannot be used here, because it needs a function that returns
// void.
TArchiveAnimation Draw(int id) {
    TArchiveAnimation a;
    EXPECT_TRUE(HudPicture(id, &a)) << "animation " << id << " has no interface picture";
    return a;
}

// Takes a point relative to the hot point, so x and y may be negative. Adding the hot point turns
// it into a pixel of the picture. A point off the picture counts as clear. Alpha 0 and 1 also
// count as clear, so 0x01FFFFFF is not opaque and 0x02000000 is.
bool OpaqueAt(const TArchiveAnimation& a, int frame, int x, int y) {
    x += a.hotX;
    y += a.hotY;
    if (x < 0 || y < 0 || x >= a.width || y >= a.height) return false;
    return (a.frames[frame][static_cast<size_t>(y) * a.width + x] >> 24) >= 2;
}

// Both ends are included: Range(1945, 1948) gives four ids. If from is greater than to, the list
// is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

std::vector<int> InterfaceIds() {
    // The order here is also the order on the contact sheet, where the ids at the end are the
    // first to be left off when the room runs out.
    std::vector<int> ids = {1941, 1942, 1943, 1944, 2039, 2049, 2051, 2056, 1774, 1885, 1886, 1887, 1888, 1889,
                            2058, 2059, 2060, 2061};
    for (const std::vector<int>& r : {Range(1945, 1948), Range(1961, 1964), Range(2040, 2048), Range(1775, 1784),
                                      Range(1787, 1798), Range(1975, 1980), Range(1883, 1884), Range(1890, 1899)})
        ids.insert(ids.end(), r.begin(), r.end());
    for (const std::vector<int>& r : {Range(1988, 2038), Range(1900, 1939)}) ids.insert(ids.end(), r.begin(), r.end());
    return ids;
}

TEST(ArchiveHudTest, EveryInterfacePictureIsDrawnByItsPainterAlone) {
    for (int id : InterfaceIds()) {
        TArchiveAnimation a = Draw(id);
        EXPECT_GT(a.width, 0) << id;
        EXPECT_FALSE(a.frames.empty()) << id;
        // Each of the five other painters must refuse the id. This picture only fills their second
        // argument and its contents are not read.
        TArchiveAnimation other;
        EXPECT_FALSE(FrontEndPicture(id, &other)) << id;
        EXPECT_FALSE(PuzzlePicture(id, &other)) << id;
        EXPECT_FALSE(CharacterPicture(id, &other) || CampPicture(id, &other) || ItemPicture(id, &other)) << id;
    }
}

TEST(ArchiveHudTest, PanelsAreOpaqueUnderWhatTheyCarry) {
    struct Case {
        const char* name;
        // x and y are where the panel's hot point lies on the screen, and px and py are the tested
        // point, also in screen coordinates.
        int id, x, y;  // screen point, the panel placed where the game places it
        int px, py;
    };
    const Case kCases[] = {
        {"top panel: goal line", 1943, 21, 0, 385, 20},
        {"top panel: goal line's end", 1943, 21, 0, 730, 50},
        {"top panel: first collection row", 1943, 21, 0, 745, 25},
        {"top panel: third collection row", 1943, 21, 0, 812, 90},
        {"top panel: money", 1943, 21, 0, 870, 62},
        {"top panel: over the staff lists", 1943, 21, 0, 100, 5},
        {"bottom-right: journal button", 1944, 737, 486, 770, 620},
        {"bottom-right: map button", 1944, 737, 486, 760, 700},
        {"bottom-right: minimap corner", 1944, 737, 486, 856, 607},
        {"bottom-right: minimap far corner", 1944, 737, 486, 989, 740},
        {"bottom-right: caption line", 1944, 737, 486, 925, 763},
        {"bottom-left: speed button", 1942, 0, 524, 40, 610},
        {"bottom-left: menu button", 1942, 0, 524, 40, 720},
        {"character panel: live view", 1776, 20, 559, 80, 590},
        {"character panel: bottom edge", 1776, 20, 559, 100, 767},
        {"character panel: previous button", 1776, 20, 559, 50, 670},
        {"character panel: energy", 1776, 20, 559, 230, 700},
        {"character panel: activity bar", 1776, 20, 559, 600, 715},
        {"character panel: relationship", 1776, 20, 559, 720, 760},
        {"live-view frame: its border", 1775, 75, 586, 72, 600},
    };
    for (const Case& c : kCases) {
        TArchiveAnimation a = Draw(c.id);
        // The journal button's point (770, 620) less the panel's (737, 486) is (33, 134) from the
        // hot point. For the live-view frame, 72 - 75 is -3, so that case passes only if the
        // picture has border to the left of its hot point.
        EXPECT_TRUE(OpaqueAt(a, 0, c.px - c.x, c.py - c.y)) << c.name;
    }
    // The live view shows through its frame's 79 x 115 window.
    TArchiveAnimation frame = Draw(1775);
    // The window starts at the hot point, so its last pixel is (78, 114). The border is sampled at
    // x 80, one column further than the first one past the window.
    EXPECT_FALSE(OpaqueAt(frame, 0, 1, 1));
    EXPECT_FALSE(OpaqueAt(frame, 0, 78, 114));
    EXPECT_TRUE(OpaqueAt(frame, 0, 79 + 1, 114));
}

TEST(ArchiveHudTest, BarsHaveAFrameForEveryValue) {
    struct Case {
        const char* name;
        // A lower bound: a bar may have more frames than this, but with fewer the higher values
        // would have no picture.
        int id, atLeast;
    };
    const Case kCases[] = {{"energy", 1790, 6},       {"satiety", 1789, 6},   {"first level", 1793, 11},
                           {"second level", 1792, 11}, {"activity", 1791, 2}};
    for (const Case& c : kCases) {
        TArchiveAnimation a = Draw(c.id);
        EXPECT_GE(static_cast<int>(a.frames.size()), c.atLeast) << c.name;
        EXPECT_EQ(a.loop, 0) << c.name;
        // Compares the whole pixel lists, so a bar that repeats one picture in all its frames
        // fails even when the count is right.
        EXPECT_NE(a.frames.front(), a.frames.back()) << c.name << ": the full bar differs from the empty one";
    }
}

// A contact sheet of the pictures for a person to look at.
TEST(ArchiveHudTest, ContactSheet) {
    const char* dir = std::getenv("QUORVEL_FRAME_DIR");
    if (!dir) GTEST_SKIP() << "QUORVEL_FRAME_DIR not set";
    constexpr int kW = 1400, kH = 1600;
    std::vector<uint32_t> sheet(static_cast<size_t>(kW) * kH, 0xFF305030u);
    int x = 4, y = 4, rowHeight = 0;
    for (int id : InterfaceIds()) {
        TArchiveAnimation a = Draw(id);
        // A picture that would cross the right edge starts a new row below the tallest one of the
        // finished row. At x 1300 a width of 120 would reach 1420, past 1400, so it moves to x 4.
        if (x + a.width > kW) {
            x = 4;
            y += rowHeight + 4;
            rowHeight = 0;
        }
        // Ends the sheet at the first picture that does not fit in height, which keeps the writes
        // below inside the buffer.
        if (y + a.height > kH) break;
        // The last frame is shown, so a bar appears at its full end.
        const std::vector<uint32_t>& f = a.frames.back();
        for (int j = 0; j < a.height; ++j)
            for (int i = 0; i < a.width; ++i) {
                const uint32_t p = f[static_cast<size_t>(j) * a.width + i];
                // There is no blending: a pixel at least half opaque is copied and made fully
                // opaque, and a fainter one leaves the background.
                if ((p >> 24) >= 128) sheet[static_cast<size_t>(y + j) * kW + x + i] = p | 0xFF000000u;
            }
        x += a.width + 4;
        rowHeight = a.height > rowHeight ? a.height : rowHeight;
    }
    EXPECT_TRUE(test::WritePng(std::string(dir) + "/interface-pictures.png", sheet.data(), kW, kH, false));
}

}  // namespace
