/*
 * Supplies the value types for geometry and colour, along with the small scalar helpers they
 * share. Short operations are defined inline, most of them constexpr, while the longer rotation
 * routines are only declared here. Angles cross the interface in degrees and become radians
 * inside. Rotations are quaternions that act on vectors through operator*, and the formulas expect
 * them to have unit length.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component, with no tolerance, so two results that differ only by
    // rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped, so values outside 0..1 extrapolate: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit in effect: a Vector2 can be passed wherever a Vector3 is expected
    // and lands on the z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A vector too short to have a usable direction gives exactly zero instead of a division
        // by almost nothing. Callers such as AngleAxis and LookRotation compare the result with
        // Vector3{} to detect this.
        return m > 1e-9f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    // Turns a toward b by t (clamped to 0..1) and moves its length linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // The angle between two directions, degrees.
    static float Angle(Vector3 a, Vector3 b);
};

// RGBA with components from 0 to 1.
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle from its lower-left corner (x, y) and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Position() const { return {x, y}; }
    // Half-open: the left and bottom edges belong to the rectangle, the right and top ones do not.
    // Rect(0, 0, 10, 10) contains (0, 0) but not (10, 5), so a point on the border of two
    // adjoining rectangles falls in just one.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely share an edge do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Quaternion {
    // The default is the identity rotation, not four zeros, so an untouched quaternion leaves
    // vectors as they are.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // Pi / 360 rather than pi / 180: it converts degrees to radians and halves them, since a
        // quaternion stores the sine and cosine of half the angle.
        const float d = 3.14159265358979f / 360.0f;
        float cx = std::cos(xDeg * d), sx = std::sin(xDeg * d);
        float cy = std::cos(yDeg * d), sy = std::sin(yDeg * d);
        float cz = std::cos(zDeg * d), sz = std::sin(zDeg * d);
        // The expanded product of the y, x and z rotations, in that order. Euler(0, 90, 0) has a
        // half angle of 45 degrees and gives about (0, 0.707, 0, 0.707).
        return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                cx * cy * cz + sx * sy * sz};
    }
    // The product a * b turns a vector by b first and then by a, so swapping the operands
    // generally changes the result.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v without building a matrix, using two cross products; this holds only for a unit
    // quaternion. With 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0,
    // 0) and the last cross product adds (0, 0, -1), which leaves (1, 0, 0).
    constexpr Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Quaternion Normalized() const;
    // The Euler angles (degrees, each in 0..360) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // The rotation whose forward (+z) is forward and whose up lies toward up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    // Normalised linear blend along the shorter way, t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns at an even rate along the shorter way, t clamped to 0..1. Both inputs are normalised
    // first, and nearly equal ones go through Lerp.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The angle between two rotations, degrees.
    static float Angle(Quaternion a, Quaternion b);
};

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Does not clamp t; callers that need to stay between a and b pass it through Clamp01 first.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// t wrapped into 0..length.
float Repeat(float t, float length);
// The shortest turn from current to target, degrees in (-180, 180].
float DeltaAngle(float current, float target);

}  // namespace engine
