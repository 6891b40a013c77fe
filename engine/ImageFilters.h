#pragma once
// Whole-image pixel filters over plain arrays of 0xAARRGGBB pixels, row after row with no gap
// (the pixel of column x in row y is at y * width + x). They keep no state, allocate only their
// own temporary buffers and cannot fail; all but the resize work in place. The two filters with
// random scratches and bands draw from the game's generator (GameRandom) in a fixed order and
// never seed it.
//
// Luminance, shared by the filters: 0.212671 R + 0.71516 G + 0.072169 B with single-precision
// weights, products and sums in double (red plus green first, then blue), rounded to float;
// white gives exactly 255.
#include <cstdint>

// The cubic B-spline: 2/3 at 0, 1/6 at +-1, 0 from +-2 outward.
double BSplineKernel(double x);

// Fills dst (dstWidth x dstHeight, owned and sized by the caller) from src, which is not changed.
// Every dimension must be at least 1. The result's alpha byte is 0.
void ResizeBicubic(const uint32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t* dst,
                   uint32_t dstWidth, uint32_t dstHeight);

// Sepia tone; strength (low 8 bits) 255 keeps the grey, 0 gives the flat tone (111, 65, 19).
void FilterSepia(uint32_t* pixels, int32_t width, int32_t height, int32_t strength);
// Grey of the luminance in each channel, alpha 255.
void FilterGreyscale(uint32_t* pixels, int32_t width, int32_t height);
// White (alpha 0) where the luminance is above 128, else 0.
void FilterThreshold(uint32_t* pixels, int32_t width, int32_t height);
// Two colours by the luminance against threshold (low 8 bits), then random diagonal scratches
// that swap the colours. lengthBound and gapBound must be at least 2.
void FilterTwoToneScratches(uint32_t* pixels, int32_t width, int32_t height, int32_t lengthBound,
                            int32_t gapBound, int32_t threshold, uint32_t colourAbove, uint32_t colourBelow);
// Shifted, tinted and smeared bands at random steps. spacing must be at least 2 and
// 3 * spacing + length at most width; a write that would leave the image is skipped.
void FilterShiftedBands(uint32_t* pixels, int32_t width, int32_t height, int32_t length, int32_t spacing,
                        int32_t threshold, float darkFactor, float lightFactor);
// Complements of two channels in their own places, the third kept, alpha 0: GB gives
// (red, 255 - green, 255 - blue), RG gives (255 - red, 255 - green, blue).
void FilterComplementGB(uint32_t* pixels, int32_t width, int32_t height);
void FilterComplementRG(uint32_t* pixels, int32_t width, int32_t height);

// The luminance as the filters compute it.
float PixelLuminance(uint32_t pixel);
