/*
 * Gives a path walker its unit direction between two points and the whole-pixel look-ahead point
 * derived from that direction.
 */
#include "sim/PathWalk.h"

bool UnitVector(const TFloatPoint& a, const TFloatPoint& b, TFloatPoint* out) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float d2 = dx * dx + dy * dy;
    // Written as a negated test so that a NaN distance is refused along with a zero one.
    if (!(d2 > 0.0f)) return false;
    const float d = std::sqrt(d2);
    *out = TFloatPoint(dx / d, dy / d);
    return true;
}

TFloatPoint LookAheadPoint(const TFloatPoint& position, const TFloatPoint& direction) {
    const float x = static_cast<float>(static_cast<int32_t>(position.x)) + direction.x * 100.0f;
    const float y = static_cast<float>(static_cast<int32_t>(position.y)) + direction.y * 100.0f;
    return TFloatPoint(static_cast<int16_t>(static_cast<int32_t>(x)), static_cast<int16_t>(static_cast<int32_t>(y)));
}
