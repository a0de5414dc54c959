#pragma once

#include <cctype>
#include <string>

namespace test {

// A readable test-case name from words: "stretch width, top" -> "StretchWidthTop".
inline std::string CaseName(const std::string& words) {
    std::string name;
    bool upper = true;
    for (unsigned char c : words) {
        if (!std::isalnum(c)) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        upper = false;
    }
    return name;
}

}  // namespace test
