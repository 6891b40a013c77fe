/*
 * Draws surfaces, clipped, into the frame buffer or into a picture supplied by the caller.
 * DrawRenderList takes the video lock and passes each list entry to BlitEntry, which works out the
 * visible part once and then goes through its rows. A surface with row tables is copied row by row
 * according to the row's type, without blending; one without them goes through BlendRow. BlendRow
 * uses the widest vector step first and leaves the remainder to narrower ones, down to BlendPixel.
 * These paths must produce identical bytes, so a change to the blend arithmetic has to be made in
 * all of them.
 */
#include "engine/Blitter.h"

#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/ImageUtils.h"
#include "engine/Video.h"

// Mixes p over q by p's alpha and divides by 256 with a shift. With alpha 128, 100 over 200 gives
// (200 * 127 + 100 * 128) >> 8 = 149. A mixed pixel ends with alpha 0, while an opaque one is
// stored with its 255.
uint32_t BlendPixel(uint32_t q, uint32_t p) {
    const uint32_t a = p >> 24;
    if (p == 0 || a == 0) return q;
    if (a == 255) return p;
    const uint32_t inv = 255 - a;
    // Red and blue share one word in 16-bit lanes: each lane's sum stays below 65,536
    // (255 * 255 at most), so the lanes never carry into each other.
    const uint32_t rb = (((q & 0x00FF00FFu) * inv + (p & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
    // Green needs no shift back: its sum already has the result in bits 8 to 15, which is green's
    // place in the pixel.
    const uint32_t g = (((q >> 8) & 0xFFu) * inv + ((p >> 8) & 0xFFu) * a) & 0xFF00u;
    return rb | g;
}

namespace {
#if defined(__SSE2__)
// Blends four pixels as BlendPixel does, in 16-bit lanes: red and blue of a pixel share its word
// as two lanes, green and alpha (discarded) the other, so no unpacking is needed; each lane's
// sum stays below 65,536.
inline __m128i Blend4(__m128i q, __m128i p, __m128i isClear, __m128i isOpaque) {
    const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i a = _mm_srli_epi32(p, 24);
    // Copies the alpha into both 16-bit lanes of its pixel, 0x00000080 becoming 0x00800080, so one
    // multiply weights two channels.
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i inv2 = _mm_sub_epi16(_mm_set1_epi16(255), a2);
    const __m128i rb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(q, lowBytes), inv2),
                                                    _mm_mullo_epi16(_mm_and_si128(p, lowBytes), a2)),
                                      8);
    const __m128i g = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(q, 8), lowBytes), inv2),
                                    _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(p, 8), lowBytes), a2));
    // The high byte of the green lane is already in place, so it is masked instead of shifted; the
    // mask also discards the alpha lane.
    __m128i blended = _mm_or_si128(rb, _mm_and_si128(g, _mm_set1_epi32(0x0000FF00)));
    // Alpha 0 keeps the target, alpha 255 takes the source whole.
    blended = _mm_andnot_si128(_mm_or_si128(isClear, isOpaque), blended);
    blended = _mm_or_si128(blended, _mm_and_si128(isClear, q));
    return _mm_or_si128(blended, _mm_and_si128(isOpaque, p));
}

