#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The object model for hand-built bodies: members keep the order they were added in.
using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in text from outside (replies, request
// bodies, files, payloads). Deeper text is refused before any of it is parsed,
// so no tree built from outside input is deep enough for a recursive copy,
// dump or destruction to run out of stack.
constexpr int kMaxJsonDepth = 64;

// True when no array or object in text opens more than maxDepth levels deep.
// Brackets inside strings do not count. Linear, with no recursion; text that is
// not JSON may still pass (the parser refuses it).
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// Compact text ({"a":1,"b":"x"}); text that is not valid UTF-8 is written with
// U+FFFD in place of the bad bytes instead of failing. A value nested deeper
// than kMaxJsonDepth gives empty text.
std::string DumpJson(const Json& value);

// Parses text into the object model; nothing when the text is not JSON or nests
// deeper than kMaxJsonDepth.
bool ParseJson(const std::string& text, Json& out);

}  // namespace platform
