#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Font;

// A font with wide script coverage (Chinese, Japanese, Korean among them) that lends
// its glyphs to any font lacking one; nullptr when its file is missing.
const std::shared_ptr<const Font>& FallbackFont();

// True when the font has no glyph for the code point and the fallback has: the code
// point is then measured and drawn with the fallback's glyph.
bool UsesFallback(const Font& font, uint32_t codepoint);

}  // namespace engine
