#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ui/Font.h"
#include "engine/ui/FontFallback.h"

#include "engine/ui/TrueType.h"

namespace engine {

struct GlyphCache::FontEntry {
    std::shared_ptr<const Font> font;  // keeps the bytes stb_truetype reads alive
    stbtt_fontinfo info{};
    bool ok = false;
    uint16_t id = 0;
};

GlyphCache::GlyphCache() = default;

GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear() {
    for (auto& [key, g] : glyphs_)
        if (g.pattern) cairo_pattern_destroy(g.pattern);
    glyphs_.clear();
    // Fonts nobody else holds any more are let go with their glyphs.
    for (auto it = fonts_.begin(); it != fonts_.end();)
        it = it->second->font.use_count() == 1 ? fonts_.erase(it) : std::next(it);
}

GlyphCache::FontEntry* GlyphCache::EntryFor(const std::shared_ptr<const Font>& font) {
    auto it = fonts_.find(font.get());
    if (it != fonts_.end()) return it->second.get();
    auto e = std::make_unique<FontEntry>();
    e->font = font;
    e->id = nextFontId_++;
    const auto& data = font->Data();
    if (font->HasOutlines() && !data.empty()) {
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        e->ok = offset >= 0 && stbtt_InitFont(&e->info, data.data(), offset) != 0;
    }
    FontEntry* raw = e.get();
    fonts_.emplace(font.get(), std::move(e));
    return raw;
}

const GlyphCache::Glyph* GlyphCache::Get(const std::shared_ptr<const Font>& font, uint32_t codepoint, float pixelSize,
                                         float subpixel) {
    if (!font) return nullptr;
    // A glyph the font lacks is drawn from the fallback, as the layout measured it.
    const std::shared_ptr<const Font>& source = UsesFallback(*font, codepoint) ? FallbackFont() : font;
    FontEntry* e = EntryFor(source);
    if (!e->ok) return nullptr;
    int glyph = source->GlyphIndex(codepoint);
    int sizeSteps = std::clamp(static_cast<int>(std::lround(pixelSize * kSteps)), 1, static_cast<int>(kMaxPixelSize * kSteps));
    int shiftSteps = std::clamp(static_cast<int>(subpixel * kSteps), 0, kSteps - 1);
    uint64_t key = static_cast<uint64_t>(e->id) << 48 | static_cast<uint64_t>(glyph & 0xffff) << 32 |
                   static_cast<uint64_t>(sizeSteps) << 8 | static_cast<uint64_t>(shiftSteps);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (glyphs_.size() >= kMaxGlyphs) Clear();

    float scale = stbtt_ScaleForMappingEmToPixels(&e->info, static_cast<float>(sizeSteps) / kSteps);
    float shift = static_cast<float>(shiftSteps) / kSteps;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&e->info, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    Glyph g;
    g.x0 = x0;
    g.y0 = y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    if (g.width > 0 && g.height > 0) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(s);
            stbtt_MakeGlyphBitmapSubpixel(&e->info, cairo_image_surface_get_data(s), g.width, g.height,
                                          cairo_image_surface_get_stride(s), scale, scale, shift, 0, glyph);
            cairo_surface_mark_dirty(s);
            g.pattern = cairo_pattern_create_for_surface(s);
        }
        cairo_surface_destroy(s);  // the pattern holds its own reference
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
