#include "engine/render/WorldView.h"

#include "engine/render/Bands.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Object.h"
#include "engine/physics/Material.h"
#include "engine/physics/SpriteRenderer.h"
#include "engine/physics/Transform.h"
#include "engine/ui/PerEngine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr int kMaxBufferSide = 4096;
constexpr int64_t kPixelsPerBand = 128 * 1024;

// Halved copies of a texture down to one pixel, kept while the texture holds
// the same pixels. Level 0 is the texture itself.
struct MipChain {
    struct Level {
        int width = 0, height = 0;
        const uint8_t* pixels = nullptr;
        std::vector<uint8_t> own;
    };
    std::weak_ptr<const Texture> texture;
    uint64_t stamp = 0;
    std::vector<Level> levels;
    bool opaque = false;  // every texel's alpha is 255, so is every level's

    void Build(const std::shared_ptr<const Texture>& t) {
        texture = t;
        stamp = t->stamp.Value();
        levels.clear();
        levels.push_back({t->width, t->height, t->pixels.data(), {}});
        opaque = true;
        for (size_t i = 3, n = static_cast<size_t>(t->width) * t->height * 4; i < n && opaque; i += 4)
            opaque = t->pixels[i] == 255;
        while (levels.back().width > 1 || levels.back().height > 1) {
            const Level& src = levels.back();
            Level next;
            next.width = std::max(1, src.width / 2);
            next.height = std::max(1, src.height / 2);
            next.own.resize(static_cast<size_t>(next.width) * next.height * 4);
            for (int y = 0; y < next.height; ++y)
                for (int x = 0; x < next.width; ++x) {
                    int x0 = std::min(src.width - 1, x * 2), x1 = std::min(src.width - 1, x * 2 + 1);
                    int y0 = std::min(src.height - 1, y * 2), y1 = std::min(src.height - 1, y * 2 + 1);
                    const uint8_t* a = src.pixels + (static_cast<size_t>(y0) * src.width + x0) * 4;
                    const uint8_t* b = src.pixels + (static_cast<size_t>(y0) * src.width + x1) * 4;
                    const uint8_t* c = src.pixels + (static_cast<size_t>(y1) * src.width + x0) * 4;
                    const uint8_t* d = src.pixels + (static_cast<size_t>(y1) * src.width + x1) * 4;
                    uint8_t* o = next.own.data() + (static_cast<size_t>(y) * next.width + x) * 4;
                    for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
                }
            next.pixels = next.own.data();
            levels.push_back(std::move(next));
        }
    }
};

struct WorldViews {
    explicit WorldViews(Engine& e) {
        e.AddSystem(Phase::Layout, [this] {
            for (auto& ref : views)
                if (WorldView* v = ref.Get(); v && v->IsActiveAndEnabled()) v->Refresh();
        });
    }
    std::vector<Ref<WorldView>> views;
    std::map<const Texture*, MipChain> mips;

    const MipChain* MipsOf(const std::shared_ptr<const Texture>& t) {
        if (!t || t->width <= 0 || t->height <= 0 ||
            t->pixels.size() < static_cast<size_t>(t->width) * t->height * 4)
            return nullptr;
        MipChain& m = mips[t.get()];
        if (m.texture.expired() || m.texture.lock() != t || m.stamp != t->stamp.Value()) m.Build(t);
        // Chains of textures that are gone go with them.
        for (auto it = mips.begin(); it != mips.end();)
            it = it->second.texture.expired() ? mips.erase(it) : std::next(it);
        return &m;
    }
};

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// The view's rays: origin and unnormalised direction are linear in the pixel,
// and the direction's part along the view axis is 1, so a ray's parameter is depth.
struct Rays {
    Vector3 o00, ox, oy;  // origin at pixel (0, 0) centre and per pixel step
    Vector3 d00, dx, dy;
    Vector3 eye, forward, right, up;
    float halfW = 1, halfH = 1;
    bool ortho = false;
    float nearPlane = 0.3f, farPlane = 1000;
    int width = 0, height = 0;

    Vector3 Origin(float px, float py) const { return o00 + ox * px + oy * py; }
    Vector3 Dir(float px, float py) const { return d00 + dx * px + dy * py; }
};

Rays MakeRays(const Camera& cam, int w, int h, float aspect) {
    Rays r;
    const Transform* t = cam.GetComponent<Transform>();
    Quaternion rot = t ? t->Rotation() : Quaternion::Identity();
    r.eye = t ? t->Position() : Vector3{};
    r.forward = rot * Vector3{0, 0, 1};
    r.right = rot * Vector3{1, 0, 0};
    r.up = rot * Vector3{0, 1, 0};
    r.ortho = cam.orthographic;
    r.nearPlane = std::max(1e-4f, cam.nearClipPlane);
    r.farPlane = std::max(r.nearPlane, cam.farClipPlane);
    r.width = w;
    r.height = h;
    // Pixel (px, py), rows from the top, has its centre at ndc x = (px + 0.5) / w * 2 - 1, y = 1 - (py + 0.5) / h * 2.
    if (r.ortho) {
        r.halfH = cam.orthographicSize;
        r.halfW = r.halfH * aspect;
        r.d00 = r.forward;
        r.o00 = r.eye + r.right * (r.halfW * (1.0f / w - 1)) + r.up * (r.halfH * (1 - 1.0f / h));
        r.ox = r.right * (2 * r.halfW / w);
        r.oy = r.up * (-2 * r.halfH / h);
    } else {
        r.halfH = std::tan(std::clamp(cam.fieldOfView, 1e-3f, 179.0f) * 0.5f * kDeg2Rad);
        r.halfW = r.halfH * aspect;
        r.o00 = r.eye;
        r.d00 = r.forward + r.right * (r.halfW * (1.0f / w - 1)) + r.up * (r.halfH * (1 - 1.0f / h));
        r.dx = r.right * (2 * r.halfW / w);
        r.dy = r.up * (-2 * r.halfH / h);
    }
    return r;
}

// One quad to draw: corner q0 and edges u, v in the world, its picture and tint.
struct Quad {
    Vector3 q0, u, v;
    const MipChain* mips = nullptr;
    float rx = 0, ry = 0, rw = 1, rh = 1;  // the picture's region in level-0 texels, from the top-left
    Rgba tint;
    int order = 0;
    float depth = 0;
};

