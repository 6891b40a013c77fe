#pragma once
// The places where the camp's characters looked around and found little: whenever a character's
// look-around shows at most one hidden item left in the dig sites it can see, its position is
// kept as a spot, and the camp map screen draws the spots as its legend's marks. Up to
// kMaxMapSpots spots in module statics: emptied when the game screen builds its scene and when
// the game is left for good, grown by Update once a frame, saved with the game. A spot beyond the
// capacity is dropped. Main thread only.
#include <cstdint>

#include "core/None.h"

class TSaveArchive;

constexpr int32_t kMaxMapSpots = 10000;
constexpr int32_t kMapSpotsSaveVersion = 1;

struct TMapSpot {
    int32_t x = 0;  // map pixels
    int32_t y = 0;
};

// The hidden items left in the dig sites a character at (px, py) sees: its view is the ellipse
// of squared radii rx2 and ry2 round it (a radius of 0 sees nothing). A site counts at the first
// of its spot nodes in view, with the entries that still hold an item; a site not yet discovered
// that still hides items makes the answer kNone (there is more to find than the look tells).
int32_t ScanDigSitesInView(int32_t px, int32_t py, int32_t rx2, int32_t ry2);

class TMapSpots {
public:
    static void Reset();
    static void Clear();
    // Dropped when the list is full.
    static void Add(int32_t x, int32_t y);
    static int32_t Count();
    // Spot 0..count-1; (0, 0) outside.
    static TMapSpot Get(int32_t i);
    // A character at (px, py) with those view radii looked around: a spot at its position when
    // the scan finds at most one item.
    static void LookAround(int32_t px, int32_t py, int32_t rx2, int32_t ry2);
    // Every character below the pool's count that looked around in this tick.
    static void Update();
    // Version 1, count, then x and y of each spot. The load refuses a count outside
    // 0..kMaxMapSpots (the archive is marked damaged and the spots stay as they were).
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
