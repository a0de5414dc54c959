#pragma once

#include <cmath>

#include "engine/Math.h"

namespace engine {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; identity-free zero transform when not invertible.
    Affine2D Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    bool Invertible() const { return std::fabs(Determinant()) >= 1e-12f; }
    // Translate, then rotate by deg about z, then scale.
    static Affine2D TRS(Vector2 t, float deg, Vector2 s) {
        float cs = 1, sn = 0;
        if (deg != 0) {
            cs = std::cos(deg * kDeg2Rad);
            sn = std::sin(deg * kDeg2Rad);
        }
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace engine
