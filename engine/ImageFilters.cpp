/*
 * Resizes and recolours 32-bit pixel arrays in memory. ResizeBicubic writes to a separate
 * destination, while the filters rewrite the picture in place and do nothing when its size is not
 * usable. Most tone decisions go through PixelLuminance, whose result is truncated to a grey level
 * or compared with a limit. FilterTwoToneScratches and FilterShiftedBands place their marks with
 * GameRandom, so the order and number of draws are part of their result. Alpha is not preserved in
 * recoloured pixels: FilterGreyscale sets the top byte to 255, the others clear it.
 */
#include "engine/ImageFilters.h"

#include <cmath>
#include <vector>

#include "platform/Random.h"

namespace {
// The three weights add up to 1, so a luminance stays on the 0 to 255 scale of the channels.
constexpr float kRedWeight = 0.212671f;
constexpr float kGreenWeight = 0.71516f;
constexpr float kBlueWeight = 0.072169f;

uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
uint32_t Blue(uint32_t p) { return p & 0xFF; }

// The pixel count as the 32-bit product; a product that does not fit gives no pixels.
int64_t PixelCount(int32_t width, int32_t height) {
    // The filters loop up to this count, so 0 leaves the picture untouched.
    if (width <= 0 || height <= 0) return 0;
    int64_t count = static_cast<int64_t>(width) * height;
    return count > INT32_MAX ? 0 : count;
}

int32_t Truncate(float value) { return static_cast<int32_t>(value); }

// (channel * factor) truncated toward zero, low 8 bits kept (factors above 1 wrap around).
uint32_t ScaleChannel(uint32_t channel, float factor) {
    float scaled = static_cast<float>(channel) * factor;
    // Written as a negated comparison so that NaN is caught too; neither NaN nor a value outside
    // the 64-bit range may reach the cast below.
    if (!(std::fabs(scaled) < 9.0e18f)) return 0;
    // Goes through a signed integer because converting a negative float to unsigned is undefined.
    // 200 * 1.5 = 300 wraps to 44, and 10 * -1 gives 246.
    return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 0xFF;
}

double Positive(double t) { return t > 0.0 ? t : 0.0; }

double Cube(double t) { return t * t * t; }
}  // namespace

// Summed in double and rounded to float once at the end; truncation and threshold tests depend on
// that last rounding. Pure red gives about 54.23, and the top byte is ignored.
float PixelLuminance(uint32_t p) {
    double sum = static_cast<double>(kRedWeight) * Red(p) + static_cast<double>(kGreenWeight) * Green(p);
    sum += static_cast<double>(kBlueWeight) * Blue(p);
    return static_cast<float>(sum);
}

// Cubic B-spline weight for a sample at distance x: 4/6 at 0, 1/6 at 1 or -1, and 0 from 2
// outwards. Below -2 each term is already 0; above 2 the terms would cancel only up to rounding,
// hence the early return.
double BSplineKernel(double x) {
    if (x > 2.0) return 0.0;
    double sum = Cube(Positive(x + 2.0)) - 4.0 * Cube(Positive(x + 1.0)) + 6.0 * Cube(Positive(x)) -
                 4.0 * Cube(Positive(x - 1.0));
    return sum * (1.0 / 6.0);
}

