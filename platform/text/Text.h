#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace platform {

// Text helpers for UTF-8 strings. Malformed bytes count as U+FFFD.
class Text {
public:
    // Length in 16-bit units (a character outside the BMP counts 2), the way
    // text fields and limits count.
    static size_t Utf16Length(std::string_view text);

    // Unicode simple case mapping, one character to one, independent of the
    // machine's locale ("straße" upper-cases to "STRAßE").
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    // A query value: letters, digits and "-._~" stay; every other byte of the
    // UTF-8 text is %XX with upper-case hex ("a b&c" -> "a%20b%26c").
    static std::string PercentEncode(std::string_view text);
    // Text safe inside HTML or XML content and attributes: & < > " ' become entities.
    static std::string EscapeMarkup(std::string_view text);
    // application/x-www-form-urlencoded: letters, digits and "*-._" stay, a
    // blank is "+", every other byte is %XX.
    static std::string FormEncode(std::string_view text);
    // name=value pairs joined by "&", each side form-encoded.
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
    // Undoes %XX (and "+" as a blank when plusIsSpace); a broken escape stays as it is.
    static std::string PercentDecode(std::string_view text, bool plusIsSpace = false);

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, cyan, blue,
    // darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
    // gray, black, orange, brown, maroon, green, olive, navy, teal, aqua,
    // magenta), case-insensitive; nothing for anything else.
    static std::optional<engine::Color> ParseHtmlColor(std::string_view text);
    // "#RRGGBBAA" in upper case.
    static std::string ToHtmlColor(const engine::Color& color);
};

}  // namespace platform
