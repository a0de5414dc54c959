#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

// Great-circle distance and bearing on a sphere of 6371 km, arguments
// longitude first, and their offsets on the x/z plane.
class GeoDistance {
public:
    static constexpr double kEarthRadiusKm = 6371;

    // Kilometres by the spherical law of cosines; the cosine is clamped, so the
    // same point twice gives 0, not NaN.
    static double DistanceKm(double lng1, double lat1, double lng2, double lat2) {
        const double a1 = Rad(lat1), a2 = Rad(lat2), dl = Rad(lng2 - lng1);
        const double c = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(dl);
        return std::acos(std::clamp(c, -1.0, 1.0)) * kEarthRadiusKm;
    }
    // Initial bearing from the first point to the second, degrees 0..360 clockwise from north.
    static double BearingDegrees(double lng1, double lat1, double lng2, double lat2) {
        const double a1 = Rad(lat1), a2 = Rad(lat2), dl = Rad(lng2 - lng1);
        const double y = std::sin(dl) * std::cos(a2);
        const double x = std::cos(a1) * std::sin(a2) - std::sin(a1) * std::cos(a2) * std::cos(dl);
        const double deg = std::atan2(y, x) * 180 / kPi;
        return std::fmod(deg + 360, 360);
    }
    // The second point seen from the first: x east, z north, in kilometres.
    static engine::Vector3 Offset(double lng1, double lat1, double lng2, double lat2) {
        const double d = DistanceKm(lng1, lat1, lng2, lat2), b = Rad(BearingDegrees(lng1, lat1, lng2, lat2));
        return {static_cast<float>(d * std::sin(b)), 0, static_cast<float>(d * std::cos(b))};
    }

private:
    static constexpr double kPi = 3.14159265358979323846;
    static double Rad(double deg) { return deg * kPi / 180; }
};
