#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The object model for hand-built bodies: members keep the order they were added in.
using Json = nlohmann::ordered_json;

// Compact text ({"a":1,"b":"x"}); text that is not valid UTF-8 is written with
// U+FFFD in place of the bad bytes instead of failing.
std::string DumpJson(const Json& value);

// Parses text into the object model; nothing when the text is not JSON.
bool ParseJson(const std::string& text, Json& out);

}  // namespace platform