// Handles whole groups of four and returns how many pixels are done, leaving up to three to the
// caller. Loads and stores are the unaligned kind, because a clipped row can start at any pixel.
int BlendRowSse2(uint32_t* target, const uint32_t* source, int32_t count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_and_si128(p, alphaBytes);
        const __m128i isClear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i isOpaque = _mm_cmpeq_epi32(alpha, alphaBytes);
        // The mask has one bit per byte, so 0xFFFF means all four pixels are clear and the target
        // is neither read nor written.
        if (_mm_movemask_epi8(isClear) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(target + i);
        // Four opaque pixels replace the target, which saves reading it.
        if (_mm_movemask_epi8(isOpaque) == 0xFFFF) {
            _mm_storeu_si128(out, p);
            continue;
        }
        _mm_storeu_si128(out, Blend4(_mm_loadu_si128(out), p, isClear, isOpaque));
    }
    return i;
}
#endif

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2; the same lanes and the same bytes.
__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* target, const uint32_t* source, int32_t count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i greenByte = _mm256_set1_epi32(0x0000FF00);
    const __m256i lanes255 = _mm256_set1_epi16(255);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i alpha = _mm256_and_si256(p, alphaBytes);
        const __m256i isClear = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i isOpaque = _mm256_cmpeq_epi32(alpha, alphaBytes);
        // Thirty-two set mask bits read as an int are -1, the counterpart of 0xFFFF in the
        // four-pixel version.
        if (_mm256_movemask_epi8(isClear) == -1) continue;
        __m256i* out = reinterpret_cast<__m256i*>(target + i);
        if (_mm256_movemask_epi8(isOpaque) == -1) {
            _mm256_storeu_si256(out, p);
            continue;
        }
        const __m256i q = _mm256_loadu_si256(out);
        const __m256i a = _mm256_srli_epi32(p, 24);
        const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i inv2 = _mm256_sub_epi16(lanes255, a2);
        const __m256i rb = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(q, lowBytes), inv2),
                             _mm256_mullo_epi16(_mm256_and_si256(p, lowBytes), a2)),
            8);
        const __m256i g =
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(q, 8), lowBytes), inv2),
                             _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(p, 8), lowBytes), a2));
        __m256i blended = _mm256_or_si256(rb, _mm256_and_si256(g, greenByte));
        blended = _mm256_andnot_si256(_mm256_or_si256(isClear, isOpaque), blended);
        blended = _mm256_or_si256(blended, _mm256_and_si256(isClear, q));
        blended = _mm256_or_si256(blended, _mm256_and_si256(isOpaque, p));
        _mm256_storeu_si256(out, blended);
    }
    // A multiple of eight; up to seven pixels are left over.
    return i;
}

using TBlendWide = int (*)(uint32_t*, const uint32_t*, int32_t);
// The choice is made at run time because executing AVX2 instructions on a processor without them
// would end the program.
TBlendWide ChooseBlend() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return BlendRowAvx2;
    return BlendRowSse2;
}
#endif
}  // namespace

// With AVX2 a row of 15 is split into 8, then 4, then 3 single pixels. A count of zero or less
// does nothing.
void BlendRow(uint32_t* target, const uint32_t* source, int32_t count) {
    int32_t i = 0;
#if defined(__x86_64__)
    // Being static, the choice is made at the first call and kept for all later rows.
    static const TBlendWide wide = ChooseBlend();
    i = wide(target, source, count);
#endif
#if defined(__SSE2__)
    // Picks up a group of four left by the AVX2 pass. If the first pass was already the SSE2 one,
    // fewer than four remain and this is skipped.
    if (count - i >= 4) i += BlendRowSse2(target + i, source + i, count - i);
#endif
    for (; i < count; ++i) target[i] = BlendPixel(target[i], source[i]);
}

namespace {
// The key is the whole word being zero, not the alpha: a pixel with alpha 0 but some colour is
// still copied, unlike in BlendPixel.
void CopyKeyedRow(uint32_t* target, const uint32_t* source, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (source[i] != 0) target[i] = source[i];
}
}  // namespace

