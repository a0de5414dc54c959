#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace backend {

// Lenient member access for request bodies: a missing member or one of another
// type reads as the fallback.
class JsonFields {
public:
    static std::string Text(const platform::Json& object, const char* key);
    static int64_t Int(const platform::Json& object, const char* key, int64_t fallback = 0);
    static const platform::Json& Object(const platform::Json& object, const char* key);
    // Parses text as a JSON object; false when it is not one.
    static bool ParseObject(const std::string& text, platform::Json& out);
    // True when every text in value, keys included and at any depth, holds at
    // most maxBytes.
    static bool TextsWithin(const platform::Json& value, size_t maxBytes);
};

}  // namespace backend
