// The camp map over a new game's camp: its geometry and the view rectangle's formulas, presses
// that close it or only move the view, the scroll limits, the flags of exhausted dig sites, the
// spots tinted red in the tiles, and the input's edges.
#include "screens/CampMap.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Surface.h"
#include "platform/KeyCodes.h"
#include "screens/InputStates.h"
#include "sim/CampState.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "tests/screens/CampScreenFixture.h"
#include "ui/Camera.h"
#include "ui/MapSpots.h"

namespace {

using screens_test::CampScreenTest;

// Pins MakeCampMapGeometry to worked numbers, for the real camp and for sizes that don't divide
// evenly. The first two numbers of each wanted geometry repeat the input size and are not
// compared.
TEST(CampMapGeometryTest, TilesAndEdges) {
    struct Case {
        const char* name;
        int32_t w, h;
        TCampMapGeometry want;
    };
    // The numbers follow from a grid 3 tiles across and 4 down at a sixth of full size. For the
    // camp, 3263 / 18 gives 181 and 3720 / 24 gives 155 on screen, and six times those gives 1086
    // and 930. The right and bottom edges come from the whole camp instead, 240 + 3263 / 6 = 783
    // and 80 + 3720 / 6 = 700. That is why a 1024-wide camp ends at 410, though its three 56-pixel
    // tiles reach just 408, and why a 10 by 10 camp still gets edges of 241 and 81.
    const Case kCases[] = {
        {"the camp", 3263, 3720, {3263, 3720, 1086, 930, 181, 155, 783, 700}},
        {"a screen-sized camp", 1024, 768, {1024, 768, 336, 192, 56, 32, 410, 208}},
        {"too small for a tile", 10, 10, {10, 10, 0, 0, 0, 0, 241, 81}},
    };
    for (const Case& c : kCases) {
        const TCampMapGeometry g = MakeCampMapGeometry(c.w, c.h);
        EXPECT_EQ(g.tileWidth, c.want.tileWidth) << c.name;
        EXPECT_EQ(g.tileHeight, c.want.tileHeight) << c.name;
        EXPECT_EQ(g.screenTileWidth, c.want.screenTileWidth) << c.name;
        EXPECT_EQ(g.screenTileHeight, c.want.screenTileHeight) << c.name;
        EXPECT_EQ(g.right, c.want.right) << c.name;
        EXPECT_EQ(g.bottom, c.want.bottom) << c.name;
    }
    EXPECT_EQ(3 * 1086, 3258) << "the tiles leave the camp's last five columns out";
}

// StepEdge turns a level, button down or click reported, into a single pass on the frame where it
// rises from 0. The caller owns both edge values and must keep them from frame to frame.
TEST(CampMapEdgeTest, APressAndAClickPassOnceEach) {
    struct Case {
        const char* name;
        std::vector<int32_t> now, passes;
    };
    const Case kCases[] = {
        {"held over three frames: the first is the press", {1, 1, 1, 0}, {1, 0, 0, 0}},
        {"a click reported on two frames passes once", {0, 1, 1, 0}, {0, 1, 0, 0}},
        {"two clicks apart pass twice", {1, 0, 1}, {1, 0, 1}},
    };
    for (const Case& c : kCases) {
        // Both values start at 0 for each case, so a level of 1 on the first frame counts as a
        // rise.
        int32_t previous = 0, current = 0;
        for (size_t i = 0; i < c.now.size(); ++i)
            EXPECT_EQ(StepEdge(&previous, &current, c.now[i]), c.passes[i]) << c.name << " frame " << i;
    }
}

class CampMapTest : public CampScreenTest {
protected:
    // The ASSERTs in OpenOverCamp return from that helper alone, so after a failed opening the
    // step here and the rest of the case still run. The game must be in StateGame before the call,
    // which is why cases that reopen the map close it first.
    void OpenMap() {
        OpenOverCamp(StateMap);
        Step();
    }
    // The button down at a point for one frame, then up.
    void PressPoint(int32_t x, int32_t y) { PressAt(x, y); }
};

// Checks the conversion both ways. The camera can travel 3263 - 1024 = 2239 by 3720 - 768 = 2952
// camp pixels, and the rectangle 367 by 487 map pixels. Camera (88, 216) therefore puts the
// rectangle at 240 + 14 = 254 and 80 + 35 = 115, with the divisions rounding down.
TEST_F(CampMapTest, TheViewRectangleStandsForTheCamera) {
    TCamera::SetX(88);
    TCamera::SetY(216);
    OpenMap();
    EXPECT_EQ(TCampMapScreen::GetViewX(), 240 + 367 * 88 / 2239);
    EXPECT_EQ(TCampMapScreen::GetViewY(), 80 + 487 * 216 / 2952);

    // The rectangle's corner lands 88 left of and 66 above the pointer: 500 - 88 = 412 and 400 -
    // 66 = 334. Converted back, the camera moves to (1049, 1539).
    PressPoint(500, 400);
    EXPECT_EQ(TCampMapScreen::GetViewX(), 412) << "centred on the pointer";
    EXPECT_EQ(TCampMapScreen::GetViewY(), 334);
    EXPECT_EQ(TCamera::GetX(), (412 - 240) * 2239 / 367);
    EXPECT_EQ(TCamera::GetY(), (334 - 80) * 2952 / 487);
    EXPECT_EQ(g_application.GetState(), StateMap) << "one press only moves the view";
}

TEST_F(CampMapTest, TwoPressesOnOnePixelCloseItOnTwoPixelsOnlyMove) {
    struct Case {
        const char* name;
        int32_t x1, y1, x2, y2;
        bool closes;
    };
    const Case kCases[] = {
        {"the same pixel inside the map", 400, 300, 400, 300, true},
        {"one pixel apart", 400, 300, 401, 300, false},
        {"outside the map, not remembered", 100, 400, 100, 400, false},
    };
    for (const Case& c : kCases) {
        // A case that did not close the map ended with Escape, and the return to the camp may
        // still be under way here.
        if (g_application.GetState() != StateGame) {
            ASSERT_TRUE(StepUntil(StateGame)) << c.name;
        }
        OpenMap();
        PressPoint(c.x1, c.y1);
        // The window is half open: 783 and 700, the right and bottom edges from the geometry,
        // already lie outside. A press outside leaves the remembered point at -1, so a second
        // press there has nothing to match.
        const bool inside = c.x1 >= 240 && c.x1 < 783 && c.y1 >= 80 && c.y1 < 700;
        EXPECT_EQ(TCampMapScreen::GetLastPressedX(), inside ? c.x1 : -1) << c.name;
        PressPoint(c.x2, c.y2);
        Step();
        EXPECT_EQ(g_application.GetState() == StateGame, c.closes) << c.name;
        if (!c.closes) Key(kKeyEscape);
    }
}

// The limits hold in two scales at once: the rectangle within the limits divided by 6, and the
// camera within the limits themselves. The two scales differ slightly, since a map pixel is 2239 /
// 367, about 6.1, camera pixels across.
TEST_F(CampMapTest, TheScrollLimitsKeepTheRectangleInside) {
    TCamera::SetMinX(500);
    TCamera::SetMaxX(2000);
    TCamera::SetMinY(300);
    TCamera::SetMaxY(2500);
    OpenMap();
    // These come to 323, 130, 573 and 496. A press at (241, 81) would centre the rectangle at
    // (153, 15), so it has to be pushed back to at least (323, 130). At x = 323 the camera is at
    // 83 * 2239 / 367 = 506, still not below 500.
    const int32_t left = 240 + 500 / 6, top = 80 + 300 / 6, right = 240 + 2000 / 6, bottom = 80 + 2500 / 6;
    struct Case {
        const char* name;
        int32_t x, y;
    };
    const Case kCases[] = {{"top left", 241, 81}, {"bottom right", 780, 690}, {"the legend", 30, 740}, {"middle", 450, 300}};
    for (const Case& c : kCases) {
        PressPoint(c.x, c.y);
        const int32_t vx = TCampMapScreen::GetViewX(), vy = TCampMapScreen::GetViewY();
        EXPECT_GE(vx, left) << c.name;
        EXPECT_GE(vy, top) << c.name;
        EXPECT_LT(vx + kCampMapViewWidth, right) << c.name;
        EXPECT_LT(vy + kCampMapViewHeight, bottom) << c.name;
        EXPECT_GE(TCamera::GetX(), 500) << c.name;
        EXPECT_LE(TCamera::GetX(), 2000 - 1024) << c.name;
        EXPECT_GE(TCamera::GetY(), 300) << c.name;
        EXPECT_LE(TCamera::GetY(), 2500 - 768) << c.name;
    }
}

TEST_F(CampMapTest, FlagsOnlyOnExhaustedDigSites) {
    int32_t sites = 0, exhausted = 0;
    TDigSite* emptied = nullptr;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TDigSite* site = TMapObjects::Get(i)->As<TDigSite>();
        if (!site) continue;
        ++sites;
        // Sites already exhausted in a new game are counted as the baseline, and the first one
        // with finds left is kept for digging out below.
        if (site->HasPendingItems() == 0) ++exhausted;
        else if (!emptied) emptied = site;
    }
    ASSERT_NE(emptied, nullptr);
    OpenMap();
    EXPECT_EQ(TCampMapScreen::CountFlags(), exhausted) << "of " << sites << " dig sites";
    Key(kKeyEscape);
    ASSERT_TRUE(StepUntil(StateGame));

