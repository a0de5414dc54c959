/*
 * Rasterizes glyphs into 8-bit coverage bitmaps on first use and serves them afterwards from a map
 * under a packed key. Find turns a request into a Spot; Start then sizes the bitmap, Fill
 * rasterizes it and Finish files it, in that order. Get runs these steps for one glyph, while
 * Prepare spreads only Fill over threads, so both maps are touched by the calling thread alone.
 */
#include "engine/render/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include "engine/render/Bands.h"

#include "engine/ui/Font.h"
#include "engine/ui/FontFallback.h"

#include "engine/ui/TrueType.h"

namespace engine {

struct GlyphCache::FontEntry {
    std::shared_ptr<const Font> font;  // keeps the bytes stb_truetype reads alive
    stbtt_fontinfo info{};
    // Stays false for a font without readable outlines; the entry is filed all the same, so
    // parsing is not tried again.
    bool ok = false;
    uint16_t id = 0;
};

GlyphCache::GlyphCache() = default;

GlyphCache::~GlyphCache() { Clear(); }

// Ends the life of every Glyph pointer Get has returned, since the patterns and map nodes go.
void GlyphCache::Clear() {
    for (auto& [key, g] : glyphs_)
        if (g.pattern) cairo_pattern_destroy(g.pattern);
    glyphs_.clear();
    // Fonts nobody else holds any more are let go with their glyphs.
    for (auto it = fonts_.begin(); it != fonts_.end();)
        it = it->second->font.use_count() == 1 ? fonts_.erase(it) : std::next(it);
}

GlyphCache::FontEntry* GlyphCache::EntryFor(const std::shared_ptr<const Font>& font) {
    // The raw address works as a key because the entry shares ownership of the font, so the
    // address cannot be reused while it is filed.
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

bool GlyphCache::Find(const std::shared_ptr<const Font>& font, uint32_t codepoint, float pixelSize, float subpixel, Spot& out) {
    if (!font) return false;
    // A glyph the font lacks is drawn from the fallback, as the layout measured it.
    const std::shared_ptr<const Font>& source = UsesFallback(*font, codepoint) ? FallbackFont() : font;
    FontEntry* e = EntryFor(source);
    if (!e->ok) return false;
    int glyph = source->GlyphIndex(codepoint);
    // Counted in quarter pixels: 13.3 becomes 53 steps, a 13.25 pixel bitmap. The limit of 1024
    // steps keeps the size within its bits of the key.
    int sizeSteps = std::clamp(static_cast<int>(std::lround(pixelSize * kSteps)), 1, static_cast<int>(kMaxPixelSize * kSteps));
    int shiftSteps = std::clamp(static_cast<int>(subpixel * kSteps), 0, kSteps - 1);
    out.entry = e;
    out.glyph = glyph;
    // From the top: 16 bits of font id, 16 of glyph index, 24 of size and 8 of shift. Scale and
    // shift below come from the same rounded steps, so requests sharing a key want the same
    // bitmap.
    out.key = static_cast<uint64_t>(e->id) << 48 | static_cast<uint64_t>(glyph & 0xffff) << 32 | static_cast<uint64_t>(sizeSteps) << 8 |
              static_cast<uint64_t>(shiftSteps);
    out.scale = stbtt_ScaleForMappingEmToPixels(&e->info, static_cast<float>(sizeSteps) / kSteps);
    out.shift = static_cast<float>(shiftSteps) / kSteps;
    return true;
}

GlyphCache::Glyph GlyphCache::Start(const Spot& spot, cairo_surface_t*& bitmap) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&spot.entry->info, spot.glyph, spot.scale, spot.scale, spot.shift, 0, &x0, &y0, &x1, &y1);
    Glyph g;
    g.x0 = x0;
    g.y0 = y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    bitmap = nullptr;
    if (g.width > 0 && g.height > 0) {
        bitmap = cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height);
        if (cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(bitmap);
            bitmap = nullptr;
        } else {
            // Cairo requires a flush before its pixels are written directly; the mark_dirty in
            // Finish completes the pair.
            cairo_surface_flush(bitmap);
        }
    }
    return g;
}

void GlyphCache::Fill(const Spot& spot, cairo_surface_t* bitmap) {
    if (!bitmap) return;
    // Scale and shift must match those Start measured the box with, or the glyph would not fit its
    // bitmap.
    stbtt_MakeGlyphBitmapSubpixel(&spot.entry->info, cairo_image_surface_get_data(bitmap), cairo_image_surface_get_width(bitmap),
                                  cairo_image_surface_get_height(bitmap), cairo_image_surface_get_stride(bitmap), spot.scale,
                                  spot.scale, spot.shift, 0, spot.glyph);
}

const GlyphCache::Glyph* GlyphCache::Finish(const Spot& spot, Glyph g, cairo_surface_t* bitmap) {
    if (bitmap) {
        cairo_surface_mark_dirty(bitmap);
        g.pattern = cairo_pattern_create_for_surface(bitmap);
        cairo_surface_destroy(bitmap);  // the pattern holds its own reference
    }
    // The key must not be filed yet: emplace would keep the old glyph and the new pattern would
    // never be destroyed. Get and Prepare both check first.
    return &glyphs_.emplace(spot.key, g).first->second;
}

const GlyphCache::Glyph* GlyphCache::Get(const std::shared_ptr<const Font>& font, uint32_t codepoint, float pixelSize,
                                         float subpixel) {
    Spot spot;
    if (!Find(font, codepoint, pixelSize, subpixel, spot)) return nullptr;
    auto it = glyphs_.find(spot.key);
    if (it != glyphs_.end()) return &it->second;
    // Clearing before Finish means the glyph about to be returned survives.
    if (glyphs_.size() >= kMaxGlyphs) Clear();
    cairo_surface_t* bitmap = nullptr;
    Glyph g = Start(spot, bitmap);
    Fill(spot, bitmap);
    return Finish(spot, g, bitmap);
}

void GlyphCache::Prepare(const std::vector<Request>& requests, int threads) {
    struct Job {
        Spot spot;
        Glyph glyph;
        cairo_surface_t* bitmap = nullptr;
    };
    std::vector<Job> jobs;
    std::unordered_set<uint64_t> seen;
    for (const Request& r : requests) {
        Job j;
        if (!Find(r.font, r.codepoint, r.pixelSize, r.subpixel, j.spot)) continue;
        if (glyphs_.count(j.spot.key) || !seen.insert(j.spot.key).second) continue;
        jobs.push_back(j);
    }
    // Past the cache's limit Get starts afresh, glyph by glyph.
    if (jobs.empty() || glyphs_.size() + jobs.size() > kMaxGlyphs) return;
    for (Job& j : jobs) j.glyph = Start(j.spot, j.bitmap);
    // Each thread rasterizes its own glyphs into their own bitmaps, reading the font only.
    PaintInBands(static_cast<int>(jobs.size()), threads, 4, [&](int from, int to) {
        for (int i = from; i < to; ++i) Fill(jobs[static_cast<size_t>(i)].spot, jobs[static_cast<size_t>(i)].bitmap);
    });
    // Filing waits for the rasterizing to end, as glyphs_ has no lock.
    for (Job& j : jobs) Finish(j.spot, j.glyph, j.bitmap);
}

}  // namespace engine
