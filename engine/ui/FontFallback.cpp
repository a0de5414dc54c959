#include "engine/ui/FontFallback.h"

#include "engine/ui/Font.h"

#ifndef QORV_FALLBACK_FONT
#define QORV_FALLBACK_FONT "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
#endif

namespace engine {

const std::shared_ptr<const Font>& FallbackFont() {
    static std::shared_ptr<const Font> font = Font::Load(QORV_FALLBACK_FONT);
    return font;
}

bool UsesFallback(const Font& font, uint32_t codepoint) {
    // The metrics-only stand-in draws boxes for everything; only a real font borrows.
    if (!font.HasOutlines() || font.HasGlyph(codepoint)) return false;
    const std::shared_ptr<const Font>& fallback = FallbackFont();
    return fallback && fallback.get() != &font && fallback->HasGlyph(codepoint);
}

}  // namespace engine