// The four taps of a bilinear sample and their weights in 1/256. fx, fy in this
// level's texels; the region [x0, x1] x [y0, y1] clamps the taps.
struct Taps {
    uint32_t p00, p10, p01, p11;
    uint32_t ax, ay;
};

[[gnu::always_inline]] inline Taps TapsAt(const MipChain::Level& l, float fx, float fy, float x0, float y0, float x1,
                                          float y1) {
    fx = std::clamp(fx, x0, x1);
    fy = std::clamp(fy, y0, y1);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    Taps t;
    t.ax = static_cast<uint32_t>((fx - ix) * 256);
    t.ay = static_cast<uint32_t>((fy - iy) * 256);
    const int jx = ix + (ix < static_cast<int>(x1) ? 1 : 0), jy = iy + (iy < static_cast<int>(y1) ? 1 : 0);
    const size_t stride = static_cast<size_t>(l.width) * 4;
    const uint8_t* r0 = l.pixels + static_cast<size_t>(iy) * stride;
    const uint8_t* r1 = l.pixels + static_cast<size_t>(jy) * stride;
    std::memcpy(&t.p00, r0 + ix * 4, 4);
    std::memcpy(&t.p10, r0 + jx * 4, 4);
    std::memcpy(&t.p01, r1 + ix * 4, 4);
    std::memcpy(&t.p11, r1 + jx * 4, 4);
    return t;
}

// Bilinear in 8-bit fixed point, two channels at a time in 16-bit lanes: 255 x 256 still fits a lane.
[[gnu::always_inline]] inline Rgba Blend(const Taps& t) {
    auto mix = [](uint32_t a, uint32_t b, uint32_t f) {
        const uint32_t g = 256 - f;
        const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
        const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
        return rb | (ag << 8);
    };
    const uint32_t c = mix(mix(t.p00, t.p10, t.ax), mix(t.p01, t.p11, t.ax), t.ay);
    uint8_t b[4];
    std::memcpy(b, &c, 4);
    return {static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2]), static_cast<float>(b[3])};
}

#if defined(__SSE2__)
// The same integer steps as Blend, all four channels at once: 16-bit lanes 0..3 hold r, g, b, a.
[[gnu::always_inline]] inline __m128i BlendLanes(const Taps& t) {
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](uint32_t a, uint32_t b) {
        return _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))), zero);
    };
    // The left taps of both rows, then the right ones: one multiply mixes both rows across.
    const __m128i left = pair(t.p00, t.p01), right = pair(t.p10, t.p11);
    const __m128i fx = _mm_set1_epi16(static_cast<short>(t.ax)), gx = _mm_set1_epi16(static_cast<short>(256 - t.ax));
    const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, gx), _mm_mullo_epi16(right, fx)), 8);
    const short fy = static_cast<short>(t.ay), gy = static_cast<short>(256 - t.ay);
    const __m128i w = _mm_mullo_epi16(rows, _mm_set_epi16(fy, fy, fy, fy, gy, gy, gy, gy));
    return _mm_srli_epi16(_mm_add_epi16(w, _mm_srli_si128(w, 8)), 8);
}
#endif

inline void Sample(const MipChain::Level& l, float fx, float fy, float x0, float y0, float x1, float y1, Rgba& out) {
    out = Blend(TapsAt(l, fx, fy, x0, y0, x1, y1));
}

// Fog as a table over depth, so a pixel pays a multiply instead of an exp.
struct FogTable {
    bool on = false;
    Rgba color;
    float scale = 0;
    std::vector<float> keep;  // the share of the surface's own colour at each depth step

    void Build(const RenderSettings& s, float farPlane) {
        on = s.fog;
        if (!on) return;
        color = {s.fogColor.r * 255, s.fogColor.g * 255, s.fogColor.b * 255, 1};
        const int n = 2048;
        keep.resize(n + 1);
        scale = n / std::max(1e-3f, farPlane);
        for (int i = 0; i <= n; ++i) {
            float d = i / scale, f = 1;
            switch (s.fogMode) {
                case RenderSettings::FogMode::Linear: {
                    float span = s.fogEndDistance - s.fogStartDistance;
                    f = span > 0 ? (s.fogEndDistance - d) / span : (d >= s.fogEndDistance ? 0.0f : 1.0f);
                    break;
                }
                case RenderSettings::FogMode::Exponential: f = std::exp(-s.fogDensity * d); break;
                case RenderSettings::FogMode::ExponentialSquared: f = std::exp(-(s.fogDensity * d) * (s.fogDensity * d)); break;
            }
            keep[static_cast<size_t>(i)] = Clamp01(f);
        }
    }
    float Keep(float depth) const {
        size_t i = static_cast<size_t>(std::clamp(depth * scale, 0.0f, static_cast<float>(keep.size() - 1)));
        return keep[i];
    }
};

Rgba ToRgba255(Color c) { return {c.r * 255, c.g * 255, c.b * 255, c.a}; }

uint32_t Packed(const Rgba& c) {
    const uint8_t b[4] = {static_cast<uint8_t>(std::clamp(c.r, 0.0f, 255.0f)), static_cast<uint8_t>(std::clamp(c.g, 0.0f, 255.0f)),
                          static_cast<uint8_t>(std::clamp(c.b, 0.0f, 255.0f)), 255};
    uint32_t v;
    std::memcpy(&v, b, 4);
    return v;
}

