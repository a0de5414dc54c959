/*
 * Converts texture pixels into Cairo image surfaces and keeps two caches of them: one surface per
 * whole texture, found by address, and derived surfaces found by a key of region, colour and size.
 * A lookup goes through Get, or through Find and then Store, with GetTinted doing both steps
 * itself; misses end in MakeSurface and Fill. The caches hold weak references, so they never keep
 * a texture alive, and they own the surfaces as raw pointers that must pass through Drop. EndFrame
 * advances the frame counter that ages entries and does the evictions, so returned surfaces are
 * for use before it runs.
 */
#include "engine/render/SurfaceCache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

namespace {

constexpr int kCairoMaxSide = 32767;

// Adding 127 before dividing by 255 rounds to nearest: a channel of 200 at alpha 128 gives (25600
// + 127) / 255 = 100. Alpha 255 leaves a channel unchanged and alpha 0 clears it.
uint32_t Premultiplied(const uint8_t* rgba) {
    uint32_t a = rgba[3];
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(rgba[0]) << 16 | mul(rgba[1]) << 8 | mul(rgba[2]);
}

// Decides the surface format, so it must look at exactly the pixels that Fill will write. The
// region has to lie inside the texture, as nothing is clamped here.
bool RegionOpaque(const Texture& t, int x, int y, int w, int h) {
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = t.pixels.data() + (static_cast<size_t>(y + row) * t.width + x) * 4;
        for (int col = 0; col < w; ++col)
            if (src[col * 4 + 3] != 255) return false;
    }
    return true;
}

// Writes the region into s (its size), premultiplied and optionally multiplied by a
// colour; false when a pixel is not opaque but s keeps no alpha.
bool Fill(cairo_surface_t* s, const Texture& t, int x, int y, int w, int h, uint32_t rgb) {
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
    // without the pair it may work from stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const bool keepsAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const uint32_t tr = rgb >> 16 & 0xff, tg = rgb >> 8 & 0xff, tb = rgb & 0xff;
    const bool tint = rgb != 0xffffff;
    bool fits = true;
    // Stops after the first row that does not fit, leaving the surface partly rewritten, so a
    // caller that gets false must discard it.
    for (int row = 0; row < h && fits; ++row) {
        const uint8_t* src = t.pixels.data() + (static_cast<size_t>(y + row) * t.width + x) * 4;
        auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
        if (!tint) {
            // Opaque rows only change byte order.
            uint32_t alpha = 0xff;
            // Writes the row as if opaque while ANDing its alphas together; a single alpha below
            // 255 makes the result differ from 0xff, and the loop below then overwrites the row
            // premultiplied.
            for (int col = 0; col < w; ++col) {
                alpha &= src[col * 4 + 3];
                dst[col] = 0xff000000u | uint32_t{src[col * 4]} << 16 | uint32_t{src[col * 4 + 1]} << 8 | src[col * 4 + 2];
            }
            if (alpha == 0xff) continue;
            fits = keepsAlpha;
        }
        for (int col = 0; col < w; ++col, src += 4) {
            uint32_t p = Premultiplied(src);
            // The tint is applied after premultiplying and leaves alpha alone, so no colour
            // channel can exceed alpha. A premultiplied 100 under a tint of 128 becomes (12800 +
            // 127) / 255 = 50.
            if (tint) {
                uint32_t r = ((p >> 16 & 0xff) * tr + 127) / 255, g = ((p >> 8 & 0xff) * tg + 127) / 255,
                         b = ((p & 0xff) * tb + 127) / 255;
                p = (p & 0xff000000u) | r << 16 | g << 8 | b;
            }
            dst[col] = p;
        }
    }
    cairo_surface_mark_dirty(s);
    return fits;
}

// A surface from texture pixels, optionally multiplied by a colour.
cairo_surface_t* MakeSurface(const Texture& t, int x, int y, int w, int h, uint32_t rgb) {
    cairo_format_t format = RegionOpaque(t, x, y, w, h) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    cairo_surface_t* s = cairo_image_surface_create(format, w, h);
    // Cairo reports a failed creation through the status of a non-null surface, so the pointer
    // itself is no test.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // The result can be ignored because the format was just chosen from these same pixels.
    Fill(s, t, x, y, w, h, rgb);
    return s;
}