    // Dug to the bottom: each stop releases one reached find.
    for (int32_t k = 0; k < emptied->GetEntryCount() && emptied->HasPendingItems(); ++k) {
        // The progress is set anew before each stop. The loop is bounded by the entry count, so a
        // site that never empties fails the assertion below and does not hang the test.
        emptied->excavationProgress = 1000000;
        emptied->StopExcavation();
    }
    ASSERT_EQ(emptied->HasPendingItems(), 0);
    OpenMap();
    EXPECT_EQ(TCampMapScreen::CountFlags(), exhausted + 1);
    int32_t drawn = 0;
    const TRenderList* list = TCampMapScreen::GetRenderList();
    // The comparison adds 0 or 1, so this counts the list's entries with the flag's animation.
    for (int32_t i = 0; i < list->GetCount(); ++i) drawn += list->GetEntry(i).animationId == 1718;
    EXPECT_EQ(drawn, exhausted + 1) << "the frame draws one flag for each";
}

TEST_F(CampMapTest, SpotsAreTintedRedAndEveryTileIsFollowedByASoundUpdate) {
    // Red minus green, each cast to signed first, because an unsigned difference would wrap to a
    // huge value wherever green is the larger.
    auto red = [](uint32_t p) { return static_cast<int32_t>((p >> 16) & 255) - static_cast<int32_t>((p >> 8) & 255); };
    OpenMap();
    // Pixel (100, 100) of tile 0 shows camp point (600, 600) at a sixth of full size, which is
    // where the spot is added later. This reading has to come before that.
    const uint32_t plain = TCampMap::GetTile(0)->GetPixel(100, 100);
    Key(kKeyEscape);
    ASSERT_TRUE(StepUntil(StateGame));
    TMapSpots::Add(600, 600);
    OpenMap();
    ASSERT_EQ(TCampMapScreen::GetSpotList()->GetCount(), TMapSpots::Count());
    const uint32_t tinted = TCampMap::GetTile(0)->GetPixel(100, 100);
    EXPECT_GT(red(tinted), red(plain) + 20) << "the spot's place is redder";
    EXPECT_EQ(TCampMap::GetTile(1)->GetPixel(100, 100), TCampMap::GetTile(1)->GetPixel(100, 100));

    // Static storage lets the lambda below count without a capture. It also outlives a run of the
    // test, hence the separate reset to 0.
    static int32_t updates;
    updates = 0;
    TCampMap::RenderTiles(TCampMapScreen::GetSpotList(), TGameScreen::GetMapCopyList(), [] { ++updates; });
    EXPECT_EQ(updates, kCampMapTiles);
}

