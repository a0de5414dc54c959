#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

// An inclusive index range of a list: x the first, y the last visible index.
struct Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Point&) const = default;

    // No index lies inside it.
    static constexpr Point Empty() { return {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}; }
    constexpr bool Contains(int index) const { return index >= x && index <= y; }
    size_t Hash() const { return static_cast<size_t>(static_cast<uint32_t>(x ^ y)); }
    std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};
