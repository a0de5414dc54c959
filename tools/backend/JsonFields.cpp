/*
 * Reads fields from JSON of unknown shape without failing: a missing key, a wrong type or a
 * non-object parent gives a fallback value. Callers that must tell absent from present pass Int a
 * fallback outside the valid range.
 */
#include "tools/backend/JsonFields.h"

#include <vector>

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

// Returns a reference into the argument or to a shared empty object, so the result must not
// outlive the document it was read from.
const platform::Json& JsonFields::Object(const platform::Json& object, const char* key) {
    static const platform::Json empty = platform::Json::object();
    if (!object.is_object()) return empty;
    auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

bool JsonFields::TextsWithin(const platform::Json& value, size_t maxBytes) {
    // An explicit list of pending nodes replaces recursion, so deep nesting does not use up the
    // call stack.
    std::vector<const platform::Json*> pending{&value};
    while (!pending.empty()) {
        const platform::Json* node = pending.back();
        pending.pop_back();
        if (node->is_string() && node->get_ref<const std::string&>().size() > maxBytes) return false;
        if (node->is_object())
            for (auto it = node->begin(); it != node->end(); ++it) {
                // Keys obey the same byte limit as string values.
                if (it.key().size() > maxBytes) return false;
                pending.push_back(&*it);
            }
        if (node->is_array())
            for (const platform::Json& element : *node) pending.push_back(&element);
    }
    return true;
}

bool JsonFields::ParseObject(const std::string& text, platform::Json& out) {
    return platform::ParseJson(text, out) && out.is_object();
}

}  // namespace backend
