#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A TrueType font read with stb_truetype. Sizes are em sizes in UI points, the
// same meaning a renderer gives a font size, so measured text matches drawn text.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans from the system fonts; a metrics-only stand-in when the file is missing.
    static const std::shared_ptr<const Font>& Default();
    // nullptr when the file cannot be read or is not a font.
    static std::shared_ptr<const Font> Load(const std::string& path);

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    bool HasOutlines() const { return info_ != nullptr; }
    // The font file's bytes, for a renderer drawing the same glyphs.
    const std::vector<unsigned char>& Data() const { return data_; }

    float Scale(float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineGap(float size) const;
    float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    int GlyphIndex(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

private:
    Font() = default;
    struct Info;
    std::string name_;
    std::string path_;
    std::vector<unsigned char> data_;
    Info* info_ = nullptr;
    int ascent_ = 800, descent_ = -200, lineGap_ = 0, unitsPerEm_ = 1000;
    mutable std::unordered_map<uint32_t, int> advances_;
    mutable std::unordered_map<uint32_t, int> glyphs_;
    mutable std::unordered_map<uint64_t, int> kerns_;
};

}  // namespace engine
