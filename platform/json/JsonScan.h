#pragma once

// Bit masks of the bytes of JSON text that matter to a scan of its nesting, 64
// bytes at a time: bit j stands for byte j of the block. Used by the depth check
// and by the document reader's pass that also counts arrays' elements; only
// platform/json includes it.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QORV_JSON_SCAN_AVX2 1
#endif

namespace platform::json_scan {

struct Block {
    uint64_t quotes = 0;
    uint64_t slashes = 0;
    uint64_t opens = 0;   // '[' and '{'
    uint64_t closes = 0;  // ']' and '}'
    uint64_t commas = 0;
};

// The 64 bytes at p, all of which must be readable; commas only when asked.
// With copyTo, the bytes are also written there.
inline Block Masks(const unsigned char* p, bool withCommas, unsigned char* copyTo = nullptr) {
    Block b;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('\\'), comma = _mm_set1_epi8(',');
    // '[' | 0x20 is '{' and ']' | 0x20 is '}', and no other byte folds onto them.
    const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), lower = _mm_set1_epi8(0x20);
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        if (copyTo) _mm_storeu_si128(reinterpret_cast<__m128i*>(copyTo + 16 * k), v);
        const __m128i folded = _mm_or_si128(v, lower);
        auto bits = [&](__m128i hits) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * k);
        };
        b.quotes |= bits(_mm_cmpeq_epi8(v, quote));
        b.slashes |= bits(_mm_cmpeq_epi8(v, slash));
        b.opens |= bits(_mm_cmpeq_epi8(folded, open));
        b.closes |= bits(_mm_cmpeq_epi8(folded, close));
        if (withCommas) b.commas |= bits(_mm_cmpeq_epi8(v, comma));
    }
#else
    if (copyTo) std::memcpy(copyTo, p, 64);
    for (int j = 0; j < 64; ++j) {
        const unsigned char c = p[j];
        const uint64_t bit = uint64_t{1} << j;
        if (c == '"') b.quotes |= bit;
        if (c == '\\') b.slashes |= bit;
        if ((c | 0x20) == '{') b.opens |= bit;
        if ((c | 0x20) == '}') b.closes |= bit;
        if (withCommas && c == ',') b.commas |= bit;
    }
#endif
    return b;
}

// Set bits, without the library call a build for any x86-64 makes of
// __builtin_popcountll.
inline int CountBits(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

struct Sse2Masks {
    static Block Of(const unsigned char* p, unsigned char* copyTo) { return Masks(p, true, copyTo); }
    static int Count(uint64_t x) { return CountBits(x); }
};

#if defined(QORV_JSON_SCAN_AVX2)
// The same masks, 32 bytes to a compare, for a caller built for AVX2 (a
// function with the target attribute, chosen when the processor has it).
struct Avx2Masks {
    __attribute__((target("avx2"))) static Block Of(const unsigned char* p, unsigned char* copyTo) {
        Block b;
        const __m256i quote = _mm256_set1_epi8('"'), slash = _mm256_set1_epi8('\\'), comma = _mm256_set1_epi8(',');
        const __m256i open = _mm256_set1_epi8('{'), close = _mm256_set1_epi8('}'), lower = _mm256_set1_epi8(0x20);
        // (No lambda here: it would not share the target.)
        for (int k = 0; k < 2; ++k) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
            if (copyTo) _mm256_storeu_si256(reinterpret_cast<__m256i*>(copyTo + 32 * k), v);
            const __m256i folded = _mm256_or_si256(v, lower);
            const int shift = 32 * k;
            b.quotes |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, quote)))} << shift;
            b.slashes |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, slash)))} << shift;
            b.opens |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, open)))} << shift;
            b.closes |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, close)))} << shift;
            b.commas |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, comma)))} << shift;
        }
        return b;
    }
    __attribute__((target("popcnt"))) static int Count(uint64_t x) { return __builtin_popcountll(x); }
};

inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return has;
}
#endif

// For a block without backslashes: the bytes from each opening quote up to its
// closing one, given whether the block starts inside a string; inString becomes
// whether the next block does.
inline uint64_t InsideStrings(uint64_t quotes, bool& inString) {
    uint64_t inside = quotes;  // running parity of the quotes
    inside ^= inside << 1;
    inside ^= inside << 2;
    inside ^= inside << 4;
    inside ^= inside << 8;
    inside ^= inside << 16;
    inside ^= inside << 32;
    if (inString) inside = ~inside;
    inString = (inside >> 63) != 0;
    return inside;
}

inline int LowestBit(uint64_t x) { return __builtin_ctzll(x); }

}  // namespace platform::json_scan
