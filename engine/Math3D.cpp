/*
 * Implements the longer vector, quaternion and matrix routines behind the two math headers. Most
 * of the care goes into degenerate input: vectors too short to normalise, parallel or opposite
 * directions, and singular matrices get a defined fallback value instead of a division by zero.
 * Cosines are limited before acos, because rounding can push them just past 1 and yield NaN.
 * Matrices act on column vectors, so in a product the rightmost factor applies first, and rotation
 * matrices are built by turning the axes with the quaternion operator.
 */
#include <cmath>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace engine {

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor, unlike truncation, also wraps negative values upwards: for t = -30 and length = 360
    // it gives -1, so the result is 330. The clamp absorbs rounding, and a tiny negative t can
    // come out as length itself.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Anything over half a turn is shorter the other way. From 10 to 350 the wrapped difference is
    // 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = a.Magnitude() * b.Magnitude();
    // A zero vector has no direction, so the angle is reported as 0.
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    float la = a.Magnitude(), lb = b.Magnitude();
    // With no direction to turn from or to, a straight blend is the only sensible path.
    if (la < 1e-9f || lb < 1e-9f) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    // Length and direction are blended separately: between lengths 2 and 4, t = 0.5 gives length 3
    // whatever the angle.
    float len = la + (lb - la) * t;
    float c = std::clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(c);
    // For almost parallel directions sin(theta) is close to zero, so the weights below could not
    // be divided by it reliably.
    if (theta < 1e-5f) return Lerp(na, nb, t).Normalized() * len;
    Vector3 axis;
    if (c < -0.9999f) {
        // Opposite: turn about any axis square to a.
        axis = Cross(na, std::fabs(na.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0}).Normalized();
        // Here too sin(theta) nearly vanishes, and the two directions no longer define a plane.
        // The turn is therefore a half circle scaled by t about the chosen axis.
        return (Quaternion::AngleAxis(180.0f * t, axis) * na) * len;
    }
    float s = std::sin(theta);
    Vector3 dir = na * (std::sin((1 - t) * theta) / s) + nb * (std::sin(t * theta) / s);
    return dir.Normalized() * len;
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    // Too short to scale up, so it falls back to no rotation.
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // An exact comparison is enough, because Normalized returns precisely zero for an axis that is
    // too short.
    if (a == Vector3{}) return Identity();
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

namespace {
// From an orthonormal basis given as the columns right, up, forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the square root for a component that is certain to be large and divides
    // the others by it; s is four times that component. For the identity the trace is 3, so s = 4
    // and w = 1. For a half turn about x the trace is -1 and w is 0, so the next branch is used,
    // with s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3{}) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3{}) {
        // Up along forward: any right square to it.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{0, 0, -1}, f).Normalized();
    }
    // Up is rebuilt because the caller's up need not be square to forward. f and r are
    // perpendicular unit vectors, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation. A negative dot product means the blend would go the long way
    // round, so one end is negated.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    a = a.Normalized();
    b = b.Normalized();
    float c = Dot(a, b);
    if (c < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // Close together the sine of the angle is too small to divide by, and a normalised linear
    // blend is practically the same.
    if (c > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(std::min(c, 1.0f)), s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as equal, so the result stays within 0..180.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    // Euler() turns by z, then x, then y: forward gives x and y, the right and
    // up vectors give z; at x = ±90° z folds into y.
    Quaternion q = Normalized();
    Vector3 f = q * Vector3{0, 0, 1}, r = q * Vector3{1, 0, 0}, u = q * Vector3{0, 1, 0};
    // Forward's y is minus the sine of the x angle; rounding may carry it slightly outside the
    // range of asin.
    float sx = std::clamp(-f.y, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(f.x, f.z);
        ez = std::atan2(r.y, u.y);
    } else {
        ez = 0;
        // Looking straight up or down, z and y turn about the same line and cannot be told apart,
        // so all of the turn goes to y.
        ey = std::atan2(-r.z, r.x);
    }
    auto wrap = [](float rad) {
        float d = Repeat(rad * kRad2Deg, 360.0f);
        // Repeat can return 360 itself after rounding; it is folded to 0.
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Matrix4x4 Matrix4x4::Zero() {
    // A new matrix starts as the identity, so its diagonal has to be cleared as well.
    Matrix4x4 z;
    for (auto& row : z.m)
        for (float& v : row) v = 0;
    return z;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the images of the three axes. q should have unit
    // length, since the operator does not normalise it.
    Vector3 cx = q * Vector3{1, 0, 0}, cy = q * Vector3{0, 1, 0}, cz = q * Vector3{0, 0, 1};
    r.m[0][0] = cx.x, r.m[1][0] = cx.y, r.m[2][0] = cx.z;
    r.m[0][1] = cy.x, r.m[1][1] = cy.y, r.m[2][1] = cy.z;
    r.m[0][2] = cz.x, r.m[1][2] = cz.y, r.m[2][2] = cz.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Starts from zero, not the identity, because m[3][3] must stay 0 for w to depend on depth
    // alone.
    Matrix4x4 r = Zero();
    float f = 1.0f / std::tan(fovDeg * 0.5f * kDeg2Rad);
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    r.m[2][3] = 2 * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, the distance in front of the camera. With zNear = 1 and zFar = 3 the z
    // row is -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r.m[3][2] = -1;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row is kept, so w stays 1 and there is no perspective. Left, right and
    // the other bounds must differ pairwise, as their differences are divisors.
    Matrix4x4 r;
    r.m[0][0] = 2 / (right - left);
    r.m[1][1] = 2 / (top - bottom);
    r.m[2][2] = -2 / (zFar - zNear);
    r.m[0][3] = -(right + left) / (right - left);
    r.m[1][3] = -(top + bottom) / (top - bottom);
    r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r = Zero();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    float in[4] = {v.x, v.y, v.z, v.w}, out[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) out[i] += m[i][k] * in[k];
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    if (r.w == 0) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// For directions and offsets: the translation column is left out, so moving the matrix does not
// change the result.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

float Matrix4x4::Determinant() const {
    // Laplace along the first row with 3x3 minors.
    auto minor3 = [this](int skipCol) {
        float a[3][3];
        for (int i = 1; i < 4; ++i)
            for (int j = 0, c = 0; j < 4; ++j)
                if (j != skipCol) a[i - 1][c++] = m[i][j];
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    return m[0][0] * minor3(0) - m[0][1] * minor3(1) + m[0][2] * minor3(2) - m[0][3] * minor3(3);
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan with partial pivoting, in double for the far plane's large terms.
    double a[4][8];
    // The left half holds this matrix and the right half the identity. The row steps that turn the
    // left half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j) a[i][j] = j < 4 ? m[i][j] : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        // Even the largest remaining entry of the column is practically zero, so the matrix is
        // singular. The threshold is absolute and does not scale with the matrix.
        if (std::fabs(a[p][c]) < 1e-12) return Zero();
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        double d = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        // Clears column c in the rows above as well as below, so no back substitution is needed
        // afterwards.
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = a[r][c];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    Matrix4x4 inv;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) inv.m[i][j] = static_cast<float>(a[i][j + 4]);
    return inv;
}

}  // namespace engine
