#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One placed glyph: its pen position on the baseline in the text's local space.
struct PlacedGlyph {
    uint32_t codepoint = 0;
    float x = 0, y = 0;
    float size = 0;
    float advance = 0;
    Color color;
    bool bold = false, italic = false;
};

struct TextLine {
    float baseline = 0;  // y of the baseline, local space
    float width = 0;
    float height = 0;
    size_t firstGlyph = 0, glyphCount = 0;
};

// Text laid out in a rectangle: what a renderer draws.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines, before truncation
    int fontSize = 0;  // after best fit
    bool truncated = false;
    bool wordBroken = false;  // a word wider than the box was split across lines
};

// A label. Supports the rich-text tags <color=#rrggbb[aa]|name>, <size=n>, <b> and <i>.
class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::shared_ptr<const Font> font;  // nullptr: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const Font& GetFont() const;
    // Layout in the current rectangle (best fit applied).
    const TextLayout& Layout() const;
    // The text without rich-text tags.
    std::string PlainText() const;

    // Width of the longest line without wrapping; height of all lines wrapped at the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    // Lays out text with this component's settings in a box at a given size;
    // wrap false ignores the box width.
    TextLayout Generate(const std::string& source, const Rect& box, int size, bool wrap) const;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0, minSize = 0, maxSize = 0;
        float width = 0, height = 0, lineSpacing = 0;
        int flags = 0;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float w, float h) const;
    // Same as MakeKey(w, h) == key, without copying the text.
    bool Matches(const Key& key, float w, float h) const;
    mutable Key layoutKey_, widthKey_, heightKey_;
    mutable bool hasLayout_ = false, hasWidth_ = false, hasHeight_ = false;
    mutable TextLayout layout_;
    mutable Rect lastBox_;
    mutable Color lastColor_;
    mutable float preferredWidth_ = 0, preferredHeight_ = 0;
};

}  // namespace engine
