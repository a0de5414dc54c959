#include "engine/render/Bilinear.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Bands.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kBits = 7;  // pixman's bilinear weights
constexpr int kRange = 1 << kBits;

int64_t Fixed(double v) { return static_cast<int64_t>(std::llround(v * 65536.0)); }

// pixman's sample positions along one axis, as Cairo sets them up: an integer
// shift moved out of the translation (into the source offset), the scale
// rounded to 16.16, the translation then set so that the middle of what is
// drawn maps exactly.
struct Axis {
    int64_t unit = 0, offset = 0;
    int shift = 0;
    Axis(double k, double t, int64_t shiftBy, double centre) {
        shift = static_cast<int>(-shiftBy);
        unit = Fixed(k);
        const double moved = t + k * static_cast<double>(shiftBy);  // the translation left to the matrix
        offset = Fixed(k * centre + moved) - Apply(Fixed(centre));
    }
    int64_t Apply(int64_t p) const { return (unit * p + 0x8000) >> 16; }
    // The 16.16 position pixel i samples from, less the filter's half pixel.
    int64_t At(int i) const { return Apply((static_cast<int64_t>(i + shift) << 16) + 0x8000) + offset - 0x8000; }
};

// Cairo's integer shifts of a scaling's translation: the point each axis maps
// nearest to itself (or to its mirror), rounded down, chosen by the larger of the two.
void Shifts(const UprightMap& m, int64_t& sx, int64_t& sy) {
    sx = sy = 0;
    if (m.tx == 0 && m.ty == 0) return;
    double bx = m.tx, by = m.ty, norm = std::max(std::fabs(m.tx), std::fabs(m.ty));
    for (int i = -1; i < 2; i += 2)
        for (int j = -1; j < 2; j += 2) {
            double den = (m.kx + i) * (m.ky + j);
            if (std::fabs(den) < 2.220446049250313e-16) continue;
            double x = -m.tx * (m.ky + j) / den, y = -m.ty * (m.kx + i) / den;
            double n = std::max(std::fabs(x), std::fabs(y));
            if (norm > n) {
                norm = n;
                bx = x;
                by = y;
            }
        }
    sx = static_cast<int64_t>(std::floor(bx));
    sy = static_cast<int64_t>(std::floor(by));
}

struct Tap {
    int a = 0, b = 0;  // the two source pixels, clamped to the edges
    int w = 0;         // weight of b, 0..127
};

Tap TapAt(int64_t pos, int size) {
    int64_t i = pos >> 16;
    Tap t;
    t.w = static_cast<int>((pos >> (16 - kBits)) & (kRange - 1));
    t.a = static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));
    t.b = static_cast<int>(std::clamp<int64_t>(i + 1, 0, size - 1));
    return t;
}

// One source row widened to the output's columns: four 16-bit sums a pixel, (128 - w) * a + w * b.
void Widen(const uint32_t* row, const Tap* taps, int n, uint16_t* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 2 <= n; i += 2) {
        const Tap& t0 = taps[i];
        const Tap& t1 = taps[i + 1];
        // Bytes of a and b side by side, widened: a0 b0 a1 b1 a2 b2 a3 b3 per pixel.
        __m128i p0 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[t0.a])), _mm_cvtsi32_si128(static_cast<int>(row[t0.b])));
        __m128i p1 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[t1.a])), _mm_cvtsi32_si128(static_cast<int>(row[t1.b])));
        p0 = _mm_unpacklo_epi8(p0, zero);
        p1 = _mm_unpacklo_epi8(p1, zero);
        __m128i w0 = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(t0.w) << 16 | static_cast<uint32_t>(kRange - t0.w)));
        __m128i w1 = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(t1.w) << 16 | static_cast<uint32_t>(kRange - t1.w)));
        __m128i s = _mm_packs_epi32(_mm_madd_epi16(p0, w0), _mm_madd_epi16(p1, w1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), s);
    }
#endif
    for (; i < n; ++i) {
        const Tap& t = taps[i];
        uint32_t a = row[t.a], b = row[t.b];
        for (int c = 0; c < 4; ++c)
            out[i * 4 + c] = static_cast<uint16_t>((kRange - t.w) * (a >> (8 * c) & 0xff) + t.w * (b >> (8 * c) & 0xff));
    }
}

// One output row: (wt * top + wb * bottom) >> 14 a channel, alpha set.
void Blend(const uint16_t* top, const uint16_t* bottom, int wb, int n, uint32_t* out) {
    const int wt = kRange - wb;
    int i = 0;
#if defined(__SSE2__)
    const __m128i w = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(wb) << 16 | static_cast<uint32_t>(wt)));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto two = [&](int at) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at * 4));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at * 4));
        __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), w), 2 * kBits);
        __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), w), 2 * kBits);
        return _mm_packs_epi32(lo, hi);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i px = _mm_or_si128(_mm_packus_epi16(two(i), two(i + 2)), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), px);
    }
#endif
    for (; i < n; ++i) {
        uint32_t p = 0xff000000u;
        for (int c = 0; c < 3; ++c)
            p |= static_cast<uint32_t>((wt * top[i * 4 + c] + wb * bottom[i * 4 + c]) >> (2 * kBits)) << (8 * c);
        out[i] = p;
    }
}

}  // namespace

void ScaleOpaque(const PixelPlane& src, const UprightMap& map, uint8_t* dst, int dstStride, int x0, int y0, int x1, int y1,
                 int threads) {
    if (x1 <= x0 || y1 <= y0 || src.width <= 0 || src.height <= 0) return;
    const int n = x1 - x0;
    int64_t sx = 0, sy = 0;
    Shifts(map, sx, sy);
    const Axis ax(map.kx, map.tx, sx, map.centreX), ay(map.ky, map.ty, sy, map.centreY);
    std::vector<Tap> cols(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) cols[static_cast<size_t>(i)] = TapAt(ax.At(x0 + i), src.width);
    const size_t rowSize = static_cast<size_t>(n) * 4;
    // Each band widens the source rows its output rows reach, once each.
    auto band = [&](int from, int to) {
        from += y0;
        to += y0;
        const Tap first = TapAt(ay.At(from), src.height), last = TapAt(ay.At(to - 1), src.height);
        const int r0 = std::min(first.a, last.a), r1 = std::max(first.b, last.b);
        std::vector<uint16_t> wide(static_cast<size_t>(r1 - r0 + 1) * rowSize);
        for (int r = r0; r <= r1; ++r)
            Widen(reinterpret_cast<const uint32_t*>(src.data + static_cast<size_t>(r) * src.stride), cols.data(), n,
                  wide.data() + static_cast<size_t>(r - r0) * rowSize);
        for (int y = from; y < to; ++y) {
            Tap t = TapAt(ay.At(y), src.height);
            if (t.w == 0) t.b = t.a;
            Blend(wide.data() + static_cast<size_t>(t.a - r0) * rowSize, wide.data() + static_cast<size_t>(t.b - r0) * rowSize, t.w,
                  n, reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstStride) + x0);
        }
    };
    const int rows = y1 - y0;
    threads = std::max(1, threads);
    PaintInBands(rows, threads, (rows + threads - 1) / threads, band);
}

}  // namespace engine
