#include "platform/json/Json.h"

#include <utility>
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
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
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