void ResizeBicubic(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t* dst,
                   uint32_t dstWidth, uint32_t dstHeight) {
    if (srcWidth == 0 || srcHeight == 0 || dstWidth == 0 || dstHeight == 0) return;
    const size_t srcCount = static_cast<size_t>(srcWidth) * srcHeight;
    // The source is copied in full before dst is written, so the two may overlap.
    std::vector<uint8_t> bytes(srcCount * 4);
    for (size_t k = 0; k < srcCount; ++k) {
        bytes[k * 4 + 0] = static_cast<uint8_t>(Red(src[k]));
        bytes[k * 4 + 1] = static_cast<uint8_t>(Green(src[k]));
        bytes[k * 4 + 2] = static_cast<uint8_t>(Blue(src[k]));
        bytes[k * 4 + 3] = 255;
    }
    const double scaleX = static_cast<double>(srcWidth) / dstWidth;
    const double scaleY = static_cast<double>(srcHeight) / dstHeight;
    const int64_t lastRow = static_cast<int64_t>(srcHeight) - 1;
    const int64_t lastColumn = static_cast<int64_t>(srcWidth) - 1;
    for (uint32_t i = 0; i < dstHeight; ++i) {
        const double y = i * scaleY - 0.5;
        const int64_t yi = static_cast<int64_t>(y);   // toward zero: -0.5 gives 0
        // The fraction keeps the sign of y, so it is -0.5 for the first row. With 8 rows reduced
        // to 4, row 3 gives y = 5.5, yi = 5, dy = 0.5 and reads rows 4 to 7.
        const double dy = y - static_cast<double>(yi);
        for (uint32_t j = 0; j < dstWidth; ++j) {
            const double x = j * scaleX - 0.5;
            const int64_t xi = static_cast<int64_t>(x);
            const double dx = x - static_cast<double>(xi);
            double acc[4] = {0.0, 0.0, 0.0, 0.0};
            for (int k = -1; k <= 2; ++k) {
                const double rowWeight = BSplineKernel(dy - k);
                int64_t row = yi + k;
                // Rows and columns outside the picture take the nearest edge pixel, so borders
                // blend with themselves and not with black.
                if (row < 0) row = 0;
                if (row > lastRow) row = lastRow;
                for (int l = -1; l <= 2; ++l) {
                    // The argument has the opposite sign to the row weight's, which changes
                    // nothing beyond rounding because the kernel is symmetric.
                    const double columnWeight = BSplineKernel(l - dx);
                    int64_t column = xi + l;
                    if (column < 0) column = 0;
                    if (column > lastColumn) column = lastColumn;
                    const uint8_t* p = &bytes[(static_cast<size_t>(row) * srcWidth + static_cast<size_t>(column)) * 4];
                    const double weight = columnWeight * rowWeight;
                    for (int c = 0; c < 4; ++c) acc[c] += p[c] * weight;
                }
            }
            // The weighted sum is truncated, not rounded.
            const uint32_t r = static_cast<uint32_t>(static_cast<int64_t>(acc[0])) & 0xFF;
            const uint32_t g = static_cast<uint32_t>(static_cast<int64_t>(acc[1])) & 0xFF;
            const uint32_t b = static_cast<uint32_t>(static_cast<int64_t>(acc[2])) & 0xFF;
            dst[static_cast<size_t>(i) * dstWidth + j] = r << 16 | g << 8 | b;
        }
    }
}

void FilterSepia(uint32_t* pixels, int32_t width, int32_t height, int32_t strength) {
    // Only the low 8 bits count, so a strength of 256 acts like 0. At 0 the picture becomes one
    // flat brown (111, 65, 19); at 255 it is almost pure grey.
    const int32_t k = strength & 255;
    const int64_t count = PixelCount(width, height);
    for (int64_t n = 0; n < count; ++n) {
        const int32_t l = Truncate(PixelLuminance(pixels[n]));
        // Mixes the luminance with the fixed colour (112, 66, 20), dividing by 256 through the
        // shift. Luminance 100 at strength 128 gives (12800 + 14224) >> 8 = 105, then 82 for green
        // and 59 for blue.
        const uint32_t r = static_cast<uint32_t>((l * k + 112 * (255 - k)) >> 8);
        const uint32_t g = static_cast<uint32_t>((l * k + 66 * (255 - k)) >> 8);
        const uint32_t b = static_cast<uint32_t>((l * k + 20 * (255 - k)) >> 8);
        pixels[n] = r << 16 | g << 8 | b;
    }
}

void FilterGreyscale(uint32_t* pixels, int32_t width, int32_t height) {
    const int64_t count = PixelCount(width, height);
    for (int64_t n = 0; n < count; ++n) {
        const uint32_t l = static_cast<uint32_t>(Truncate(PixelLuminance(pixels[n])));
        pixels[n] = 0xFF000000u | l << 16 | l << 8 | l;
    }
}

void FilterThreshold(uint32_t* pixels, int32_t width, int32_t height) {
    const int64_t count = PixelCount(width, height);
    // The comparison is strict, so a luminance of exactly 128 turns black.
    for (int64_t n = 0; n < count; ++n) pixels[n] = PixelLuminance(pixels[n]) > 128.0f ? 0x00FFFFFFu : 0u;
}

void FilterTwoToneScratches(uint32_t* pixels, int32_t width, int32_t height, int32_t lengthBound,
                            int32_t gapBound, int32_t threshold, uint32_t colourAbove, uint32_t colourBelow) {
    const int64_t count = PixelCount(width, height);
    // The top byte is removed from both colours, so the comparison that flips pixels below can
    // recognise them.
    const uint32_t above = colourAbove & 0xFFFFFF;
    const uint32_t below = colourBelow & 0xFFFFFF;
    const float limit = static_cast<float>(threshold & 255);
    for (int64_t n = 0; n < count; ++n) pixels[n] = PixelLuminance(pixels[n]) > limit ? above : below;
    if (lengthBound < 2 || gapBound < 2) return;   // the draws below need a range of at least 1

    int64_t s = 0;
    for (;;) {
        // A gapBound of 2 makes the remainder 0 and moves the start by one pixel each time. The
        // gap is drawn before the length; swapping the draws would change the picture.
        s += 1 + GameRandom() % (gapBound - 1);
        if (s >= count) return;
        const int32_t length = 1 + GameRandom() % (lengthBound - 1);
        // One row down and one column left per step, through the flat index alone.
        for (int32_t t = 0; t < length; ++t) {
            // With width 100, index 250 (row 2, column 50) leads to 349 (row 3, column 49). From
            // column 0 the step lands on the last column of the same row: 300 leads to 399.
            const int64_t index = s + static_cast<int64_t>(t) * (width - 1);
            if (index < 0 || index >= count) break;
            // Flips between the two colours, so a pixel crossed by two scratches gets its first
            // colour back.
            pixels[index] = (pixels[index] & 0xFFFFFF) == above ? below : above;
        }
    }
}