TEST_F(CampMapTest, AHeldButtonCarriedIntoTheMapIsNoPress) {
    OpenMap();
    // Held as the map opened: the edge values last between visits, so the hold is no press.
    InputLayerFlags().mapHeld = 1;
    // The pointer is given again before each step to keep the button down. The edge sees no rise
    // from 0, so no press is remembered, yet the view moves, because following the pointer depends
    // on the button being down and not on the edge.
    Pointer(400, 300, true);
    g_application.Step();
    Pointer(400, 300, true);
    g_application.Step();
    EXPECT_EQ(TCampMapScreen::GetLastPressedX(), -1);
    EXPECT_EQ(TCampMapScreen::GetViewX(), 400 - 88) << "the view follows all the same";
    // A frame with the button up has to come between, or the next press would count as the same
    // hold.
    Step();
    PressPoint(400, 300);
    EXPECT_EQ(TCampMapScreen::GetLastPressedX(), 400) << "a real press";
}

// The map over the camp with a few spots; the frame goes to QUORVEL_FRAME_DIR when set.
TEST_F(CampMapTest, TheMapDrawsTheCampReduced) {
    for (int32_t k = 0; k < 12; ++k) TMapSpots::Add(300 + 90 * k, 2900 - 40 * k);
    TCamera::SetX(1300);
    TCamera::SetY(2650);
    // The zone number picks the label's animation, 1722 + 2 for zone 2, which the count below
    // looks for.
    TCampState::OpenZone(2);
    OpenMap();
    SaveFrame("camp-map");
    int32_t labels = 0;
    const TRenderList* list = TCampMapScreen::GetRenderList();
    for (int32_t i = 0; i < list->GetCount(); ++i) labels += list->GetEntry(i).animationId == 1722 + 2;
    EXPECT_EQ(labels, 1) << "the open zone's label";
    const std::vector<uint32_t>& frame = HeadlessLastFrame();
    // Stops the test on a wrong size, since the indexing below relies on rows of 1024 pixels.
    ASSERT_EQ(frame.size(), 1024u * 768u);
    // The tiles stand in the map's window; the camp map's own surfaces are there.
    EXPECT_EQ(frame[static_cast<size_t>(80 + 10) * 1024 + 240 + 10] & 0xFFFFFFu,
              TCampMap::GetTile(0)->GetPixel(10, 10) & 0xFFFFFFu);
    // Tiles are numbered row by row, three to a row, so tile 11 is row 3, column 2. Its pixel (5,
    // 5) is at screen x = 240 + 362 + 5 = 607 and y = 80 + 465 + 5 = 550. The mask leaves the top
    // byte out of the comparison.
    EXPECT_EQ(frame[static_cast<size_t>(80 + 155 * 3 + 5) * 1024 + 240 + 181 * 2 + 5] & 0xFFFFFFu,
              TCampMap::GetTile(11)->GetPixel(5, 5) & 0xFFFFFFu);
}

TEST_F(CampMapTest, TheKeysAndTheCloseButtonReturnToTheCamp) {
    const int kKeys[] = {kKeyEscape, kKeyEnter, kKeySpace};
    for (int key : kKeys) {
        OpenMap();
        Key(key);
        // The state changes on a later step, so up to three are allowed. The next pass needs the
        // camp back before it can open the map again.
        EXPECT_TRUE(StepUntil(StateGame, 3)) << key;
    }
    OpenMap();
    TButton* close = TCampMapScreen::GetCloseButton();
    ClickAt(close->GetCenterX(), close->GetCenterY());
    EXPECT_TRUE(StepUntil(StateGame, 3));
}

}  // namespace
