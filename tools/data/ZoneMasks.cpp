// The nine zone masks "Mask1.bin" .. "Mask9.bin" of the game's data folder, drawn from the camp
// plan: mask z holds the areas of zones 0..z, a disc around every node that zone z opens, a
// corridor along every connection between two of those nodes, and the ground around the work
// places and buildings of those zones, where characters stand and are dropped. Each mask lists
// the points of its zone's nodes, which lie inside it, as the places to put a walker back on.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "map/CampLayout.h"
#include "map/CampWayGraph.h"
#include "tools/data/DataBuilder.h"

namespace {

constexpr int kWidth = 3263;   // the camp map, pixels
constexpr int kHeight = 3720;
constexpr int kNodeRadius = 45;
constexpr int kCorridorRadius = 28;

void FillRect(std::vector<uint8_t>& bits, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0); y0 = std::max(y0, 0);
    x1 = std::min(x1, kWidth); y1 = std::min(y1, kHeight);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) memset(bits.data() + static_cast<size_t>(y) * kWidth + x0, 1, static_cast<size_t>(x1 - x0));
}

void FillDisc(std::vector<uint8_t>& bits, int cx, int cy, int r) {
    for (int y = std::max(cy - r, 0); y <= std::min(cy + r, kHeight - 1); ++y) {
        for (int x = std::max(cx - r, 0); x <= std::min(cx + r, kWidth - 1); ++x) {
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r) bits[static_cast<size_t>(y) * kWidth + x] = 1;
        }
    }
}

// Every pixel within r of the segment.
void FillCorridor(std::vector<uint8_t>& bits, int ax, int ay, int bx, int by, int r) {
    const double vx = bx - ax, vy = by - ay;
    const double lengthSquared = vx * vx + vy * vy;
    const int yLow = std::max(std::min(ay, by) - r, 0), yHigh = std::min(std::max(ay, by) + r, kHeight - 1);
    const int xLow = std::max(std::min(ax, bx) - r, 0), xHigh = std::min(std::max(ax, bx) + r, kWidth - 1);
    uint8_t* data = bits.data();
    for (int y = yLow; y <= yHigh; ++y) {
        uint8_t* row = data + static_cast<size_t>(y) * kWidth;
        for (int x = xLow; x <= xHigh; ++x) {
            if (row[x]) continue;  // most of a corridor lies in its zone's areas
            double t = lengthSquared > 0 ? ((x - ax) * vx + (y - ay) * vy) / lengthSquared : 0.0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const double dx = ax + t * vx - x, dy = ay + t * vy - y;
            if (dx * dx + dy * dy <= double(r) * r) row[x] = 1;
        }
    }
}

// The mask file's words: runs of inside positions [s, t) become the low limit s0, the
// boundaries t0, s1, t1, ..., s(K-1) and the high limit t(K-1).
std::vector<int32_t> EncodeMask(const std::vector<uint8_t>& bits, const std::vector<int>& pointNodes) {
    std::vector<int32_t> runs;
    const int32_t total = kWidth * kHeight;
    const uint8_t* begin = bits.data();
    const uint8_t* end = begin + total;
    for (const uint8_t* p = begin; p < end;) {
        const uint8_t* first = static_cast<const uint8_t*>(memchr(p, 1, static_cast<size_t>(end - p)));
        if (first == nullptr) break;
        const uint8_t* last = first;
        while (last < end && *last) ++last;
        runs.push_back(static_cast<int32_t>(first - begin));
        runs.push_back(static_cast<int32_t>(last - begin));
        p = last;
    }
    std::vector<int32_t> words = {kWidth, kHeight, static_cast<int32_t>(runs.size()) - 2};
    words.insert(words.end(), runs.begin(), runs.end());
    words.push_back(static_cast<int32_t>(pointNodes.size()));
    for (int n : pointNodes) {
        words.push_back(kCampNodes[n].x);
        words.push_back(kCampNodes[n].y);
    }
    return words;
}

bool BuildZoneMasks(const std::string& folder) {
    std::vector<uint8_t> bits(static_cast<size_t>(kWidth) * kHeight, 0);
    std::vector<int> openedIn(kCampNodeCount, kCampZoneCount);  // zone that opens the node
    int opened = 0;
    for (int z = 0; z < kCampZoneCount; ++z) {
        for (int i = 0; i < kCampZoneAreaCount; ++i) {
            const TCampZoneArea& a = kCampZoneAreas[i];
            if (a.zone == z) FillRect(bits, a.x0, a.y0, a.x1, a.y1);
        }
        for (int i = 0; i < kCampZonePlaceCount; ++i) {
            const TCampZonePlace& p = kCampZonePlaces[i];
            if (p.zone == z) FillDisc(bits, p.x, p.y, p.radius);
        }
        for (; opened < kCampZoneGroupSizes[z]; ++opened) {
            const int n = kCampZoneNodeOrder[opened];
            openedIn[n] = z;
            FillDisc(bits, kCampNodes[n].x, kCampNodes[n].y, kNodeRadius);
        }
        for (const TCampConnectionRow& c : kCampConnections) {
            // Drawn once, with the zone that opens the later of its two ends.
            if (std::max(openedIn[c.a], openedIn[c.b]) != z) continue;
            FillCorridor(bits, kCampNodes[c.a].x, kCampNodes[c.a].y, kCampNodes[c.b].x, kCampNodes[c.b].y, kCorridorRadius);
        }
        const std::vector<int> points(kCampZoneNodeOrder, kCampZoneNodeOrder + kCampZoneGroupSizes[z]);
        const std::vector<int32_t> words = EncodeMask(bits, points);
        const std::string path = folder + "/Mask" + std::to_string(z + 1) + ".bin";
        if (!WriteDataFile(path, words.data(), words.size() * sizeof(int32_t))) return false;
    }
    return true;
}

const TDataStepRegistrar kZoneMasks("zone masks", kDataGameData, BuildZoneMasks);

}  // namespace