// The sky of one paint: its values are read on the main thread, and any part of a
// row is then painted from any thread, each pixel the same however the row is cut.
class Sky {
public:
    Sky(const Rays& r, const Color& background, const Material* sky, const MipChain* pano) : r_(r) {
        if (!sky) {
            flat_ = Packed(ToRgba255(background));
            return;
        }
        exposure_ = sky->GetFloat("_Exposure", 1.0f);
        tint_ = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : Color::White();
        if (pano) {
            // An equirectangular panorama: longitude across, latitude down, turned about the up axis.
            kind_ = Kind::Panorama;
            pano_ = &pano->levels[0];
            turn_ = sky->GetFloat("_Rotation") / 360.0f;
            return;
        }
        // A gradient by how far the ray looks up or down, from a table over that height.
        kind_ = Kind::Gradient;
        auto scaled = [&](Color c) {
            return Rgba{c.r * tint_.r * exposure_ * 255, c.g * tint_.g * exposure_ * 255, c.b * tint_.b * exposure_ * 255, 1};
        };
        const Rgba zenith = scaled(sky->HasProperty("_SkyColor") ? sky->GetColor("_SkyColor") : Color{0.26f, 0.5f, 0.86f, 1});
        const Rgba horizon =
            scaled(sky->HasProperty("_HorizonColor") ? sky->GetColor("_HorizonColor") : Color{0.78f, 0.86f, 0.94f, 1});
        const Rgba ground =
            scaled(sky->HasProperty("_GroundColor") ? sky->GetColor("_GroundColor") : Color{0.36f, 0.34f, 0.32f, 1});
        for (int i = 0; i <= kSteps; ++i) {
            float y = i * 2.0f / kSteps - 1;
            Rgba a = horizon, b = y >= 0 ? zenith : ground;
            float t = y >= 0 ? y * (2 - y) : std::min(1.0f, -y * 4);
            gradient_[static_cast<size_t>(i)] = Packed({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1});
        }
    }

    // Pixels x0 up to x1 of row y.
    void Span(int y, int x0, int x1, uint8_t* row) const {
        if (x0 >= x1) return;
        auto put = [row](int x, uint32_t c) { std::memcpy(row + static_cast<size_t>(x) * 4, &c, 4); };
        switch (kind_) {
            case Kind::Flat:
                for (int x = x0; x < x1; ++x) put(x, flat_);
                return;
            case Kind::Panorama: {
                const MipChain::Level& l = *pano_;
                for (int x = x0; x < x1; ++x) {
                    Vector3 d = r_.Dir(static_cast<float>(x), static_cast<float>(y)).Normalized();
                    float u = std::atan2(d.x, d.z) / (2 * 3.14159265f) + 0.5f - turn_;
                    u -= std::floor(u);
                    float v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / 3.14159265f;
                    Rgba c;
                    Sample(l, u * l.width - 0.5f, v * l.height - 0.5f, 0, 0, static_cast<float>(l.width - 1),
                           static_cast<float>(l.height - 1), c);
                    c.r *= tint_.r * exposure_;
                    c.g *= tint_.g * exposure_;
                    c.b *= tint_.b * exposure_;
                    put(x, Packed(c));
                }
                return;
            }
            case Kind::Gradient: {
                // The table index is exact at every few pixels (counted from the row's
                // start) and linear between: the height of a ray changes slowly along a row.
                int bx = x0 - x0 % kSpan;
                float a = Index(bx, y);
                for (; bx < x1; bx += kSpan) {
                    const int n = std::min(kSpan, r_.width - bx);
                    const float b = Index(bx + n, y), step = (b - a) / static_cast<float>(n);
                    for (int k = std::max(x0, bx) - bx, end = std::min(x1, bx + n) - bx; k < end; ++k)
                        put(bx + k, gradient_[static_cast<size_t>(
                                        std::clamp(static_cast<int>(a + step * static_cast<float>(k)), 0, kSteps))]);
                    a = b;
                }
                return;
            }
        }
    }

private:
    static constexpr int kSteps = 512, kSpan = 8;
    float Index(int x, int y) const {
        const Vector3 d = r_.Dir(static_cast<float>(x), static_cast<float>(y));
        const float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const float up = len2 > 0 ? d.y / std::sqrt(len2) : 0;
        return (up + 1) * 0.5f * kSteps + 0.5f;
    }

    enum class Kind { Flat, Gradient, Panorama };
    const Rays& r_;
    Kind kind_ = Kind::Flat;
    uint32_t flat_ = 0;
    float exposure_ = 1, turn_ = 0;
    Color tint_ = Color::White();
    const MipChain::Level* pano_ = nullptr;
    std::array<uint32_t, kSteps + 1> gradient_{};
};

// Screen bounds of a quad in pixels; false when it lies wholly behind the near plane.
bool QuadBounds(const Rays& r, const Quad& q, int& x0, int& y0, int& x1, int& y1) {
    Vector3 corners[4] = {q.q0, q.q0 + q.u, q.q0 + q.v, q.q0 + q.u + q.v};
    int behind = 0;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector3& c : corners) {
        Vector3 rel = c - r.eye;
        float z = Vector3::Dot(rel, r.forward);
        if (z < r.nearPlane) {
            ++behind;
            continue;
        }
        float sx = Vector3::Dot(rel, r.right), sy = Vector3::Dot(rel, r.up);
        if (!r.ortho) {
            sx /= z;
            sy /= z;
        }
        float px = (sx / r.halfW + 1) * 0.5f * r.width, py = (1 - sy / r.halfH) * 0.5f * r.height;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    if (behind == 4) return false;
    if (behind > 0) {
        // Across the near plane: every pixel is tested, each on its own ray.
        x0 = 0, y0 = 0, x1 = r.width, y1 = r.height;
        return true;
    }
    x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    x1 = std::min(r.width, static_cast<int>(std::ceil(maxX)) + 1);
    y1 = std::min(r.height, static_cast<int>(std::ceil(maxY)) + 1);
    return x0 < x1 && y0 < y1;
}

using Lin = std::array<float, 3>;  // value at pixel (0, 0), then per pixel across and down

