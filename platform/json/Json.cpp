#include "platform/json/Json.h"

#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace platform {
namespace {

// The depth of a value, walked with a stack of our own.
bool ValueDepthWithin(const Json& value, int maxDepth) {
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth + 1 > maxDepth) return false;
        for (const Json& child : *node)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

}  // namespace

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    // Only quotes, backslashes and brackets matter; blocks of 16 bytes without
    // one are passed over at once.
    int depth = 0;
    bool inString = false;
    size_t escapedAt = SIZE_MAX;  // the byte after a backslash in a string
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    auto at = [&](size_t j) {
        const unsigned char c = p[j];
        if (j == escapedAt) return true;
        if (inString) {
            if (c == '\\') escapedAt = j + 1;
            else if (c == '"') inString = false;
            return true;
        }
        if (c == '"') inString = true;
        else if ((c | 0x20) == '{' && ++depth > maxDepth) return false;  // '[' or '{'
        else if ((c | 0x20) == '}' && depth > 0) --depth;                // ']' or '}'
        return true;
    };
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), lower = _mm_set1_epi8(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i folded = _mm_or_si128(b, lower);
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_cmpeq_epi8(b, slash)),
                                          _mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask; mask &= mask - 1)
            if (!at(i + static_cast<size_t>(__builtin_ctz(mask)))) return false;
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = p[i];
        if ((c == '"' || c == '\\' || (c | 0x20) == '{' || (c | 0x20) == '}') && !at(i)) return false;
    }
    return true;
}

std::string DumpJson(const Json& value) {
    if (!ValueDepthWithin(value, kMaxJsonDepth)) return std::string();
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return std::string();
    }
}

bool ParseJson(const std::string& text, Json& out) {
    if (!JsonDepthWithin(text)) {
        out = Json(Json::value_t::discarded);
        return false;
    }
    out = Json::parse(text, nullptr, false);
    return !out.is_discarded();
}

}  // namespace platform
