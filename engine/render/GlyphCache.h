#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

// Glyph coverage bitmaps rasterized by stb_truetype from the same font data the
// text layout measures with, kept as Cairo A8 surfaces for use as masks.
class GlyphCache {
public:
    // A rasterized glyph: its coverage and where its top-left pixel sits relative
    // to the pen position on the baseline (pixels, y down). Empty glyphs (spaces)
    // have no pattern.
    struct Glyph {
        cairo_pattern_t* pattern = nullptr;
        int x0 = 0, y0 = 0;
        int width = 0, height = 0;
    };

    // Sizes are quantized to this fraction of a pixel, and so is the pen's
    // horizontal offset, so a few bitmaps serve every position.
    static constexpr int kSteps = 4;
    // Glyphs larger than this many pixels are drawn at this size and scaled.
    static constexpr float kMaxPixelSize = 256.0f;
    // Beyond this many bitmaps the cache starts afresh.
    static constexpr size_t kMaxGlyphs = 4096;

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of a code point at pixelSize (em size in pixels), shifted right
    // by subpixel (0..1); nullptr when the font has no outlines.
    const Glyph* Get(const std::shared_ptr<const Font>& font, uint32_t codepoint, float pixelSize, float subpixel);

    // A glyph a frame is about to draw, as it will ask Get for it.
    struct Request {
        std::shared_ptr<const Font> font;
        uint32_t codepoint = 0;
        float pixelSize = 0, subpixel = 0;
    };
    // Rasterizes the requested glyphs not cached yet, on up to `threads` threads, so the
    // frame's Gets find them; the bitmaps are the ones Get would make.
    void Prepare(const std::vector<Request>& requests, int threads);

    size_t Size() const { return glyphs_.size(); }
    void Clear();

private:
    struct FontEntry;
    FontEntry* EntryFor(const std::shared_ptr<const Font>& font);
    // Where a request's bitmap is filed, and how it is rasterized; false when the font has no outlines.
    struct Spot {
        FontEntry* entry = nullptr;
        int glyph = 0;
        uint64_t key = 0;
        float scale = 0, shift = 0;
    };
    bool Find(const std::shared_ptr<const Font>& font, uint32_t codepoint, float pixelSize, float subpixel, Spot& out);
    // The glyph's box and an empty bitmap for it; Fill rasterizes into the bitmap (any thread), Finish files it.
    static Glyph Start(const Spot& spot, cairo_surface_t*& bitmap);
    static void Fill(const Spot& spot, cairo_surface_t* bitmap);
    const Glyph* Finish(const Spot& spot, Glyph g, cairo_surface_t* bitmap);

    std::unordered_map<const Font*, std::unique_ptr<FontEntry>> fonts_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    uint16_t nextFontId_ = 0;
};

}  // namespace engine