// The pixels of a row whose ray meets the quad between the near and far planes:
// every bound is linear in x once multiplied by the ray parameter's denominator,
// whose sign is known (the numerator is fixed along a perspective row, the
// denominator along an orthographic one), so the row is one span. A pixel either
// side is kept for rounding; each pixel is still tested exactly.
bool RowSpan(bool ortho, float fy, const Lin& num, const Lin& den, const Lin& au, const Lin& bu, const Lin& av,
             const Lin& bv, float nearPlane, float farPlane, int& xa, int& xb) {
    auto at = [fy](const Lin& l) { return std::pair<float, float>{l[0] + l[2] * fy, l[1]}; };
    auto [n0, n1] = at(num);
    auto [d0, d1] = at(den);
    auto [u0, u1] = at(au);
    auto [p0, p1] = at(bu);
    auto [v0, v1] = at(av);
    auto [q0, q1] = at(bv);
    const float sign = ortho ? d0 : n0;
    if (sign == 0) return false;
    const float s = sign > 0 ? 1.0f : -1.0f;
    // One factor of each product is constant along the row, so the products stay linear.
    const float pu0 = u0 * d0 + n0 * p0, pu1 = u1 * d0 + u0 * d1 + n1 * p0 + n0 * p1;
    const float pv0 = v0 * d0 + n0 * q0, pv1 = v1 * d0 + v0 * d1 + n1 * q0 + n0 * q1;
    const float bounds[6][2] = {
        {n0 - nearPlane * d0, n1 - nearPlane * d1},  // t >= near
        {farPlane * d0 - n0, farPlane * d1 - n1},    // t <= far
        {pu0, pu1},                                  // u >= 0
        {d0 - pu0, d1 - pu1},                        // u <= 1
        {pv0, pv1},                                  // v >= 0
        {d0 - pv0, d1 - pv1},                        // v <= 1
    };
    double lo = xa, hi = xb - 1;
    for (const auto& b : bounds) {
        const double f0 = static_cast<double>(b[0]) * s, f1 = static_cast<double>(b[1]) * s;
        const double slack = 1e-4 * (std::fabs(f0) + std::fabs(f1) * (hi - lo + 1)) + 1e-12;
        if (std::fabs(f1) < 1e-12) {
            if (f0 < -slack) return false;
            continue;
        }
        const double root = -f0 / f1;
        if (f1 > 0) lo = std::max(lo, root - 1);
        else hi = std::min(hi, root + 1);
        if (lo > hi) return false;
    }
    xa = std::max(xa, static_cast<int>(std::floor(lo)));
    xb = std::min(xb, static_cast<int>(std::ceil(hi)) + 1);
    return xa < xb;
}

// Per level: where the picture's region lies and how u, v map to its texels.
struct LevelMap {
    const MipChain::Level* level;
    float su, ou, sv, ov, x0, y0, x1, y1;
    // In 16.16 fixed point, where a tap and its right and lower neighbours lie in the region.
    bool fixed = false;
    int64_t loX = 0, loY = 0, hiX = 0, hiY = 0;
};

// A quad made ready for painting rows of, once per paint on the main thread.
struct QuadPlan {
    const Quad* q = nullptr;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen bounds
    // Per pixel: t = num / den, u = au + t bu, v = av + t bv, all six linear in the pixel.
    Lin num{}, den{}, au{}, bu{}, av{}, bv{};
    std::vector<LevelMap> levels;
    // Every pixel it covers hides what lies under it.
    bool opaque = false;
};

bool MakePlan(const Rays& r, const Quad& q, QuadPlan& p) {
    if (!QuadBounds(r, q, p.x0, p.y0, p.x1, p.y1)) return false;
    Vector3 n = Vector3::Cross(q.u, q.v);
    float n2 = Vector3::Dot(n, n);
    if (n2 < 1e-20f) return false;
    p.q = &q;
    // u = (p - q0) . ud and v = (p - q0) . vd for p on the plane.
    Vector3 ud = Vector3::Cross(q.v, n) / n2, vd = Vector3::Cross(n, q.u) / n2;
    auto lin = [&](auto f) {
        float c = f(r.o00, r.d00), gx = f(r.o00 + r.ox, r.d00 + r.dx) - c, gy = f(r.o00 + r.oy, r.d00 + r.dy) - c;
        return Lin{c, gx, gy};
    };
    p.num = lin([&](Vector3 o, Vector3) { return Vector3::Dot(q.q0 - o, n); });
    p.den = lin([&](Vector3, Vector3 d) { return Vector3::Dot(d, n); });
    p.au = lin([&](Vector3 o, Vector3) { return Vector3::Dot(o - q.q0, ud); });
    p.bu = lin([&](Vector3, Vector3 d) { return Vector3::Dot(d, ud); });
    p.av = lin([&](Vector3 o, Vector3) { return Vector3::Dot(o - q.q0, vd); });
    p.bv = lin([&](Vector3, Vector3 d) { return Vector3::Dot(d, vd); });
    if (q.mips)
        for (size_t i = 0; i < q.mips->levels.size(); ++i) {
            const MipChain::Level& l = q.mips->levels[i];
            const float sc = 1.0f / static_cast<float>(1u << i);
            LevelMap m{&l, q.rw * sc, q.rx * sc - 0.5f, -q.rh * sc, (q.ry + q.rh) * sc - 0.5f, q.rx * sc, q.ry * sc, 0, 0};
            m.x1 = std::max(m.x0, std::min((q.rx + q.rw) * sc, static_cast<float>(l.width)) - 1);
            m.y1 = std::max(m.y0, std::min((q.ry + q.rh) * sc, static_cast<float>(l.height)) - 1);
            m.fixed = l.width < 32768 && l.height < 32768;
            m.loX = static_cast<int64_t>(std::ceil(std::max(0.0f, m.x0) * 65536));
            m.loY = static_cast<int64_t>(std::ceil(std::max(0.0f, m.y0) * 65536));
            m.hiX = static_cast<int64_t>(std::floor(m.x1)) * 65536;
            m.hiY = static_cast<int64_t>(std::floor(m.y1)) * 65536;
            p.levels.push_back(m);
        }
    p.opaque = q.tint.a >= 1 && (!q.mips || q.mips->opaque);
    return true;
}

// The span of row y the quad may cover.
bool PlanRowSpan(const Rays& r, const QuadPlan& p, int y, int& xa, int& xb) {
    if (y < p.y0 || y >= p.y1) return false;
    xa = p.x0;
    xb = p.x1;
    return RowSpan(r.ortho, static_cast<float>(y), p.num, p.den, p.au, p.bu, p.av, p.bv, r.nearPlane, r.farPlane, xa, xb);
}

constexpr int kLevelSpan = 8;

