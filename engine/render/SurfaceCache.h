#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine {

// Textures as Cairo surfaces (premultiplied, in Cairo's pixel order), converted
// once and dropped when the texture is gone; and colour-multiplied copies of
// texture regions for tinted sprites.
class SurfaceCache {
public:
    // Tinted copies not used for this many frames are dropped.
    static constexpr int kTintFrames = 120;
    // Above this many bytes of tinted copies the oldest go first.
    static constexpr size_t kMaxTintBytes = 64u << 20;

    SurfaceCache() = default;
    ~SurfaceCache();
    SurfaceCache(const SurfaceCache&) = delete;
    SurfaceCache& operator=(const SurfaceCache&) = delete;

    // Whether the texture's pixels can be drawn (sizes agree, within Cairo's limits).
    static bool Drawable(const Texture& texture);

    // The whole texture; nullptr when it cannot be drawn. Owned by the cache.
    cairo_surface_t* Get(const std::shared_ptr<const Texture>& texture);
    // The region (pixels, rows from the top, clamped to the texture) with every
    // channel multiplied by rgb (0xRRGGBB); nullptr when it cannot be drawn.
    cairo_surface_t* GetTinted(const std::shared_ptr<const Texture>& texture, int x, int y, int w, int h, uint32_t rgb);

    // Ends a frame: forgets textures that are gone and tinted copies long unused.
    void EndFrame();
    size_t Count() const { return whole_.size() + tinted_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        cairo_surface_t* surface = nullptr;
        int64_t lastUsed = 0;
        size_t bytes = 0;
    };
    struct TintKey {
        const Texture* texture;
        int x, y, w, h;
        uint32_t rgb;
        bool operator==(const TintKey&) const = default;
    };
    struct TintHash {
        size_t operator()(const TintKey& k) const;
    };

    std::unordered_map<const Texture*, Entry> whole_;
    std::unordered_map<TintKey, Entry, TintHash> tinted_;
    size_t tintBytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
