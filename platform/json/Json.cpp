#include "platform/json/Json.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/json/JsonScan.h"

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
    // Only quotes, backslashes and brackets matter. Text is taken 64 bytes at a
    // time as bit masks: where no backslash is involved, the quotes' running
    // parity says which brackets stand inside strings, and a block that cannot
    // cross the limit or go below zero only adds its count of opens and closes.
    // Other blocks are walked byte by byte, hit by hit.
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
    for (; i + 64 <= n; i += 64) {
        json_scan::Block b = json_scan::Masks(p + i, false);
        if (b.slashes == 0 && escapedAt != i) {
            const uint64_t inside = json_scan::InsideStrings(b.quotes, inString);
            const uint64_t opens = b.opens & ~inside, closes = b.closes & ~inside;
            if ((opens | closes) == 0) continue;
            const int up = json_scan::CountBits(opens), down = json_scan::CountBits(closes);
            if (depth + up <= maxDepth && depth >= down) {
                depth += up - down;
                continue;
            }
            // Near the limit or below zero: the order of opens and closes matters.
            for (uint64_t mask = opens | closes; mask; mask &= mask - 1) {
                if ((opens >> json_scan::LowestBit(mask)) & 1) {
                    if (++depth > maxDepth) return false;
                } else if (depth > 0) {
                    --depth;
                }
            }
            continue;
        }
        // The quote state is still the one at the block's start: walk it.
        for (uint64_t mask = b.quotes | b.slashes | b.opens | b.closes; mask; mask &= mask - 1)
            if (!at(i + static_cast<size_t>(json_scan::LowestBit(mask)))) return false;
    }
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