// The nearest level to a pixel's footprint in texels (its log2 rounded), as
// nearest-mipmap filtering picks; from the pixel's depth t, 1 / den and bu, bv.
int LevelFor(const QuadPlan& p, float t, float inv, float BU, float BV, int topLevel) {
    const Quad& q = *p.q;
    const Lin &num = p.num, &den = p.den, &au = p.au, &bu = p.bu, &av = p.av, &bv = p.bv;
    const float tx = (num[1] - t * den[1]) * inv, ty = (num[2] - t * den[2]) * inv;
    const float dux = (au[1] + tx * BU + t * bu[1]) * q.rw, dvx = (av[1] + tx * BV + t * bv[1]) * q.rh;
    const float duy = (au[2] + ty * BU + t * bu[2]) * q.rw, dvy = (av[2] + ty * BV + t * bv[2]) * q.rh;
    const float rho2 = 2 * std::max(dux * dux + dvx * dvx, duy * duy + dvy * dvy);
    if (!(rho2 > 1)) return 0;
    return std::min(topLevel, static_cast<int>((std::bit_cast<uint32_t>(rho2) >> 23) - 127) / 2);
}

// Pixels xa up to xb of row y of a quad, each on its own exact ray. With under set
// the quad is opaque and the first to paint the row, and the sky was left out under
// the span: the pixels whose rays miss the quad take the sky here, the others hide it.
void PaintSpan(const Rays& r, const QuadPlan& p, const FogTable& fog, int y, int xa, int xb, uint8_t* row,
               const Sky* under) {
    const Quad& q = *p.q;
    const Lin &num = p.num, &den = p.den, &au = p.au, &bu = p.bu, &av = p.av, &bv = p.bv;
    const int topLevel = static_cast<int>(p.levels.size()) - 1;
    const float nearPlane = r.nearPlane, farPlane = r.farPlane;
    const float ta = q.tint.a;
    const float fy = static_cast<float>(y);
    int nextLevelAt = xa;
    const LevelMap* lv = nullptr;
    float N = num[0] + num[1] * xa + num[2] * fy, D = den[0] + den[1] * xa + den[2] * fy;
    float AU = au[0] + au[1] * xa + au[2] * fy, BU = bu[0] + bu[1] * xa + bu[2] * fy;
    float AV = av[0] + av[1] * xa + av[2] * fy, BV = bv[0] + bv[1] * xa + bv[2] * fy;
    uint8_t* out = row + static_cast<size_t>(xa) * 4;
    for (int x = xa; x < xb; ++x, out += 4, N += num[1], D += den[1], AU += au[1], BU += bu[1], AV += av[1], BV += bv[1]) {
        const bool meets = std::fabs(D) >= 1e-12f;
        const float inv = meets ? 1.0f / D : 0, t = N * inv;
        const float u = AU + t * BU, v = AV + t * BV;
        if (!meets || !(t >= nearPlane && t <= farPlane) || !(u >= 0 && u <= 1 && v >= 0 && v <= 1)) {
            if (under) under->Span(y, x, x + 1, row);
            continue;
        }
        Rgba c{255, 255, 255, 255};
        if (!p.levels.empty()) {
            if (x >= nextLevelAt) {
                lv = &p.levels[static_cast<size_t>(LevelFor(p, t, inv, BU, BV, topLevel))];
                nextLevelAt = x + kLevelSpan;
            }
            c = Blend(TapsAt(*lv->level, u * lv->su + lv->ou, v * lv->sv + lv->ov, lv->x0, lv->y0, lv->x1, lv->y1));
        }
        float a = c.a * (1.0f / 255) * ta;
        if (a <= 0) continue;
        float cr = c.r * q.tint.r, cg = c.g * q.tint.g, cb = c.b * q.tint.b;
        if (fog.on) {
            const float k = fog.Keep(t);
            cr = fog.color.r + (cr - fog.color.r) * k;
            cg = fog.color.g + (cg - fog.color.g) * k;
            cb = fog.color.b + (cb - fog.color.b) * k;
        }
        if (a >= 1) {
            out[0] = static_cast<uint8_t>(std::min(cr, 255.0f));
            out[1] = static_cast<uint8_t>(std::min(cg, 255.0f));
            out[2] = static_cast<uint8_t>(std::min(cb, 255.0f));
            if (under) out[3] = 255;
        } else {
            const float k = 1 - a;
            out[0] = static_cast<uint8_t>(std::min(cr * a + out[0] * k, 255.0f));
            out[1] = static_cast<uint8_t>(std::min(cg * a + out[1] * k, 255.0f));
            out[2] = static_cast<uint8_t>(std::min(cb * a + out[2] * k, 255.0f));
        }
    }
}

#if defined(__SSE2__)
// Weights of a bilinear step in 16-bit lanes: 256 - f in the low four, f in the high four.
struct WeightTable {
    alignas(16) int16_t w[256][8];
    WeightTable() {
        for (int f = 0; f < 256; ++f)
            for (int k = 0; k < 8; ++k) w[f][k] = static_cast<int16_t>(k < 4 ? 256 - f : f);
    }
    __m128i operator[](uint32_t f) const { return _mm_load_si128(reinterpret_cast<const __m128i*>(w[f])); }
};
const WeightTable kWeights;

// One pixel's colour from its blended texel (16-bit lanes r, g, b, a) with the same sums
// as the plain painter, four channels at a time.
struct Shader {
    __m128 tint, fogColor;
    bool fog = false, opaque = false;
    float ta = 1;
    uint32_t ownAlpha = 0;

    Shader(const QuadPlan& p, const FogTable& f, bool under)
        : tint(_mm_setr_ps(p.q->tint.r, p.q->tint.g, p.q->tint.b, 0)),
          fogColor(_mm_setr_ps(f.color.r, f.color.g, f.color.b, 0)),
          fog(f.on),
          opaque(p.opaque),
          ta(p.q->tint.a),
          ownAlpha(under ? 0xFF000000u : 0) {}

