#pragma once
// What the zone-mask fuzz targets ask of a mask that parsed: none of it may read outside its block.
#include <cstdint>

#include "map/ZoneMask.h"

namespace fuzz {
inline void ProbeMask(const TZoneMask& mask) {
    const int16_t probes[] = {INT16_MIN, -1, 0, 1, 7, 100, 3262, 3719, INT16_MAX};
    for (int16_t y : probes) {
        for (int16_t x : probes) mask.Contains(TPackedPosition(x, y));
    }
    mask.NearestPoint(TPackedPosition(0, 0));
    TPackedPosition out[64];
    mask.ExpandRuns(out, 64);
}
}  // namespace fuzz
