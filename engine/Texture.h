#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Tells one filling of a texture from another: every texture made, copied or
// assigned gets a new value, so what was made from its pixels (the renderer's
// surfaces) is not mistaken for the picture it holds now.
class TextureStamp {
public:
    TextureStamp() : value_(Next()) {}
    TextureStamp(const TextureStamp&) : value_(Next()) {}
    TextureStamp& operator=(const TextureStamp&) {
        value_ = Next();
        return *this;
    }
    uint64_t Value() const { return value_; }
    // For pixels changed in place.
    void Touch() { value_ = Next(); }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    uint64_t value_;
};

// Decoded pixels, 8-bit RGBA, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    std::string name;
    TextureStamp stamp;
};

// A region of a texture with a pivot (in pixels from the region's lower-left corner).
struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect rect;
    Vector2 pivot;
    std::string name;
    // Edges in pixels that a sliced image keeps at their size while the middle stretches.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    } border;
    Vector2 Size() const { return rect.Size(); }
};

}  // namespace engine