    [[gnu::always_inline]] void Put(__m128i c, float keep, uint8_t* out) const {
        const __m128i zero = _mm_setzero_si128();
        __m128 col = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(c, zero)), tint);
        if (fog) col = _mm_add_ps(fogColor, _mm_mul_ps(_mm_sub_ps(col, fogColor), _mm_set1_ps(keep)));
        if (!opaque) {
            const float a = static_cast<float>(_mm_extract_epi16(c, 3)) * (1.0f / 255) * ta;
            if (a <= 0) return;
            if (a < 1) {
                uint32_t was;
                std::memcpy(&was, out, 4);
                const __m128 back =
                    _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(was)), zero), zero));
                col = _mm_add_ps(_mm_mul_ps(col, _mm_set1_ps(a)), _mm_mul_ps(back, _mm_set1_ps(1 - a)));
            }
        }
        __m128i packed = _mm_cvttps_epi32(_mm_min_ps(col, _mm_set1_ps(255.0f)));
        packed = _mm_packs_epi32(packed, packed);
        packed = _mm_packus_epi16(packed, packed);
        // The alpha byte stays (the sky's), or is the quad's own where no sky lies under it.
        const uint32_t rgb = static_cast<uint32_t>(_mm_cvtsi128_si32(packed)) & 0x00FFFFFFu;
        if (ownAlpha) {
            const uint32_t now = rgb | ownAlpha;
            std::memcpy(out, &now, 4);
        } else {
            std::memcpy(out, &rgb, 3);
        }
    }
};

// The same span as PaintSpan, but exact only every few pixels: a row's pixels that meet
// the quad are one run, so only its ends are searched pixel by pixel; inside it the
// texel position and depth step linearly between exact points kLevelSpan apart (where
// the level is chosen, as PaintSpan chooses it), in fixed point where no tap can
// leave the picture's region.
void PaintSpanFast(const Rays& r, const QuadPlan& p, const FogTable& fog, int y, int xa, int xb, uint8_t* row,
                   const Sky* under) {
    const float fy = static_cast<float>(y);
    auto along = [fy](const Lin& l) { return std::array<float, 2>{l[0] + l[2] * fy, l[1]}; };
    const auto N = along(p.num), D = along(p.den), AU = along(p.au), BU = along(p.bu), AV = along(p.av), BV = along(p.bv);
    struct Exact {
        float t, u, v, inv, bu, bv;
    };
    auto eval = [&](int x, Exact& e) {
        const float fx = static_cast<float>(x), d = D[0] + D[1] * fx;
        if (!(std::fabs(d) >= 1e-12f)) return false;
        e.inv = 1.0f / d;
        e.t = (N[0] + N[1] * fx) * e.inv;
        e.bu = BU[0] + BU[1] * fx;
        e.bv = BV[0] + BV[1] * fx;
        e.u = AU[0] + AU[1] * fx + e.t * e.bu;
        e.v = AV[0] + AV[1] * fx + e.t * e.bv;
        return true;
    };
    auto hit = [&](int x, Exact& e) {
        return eval(x, e) && e.t >= r.nearPlane && e.t <= r.farPlane && e.u >= 0 && e.u <= 1 && e.v >= 0 && e.v <= 1;
    };
    int first = xa, last = xb - 1;
    Exact ef{}, el{};
    while (first <= last && !hit(first, ef)) ++first;
    while (last > first && !hit(last, el)) --last;
    if (last == first) el = ef;
    if (under) {
        under->Span(y, xa, std::min(first, xb), row);
        under->Span(y, std::max(first, last + 1), xb, row);
    }
    if (first > last) return;

    const Shader shade(p, fog, under != nullptr);
    const int topLevel = static_cast<int>(p.levels.size()) - 1;
    const __m128i white = _mm_set1_epi16(255);
    auto keepAt = [&fog](float t) { return fog.on ? fog.Keep(t) : 1.0f; };
    int s = first;
    Exact es = ef;
    while (true) {
        const int e = std::min(s + kLevelSpan, last);
        Exact ee = el;
        if (e != last && !eval(e, ee)) ee = es;
        // Pixels s up to e (and e itself at the run's end), stepped from the exact values at both.
        const int n = e == last ? e - s + 1 : e - s, steps = std::max(1, e - s);
        const float dt = (ee.t - es.t) / static_cast<float>(steps);
        uint8_t* out = row + static_cast<size_t>(s) * 4;
        if (p.levels.empty()) {
            float t = es.t;
            for (int k = 0; k < n; ++k, out += 4, t += dt) shade.Put(white, keepAt(t), out);
        } else {
            const LevelMap& lv = p.levels[static_cast<size_t>(LevelFor(p, es.t, es.inv, es.bu, es.bv, topLevel))];
            const MipChain::Level& l = *lv.level;
            const float fx0 = es.u * lv.su + lv.ou, fy0 = es.v * lv.sv + lv.ov;
            const float dfx = (ee.u * lv.su + lv.ou - fx0) / static_cast<float>(steps);
            const float dfy = (ee.v * lv.sv + lv.ov - fy0) / static_cast<float>(steps);
            // In fixed point 16.16 when both ends (so every pixel between) keep their taps inside the region.
            const int64_t X0 = static_cast<int64_t>(fx0 * 65536), Y0 = static_cast<int64_t>(fy0 * 65536);
            const int64_t DX = static_cast<int64_t>(dfx * 65536), DY = static_cast<int64_t>(dfy * 65536);
            const int64_t X1 = X0 + DX * (n - 1), Y1 = Y0 + DY * (n - 1);
            const bool inside = lv.fixed && fx0 >= 0 && fy0 >= 0 && std::min(X0, X1) >= lv.loX &&
                                std::min(Y0, Y1) >= lv.loY && std::max(X0, X1) < lv.hiX && std::max(Y0, Y1) < lv.hiY;
            float t = es.t;
            if (inside) {
                // Everything the loop reads in locals: its stores may alias any byte.
                const __m128i zero = _mm_setzero_si128();
                const uint8_t* const texels = l.pixels;
                const size_t stride = static_cast<size_t>(l.width) * 4;
                const float* const keep = fog.on ? fog.keep.data() : nullptr;
                const int lastKeep = static_cast<int>(fog.keep.size()) - 1;
                float f = t * fog.scale;
                const float df = dt * fog.scale;
                int32_t X = static_cast<int32_t>(X0), Y = static_cast<int32_t>(Y0);
                const int32_t dX = static_cast<int32_t>(DX), dY = static_cast<int32_t>(DY);
                for (int k = 0; k < n; ++k, out += 4, X += dX, Y += dY, f += df) {
                    const uint8_t* tap = texels + static_cast<size_t>(Y >> 16) * stride + static_cast<size_t>(X >> 16) * 4;
                    // The texel and its right neighbour, in this row and the next.
                    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(tap)), zero);
                    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(tap + stride)), zero);
                    const __m128i wx = kWeights[static_cast<uint32_t>(X >> 8) & 255u];
                    const __m128i a = _mm_mullo_epi16(top, wx), b = _mm_mullo_epi16(bottom, wx);
                    const __m128i across = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
                    const __m128i m = _mm_mullo_epi16(across, kWeights[static_cast<uint32_t>(Y >> 8) & 255u]);
                    shade.Put(_mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8),
                              keep ? keep[std::min(static_cast<int>(f), lastKeep)] : 1.0f, out);
                }
            } else {
                float fx = fx0, fyy = fy0;
                for (int k = 0; k < n; ++k, out += 4, fx += dfx, fyy += dfy, t += dt)
                    shade.Put(BlendLanes(TapsAt(l, fx, fyy, lv.x0, lv.y0, lv.x1, lv.y1)), keepAt(t), out);
            }
        }
        if (e == last) break;
        s = e;
        es = ee;
    }
}
#endif