void FilterShiftedBands(uint32_t* pixels, int32_t width, int32_t height, int32_t length, int32_t spacing,
                        int32_t threshold, float darkFactor, float lightFactor) {
    const int64_t count = PixelCount(width, height);
    // A spacing of at least 2 makes spacing / 2 at least 1; step is built on that and later serves
    // as a divisor.
    if (count == 0 || spacing < 2 || length < 0) return;
    const int64_t w = width;
    // A fifth, four fifths and three fifths of the length, each truncated separately: a length of
    // 23 gives 4, 18 and 13.
    const int64_t n = length / 5;
    const int64_t m = (4 * static_cast<int64_t>(length)) / 5;
    const int64_t q = (3 * static_cast<int64_t>(length)) / 5;
    const float limit = static_cast<float>(threshold & 255);
    // The copies run forward element by element over overlapping ranges, so a run becomes its
    // first part repeated; a block move would give another picture.
    auto copy = [&](int64_t to, int64_t from) {
        // Copies that reach outside the picture are skipped one by one, so a band near the end is
        // simply cut short.
        if (to >= 0 && to < count && from >= 0 && from < count) pixels[to] = pixels[from];
    };
    int64_t g = 0;
    for (;;) {
        const int64_t step = spacing / 2 + GameRandom() % spacing;
        g += step;
        // A start within the last step columns of a row moves three rows down to column step. With
        // width 100 and step 10, 295 becomes (2 + 3) * 100 + 10 = 510.
        if (g % w > w - step) g = (g / w + 3) * w + step;
        // Stops five rows before the end, because a band also changes rows below its start, the
        // last run beginning past the fourth.
        if (g >= count - 5 * w) return;

        // On two rows, the first n pixels repeat along the next length pixels. With a length below
        // 5, n is 0 and each pixel is copied onto itself.
        for (int64_t i = 0; i < length; ++i) {
            copy(g + n + i, g + i);
            copy(g + w + n + i, g + w + i);
        }
        // Recolours only the first n pixels of the upper row. It must follow the copying, or the
        // repeats would carry the changed colours as well.
        for (int64_t i = 0; i < n; ++i) {
            const int64_t at = g + i;
            if (at < 0 || at >= count) continue;
            const uint32_t p = pixels[at];
            const float factor = PixelLuminance(p) < limit ? darkFactor : lightFactor;
            pixels[at] = ScaleChannel(Red(p), factor) << 16 | ScaleChannel(Green(p), factor) << 8 |
                         ScaleChannel(Blue(p), factor);
        }
        // Source and target are one pixel apart, so on each of the two rows a single pixel is
        // smeared over the m pixels to its right.
        for (int64_t k = 0; k < m; ++k) {
            copy(g + 2 * w + 2 + k, g + 2 * w + 1 + k);
            copy(g + 3 * w + 2 + k, g + 3 * w + 1 + k);
        }
        // Drawn even when there is nothing to copy.
        const int64_t offset = step + GameRandom() % step + 4 * w + 1;
        for (int64_t i = 0; i < q; ++i) copy(g + offset + n + i, g + offset + i);
    }
}

// 255 - value, computed in double and truncated.
static uint32_t Complement(uint32_t channel) { return static_cast<uint32_t>(255.0 - channel); }

// Inverts green and blue and keeps red: 0x00102030 becomes 0x0010DFCF.
void FilterComplementGB(uint32_t* pixels, int32_t width, int32_t height) {
    const int64_t count = PixelCount(width, height);
    for (int64_t k = 0; k < count; ++k) {
        const uint32_t p = pixels[k];
        pixels[k] = Red(p) << 16 | Complement(Green(p)) << 8 | Complement(Blue(p));
    }
}

// Inverts red and green and keeps blue: 0x00102030 becomes 0x00EFDF30.
void FilterComplementRG(uint32_t* pixels, int32_t width, int32_t height) {
    const int64_t count = PixelCount(width, height);
    for (int64_t k = 0; k < count; ++k) {
        const uint32_t p = pixels[k];
        pixels[k] = Complement(Red(p)) << 16 | Complement(Green(p)) << 8 | Blue(p);
    }
}
