/*
 * Reads a TrueType file with stb_truetype and answers measuring questions in UI points. Load fills
 * the bytes, the parser state and the vertical metrics once; after that only the glyph, advance
 * and kerning caches change, and they do so from const methods without a lock. The caches hold
 * whole font units, so one entry serves every size and Scale is applied last. Advance and Kerning
 * turn to the fallback font for code points this font lacks.
 */
#include "engine/ui/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/ui/FontFallback.h"
#include "engine/ui/TrueType.h"

#ifndef QORV_DEFAULT_FONT
#define QORV_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

struct Font::Info {
    stbtt_fontinfo font;
};

Font::~Font() { delete info_; }

std::shared_ptr<const Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Anything shorter is rejected before the parser reads from the buffer.
    if (bytes.size() < 12) return nullptr;
    std::shared_ptr<Font> f(new Font());
    // stb_truetype keeps a pointer into these bytes, so they move to their final home before
    // stbtt_InitFont and must not be resized or replaced afterwards.
    f->data_ = std::move(bytes);
    f->path_ = path;
    int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0) return nullptr;
    auto* info = new Info();
    if (!stbtt_InitFont(&info->font, f->data_.data(), offset)) {
        delete info;
        return nullptr;
    }
    // Set only after the parser accepted the font, because a non-null info_ is what HasOutlines
    // reports.
    f->info_ = info;
    stbtt_GetFontVMetrics(&info->font, &f->ascent_, &f->descent_, &f->lineGap_);
    f->unitsPerEm_ = TrueTypeUnitsPerEm(f->data_.data(), offset);
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension is cut: "fonts/My.Sans.ttf" gives "My.Sans".
    size_t dot = file.find_last_of('.');
    f->name_ = dot == std::string::npos ? file : file.substr(0, dot);
    return f;
}

const std::shared_ptr<const Font>& Font::Default() {
    static std::shared_ptr<const Font> font = [] {
        std::shared_ptr<const Font> f = Load(QORV_DEFAULT_FONT);
        if (f) return f;
        std::shared_ptr<Font> stand(new Font());
        stand->name_ = "Fallback";
        return std::shared_ptr<const Font>(stand);
    }();
    return font;
}

float Font::Scale(float size) const { return size / static_cast<float>(unitsPerEm_); }
float Font::Ascent(float size) const { return static_cast<float>(ascent_) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(descent_) * Scale(size); }
float Font::LineGap(float size) const { return static_cast<float>(lineGap_) * Scale(size); }

int Font::GlyphIndex(uint32_t codepoint) const {
    // Without outlines each code point except 0 counts as present, so HasGlyph stays true and
    // nothing is borrowed.
    if (!info_) return codepoint == 0 ? 0 : 1;
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    glyphs_.emplace(codepoint, g);
    return g;
}

float Font::Advance(uint32_t codepoint, float size) const {
    auto it = advances_.find(codepoint);
    int adv;
    if (it != advances_.end()) {
        adv = it->second;
    } else {
        if (UsesFallback(*this, codepoint)) {
            // Kept in this font's units, so the cache serves borrowed glyphs as fast as own ones.
            adv = static_cast<int>(std::lround(FallbackFont()->Advance(codepoint, static_cast<float>(unitsPerEm_))));
        } else if (info_) {
            int lsb = 0;
            stbtt_GetGlyphHMetrics(&info_->font, GlyphIndex(codepoint), &adv, &lsb);
        } else {
            adv = unitsPerEm_ / 2;
        }
        advances_.emplace(codepoint, adv);
    }
    return static_cast<float>(adv) * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    if (!info_) return 0;
    // The left code point fills the upper 32 bits, so a pair and its reverse get separate entries.
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerns_.find(key);
    int k;
    if (it != kerns_.end()) {
        k = it->second;
    } else {
        const bool borrowedLeft = UsesFallback(*this, left), borrowedRight = UsesFallback(*this, right);
        if (borrowedLeft && borrowedRight)
            k = static_cast<int>(std::lround(FallbackFont()->Kerning(left, right, static_cast<float>(unitsPerEm_))));
        else if (borrowedLeft || borrowedRight)
            k = 0;  // no kerning between glyphs of two fonts
        else
            k = stbtt_GetGlyphKernAdvance(&info_->font, GlyphIndex(left), GlyphIndex(right));
        kerns_.emplace(key, k);
    }
    return static_cast<float>(k) * Scale(size);
}

}  // namespace engine
