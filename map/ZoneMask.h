#pragma once
// The nine zone masks: for each zone of the camp (0..8, opened one after another from the
// bottom of the map upward) the set of camp-map positions inside it, as alternating runs of a
// row-major scan, and a list of points to put a character or the dog back on when it stands
// outside. Zone z reads "GameData/Mask<z+1>.bin" once, while the loading screen runs; the game
// state only reads them.
//
// Mask file: little-endian int32 words: width, height, run count n, the low limit, n boundaries
// (linear positions y * width + x, strictly ascending), the high limit, the point count m and m
// pairs x, y (the low 16 bits of each, signed). From the low limit to the first boundary is
// inside, to the next outside, and so on alternately up to the high limit; below the low limit
// and from the high limit on is outside. Trailing bytes after the last point are ignored.
// A file that is missing, shorter than its counts say or whose run list decreases is a fatal
// data error: the game cannot run without its masks.
#include <cstdint>
#include <string>

#include "map/PackedPosition.h"

constexpr int kZoneMaskCount = 9;

class TZoneMask {
public:
    TZoneMask() = default;
    ~TZoneMask();
    TZoneMask(const TZoneMask&) = delete;
    TZoneMask& operator=(const TZoneMask&) = delete;

    // Binds a block of `wordCount` words, which the mask then owns (allocated with new[]),
    // freeing a block held before. Returns an empty string, or what is wrong with the block; a
    // bad block is freed and the mask left empty.
    std::string Parse(int32_t* block, int32_t wordCount);
    // 1 inside, 0 outside.
    int32_t Contains(const TPackedPosition& position) const;
    // The listed point nearest to the position by squared distance, the first of equally near
    // ones; TPackedPosition::None() when the mask lists no point or holds no block.
    TPackedPosition NearestPoint(const TPackedPosition& position) const;
    int32_t IsLoaded() const { return m_block != nullptr ? 1 : 0; }
    int32_t GetLowLimit() const { return m_lowLimit; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetPointCount() const { return m_block != nullptr ? m_pointCount : 0; }
    TPackedPosition GetPoint(int32_t i) const;
    // Writes the positions of the spans from the first boundary on (the span from the low limit
    // to the first boundary and the high limit play no part) as packed positions, at most
    // `capacity` of them; returns how many were written.
    int32_t ExpandRuns(TPackedPosition* out, int32_t capacity) const;
    void Free();

private:
    int32_t* m_block = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_runCount = 0;
    int32_t m_lowLimit = 0;
    const int32_t* m_runs = nullptr;    // the first boundary, inside the block
    int32_t m_pointCount = 0;
    const int32_t* m_points = nullptr;  // the first point's x, inside the block
};

// Mask of zone 0..8; null for another index.
TZoneMask* GetZoneMask(int32_t zone);

// Reads "<working folder>/<name>" whole and binds it to the mask. Returns an empty string, or
// the reason the file cannot be used; the mask is then left empty.
std::string TryLoadMaskFile(TZoneMask* mask, const char* name);
// As TryLoadMaskFile; a file that cannot be used is a fatal data error: a message box naming
// the file, a log line, and the program ends with exit code 3.
void LoadMaskFile(TZoneMask* mask, const char* name);
// The fatal end of LoadMaskFile for a problem TryLoadMaskFile reported.
[[noreturn]] void FailMaskFile(const char* name, const std::string& problem);
