/*
 * Writes small mask files, loads them back and checks which points count as inside. A mask scans a
 * picture row by row, so point (x, y) has position y * width + x, and cuts the scan into runs that
 * alternate between inside and outside. Tests build the file as int32 words, turn them into bytes
 * and load those through a file, which lets them damage either form on the way. The last test
 * loads the built data into the shared masks behind GetZoneMask and compares them with the camp
 * tables.
 */
#include "map/ZoneMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "map/CampLayout.h"
#include "app/Profiles.h"
#include "map/CampWayGraph.h"
#include "platform/headless/Headless.h"
#include "tests/support/TestSupport.h"

namespace {

// File order: width, height, boundary count, low limit, boundaries, high limit, point count, then
// x and y per point. Both counts are taken from the vectors, so a test that needs a false count
// overwrites that word afterwards.
std::vector<int32_t> MaskWords(int32_t width, int32_t height, int32_t low, const std::vector<int32_t>& boundaries,
                               int32_t high, const std::vector<TPackedPosition>& points) {
    std::vector<int32_t> w = {width, height, static_cast<int32_t>(boundaries.size()), low};
    w.insert(w.end(), boundaries.begin(), boundaries.end());
    w.push_back(high);
    w.push_back(static_cast<int32_t>(points.size()));
    for (const TPackedPosition& p : points) {
        w.push_back(p.x);
        w.push_back(p.y);
    }
    return w;
}

std::string Bytes(const std::vector<int32_t>& words) {
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

// Loads the words through a file, as the game does.
std::string LoadWords(TZoneMask* mask, const std::string& bytes) {
    // Each load overwrites the same file. The result is an empty string on success and a message
    // on failure.
    test::WriteFile(test::TestFolder() + "/mask.bin", bytes);
    return TryLoadMaskFile(mask, "mask.bin");
}

// The masks are read from the working folder, which the profiles module finds at start-up.
class ZoneMaskTest : public testing::Test {
protected:
    void SetUp() override { TProfiles::Init(); }
};
using ZoneMaskDeathTest = ZoneMaskTest;

TPackedPosition At(int x, int y) { return TPackedPosition(static_cast<int16_t>(x), static_cast<int16_t>(y)); }

// Inside spans are half open. In the first case the low limit and the first boundary are both 0,
// so the opening inside span is empty and positions 0 to 24 are outside; (5, 2) is position 25 and
// begins the next span, (9, 5) is 59, its last, and (0, 6) is 60, where the high limit has ended
// it.
TEST_F(ZoneMaskTest, RunsAlternateFromTheLowLimit) {
    struct Probe { int x, y, inside; };
    struct Case {
        const char* name;
        int32_t low;
        std::vector<int32_t> boundaries;
        int32_t high;
        std::vector<Probe> probes;
    };
    const Case kCases[] = {
        {"low limit equal to the first boundary begins outside", 0, {0, 25}, 60,
         {{0, 0, 0}, {4, 2, 0}, {5, 2, 1}, {9, 5, 1}, {0, 6, 0}, {9, 9, 0}}},
        {"span from the low limit is inside", 0, {10, 20}, 30,
         {{5, 0, 1}, {0, 1, 0}, {9, 1, 0}, {0, 2, 1}, {9, 2, 1}, {0, 3, 0}}},
        {"below the low limit is outside", 12, {15}, 100, {{1, 1, 0}, {2, 1, 1}, {4, 1, 1}, {5, 1, 0}, {9, 9, 0}}},
        {"no boundaries: one span", 3, {}, 7, {{2, 0, 0}, {3, 0, 1}, {6, 0, 1}, {7, 0, 0}}},
        {"last span runs to the end of the scan", 0, {0, 95}, 100, {{4, 9, 0}, {5, 9, 1}, {9, 9, 1}}},
        {"points off the scan's rows are outside", 0, {0, 50}, 100, {{0, -1, 0}, {0, 10, 0}, {-200, 5, 0}}},
    };
    for (const Case& c : kCases) {
        TZoneMask mask;
        ASSERT_EQ(LoadWords(&mask, Bytes(MaskWords(10, 10, c.low, c.boundaries, c.high, {At(1, 1)}))), "") << c.name;
        for (const Probe& p : c.probes) {
            EXPECT_EQ(mask.Contains(At(p.x, p.y)), p.inside) << c.name << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

// From (15, 15) the squared distance is 50 to both (10, 10) and (20, 20), so the point that comes
// first in the file must win.
TEST_F(ZoneMaskTest, NearestPointTakesTheFirstOfEquals) {
    TZoneMask mask;
    ASSERT_EQ(LoadWords(&mask, Bytes(MaskWords(100, 100, 0, {}, 10000, {At(10, 10), At(20, 20), At(0, 0)}))), "");
    EXPECT_EQ(mask.NearestPoint(At(15, 15)), At(10, 10));
    EXPECT_EQ(mask.NearestPoint(At(19, 18)), At(20, 20));
    EXPECT_EQ(mask.NearestPoint(At(-5, 1)), At(0, 0));

    TZoneMask empty;
    ASSERT_EQ(LoadWords(&empty, Bytes(MaskWords(100, 100, 0, {}, 10000, {}))), "");
    EXPECT_TRUE(empty.NearestPoint(At(15, 15)).IsNone());
    TZoneMask unloaded;
    EXPECT_TRUE(unloaded.NearestPoint(At(15, 15)).IsNone());
    EXPECT_EQ(unloaded.Contains(At(0, 0)), 0);
}

TEST_F(ZoneMaskTest, TrailingBytesAreIgnoredAndReloadingReplaces) {
    const std::string bytes = Bytes(MaskWords(10, 10, 0, {10, 20}, 30, {At(3, 4), At(-2, 7)}));
    for (int extra = 0; extra <= 3; ++extra) {
        TZoneMask mask;
        ASSERT_EQ(LoadWords(&mask, bytes + std::string(static_cast<size_t>(extra), '\x7f')), "") << extra;
        EXPECT_EQ(mask.IsLoaded(), 1);
        EXPECT_EQ(mask.Contains(At(5, 0)), 1) << extra;
        EXPECT_EQ(mask.Contains(At(5, 1)), 0) << extra;
        EXPECT_EQ(mask.GetPointCount(), 2);
        EXPECT_EQ(mask.GetPoint(1), At(-2, 7)) << "points are signed int16";
    }
    TZoneMask mask;
    ASSERT_EQ(LoadWords(&mask, bytes), "");
    ASSERT_EQ(LoadWords(&mask, Bytes(MaskWords(10, 10, 50, {}, 60, {At(9, 9)}))), "");
    EXPECT_EQ(mask.Contains(At(5, 0)), 0) << "the second file replaced the first";
    EXPECT_EQ(mask.Contains(At(5, 5)), 1);
    EXPECT_EQ(mask.GetLowLimit(), 50);
    mask.Free();
    EXPECT_EQ(mask.IsLoaded(), 0);
}

TEST_F(ZoneMaskTest, ExpandRunsWritesTheSpansAfterTheFirstBoundary) {
    TZoneMask mask;
    // Spans e1..e2 and e3..the end of the scan; the high limit (99) plays no part.
    ASSERT_EQ(LoadWords(&mask, Bytes(MaskWords(10, 10, 0, {5, 8, 10, 98}, 99, {}))), "");
    TPackedPosition out[8];
    // The spans are positions 8 to 9 and 98 to 99, hence four points. The opening inside span, 0
    // to 4, is not written, so the output is not the full set of points for which Contains gives
    // 1.
    ASSERT_EQ(mask.ExpandRuns(out, 8), 4);
    EXPECT_EQ(out[0], At(8, 0));
    EXPECT_EQ(out[1], At(9, 0));
    EXPECT_EQ(out[2], At(8, 9));
    EXPECT_EQ(out[3], At(9, 9));
    EXPECT_EQ(mask.ExpandRuns(out, 2), 2) << "the caller's capacity bounds it";
}

TEST_F(ZoneMaskTest, DamagedFilesAreRefused) {
    const std::vector<int32_t> good = MaskWords(10, 10, 0, {10, 20}, 30, {At(3, 4)});
    struct Case { const char* name; std::string bytes; };
    // Boundaries must rise strictly, the low limit may equal the first boundary but not pass it,
    // and the high limit may not lie below the last. These four lists break one rule each.
    std::vector<int32_t> descending = MaskWords(10, 10, 0, {20, 10}, 30, {});
    std::vector<int32_t> equalBoundaries = MaskWords(10, 10, 0, {10, 10, 20}, 30, {});
    std::vector<int32_t> lowAboveFirst = MaskWords(10, 10, 15, {10, 20}, 30, {});
    std::vector<int32_t> highBelowLast = MaskWords(10, 10, 0, {10, 20}, 15, {});
    // Word 2 is the run count and, with two boundaries, word 7 the point count. A size worked out
    // in 32 bits would wrap: 0x40000000 points of 8 bytes make 2^33, which becomes 0 and would
    // seem to fit.
    std::vector<int32_t> hugeRunCount = good;
    hugeRunCount[2] = 0x7FFFFFFF;
    std::vector<int32_t> negativeRunCount = good;
    negativeRunCount[2] = -3;
    std::vector<int32_t> hugePointCount = good;
    hugePointCount[7] = 0x40000000;
    // The good file is 10 words, 40 bytes. Without runs or points a file still needs 6 words, 24
    // bytes, so 20 bytes cannot hold the fixed fields; cutting 8 or 4 bytes takes the only point
    // or just its y.
    const Case kCases[] = {
        {"empty file", ""},
        {"shorter than the header", Bytes(good).substr(0, 20)},
        {"one point missing", Bytes(good).substr(0, Bytes(good).size() - 8)},
        {"half a point missing", Bytes(good).substr(0, Bytes(good).size() - 4)},
        {"run count past the file", Bytes(hugeRunCount)},
        {"negative run count", Bytes(negativeRunCount)},
        {"point count past the file", Bytes(hugePointCount)},
        {"descending boundaries", Bytes(descending)},
        {"repeated boundary", Bytes(equalBoundaries)},
        {"low limit above the first boundary", Bytes(lowAboveFirst)},
        {"high limit below the last boundary", Bytes(highBelowLast)},
    };
    for (const Case& c : kCases) {
        TZoneMask mask;
        // Starting from a loaded mask shows that a refused file also clears the earlier contents:
        // (5, 0) is inside the good mask and must be outside afterwards.
        ASSERT_EQ(LoadWords(&mask, Bytes(good)), "");
        EXPECT_NE(LoadWords(&mask, c.bytes), "") << c.name;
        EXPECT_EQ(mask.IsLoaded(), 0) << c.name;
        EXPECT_EQ(mask.Contains(At(5, 0)), 0) << c.name;
    }
    TZoneMask mask;
    EXPECT_NE(TryLoadMaskFile(&mask, "GameData/NoSuchMask.bin"), "");
    EXPECT_NE(TryLoadMaskFile(&mask, std::string(600, 'a').c_str()), "") << "path longer than its buffer";
}

// EXPECT_EXIT runs the load in a child process, so the exit does not end the test run. The suite
// has its own name because googletest runs suites ending in DeathTest before the others.
TEST_F(ZoneMaskDeathTest, UnusableMaskEndsTheGameNamingTheFile) {
    // No GameData here: the file is missing.
    EXPECT_EXIT(LoadMaskFile(GetZoneMask(0), "GameData/Mask1.bin"), testing::ExitedWithCode(3),
                "GameData/Mask1\\.bin\" is not usable: cannot be opened");
    test::WriteFile(test::TestFolder() + "/short.bin", std::string(8, '\0'));
    EXPECT_EXIT(LoadMaskFile(GetZoneMask(0), "short.bin"), testing::ExitedWithCode(3), "short\\.bin\" is not usable");
}

TEST_F(ZoneMaskTest, ZoneIndicesOutsideTheNineHaveNoMask) {
    EXPECT_NE(GetZoneMask(0), nullptr);
    EXPECT_NE(GetZoneMask(8), nullptr);
    EXPECT_EQ(GetZoneMask(9), nullptr);
    EXPECT_EQ(GetZoneMask(-1), nullptr);
    EXPECT_EQ(GetZoneMask(INT_MAX), nullptr);
}

// The built data set's masks against the camp plan they were drawn from.
TEST_F(ZoneMaskTest, CampMasksHoldTheirZones) {
    test::LinkGameData();
    // The masks are loaded before the checks begin, because the nesting probes further down
    // compare each zone with the next.
    for (int z = 0; z < kCampZoneCount; ++z) {
        const std::string name = "GameData/Mask" + std::to_string(z + 1) + ".bin";
        ASSERT_EQ(TryLoadMaskFile(GetZoneMask(z), name.c_str()), "") << name;
    }
    for (int z = 0; z < kCampZoneCount; ++z) {
        const TZoneMask* mask = GetZoneMask(z);
        EXPECT_EQ(mask->GetWidth(), 3263);
        EXPECT_EQ(mask->GetHeight(), 3720);
        EXPECT_EQ(mask->GetPointCount(), kCampZoneGroupSizes[z]);
        for (int i = 0; i < mask->GetPointCount(); ++i) ASSERT_EQ(mask->Contains(mask->GetPoint(i)), 1) << z;
        std::vector<char> open(kCampNodeCount, 0);
        // Zone z opens the first kCampZoneGroupSizes[z] entries of one shared node order, so the
        // list for a zone is a prefix of that order.
        for (int i = 0; i < kCampZoneGroupSizes[z]; ++i) {
            const int n = kCampZoneNodeOrder[i];
            open[n] = 1;
            ASSERT_EQ(mask->Contains(At(kCampNodes[n].x, kCampNodes[n].y)), 1) << "zone " << z << " node " << n;
        }
        // The walkways between the zone's nodes, every 10 pixels along each connection.
        for (const TCampConnectionRow& c : kCampConnections) {
            if (!open[c.a] || !open[c.b]) continue;
            const TCampNodeRow& a = kCampNodes[c.a];
            const TCampNodeRow& b = kCampNodes[c.b];
            // The added 1 avoids a division by zero for nodes at the same place and keeps the gaps
            // under 10 pixels: a length of 95 gives 10 steps of 9.5. The first and last steps land
            // exactly on the nodes.
            const int steps = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 10);
            for (int s = 0; s <= steps; ++s) {
                const int x = a.x + (b.x - a.x) * s / steps, y = a.y + (b.y - a.y) * s / steps;
                ASSERT_EQ(mask->Contains(At(x, y)), 1) << "zone " << z << " walkway " << c.a << "-" << c.b;
            }
        }
        // The ground of each work place and building, where characters stand at it and are
        // dropped onto it, from the zone that holds it on.
        for (int i = 0; i < kCampZonePlaceCount; ++i) {
            const TCampZonePlace& p = kCampZonePlaces[i];
            if (p.zone > z) continue;
            const int r = p.radius / 2;
            const int offsets[][2] = {{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}};
            for (const auto& o : offsets) {
                EXPECT_EQ(mask->Contains(At(p.x + o[0], p.y + o[1])), 1)
                    << "zone " << z << " place (" << p.x << ", " << p.y << ") at offset " << o[0] << ", " << o[1];
            }
        }
        for (int i = 0; i < kCampDigSiteCount; ++i) {
            const TCampDigSiteRow& s = kCampDigSites[i];
            // Checked both ways, unlike the places above: a dig site must stay outside until its
            // zone is reached.
            EXPECT_EQ(mask->Contains(At(s.x, s.y)), s.zone <= z ? 1 : 0) << "zone " << z << " dig site " << s.id;
        }
    }
    // Nested: a grid of probes inside one zone is inside every later one.
    for (int y = 0; y < 3720; y += 37) {
        for (int x = 0; x < 3263; x += 31) {
            // Comparing neighbours is enough, since containment carries on from zone to zone.
            for (int z = 0; z + 1 < kCampZoneCount; ++z) {
                if (GetZoneMask(z)->Contains(At(x, y))) {
                    ASSERT_EQ(GetZoneMask(z + 1)->Contains(At(x, y)), 1) << x << ", " << y;
                }
            }
        }
    }
    // The unopened nodes lie outside the last zone.
    EXPECT_EQ(GetZoneMask(8)->Contains(At(kCampNodes[84].x, kCampNodes[84].y)), 0);
    EXPECT_EQ(GetZoneMask(8)->Contains(At(kCampNodes[416].x, kCampNodes[416].y)), 0);
}

}  // namespace
