#pragma once

#include <string>
#include <string_view>

// Formatting of localized texts that take no arguments.
class TextFormat {
public:
    // Doubled braces become single ones; a brace that is not doubled (a stray
    // one, or a placeholder with nothing to fill it) stays as written, so a
    // translation with a typo still shows.
    static std::string WithoutArguments(std::string_view text);
};
