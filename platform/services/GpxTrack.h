#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A walk recorded as a GPX file: its track (or route) points with their times,
// played back as a position and a course at a time since the start.
class GpxTrack {
public:
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxPoints = 200000;

    struct Point {
        double latitude = 0, longitude = 0, elevation = 0;
        double time = 0;  // seconds since the first point
    };

    // Nothing, with a reason a person can act on, for a file that is not a usable track.
    static std::optional<GpxTrack> Parse(std::string_view text, std::string& error);
    static std::optional<GpxTrack> Load(const std::string& path, std::string& error);

    const std::vector<Point>& Points() const { return points_; }
    double Duration() const { return points_.empty() ? 0 : points_.back().time; }
    // Where the walk is after seconds (held at both ends), and its course there,
    // degrees clockwise from north along the leg it is on.
    Point At(double seconds) const;
    float CourseAt(double seconds) const;

    // "2024-05-01T10:00:00Z", with optional fractions and a +hh:mm offset, to seconds since 1970.
    static std::optional<double> ParseTime(std::string_view text);

private:
    size_t LegAt(double seconds) const;
    std::vector<Point> points_;
};

}  // namespace platform
