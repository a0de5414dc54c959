#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A JSON writer that keeps its output to printable ASCII, for texts that are
// hashed and must come out byte for byte the same on both ends.
class JsonEscape {
public:
    // The JSON string literal of text, quotes included: '"' and '\' get a
    // backslash; backspace, form feed, line feed, carriage return and tab are
    // \b \f \n \r \t; every other character below 32 or above 126 is \u and the
    // four lower-case hex digits of each of its UTF-16 code units. Bytes that
    // are not valid UTF-8 count as U+FFFD.
    static std::string Quote(std::string_view text);

    using Fields = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // {"name":"value",...} in the given order, no blanks; a missing value is null.
    static std::string CompactObject(const Fields& fields);
};

}  // namespace platform
