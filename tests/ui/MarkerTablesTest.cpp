// The marker tables: base points come from the built-in layout, offsets by the id the slot
// holds now, and slots without a thing or a point answer none.
#include <gtest/gtest.h>

#include "sim/Buildings.h"
#include "sim/BuiltInLayout.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "sim/World.h"
#include "ui/MarkerTables.h"

namespace {

// Marker points depend on what stands in the slots, so a new game is made to fill them before each
// test.
class MarkerTablesTest : public ::testing::Test {
protected:
    void SetUp() override { TWorld::NewGame(); }
    void TearDown() override { TWorld::Clear(); }
};

TEST_F(MarkerTablesTest, BasePointsAreTheLayoutsPositions) {
    struct Case {
        const char* name;
        // Holding the lookup as a function pointer lets one loop check buildings and map objects
        // alike.
        TMapPoint (*base)(int32_t);
        int32_t slot;
        int32_t x, y;
    };
    // These numbers are written out, so a changed layout shows up here. The loops further down
    // compare with the layout itself and would follow such a change.
    const Case kCases[] = {
        {"building slot 0", GetBuildingBasePoint, 0, 2684, 2533},
        {"building slot 1", GetBuildingBasePoint, 1, 1764, 3137},
        {"building slot 2", GetBuildingBasePoint, 2, 110, 2951},
        {"map object slot 0", GetMapObjectBasePoint, 0, 852, 3269},
        {"map object slot 1", GetMapObjectBasePoint, 1, 464, 2594},
        {"map object slot 2", GetMapObjectBasePoint, 2, 863, 3246},
    };
    for (const Case& c : kCases) {
        const TMapPoint p = c.base(c.slot);
        EXPECT_EQ(p.x, c.x) << c.name;
        EXPECT_EQ(p.y, c.y) << c.name;
    }
    // Every row of the layout, not a copy of it.
    for (const TLayoutBuildingRow& r : kLayoutBuildings) {
        // The row's id is passed as the slot: in the built-in layout the two agree.
        EXPECT_EQ(GetBuildingBasePoint(r.id).x, r.x) << "building " << r.id;
        EXPECT_EQ(GetBuildingBasePoint(r.id).y, r.y) << "building " << r.id;
    }
    for (int32_t slot = 0; slot < kMapObjectPointSlots; ++slot) {
        // The spec is looked up by slot as well, so both sides of the comparison use the same
        // index.
        const TPackedPosition p = GetBuiltInObjectSpec(slot).position;
        EXPECT_EQ(GetMapObjectBasePoint(slot).x, p.x) << "map object " << slot;
        EXPECT_EQ(GetMapObjectBasePoint(slot).y, p.y) << "map object " << slot;
    }
}

TEST_F(MarkerTablesTest, SlotsWithoutAPointAnswerNone) {
    struct Case {
        const char* name;
        TMapPoint (*point)(int32_t);
        int32_t slot;
    };
    // Two sorts of slot have to give the same answer: those inside the table without a layout row,
    // such as 19 and 25, and those outside it, such as 26, -1 and kNone. A caller can test IsNone
    // without checking the range first.
    const Case kCases[] = {
        {"building slot 19, beyond the layout", GetBuildingBasePoint, 19},
        {"building slot 25, the table's last", GetBuildingBasePoint, 25},
        {"building slot 26, outside the table", GetBuildingBasePoint, 26},
        {"building slot -1", GetBuildingBasePoint, -1},
        {"map object slot 98", GetMapObjectBasePoint, 98},
        {"map object slot none", GetMapObjectBasePoint, kNone},
        {"marker of an empty building slot", GetBuildingMarkerPoint, 19},
        {"marker of an empty map-object slot", GetMapObjectMarkerPoint, 98},
        {"marker of building slot none", GetBuildingMarkerPoint, kNone},
    };
    for (const Case& c : kCases) EXPECT_TRUE(c.point(c.slot).IsNone()) << c.name;
}

TEST_F(MarkerTablesTest, MarkerPointsAddTheOffsetOfTheIdInTheSlot) {
    struct Case {
        const char* name;
        TMapPoint (*point)(int32_t);
        int32_t slot;
        int32_t x, y;
    };
    // Each expected point is written as base plus offset. Building 0 is 2684 + 205 = 2889 and 2533
    // + 195 = 2728. Slot and id agree in these rows, so they can't tell which of the two picks the
    // offset; the next test separates them.
    const Case kCases[] = {
        {"building 0 + (205, 195)", GetBuildingMarkerPoint, 0, 2684 + 205, 2533 + 195},
        {"building 1 + (175, 165)", GetBuildingMarkerPoint, 1, 1764 + 175, 3137 + 165},
        {"building 18 + (95, 85)", GetBuildingMarkerPoint, 18, kLayoutBuildings[18].x + 95, kLayoutBuildings[18].y + 85},
        {"map object 0 + (4, -13)", GetMapObjectMarkerPoint, 0, 852 + 4, 3269 - 13},
        {"map object 1 + (185, 175)", GetMapObjectMarkerPoint, 1, 464 + 185, 2594 + 175},
        {"map object 97 + (75, 65)", GetMapObjectMarkerPoint, 97, GetBuiltInObjectSpec(97).position.x + 75,
         GetBuiltInObjectSpec(97).position.y + 65},
    };
    for (const Case& c : kCases) {
        const TMapPoint p = c.point(c.slot);
        EXPECT_EQ(p.x, c.x) << c.name;
        EXPECT_EQ(p.y, c.y) << c.name;
    }
}

TEST_F(MarkerTablesTest, TheOffsetFollowsTheIdTheSlotHoldsNow) {
    // Slot 0 re-made with id 4: its base point stays, its offset becomes id 4's (565, 415).
    TBuilding* b = TBuildings::Get(0);
    // The assertion stops the test here, since b is dereferenced from the next line on.
    ASSERT_NE(b, nullptr);
    // The slot is emptied before it is made again. The test goes on using b after Destroy, so it
    // relies on the slot's object outliving the building in it.
    b->Destroy();
    b->Create(kBuildingAnalyzingTent, 4, 0);
    const TMapPoint p = GetBuildingMarkerPoint(0);
    // The result is (3249, 2948). An offset chosen by slot would have given (2889, 2728) as
    // before.
    EXPECT_EQ(p.x, 2684 + 565);
    EXPECT_EQ(p.y, 2533 + 415);
    // An id beyond the offset table has no marker point.
    b->Destroy();
    // The slot is still 0 and has a base point, so the missing answer comes from id 19 having no
    // offset.
    b->Create(kBuildingAnalyzingTent, 19, 0);
    EXPECT_TRUE(GetBuildingMarkerPoint(0).IsNone());
    // An emptied slot has none either.
    b->Destroy();
    // The base point of slot 0 is still there, but an empty slot has no id to choose an offset
    // with.
    EXPECT_TRUE(GetBuildingMarkerPoint(0).IsNone());
}

}  // namespace