size_t SurfaceBytes(cairo_surface_t* s) {
    return s ? static_cast<size_t>(cairo_image_surface_get_stride(s)) * static_cast<size_t>(cairo_image_surface_get_height(s)) : 0;
}

}  // namespace

bool SurfaceCache::Key::operator==(const Key& o) const {
    return texture == o.texture && stamp == o.stamp && kind == o.kind && x == o.x && y == o.y && w == o.w && h == o.h && rgb == o.rgb &&
           width == o.width && height == o.height && std::equal(border, border + 4, o.border);
}

size_t SurfaceCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    auto mix = [&h](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    // Only the low 32 bits of the stamp are hashed; keys that collide are still told apart by
    // operator==, which compares it whole.
    mix(static_cast<uint32_t>(k.stamp));
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    mix(static_cast<uint32_t>(k.kind));
    for (float f : {k.x, k.y, k.w, k.h, k.border[0], k.border[1], k.border[2], k.border[3]}) mix(bits(f));
    mix(k.rgb);
    mix(static_cast<uint32_t>(k.width));
    mix(static_cast<uint32_t>(k.height));
    return h;
}

// Entry has no destructor that releases its surface, so both maps are walked by hand.
SurfaceCache::~SurfaceCache() {
    for (auto& [k, e] : whole_) Drop(e);
    for (auto& [k, e] : made_) Drop(e);
}

// Leaves madeBytes_ alone: for entries of made_ the caller subtracts their bytes itself, while
// whole-texture surfaces are not counted there.
void SurfaceCache::Drop(Entry& e) {
    if (e.made.surface) cairo_surface_destroy(e.made.surface);
    e.made.surface = nullptr;
}

// The sides are checked first so the casts never see a negative value. The byte count must match
// exactly: 2 x 3 pixels need 24 bytes.
bool SurfaceCache::Drawable(const Texture& t) {
    if (t.width <= 0 || t.height <= 0 || t.width > kCairoMaxSide || t.height > kCairoMaxSide) return false;
    return t.pixels.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
}

cairo_surface_t* SurfaceCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    auto it = whole_.find(texture.get());
    // A live weak reference means the same texture (its address cannot have been
    // reused); the stamp says whether it still holds the pixels the surface was made from.
    if (it != whole_.end() && !it->second.texture.expired() && it->second.stamp == texture->stamp.Value()) {
        it->second.lastUsed = frame_;
        return it->second.made.surface;
    }
    // The same texture filled again at the same size (a view painted every frame): its
    // surface is filled again in place, in one pass.
    if (it != whole_.end() && !it->second.texture.expired() && it->second.made.surface &&
        cairo_image_surface_get_width(it->second.made.surface) == texture->width &&
        cairo_image_surface_get_height(it->second.made.surface) == texture->height &&
        Fill(it->second.made.surface, *texture, 0, 0, texture->width, texture->height, 0xffffff)) {
        it->second.stamp = texture->stamp.Value();
        it->second.lastUsed = frame_;
        return it->second.made.surface;
    }
    // Reached when the address now belongs to another texture, the size changed, or the refill met
    // transparency in a surface without alpha.
    if (it != whole_.end()) {
        Drop(it->second);
        whole_.erase(it);
    }
    if (!Drawable(*texture)) return nullptr;
    cairo_surface_t* s = MakeSurface(*texture, 0, 0, texture->width, texture->height, 0xffffff);
    // A failure stores no entry, so the next call tries again.
    if (!s) return nullptr;
    Entry e;
    e.texture = texture;
    e.stamp = texture->stamp.Value();
    e.made.surface = s;
    e.lastUsed = frame_;
    e.bytes = SurfaceBytes(s);
    whole_.emplace(texture.get(), std::move(e));
    return s;
}

