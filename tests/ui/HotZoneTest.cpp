/*
 * Feeds hot zones a series of mouse states and checks three things after each call: the returned
 * value, the zone's state and the callbacks fired so far. The callbacks add a letter each to one
 * shared string, which shows their order as well as their number and has to be cleared before each
 * new sequence. Single zones are tested first, with their edges and their disabled and hidden
 * states; then a group, which passes the mouse on to its members and has a fixed capacity.
 */
#include "ui/HotZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/WidgetFixture.h"

namespace {

using namespace widgets;

// H, P and C stand for hover, press and click in the order they fired; "HPC" is one whole click.
std::string g_calls;
void OnHover(TApplication*, THotZone*) { g_calls += 'H'; }
void OnPress(TApplication*, THotZone*) { g_calls += 'P'; }
void OnClick(TApplication*, THotZone*) { g_calls += 'C'; }

TEST(HotZoneTest, ClickFiresOnTheCallAfterTheRelease) {
    struct Step {
        TMouseState mouse;
        int32_t result;
        int32_t state;
        const char* calls;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // The coordinates are still over the zone, only the window flag is off, so the reset must come
    // from that flag.
    TMouseState outsideWindow = Mouse(true);
    outsideWindow.inside = 0;
    // The calls column is cumulative. In the first sequence the release only sets kButtonReleased;
    // the next call adds the C and returns to normal, and the fifth step shows that it fires once.
    // In the second a button already held on arrival returns 1 over the zone, yet never becomes a
    // press.
    const Sequence kSequences[] = {
        {"hover, press, release, then the late click even away from the zone",
         {{Mouse(true), 0, kButtonHover, "H"},
          {Mouse(true, 1), 1, kButtonPressed, "HP"},
          {Mouse(true, 0, 1), 1, kButtonReleased, "HP"},
          {Mouse(false), 0, kButtonNormal, "HPC"},
          {Mouse(false), 0, kButtonNormal, "HPC"}}},
        {"held onto the zone from outside: no press",
         {{Mouse(false, 1), 0, kButtonNormal, ""},
          {Mouse(true, 1), 1, kButtonNormal, ""},
          {Mouse(true, 0, 1), 1, kButtonNormal, ""},
          {Mouse(true), 0, kButtonHover, "H"}}},
        {"the pointer leaving the window resets a press",
         {{Mouse(true), 0, kButtonHover, "H"},
          {Mouse(true, 1), 1, kButtonPressed, "HP"},
          {outsideWindow, 0, kButtonNormal, "HP"}}},
    };
    for (const Sequence& s : kSequences) {
        // A new zone for each sequence, so no state carries over from the one before.
        THotZone zone;
        zone.Setup(kX, kY, 20, 10, OnHover, OnPress, OnClick);
        g_calls.clear();
        int n = 0;
        for (const Step& step : s.steps) {
            EXPECT_EQ(zone.HandleMouse(step.mouse), step.result) << s.name << ", step " << n;
            EXPECT_EQ(zone.GetState(), step.state) << s.name << ", step " << n;
            EXPECT_EQ(g_calls, step.calls) << s.name << ", step " << n;
            ++n;
        }
    }
}

TEST(HotZoneTest, RectangleEdgesDisabledAndHidden) {
    THotZone zone(10, 20, 30, 40);
    EXPECT_EQ(zone.GetState(), kButtonNormal);
    struct Point {
        int32_t x, y, inside;
    };
    // The left and top edges belong to the zone, the right and bottom ones do not: x runs from 10
    // to 39 and y from 20 to 59.
    const Point kPoints[] = {{10, 20, 1}, {39, 59, 1}, {40, 20, 0}, {10, 60, 0}, {9, 30, 0}};
    for (const Point& p : kPoints) EXPECT_EQ(zone.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
    EXPECT_EQ(zone.GetCenterX(), 25);
    EXPECT_EQ(zone.GetCenterY(), 40);
    // Centring subtracts half the size: 100 - 30 / 2 = 85 and 100 - 40 / 2 = 80.
    zone.CenterAt(100, 100);
    EXPECT_EQ(zone.GetX(), 85);
    EXPECT_EQ(zone.GetY(), 80);

    THotZone idle;
    EXPECT_EQ(idle.GetState(), kNoButtonState);
    idle.Setup(kX, kY, 20, 10, OnHover, OnPress, OnClick);
    g_calls.clear();
    idle.Disable();
    EXPECT_EQ(idle.HandleMouse(Mouse(true, 1)), 0);
    EXPECT_EQ(idle.GetState(), kButtonDisabled);
    idle.Enable();
    idle.Hide();
    EXPECT_EQ(idle.HandleMouse(Mouse(true)), 0);
    EXPECT_EQ(g_calls, "");
    idle.Show();
    idle.HandleMouse(Mouse(true));
    EXPECT_EQ(idle.GetLastMouseX(), kX + 15);
    // The first call enters the zone with a hover count of 0; the second, still over it, makes it
    // 1.
    idle.HandleMouse(Mouse(true));
    EXPECT_EQ(idle.GetHoverFrames(), 1);
    idle.Reset();
    EXPECT_EQ(idle.GetState(), kButtonNormal);
}

TEST(HotZoneTest, GroupFindsTheFirstAndRefusesATwentyFirstMember) {
    TProfiles::Init();  // the log
    // The group keeps pointers to the zones, so the vector gets its full size at once and never
    // moves them.
    std::vector<THotZone> zones(kHotZoneGroupCapacity + 1);
    THotZoneGroup group;
    for (int i = 0; i < kHotZoneGroupCapacity; ++i) {
        // Zones are 15 wide but 10 apart, so neighbours share 5 pixels: x = 12 lies in zones 0 and
        // 1, x = 16 only in zone 1.
        zones[i].Setup(i * 10, 0, 15, 10, OnHover, nullptr, nullptr);
        ASSERT_TRUE(group.Add(&zones[i]));
    }
    EXPECT_FALSE(group.Add(&zones[kHotZoneGroupCapacity]));
    EXPECT_EQ(group.Count(), kHotZoneGroupCapacity);
    EXPECT_NE(LogText().find("A hot-zone group holds 20 zones; one more is refused"), std::string::npos);
    zones[0].Hide();
    EXPECT_EQ(group.FindAt(12, 5), &zones[0]) << "the first containing member, hidden or not";
    EXPECT_EQ(group.FindAt(16, 5), &zones[1]);
    TMouseState m = {};
    m.x = 12;
    m.y = 5;
    m.inside = 1;
    g_calls.clear();
    // A hover alone returns 0; with the button held over a zone the group returns 1. FindAt
    // ignores visibility, the mouse handling does not.
    EXPECT_EQ(group.HandleMouse(m), 0);
    EXPECT_EQ(g_calls, "H") << "zone 0 is hidden, zone 1 reacts";
    m.leftHeld = 1;
    EXPECT_EQ(group.HandleMouse(m), 1);
    group.Clear();
    EXPECT_EQ(group.FindAt(12, 5), nullptr);
}

}  // namespace
