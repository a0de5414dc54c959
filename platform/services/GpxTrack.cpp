/*
 * Turns GPX text into a list of timed points and answers where the walk is, and which way it
 * heads, at a given second. Load checks the size on disk and reads the file; Parse then takes the
 * points in document order and stops at the first bad one with a reason in error. Stored times
 * count from the first point and do not go backwards, which the binary search in LegAt depends on.
 * At and CourseAt both start from that search.
 */
#include "platform/services/GpxTrack.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "platform/Files.h"
#include "platform/xml/XmlDocument.h"

namespace platform {

namespace {

// The whole trimmed text must be one finite number: " 12.5 " gives 12.5, while "12.5m", "nan" and
// an empty text give nothing.
std::optional<double> StrictNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Walks depth first, so points from several tracks, segments or routes join into one list in
// document order. It does not look inside a point for further points.
void CollectPoints(const XmlNode& node, std::vector<const XmlNode*>& out) {
    for (const XmlNode& child : node.children) {
        std::string n = child.LocalName();
        if (n == "trkpt" || n == "rtept") out.push_back(&child);
        else CollectPoints(child, out);
    }
}

const XmlNode* ChildByLocalName(const XmlNode& node, std::string_view name) {
    for (const XmlNode& c : node.children)
        if (c.LocalName() == name) return &c;
    return nullptr;
}

// Reads exactly n decimal digits. Too short a text or any other character, a sign included, gives
// -1, which callers can test as out of range.
int Digits(std::string_view s, size_t at, size_t n) {
    if (at + n > s.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::optional<double> GpxTrack::ParseTime(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    int year = Digits(s, 0, 4), mon = Digits(s, 5, 2), day = Digits(s, 8, 2);
    int hour = Digits(s, 11, 2), min = Digits(s, 14, 2), sec = Digits(s, 17, 2);
    // The number tests must come before the separator tests: a sec that is not negative proves the
    // text holds at least 19 characters, so s[4] to s[16] exist. Second 60 is let through for leap
    // seconds.
    if (year < 0 || mon < 1 || mon > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 ||
        sec > 60 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    size_t i = 19;
    double frac = 0;
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        ++i;
        size_t start = i;
        // Each digit weighs a tenth of the one before it: ".25" adds 2 * 0.1 and 5 * 0.01. A dot
        // with no digit after it is refused below.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) frac += (s[i] - '0') * scale;
        if (i == start) return std::nullopt;
    }
    // A time without a zone keeps offset 0 and so is read as UTC.
    int offset = 0;
    if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
        ++i;
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        int oh = Digits(s, i + 1, 2), om = Digits(s, i + 4, 2);
        if (oh < 0 || om < 0 || i + 3 >= s.size() || s[i + 3] != ':') return std::nullopt;
        // Seconds that local time is ahead of UTC, subtracted at the end: +02:00 gives 7200, so
        // 10:00 there becomes 08:00 UTC.
        offset = (oh * 60 + om) * 60 * (s[i] == '-' ? -1 : 1);
        i += 6;
    }
    if (i != s.size()) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    // timegm reads the fields as UTC, so the machine's own time zone does not shift the result.
    return static_cast<double>(timegm(&tm)) - offset + frac;
}

std::optional<GpxTrack> GpxTrack::Parse(std::string_view text, std::string& error) {
    error.clear();
    if (text.size() > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    std::string xmlError;
    auto root = XmlDocument::Parse(text, &xmlError);
    if (!root || root->LocalName() != "gpx") {
        error = root ? "it is not a GPX file (its root is <" + root->name + ">)" : "it is not well-formed XML: " + xmlError;
        return std::nullopt;
    }
    std::vector<const XmlNode*> nodes;
    CollectPoints(*root, nodes);
    if (nodes.empty()) {
        error = "it has no track or route points";
        return std::nullopt;
    }
    if (nodes.size() > kMaxPoints) {
        error = "it has more than " + std::to_string(kMaxPoints) + " points";
        return std::nullopt;
    }
    GpxTrack track;
    double first = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const XmlNode& n = *nodes[i];
        const std::string where = "point " + std::to_string(i + 1);
        auto lat = StrictNumber(n.Attribute("lat")), lon = StrictNumber(n.Attribute("lon"));
        // The tests are written on the parsed value, but the message quotes the text as it stood
        // in the file, so a person can search for it.
        if (!lat || *lat < -90 || *lat > 90) {
            error = where + ": the latitude \"" + n.Attribute("lat") + "\" is not a number from -90 to 90";
            return std::nullopt;
        }
        if (!lon || *lon < -180 || *lon > 180) {
            error = where + ": the longitude \"" + n.Attribute("lon") + "\" is not a number from -180 to 180";
            return std::nullopt;
        }
        Point p;
        p.latitude = *lat;
        p.longitude = *lon;
        // Elevation is optional and stays 0 when absent; one that is present but not a number
        // fails the file.
        if (const XmlNode* ele = ChildByLocalName(n, "ele")) {
            auto e = StrictNumber(ele->text);
            if (!e) {
                error = where + ": the elevation \"" + ele->text + "\" is not a number";
                return std::nullopt;
            }
            p.elevation = *e;
        }
        const XmlNode* time = ChildByLocalName(n, "time");
        if (!time) {
            error = where + " has no time; the walk is played in real time, so every point needs one";
            return std::nullopt;
        }
        auto t = ParseTime(time->text);
        if (!t) {
            error = where + ": the time \"" + time->text + "\" is not an ISO 8601 time";
            return std::nullopt;
        }
        if (i == 0) first = *t;
        p.time = *t - first;
        // Equal times pass and only a step back is refused, which keeps points_ sorted for LegAt.
        if (i > 0 && p.time < track.points_.back().time) {
            error = where + " is earlier than the point before it";
            return std::nullopt;
        }
        track.points_.push_back(p);
    }
    return track;
}

// The size is checked first so that an oversized file is not read into memory. If the size cannot
// be had, the read decides, and Parse checks the length again.
std::optional<GpxTrack> GpxTrack::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    }
    auto text = Files::ReadAll(path);
    if (!text) {
        error = "it cannot be read";
        return std::nullopt;
    }
    return Parse(*text, error);
}

// With points at 0, 10 and 20 seconds, -1 gives 0, 10 gives 2 and 20 gives 3, which is one past
// the last index.
size_t GpxTrack::LegAt(double seconds) const {
    // The first point whose time is past seconds; the leg ends there.
    auto it = std::upper_bound(points_.begin(), points_.end(), seconds, [](double s, const Point& p) { return s < p.time; });
    return static_cast<size_t>(it - points_.begin());
}

GpxTrack::Point GpxTrack::At(double seconds) const {
    if (points_.empty()) return {};
    size_t end = LegAt(seconds);
    if (end == 0) return points_.front();
    if (end >= points_.size()) return points_.back();
    const Point &a = points_[end - 1], &b = points_[end];
    // k is the share of the leg already walked: between points at 10 and 20 seconds, second 15
    // gives 0.5.
    double span = b.time - a.time, k = span > 0 ? (seconds - a.time) / span : 1;
    Point p;
    p.latitude = a.latitude + (b.latitude - a.latitude) * k;
    p.longitude = a.longitude + (b.longitude - a.longitude) * k;
    p.elevation = a.elevation + (b.elevation - a.elevation) * k;
    p.time = seconds;
    return p;
}

float GpxTrack::CourseAt(double seconds) const {
    if (points_.size() < 2) return 0;
    // The clamp picks a real leg outside the walk too: with three points, index 0 becomes 1 and
    // index 3 becomes 2.
    size_t end = std::clamp<size_t>(LegAt(seconds), 1, points_.size() - 1);
    // Legs where the walker stood still keep the course of the last leg that moved.
    for (size_t i = end; i >= 1; --i) {
        const Point &a = points_[i - 1], &b = points_[i];
        const double rad = kPi / 180.0;
        // The starting bearing of the great circle from a to b, with y its eastward and x its
        // northward part. Going east along the equator, x is 0 and y positive, so atan2 gives 90.
        double y = std::sin((b.longitude - a.longitude) * rad) * std::cos(b.latitude * rad);
        double x = std::cos(a.latitude * rad) * std::sin(b.latitude * rad) -
                   std::sin(a.latitude * rad) * std::cos(b.latitude * rad) * std::cos((b.longitude - a.longitude) * rad);
        // Both parts are near 0 when the two points coincide; such a leg has no direction, so the
        // loop steps back to an earlier one.
        if (std::fabs(x) > 1e-15 || std::fabs(y) > 1e-15) {
            double deg = std::atan2(y, x) / rad;
            // atan2 gives -180 to 180, so west comes out as -90 and is returned as 270.
            return static_cast<float>(deg < 0 ? deg + 360 : deg);
        }
    }
    return 0;
}

}  // namespace platform
