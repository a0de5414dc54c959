/*
 * Packs a floating-point colour into one premultiplied 32-bit word and composites it over 32-bit
 * pixels through 8-bit coverage. MaskSolid first shrinks the target box to its overlap with the
 * mask, then works along each row, four pixels at a time where SSE2 is available and singly for
 * the rest. Both routes must give identical bits, because the box's left edge decides which pixels
 * fall into a group of four.
 */
#include "engine/render/Coverage.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// a * b / 255, rounded as pixman does.
inline uint32_t Mul(uint32_t a, uint32_t b) {
    // Division-free rounding for factors up to 255: 255 * 128 makes t = 32640 + 128 = 32768, and
    // (128 + 32768) >> 8 gives 128.
    uint32_t t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

}  // namespace

uint32_t SolidPixel(double r, double g, double b, double a) {
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    a = unit(a);
    auto top = [](double v) { return static_cast<uint32_t>(static_cast<uint16_t>(v * 65535.0 + 0.5)) >> 8; };
    return top(a) << 24 | top(unit(r) * a) << 16 | top(unit(g) * a) << 8 | top(unit(b) * a);
}

void MaskSolid(uint32_t color, const uint8_t* mask, int maskWidth, int maskHeight, int maskStride, int x, int y, uint8_t* dst,
               int dstStride, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, x);
    y0 = std::max(y0, y);
    x1 = std::min(x1, x + maskWidth);
    y1 = std::min(y1, y + maskHeight);
    const uint32_t alpha = color >> 24;
    auto one = [&](uint32_t k, uint32_t& pixel) {
        if (k == 0) return;
        if (k == 0xff && alpha == 0xff) {
            pixel = color;
            return;
        }
        // (colour in coverage) over the pixel, a channel at a time, saturating.
        const uint32_t keep = 255 - Mul(alpha, k), p = pixel;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // With channels no larger than the colour's alpha the sum cannot pass 255; the clamp
            // keeps any other colour from spilling into the next channel.
            uint32_t v = Mul(color >> shift & 0xff, k) + Mul(p >> shift & 0xff, keep);
            out |= std::min<uint32_t>(v, 255) << shift;
        }
        pixel = out;
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi16(0x80), spread = _mm_set1_epi16(0x101), full = _mm_set1_epi16(0xff);
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);  // two pixels, 16 bits a channel
    const __m128i colourAlpha = _mm_set1_epi16(static_cast<int16_t>(alpha));
    // Equals Mul in each 16-bit lane: the high half of t * 0x101 is ((t >> 8) + t) >> 8, and t is
    // at most 65025 + 128, which still fits.
    auto mul = [&](__m128i a, __m128i b) { return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(a, b), round), spread); };
    // Two pixels whose coverages are k0 and k1, as pixman's SSE2 code composites them.
    auto two = [&](uint32_t k0, uint32_t k1, __m128i d) {
        __m128i k = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>(k0)), _mm_set1_epi16(static_cast<int16_t>(k1)));
        __m128i keep = _mm_xor_si128(mul(colourAlpha, k), full);
        return _mm_adds_epu16(mul(colour, k), mul(_mm_unpacklo_epi8(d, zero), keep));
    };
#endif
    for (int row = y0; row < y1; ++row) {
        // Offset by -x so that m, like d, is indexed by destination column; row - y cannot be
        // negative because y0 was raised to y.
        const uint8_t* m = mask + static_cast<size_t>(row - y) * maskStride - x;
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * dstStride);
        int col = x0;
#if defined(__SSE2__)
        for (; col + 4 <= x1; col += 4) {
            uint32_t k4;
            std::memcpy(&k4, m + col, 4);
            if (k4 == 0) continue;
            if (k4 == 0xffffffffu && alpha == 0xff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + col), _mm_set1_epi32(static_cast<int>(color)));
                continue;
            }
            __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + col));
            __m128i lo = two(m[col], m[col + 1], px), hi = two(m[col + 2], m[col + 3], _mm_srli_si128(px, 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + col), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; col < x1; ++col) one(m[col], d[col]);
    }
}

}  // namespace engine