SurfaceCache::Made& SurfaceCache::Find(const std::shared_ptr<const Texture>& texture, const Key& key) {
    auto it = made_.find(key);
    // The key holds a bare address, so an entry whose texture is gone may match a new texture at
    // the same place and must not be reused.
    if (it != made_.end() && it->second.texture.expired()) {
        madeBytes_ -= it->second.bytes;
        Drop(it->second);
        made_.erase(it);
        it = made_.end();
    }
    if (it == made_.end()) {
        Entry e;
        e.texture = texture;
        it = made_.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    ++it->second.made.requests;
    // References into an unordered_map survive rehashing, so this one stays valid until its entry
    // is erased, also across a Store for the same key.
    return it->second.made;
}

// Takes ownership in either case: with no entry under the key, the surface is destroyed at once. A
// null surface counts as 0 bytes and leaves the entry unmade.
void SurfaceCache::Store(const Key& key, cairo_surface_t* surface) {
    auto it = made_.find(key);
    if (it == made_.end()) {
        cairo_surface_destroy(surface);
        return;
    }
    madeBytes_ -= it->second.bytes;
    Drop(it->second);
    it->second.made.surface = surface;
    it->second.bytes = SurfaceBytes(surface);
    madeBytes_ += it->second.bytes;
}

cairo_surface_t* SurfaceCache::GetTinted(const std::shared_ptr<const Texture>& texture, int x, int y, int w, int h,
                                         uint32_t rgb) {
    if (!texture || !Drawable(*texture)) return nullptr;
    // The origin is clamped before the size, whose limit depends on it: in a texture 100 wide, x =
    // 90 with w = 20 gives w = 10, and x = 100 gives 0 and so nullptr.
    x = std::clamp(x, 0, texture->width);
    y = std::clamp(y, 0, texture->height);
    w = std::clamp(w, 0, texture->width - x);
    h = std::clamp(h, 0, texture->height - y);
    if (w == 0 || h == 0) return nullptr;
    Key key;
    key.Of(*texture);
    // Keeps these entries apart from keys of another kind that cover the same region.
    key.kind = -1;
    key.x = static_cast<float>(x);
    key.y = static_cast<float>(y);
    key.w = static_cast<float>(w);
    key.h = static_cast<float>(h);
    // Drops the top byte, so colours differing only there share one entry and white is recognised
    // as no tint.
    key.rgb = rgb & 0xffffff;
    Made& made = Find(texture, key);
    if (!made.surface) Store(key, MakeSurface(*texture, x, y, w, h, key.rgb));
    return made.surface;
}

void SurfaceCache::EndFrame() {
    // Counted up before the ages are taken: an entry last used in frame 10 survives at 130 (age
    // 120) and goes at 131.
    ++frame_;
    for (auto it = whole_.begin(); it != whole_.end();) {
        if (it->second.texture.expired()) {
            Drop(it->second);
            it = whole_.erase(it);
        } else {
            ++it;
        }
    }
    // Subtracts an entry's bytes before erasing it, so madeBytes_ stays the sum over made_.
    auto dropMade = [this](auto pred) {
        for (auto it = made_.begin(); it != made_.end();) {
            if (pred(it->second)) {
                madeBytes_ -= it->second.bytes;
                Drop(it->second);
                it = made_.erase(it);
            } else {
                ++it;
            }
        }
    };
    dropMade([this](const Entry& e) { return e.texture.expired() || frame_ - e.lastUsed > kUnusedFrames; });
    if (madeBytes_ > kMaxMadeBytes) {
        // Least recently used first until back under the limit.
        std::vector<std::pair<int64_t, size_t>> ages;
        for (auto& [k, e] : made_) ages.emplace_back(e.lastUsed, e.bytes);
        std::sort(ages.begin(), ages.end());
        size_t bytes = madeBytes_;
        int64_t cutoff = -1;
        // Finds the newest frame that has to go. With 20 MB from frame 5 and 30 MB and 100 MB from
        // frame 7, 150 MB falls to 130, then to 100, so the cutoff is 7.
        for (auto& [age, size] : ages) {
            if (bytes <= kMaxMadeBytes) break;
            bytes -= size;
            cutoff = age;
        }
        // Entries sharing the cutoff frame go together, so more may be freed than the sum above
        // needed.
        dropMade([cutoff](const Entry& e) { return e.lastUsed <= cutoff; });
    }
}

}  // namespace engine