// Everything a run of rows reads: worked out on the main thread before any row is painted.
struct PaintJob {
    const Rays& rays;
    const Sky& sky;
    const FogTable& fog;
    const std::vector<QuadPlan>& plans;
    uint8_t* pixels;
    bool fast;
};

// Rows y0 up to y1: the sky, then each quad in order. The fast way leaves the sky out
// under an opaque first quad and works a quad's texture coordinates out exactly only
// every few pixels; the plain way paints every layer, each pixel on its own ray.
void PaintRows(const PaintJob& s, int y0, int y1) {
    const int w = s.rays.width;
    auto span = [&s](const QuadPlan& p, int y, int xa, int xb, uint8_t* row, const Sky* under) {
#if defined(__SSE2__)
        if (s.fast) return PaintSpanFast(s.rays, p, s.fog, y, xa, xb, row, under);
#endif
        PaintSpan(s.rays, p, s.fog, y, xa, xb, row, under);
    };
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = s.pixels + static_cast<size_t>(y) * w * 4;
        size_t first = 0;
        int xa = 0, xb = 0;
        if (s.fast && !s.plans.empty() && s.plans[0].opaque && PlanRowSpan(s.rays, s.plans[0], y, xa, xb)) {
            s.sky.Span(y, 0, xa, row);
            s.sky.Span(y, xb, w, row);
            span(s.plans[0], y, xa, xb, row, &s.sky);
            first = 1;
        } else {
            s.sky.Span(y, 0, w, row);
        }
        for (size_t i = first; i < s.plans.size(); ++i)
            if (PlanRowSpan(s.rays, s.plans[i], y, xa, xb)) span(s.plans[i], y, xa, xb, row, nullptr);
    }
}

Color SunLight() {
    const Light* sun = WorldRenderers::Sun();
    if (!sun) return Color::White();
    return {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
}

// Every quad of the world, with its corner and edges in world space.
std::vector<Quad> CollectQuads(const Rays& r, WorldViews& world) {
    std::vector<Quad> quads;
    const Color sun = SunLight();
    auto place = [&](const Transform* t, Rect local, Quad& q) {
        Vector3 a{local.x, local.y, 0}, b{local.x + local.width, local.y, 0}, c{local.x, local.y + local.height, 0};
        Vector3 pa = t ? t->TransformPoint(a) : a, pb = t ? t->TransformPoint(b) : b, pc = t ? t->TransformPoint(c) : c;
        q.q0 = pa;
        q.u = pb - pa;
        q.v = pc - pa;
        q.depth = Vector3::Dot(pa + q.u * 0.5f + q.v * 0.5f - r.eye, r.forward);
    };
    for (SpriteRenderer* s : WorldRenderers::Sprites()) {
        if (!s->sprite || !s->sprite->texture) continue;
        Quad q;
        place(s->GetComponent<Transform>(), s->LocalBounds(), q);
        q.mips = world.MipsOf(s->sprite->texture);
        if (!q.mips) continue;
        const Rect& sr = s->sprite->rect;
        q.rx = sr.x;
        q.ry = static_cast<float>(s->sprite->texture->height) - (sr.y + sr.height);
        q.rw = sr.width;
        q.rh = sr.height;
        Color m = s->material ? s->material->color : Color::White();
        q.tint = {s->color.r * m.r * sun.r, s->color.g * m.g * sun.g, s->color.b * m.b * sun.b, s->color.a * m.a};
        q.order = s->sortingOrder;
        quads.push_back(q);
    }
    for (MeshRenderer* m : WorldRenderers::Meshes()) {
        Quad q;
        place(m->GetComponent<Transform>(), {-0.5f, -0.5f, 1, 1}, q);
        Color c = m->material ? m->material->color : Color::White();
        if (m->material) {
            auto tex = m->material->GetTexture("_MainTex");
            q.mips = world.MipsOf(tex);
            if (q.mips) {
                q.rw = static_cast<float>(tex->width);
                q.rh = static_cast<float>(tex->height);
            }
        }
        q.tint = {c.r * sun.r, c.g * sun.g, c.b * sun.b, c.a};
        q.order = m->sortingOrder;
        quads.push_back(q);
    }
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
    return quads;
}

void HashMaterial(Hash& h, const Material* m) {
    h.Add(m);
    if (!m) return;
    h.Add(m->color);
    h.Add(m->Version());
}

}  // namespace

void WorldView::Awake() {
    RawImage::Awake();
    raycastTarget = false;
}

void WorldView::OnEnable() {
    if (auto* w = PerEngine<WorldViews>::Get()) w->views.push_back(Ref<WorldView>(this));
}

void WorldView::OnDisable() {
    if (auto* w = PerEngine<WorldViews>::Find())
        w->views.erase(std::remove_if(w->views.begin(), w->views.end(),
                                      [this](const Ref<WorldView>& v) { return !v || v.Get() == this; }),
                       w->views.end());
}

