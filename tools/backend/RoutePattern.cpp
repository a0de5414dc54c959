/*
 * Builds a route's regular expression by walking its path from brace to brace, passing the fixed
 * text through BackendServer::Literal and turning each placeholder into a capture group.
 */
#include "tools/backend/RoutePattern.h"

#include "tools/backend/BackendServer.h"

namespace backend {

std::string RoutePattern(Route route) {
    const std::string_view path = RouteRule(route).path;
    std::string pattern;
    size_t start = 0;
    while (start < path.size()) {
        size_t open = path.find('{', start);
        // With no brace left, open is npos and the oversized count makes substr take the rest of
        // the path.
        pattern += BackendServer::Literal(std::string(path.substr(start, open - start)));
        if (open == std::string_view::npos) break;
        size_t close = path.find('}', open);
        // "{n}" captures digits only; other names capture anything up to the next slash.
        pattern += path.substr(open, close - open + 1) == "{n}" ? "([0-9]+)" : "([^/]+)";
        start = close + 1;
    }
    return pattern;
}

}  // namespace backend
