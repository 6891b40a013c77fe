#pragma once
// Small value types of the camp map: a packed map point (int16 x in the low half, int16 y in
// the high half of one 32-bit word, as save data and scripts carry it), a point of two floats
// and a pair of two int32. All of them construct to zero.
#include <climits>
#include <cstdint>

struct TFloatPoint {
    float x = 0.0f;
    float y = 0.0f;
    TFloatPoint() = default;
    TFloatPoint(float px, float py) : x(px), y(py) {}
};

struct TIntPair {
    int32_t first = 0;
    int32_t second = 0;
    TIntPair() = default;
    TIntPair(int32_t a, int32_t b) : first(a), second(b) {}
};

struct TPackedPosition {
    int16_t x = 0;  // camp-map pixels
    int16_t y = 0;
    TPackedPosition() = default;
    TPackedPosition(int16_t px, int16_t py) : x(px), y(py) {}
    // Each coordinate truncated toward zero.
    explicit TPackedPosition(const TFloatPoint& p)
        : x(static_cast<int16_t>(static_cast<int32_t>(p.x))), y(static_cast<int16_t>(static_cast<int32_t>(p.y))) {}

    uint32_t ToWord() const { return static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16); }
    static TPackedPosition FromWord(uint32_t word) {
        return TPackedPosition(static_cast<int16_t>(word & 0xFFFFu), static_cast<int16_t>(word >> 16));
    }
    // "No position": the packed word INT_MAX (x -1, y 32767), which no camp point uses.
    static TPackedPosition None() { return FromWord(static_cast<uint32_t>(INT_MAX)); }
    bool IsNone() const { return ToWord() == static_cast<uint32_t>(INT_MAX); }
    bool operator==(const TPackedPosition& o) const { return x == o.x && y == o.y; }
    bool operator!=(const TPackedPosition& o) const { return !(*this == o); }
};
static_assert(sizeof(TPackedPosition) == 4, "a packed position is one 32-bit word");
