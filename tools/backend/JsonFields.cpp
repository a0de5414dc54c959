#include "tools/backend/JsonFields.h"

namespace backend {

std::string JsonFields::Text(const platform::Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t JsonFields::Int(const platform::Json& object, const char* key, int64_t fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

const platform::Json& JsonFields::Object(const platform::Json& object, const char* key) {
    static const platform::Json empty = platform::Json::object();
    if (!object.is_object()) return empty;
    auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

bool JsonFields::ParseObject(const std::string& text, platform::Json& out) {
    return platform::ParseJson(text, out) && out.is_object();
}

}  // namespace backend