void BlitEntry(const TBlitParams& b) {
    TSurface* s = b.surface;
    if (!s || !s->pixels || s->width <= 0 || s->height <= 0) return;

    const TImageRect source{0, 0, s->width, s->height};
    TImageRect clip;
    if (b.mode == kDrawPicture) {
        if (!b.rect) return;
        // The rectangle is left, top, right, bottom; its size also fixes the dimensions of the
        // caller's picture below.
        clip = TImageRect{b.rect[0], b.rect[1], b.rect[2], b.rect[3]};
    } else {
        const int32_t vx = TVideo::GetViewOriginX();
        const int32_t vy = TVideo::GetViewOriginY();
        clip = TImageRect{vx, vy, vx + kFrameWidth, vy + kFrameHeight};
    }
    TImageRect out;
    // The surface is placed so that its hot spot falls on x, y. The resulting left and top are
    // then used as target coordinates, negative where the surface starts outside.
    const TRectTest test{b.x - s->hotX, b.y - s->hotY, &source, &clip, b.mode, &out};
    if (!IsRectVisible(test)) return;
    const int32_t ox = out.left;
    const int32_t oy = out.top;

    int32_t W, H, pitch;
    uint32_t* buffer;
    if (b.mode == kDrawPicture) {
        W = clip.right - clip.left;
        H = clip.bottom - clip.top;
        // The caller's picture is taken as tightly packed, with no gap between rows.
        pitch = W;
        buffer = b.pixels;
    } else {
        W = kFrameWidth;
        H = kFrameHeight;
        pitch = TVideo::GetPitch();
        buffer = TVideo::GetFrameBuffer();
    }
    if (!buffer) return;

    int32_t runWidth = s->width;
    int32_t rows = s->height;
    const uint32_t* src = s->pixels;
    int32_t skip = 0, firstRow = 0;
    int32_t tx = ox, ty = oy;
    // Columns cut on the left shorten the run and move the source along. With ox = -10 and width
    // 64, drawing starts at source column 10, target column 0, and 54 columns remain. The rows
    // below follow the same pattern.
    if (ox < 0) {
        runWidth += ox;
        src += -ox;
        skip = -ox;
        tx = 0;
    }
    if (oy < 0) {
        rows += oy;
        src += static_cast<int64_t>(-oy) * s->width;
        firstRow = -oy;
        ty = 0;
    }
    // The right and bottom cuts come after the left and top ones, because they need the corrected
    // start and size.
    if (tx + runWidth > W) runWidth = W - tx;
    if (ty + rows > H) rows = H - ty;
    if (runWidth <= 0 || rows <= 0) return;
    uint32_t* dst = buffer + static_cast<int64_t>(ty) * pitch + tx;

    const TRowTables* tables = s->GetRowTables();
    if (tables) {
        if (!tables->lineTypes) {
            printf("pLineType == NULL");
            return;
        }
        // The tables are indexed by source row, so rows cut at the top must be skipped here just
        // as in src.
        const int32_t* types = tables->lineTypes + firstRow;
        const int32_t* starts = tables->spanStarts ? tables->spanStarts + firstRow : nullptr;
        const int32_t* lengths = tables->spanLengths ? tables->spanLengths + firstRow : nullptr;
        // The pointers advance in the loop header, so a row left early with continue still moves
        // both on.
        for (int32_t r = 0; r < rows; ++r, src += s->width, dst += pitch) {
            if (types[r] == kLineSpan) {
                if (!starts || !lengths) continue;
                const int32_t start = starts[r];
                int32_t bytes = lengths[r];
                int32_t column;
                // The span starts left of the visible part. With skip 10, start 4 and 80 bytes, 6
                // pixels are dropped: 80 - 24 = 56 bytes are copied from column 10 on.
                if (start < skip) {
                    bytes -= 4 * (skip - start);
                    column = 0;
                } else {
                    column = start - skip;
                }
                // Pixels past the right edge of the target. With ox 790, start 5, 80 bytes and W
                // 800 the span ends at 815, so 15 pixels are cut and 20 bytes remain.
                const int32_t over = ox + start + lengths[r] / 4 - W;
                if (over > 0) bytes -= 4 * over;
                // A span that reaches past its own row never leaves the clipped run.
                if (column >= runWidth) continue;
                if (bytes > 4 * (runWidth - column)) bytes = 4 * (runWidth - column);
                if (bytes > 0) memcpy(dst + column, src + column, static_cast<size_t>(bytes));
            } else if (types[r] == kLineKeyed) {
                CopyKeyedRow(dst, src, runWidth);
            }
            // Type 1 and unknown types draw nothing.
        }
        return;
    }
    for (int32_t r = 0; r < rows; ++r, src += s->width, dst += pitch) BlendRow(dst, src, runWidth);
}

// Entries are drawn in list order, so a later one covers an earlier one where they overlap.
void DrawRenderList(TRenderList* list, int32_t mode, const int32_t* rect, uint32_t* pixels) {
    if (!list) return;
    TVideo::CheckSurfaceLost();
    const int32_t locked = TVideo::Lock();
    // Picture mode writes to the caller's pixels and not to the frame buffer, so it goes ahead
    // even when the lock fails.
    if (locked || mode == kDrawPicture) {
        const int32_t count = list->GetCount();
        for (int32_t i = 0; i < count; ++i) {
            const TRenderEntry& e = list->GetEntry(i);
            if (!e.surface) continue;
            BlitEntry(TBlitParams{e.surface, e.x, e.y, mode == kDrawPicture ? rect : nullptr, pixels, mode,
                                  e.animationId});
        }
    }
    TVideo::Unlock();
}
