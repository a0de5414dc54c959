#pragma once

#include "engine/Math.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// A 4x4 matrix, m[row][column], acting on column vectors.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // A camera looking down its -z axis, vertical field of view in degrees, to
    // clip space with x, y and z in -1..1 after the divide by w.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    // With the divide by w (a projection); w = 0 leaves the point undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine only: the bottom row is ignored.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Transpose() const;
    // The inverse; the zero matrix when this one has none.
    Matrix4x4 Inverse() const;
    float Determinant() const;
};

}  // namespace engine