void WorldView::BufferSize(int& width, int& height) const {
    width = height = 0;
    const RectTransform* rt = RectTransform::Of(GetObject());
    if (!rt) return;
    Rect r = rt->GetRect();
    width = std::clamp(static_cast<int>(std::lround(r.width * resolutionScale)), 0, kMaxBufferSide);
    height = std::clamp(static_cast<int>(std::lround(r.height * resolutionScale)), 0, kMaxBufferSide);
}

uint64_t WorldView::Signature(int width, int height) const {
    Hash h;
    h.Add(width);
    h.Add(height);
    const Camera* cam = camera.Get();
    h.Add(cam);
    if (cam) {
        const Transform* t = cam->GetComponent<Transform>();
        h.Add(t ? t->Position() : Vector3{});
        h.Add(t ? t->Rotation() : Quaternion{});
        h.Add(cam->fieldOfView);
        h.Add(cam->nearClipPlane);
        h.Add(cam->farClipPlane);
        h.Add(cam->orthographic);
        h.Add(cam->orthographicSize);
        h.Add(cam->backgroundColor);
    }
    const Light* sun = WorldRenderers::Sun();
    h.Add(sun);
    if (sun) {
        h.Add(sun->color);
        h.Add(sun->intensity);
    }
    const RenderSettings& s = RenderSettings::Current();
    h.Add(s.fog);
    h.Add(s.fogColor);
    h.Add(s.fogDensity);
    h.Add(s.fogMode);
    h.Add(s.fogStartDistance);
    h.Add(s.fogEndDistance);
    if (const Material* sky = s.skybox.get()) {
        h.Add(sky);
        for (const char* c : {"_SkyColor", "_HorizonColor", "_GroundColor", "_Tint"}) h.Add(sky->GetColor(c));
        h.Add(sky->GetFloat("_Exposure", 1.0f));
        auto tex = sky->GetTexture("_MainTex");
        h.Add(tex.get());
        // A plain gradient looks the same at every turn: a turning sky alone does not repaint it.
        if (tex) {
            h.Add(tex->stamp.Value());
            h.Add(sky->GetFloat("_Rotation"));
        }
    }
    for (SpriteRenderer* sr : WorldRenderers::Sprites()) {
        const Transform* t = sr->GetComponent<Transform>();
        h.Add(t ? t->LocalToWorldMatrix() : Matrix4x4{});
        h.Add(sr->sprite.get());
        if (sr->sprite) {
            h.Add(sr->sprite->rect);
            h.Add(sr->sprite->pivot);
            h.Add(sr->sprite->texture.get());
            if (sr->sprite->texture) h.Add(sr->sprite->texture->stamp.Value());
        }
        h.Add(sr->pixelsPerUnit);
        h.Add(sr->color);
        h.Add(sr->sortingOrder);
        HashMaterial(h, sr->material.get());
    }
    for (MeshRenderer* m : WorldRenderers::Meshes()) {
        const Transform* t = m->GetComponent<Transform>();
        h.Add(t ? t->LocalToWorldMatrix() : Matrix4x4{});
        h.Add(m->sortingOrder);
        HashMaterial(h, m->material.get());
        if (m->material)
            if (auto tex = m->material->GetTexture("_MainTex")) h.Add(tex->stamp.Value());
    }
    return h.h;
}

bool WorldView::Refresh() {
    int w, h;
    BufferSize(w, h);
    if (w <= 0 || h <= 0 || !camera) return false;
    uint64_t sig = Signature(w, h);
    if (buffer_ && sig == signature_) return false;
    PaintAt(w, h);
    signature_ = sig;
    return true;
}

void WorldView::PaintAt(int width, int height) {
    width = std::clamp(width, 1, kMaxBufferSide);
    height = std::clamp(height, 1, kMaxBufferSide);
    if (!buffer_ || buffer_->width != width || buffer_->height != height) {
        buffer_ = std::make_shared<Texture>();
        buffer_->width = width;
        buffer_->height = height;
        buffer_->name = "WorldView";
        buffer_->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    }
    WorldViews* world = PerEngine<WorldViews>::Get();
    const Camera* cam = camera.Get();
    if (world && cam) {
        // The rect's own aspect, so a view of any shape is undistorted.
        const RectTransform* rt = RectTransform::Of(GetObject());
        Rect rr = rt ? rt->GetRect() : Rect{};
        float aspect = rr.width > 0 && rr.height > 0 ? rr.width / rr.height : static_cast<float>(width) / height;
        Rays rays = MakeRays(*cam, width, height, aspect);
        // Everything of the engine is read here, on the main thread; the bands below only read
        // these values and write their own rows.
        const RenderSettings& settings = RenderSettings::Current();
        std::shared_ptr<Material> sky = settings.skybox;
        const MipChain* pano = sky ? world->MipsOf(sky->GetTexture("_MainTex")) : nullptr;
        FogTable fog;
        fog.Build(settings, rays.farPlane);
        const std::vector<Quad> quads = CollectQuads(rays, *world);
        const Sky skyPainter(rays, cam->backgroundColor, sky.get(), pano);
        std::vector<QuadPlan> plans;
        plans.reserve(quads.size());
        for (const Quad& q : quads)
            if (QuadPlan p; MakePlan(rays, q, p)) plans.push_back(std::move(p));
        const PaintJob scene{rays, skyPainter, fog, plans, buffer_->pixels.data(), fastPaths};
        auto band = [&scene](int y0, int y1) { PaintRows(scene, y0, y1); };
        // A large view paints in bands of rows on a few threads; each pixel is worked out on
        // its own, so the picture is the same however it is cut.
        // Rows cost very different amounts (sky above, the map's near part below), so the
        // threads take small runs of rows in turn rather than one fixed band each.
        const int64_t pixels = static_cast<int64_t>(width) * height;
        PaintInBands(height, BandThreads(pixels, kPixelsPerBand, paintThreads), 32, band);
    }
    buffer_->stamp.Touch();
    texture = buffer_;
    ++paints_;
}

}  // namespace engine
