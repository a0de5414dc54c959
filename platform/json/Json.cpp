#include "platform/json/Json.h"

namespace platform {

std::string DumpJson(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return std::string();
    }
}

bool ParseJson(const std::string& text, Json& out) {
    out = Json::parse(text, nullptr, false);
    return !out.is_discarded();
}

}  // namespace platform
