#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine {

// Textures as Cairo surfaces (premultiplied, in Cairo's pixel order; opaque ones
// without alpha, which Cairo copies faster), converted once and dropped when the
// texture is gone; and surfaces made from them: tinted copies of regions, and
// regions already scaled to the pixel size they are drawn at.
class SurfaceCache {
public:
    // Made surfaces not used for this many frames are dropped.
    static constexpr int kUnusedFrames = 120;
    // Above this many bytes of made surfaces the least recently used go first.
    static constexpr size_t kMaxMadeBytes = 128u << 20;

    // What a made surface holds; with the texture, region, colour and size it is the cache key.
    struct Key {
        const Texture* texture = nullptr;
        uint64_t stamp = 0;                   // the texture's filling it was made from
        int kind = 0;                         // the caller's: a tinted region, a scaled region, a scaled slicing
        float x = 0, y = 0, w = 0, h = 0;     // region, pixels, rows from the top
        uint32_t rgb = 0xffffff;
        int width = 0, height = 0;            // size made at, pixels
        float border[4] = {0, 0, 0, 0};
        bool operator==(const Key& o) const;
        void Of(const Texture& t) {
            texture = &t;
            stamp = t.stamp.Value();
        }
    };
    struct Made {
        cairo_surface_t* surface = nullptr;  // nullptr until made
        int requests = 0;                    // asked for since it entered the cache
    };

    SurfaceCache() = default;
    ~SurfaceCache();
    SurfaceCache(const SurfaceCache&) = delete;
    SurfaceCache& operator=(const SurfaceCache&) = delete;

    // Whether the texture's pixels can be drawn (sizes agree, within Cairo's limits).
    static bool Drawable(const Texture& texture);
    static bool Opaque(cairo_surface_t* surface) {
        return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    }

    // The whole texture; nullptr when it cannot be drawn. Owned by the cache.
    cairo_surface_t* Get(const std::shared_ptr<const Texture>& texture);
    // The region (pixels, rows from the top, clamped to the texture) with every
    // channel multiplied by rgb (0xRRGGBB); nullptr when it cannot be drawn.
    cairo_surface_t* GetTinted(const std::shared_ptr<const Texture>& texture, int x, int y, int w, int h, uint32_t rgb);

    // The cache's entry for a made surface, counting this request; the caller
    // makes the surface and hands it over with Store.
    Made& Find(const std::shared_ptr<const Texture>& texture, const Key& key);
    void Store(const Key& key, cairo_surface_t* surface);

    // Ends a frame: forgets textures that are gone and made surfaces long unused.
    void EndFrame();
    size_t Count() const { return whole_.size() + made_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        uint64_t stamp = 0;
        Made made;
        int64_t lastUsed = 0;
        size_t bytes = 0;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    void Drop(Entry& e);

    std::unordered_map<const Texture*, Entry> whole_;
    std::unordered_map<Key, Entry, KeyHash> made_;
    size_t madeBytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
