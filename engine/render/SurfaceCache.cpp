#include "engine/render/SurfaceCache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

namespace {

constexpr int kCairoMaxSide = 32767;

uint32_t Premultiplied(const uint8_t* rgba) {
    uint32_t a = rgba[3];
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(rgba[0]) << 16 | mul(rgba[1]) << 8 | mul(rgba[2]);
}

// Fills a surface from texture pixels, optionally multiplying by a colour.
cairo_surface_t* MakeSurface(const Texture& t, int x, int y, int w, int h, uint32_t rgb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint32_t tr = rgb >> 16 & 0xff, tg = rgb >> 8 & 0xff, tb = rgb & 0xff;
    const bool tint = rgb != 0xffffff;
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = t.pixels.data() + (static_cast<size_t>(y + row) * t.width + x) * 4;
        auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int col = 0; col < w; ++col, src += 4) {
            uint32_t p = Premultiplied(src);
            if (tint) {
                uint32_t r = ((p >> 16 & 0xff) * tr + 127) / 255, g = ((p >> 8 & 0xff) * tg + 127) / 255,
                         b = ((p & 0xff) * tb + 127) / 255;
                p = (p & 0xff000000u) | r << 16 | g << 8 | b;
            }
            dst[col] = p;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

SurfaceCache::~SurfaceCache() {
    for (auto& [k, e] : whole_) cairo_surface_destroy(e.surface);
    for (auto& [k, e] : tinted_) cairo_surface_destroy(e.surface);
}

size_t SurfaceCache::TintHash::operator()(const TintKey& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (uint32_t v : {static_cast<uint32_t>(k.x), static_cast<uint32_t>(k.y), static_cast<uint32_t>(k.w),
                       static_cast<uint32_t>(k.h), k.rgb})
        h = h * 1000003u ^ v;
    return h;
}

bool SurfaceCache::Drawable(const Texture& t) {
    if (t.width <= 0 || t.height <= 0 || t.width > kCairoMaxSide || t.height > kCairoMaxSide) return false;
    return t.pixels.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
}

cairo_surface_t* SurfaceCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    auto it = whole_.find(texture.get());
    // A live weak reference means the same texture: its address cannot have been reused.
    if (it != whole_.end() && !it->second.texture.expired()) {
        it->second.lastUsed = frame_;
        return it->second.surface;
    }
    if (it != whole_.end()) {
        cairo_surface_destroy(it->second.surface);
        whole_.erase(it);
    }
    if (!Drawable(*texture)) return nullptr;
    cairo_surface_t* s = MakeSurface(*texture, 0, 0, texture->width, texture->height, 0xffffff);
    if (!s) return nullptr;
    whole_[texture.get()] = Entry{texture, s, frame_, texture->pixels.size()};
    return s;
}

cairo_surface_t* SurfaceCache::GetTinted(const std::shared_ptr<const Texture>& texture, int x, int y, int w, int h,
                                         uint32_t rgb) {
    if (!texture || !Drawable(*texture)) return nullptr;
    x = std::clamp(x, 0, texture->width);
    y = std::clamp(y, 0, texture->height);
    w = std::clamp(w, 0, texture->width - x);
    h = std::clamp(h, 0, texture->height - y);
    if (w == 0 || h == 0) return nullptr;
    TintKey key{texture.get(), x, y, w, h, rgb & 0xffffff};
    auto it = tinted_.find(key);
    if (it != tinted_.end() && !it->second.texture.expired()) {
        it->second.lastUsed = frame_;
        return it->second.surface;
    }
    if (it != tinted_.end()) {
        tintBytes_ -= it->second.bytes;
        cairo_surface_destroy(it->second.surface);
        tinted_.erase(it);
    }
    cairo_surface_t* s = MakeSurface(*texture, x, y, w, h, key.rgb);
    if (!s) return nullptr;
    size_t bytes = static_cast<size_t>(w) * h * 4;
    tinted_[key] = Entry{texture, s, frame_, bytes};
    tintBytes_ += bytes;
    return s;
}

void SurfaceCache::EndFrame() {
    ++frame_;
    for (auto it = whole_.begin(); it != whole_.end();) {
        if (it->second.texture.expired()) {
            cairo_surface_destroy(it->second.surface);
            it = whole_.erase(it);
        } else {
            ++it;
        }
    }
    auto dropTinted = [this](auto pred) {
        for (auto it = tinted_.begin(); it != tinted_.end();) {
            if (pred(it->second)) {
                tintBytes_ -= it->second.bytes;
                cairo_surface_destroy(it->second.surface);
                it = tinted_.erase(it);
            } else {
                ++it;
            }
        }
    };
    dropTinted([this](const Entry& e) { return e.texture.expired() || frame_ - e.lastUsed > kTintFrames; });
    if (tintBytes_ > kMaxTintBytes) {
        // Oldest first until back under the limit.
        std::vector<std::pair<int64_t, size_t>> ages;
        for (auto& [k, e] : tinted_) ages.emplace_back(e.lastUsed, e.bytes);
        std::sort(ages.begin(), ages.end());
        size_t bytes = tintBytes_;
        int64_t cutoff = -1;
        for (auto& [age, size] : ages) {
            if (bytes <= kMaxTintBytes) break;
            bytes -= size;
            cutoff = age;
        }
        dropTinted([cutoff](const Entry& e) { return e.lastUsed <= cutoff; });
    }
}

}  // namespace engine
