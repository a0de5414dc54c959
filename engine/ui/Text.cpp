/*
 * Turns a string with simple tags into positioned glyphs and caches the result. Style resolves the
 * tags into styled characters, and Generate breaks those into lines, measures them and aligns them
 * in a box. Layout runs it for the object's own rectangle, searching for a size first when best
 * fit is on; PreferredWidth and PreferredHeight run it with a practically endless height. Each of
 * the three keeps its own key, compared by Matches, so changed settings are noticed without a
 * dirty flag.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

struct StyledChar {
    uint32_t cp;
    float size;
    Color color;
    bool bold, italic;
};

// Takes #RRGGBB or #RRGGBBAA; without the last pair alpha is 1. The digits are checked first
// because strtol would stop quietly at a bad one.
bool ParseHexColor(const std::string& v, Color& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    auto byte = [&](size_t i) { return static_cast<float>(std::strtol(v.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = Color(byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.0f);
    return true;
}

bool ParseNamedColor(const std::string& v, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},     {"fuchsia", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"navy", {0, 0, 0.5f, 1}}, {"teal", {0, 0.5f, 0.5f, 1}},
        {"olive", {0.5f, 0.5f, 0, 1}}, {"maroon", {0.5f, 0, 0, 1}},     {"silver", {0.75f, 0.75f, 0.75f, 1}},
    };
    for (const auto& n : kNames)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

// Splits text into styled characters; a tag that does not parse stays as text.
std::vector<StyledChar> Style(const std::string& source, bool rich, float baseSize, Color baseColor, bool baseBold,
                              bool baseItalic) {
    std::vector<uint32_t> cps = utf8::Decode(source);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    // The base values stay at the bottom of both stacks and are never popped, so back() is valid
    // throughout.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    // Counters and not flags, so nested tags work: after two opening b tags and one closing one
    // the text is still bold.
    int bold = 0, italic = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == '<') {
            // Looks at most 64 characters ahead and gives up at another '<', so a lone '<' in the
            // text is kept as it is.
            size_t close = i + 1;
            while (close < cps.size() && cps[close] != '>' && cps[close] != '<' && close - i < 64) ++close;
            if (close < cps.size() && cps[close] == '>') {
                std::string tag;
                for (size_t k = i + 1; k < close; ++k) utf8::Append(tag, cps[k]);
                bool handled = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // A closing tag with nothing open is not handled and so shows up as text.
                    if (bold > 0) --bold; else handled = false;
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    if (italic > 0) --italic; else handled = false;
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    Color c;
                    if (ParseHexColor(v, c) || ParseNamedColor(v, c)) colors.push_back(c);
                    else handled = false;
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back(); else handled = false;
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    std::string v = tag.substr(5);
                    double n = std::strtod(v.c_str(), &end);
                    // *end has to be the terminator, so 12px is refused; the range also keeps out
                    // zero, negative and infinite sizes.
                    if (!v.empty() && end && *end == 0 && n > 0 && n < 10000) sizes.push_back(static_cast<float>(n));
                    else handled = false;
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back(); else handled = false;
                } else {
                    handled = false;
                }
                if (handled) {
                    // The loop's ++i then steps past the '>', so the tag leaves no character
                    // behind.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({cps[i], sizes.back(), colors.back(), baseBold || bold > 0, baseItalic || italic > 0});
    }
    return out;
}

// Scripts written without spaces (Chinese, Japanese, Korean) may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Measures from up to but not including to. Kerning counts only between neighbours of equal size;
// Generate places glyphs by the same rule, and both have to agree or aligned lines end up off
// their place.
float Measure(const Font& font, const std::vector<StyledChar>& line, size_t from, size_t to) {
    float w = 0;
    for (size_t i = from; i < to; ++i) {
        w += font.Advance(line[i].cp, line[i].size);
        if (i > from && line[i - 1].size == line[i].size) w += font.Kerning(line[i - 1].cp, line[i].cp, line[i].size);
    }
    return w;
}

}  // namespace

const Font& Text::GetFont() const { return font ? *font : *Font::Default(); }

std::string Text::PlainText() const {
    std::string out;
    for (const StyledChar& c : Style(text, supportRichText, 1, Color(), false, false)) utf8::Append(out, c.cp);
    return out;
}

// Works in two passes: the first splits the styled characters into lines, the second places glyphs
// from zero. The alignment at the end shifts them into the box.
TextLayout Text::Generate(const std::string& source, const Rect& box, int size, bool wrap) const {
    const Font& f = GetFont();
    TextLayout out;
    out.fontSize = size;
    bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    std::vector<StyledChar> chars = Style(source, supportRichText, static_cast<float>(size), color, bold, italic);
    if (chars.empty()) return out;

    // Break into lines: at newlines, and at the last space before the box edge.
    std::vector<std::vector<StyledChar>> lines(1);
    const float limit = wrap ? std::max(box.width, 0.0f) : INFINITY;
    for (const StyledChar& c : chars) {
        // The newline itself is not stored, so two in a row leave an empty line between them.
        if (c.cp == '\n') {
            lines.emplace_back();
            continue;
        }
        auto& cur = lines.back();
        cur.push_back(c);
        // A space never starts a new line; it may hang over the edge until the next character is
        // measured.
        if (c.cp == ' ' || !wrap) continue;
        // A single character stays even when it is too wide, so the pop_back below cannot empty
        // cur.
        if (Measure(f, cur, 0, cur.size()) <= limit + 0.001f || cur.size() == 1) continue;
        // If "hello wo" fits and the next r does not, the space at 5 is found, cur becomes "hello"
        // and rest "wor". Without a space only the last character moves down.
        size_t space = cur.size();
        for (size_t k = cur.size() - 1; k-- > 0;)
            if (cur[k].cp == ' ') {
                space = k;
                break;
            }
        std::vector<StyledChar> rest;
        if (space < cur.size()) {
            rest.assign(cur.begin() + static_cast<long>(space) + 1, cur.end());
            cur.resize(space);
        } else {
            rest.push_back(cur.back());
            cur.pop_back();
            // A break beside a character that BreaksAnywhere accepts does not count as splitting a
            // word; the best fit search in Layout reads this flag.
            if (!BreaksAnywhere(cur.back().cp) && !BreaksAnywhere(rest.front().cp)) out.wordBroken = true;
        }
        while (!cur.empty() && cur.back().cp == ' ') cur.pop_back();
        lines.push_back(std::move(rest));
    }

    float offset = 0;
    for (auto& line : lines) {
        // An empty line takes the base size for its height; any other line goes by its largest
        // character.
        float maxSize = line.empty() ? static_cast<float>(size) : 0.0f;
        for (const StyledChar& c : line) maxSize = std::max(maxSize, c.size);
        TextLine tl;
        tl.height = f.LineHeight(maxSize) * lineSpacing;
        tl.baseline = -(offset + f.Ascent(maxSize));  // relative to the top for now
        tl.width = Measure(f, line, 0, line.size());
        tl.firstGlyph = out.glyphs.size();
        tl.glyphCount = line.size();
        float x = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const StyledChar& c = line[i];
            if (i > 0 && line[i - 1].size == c.size) x += f.Kerning(line[i - 1].cp, c.cp, c.size);
            float adv = f.Advance(c.cp, c.size);
            out.glyphs.push_back({c.cp, x, 0, c.size, adv, c.color, c.bold, c.italic});
            x += adv;
        }
        offset += tl.height;
        out.width = std::max(out.width, tl.width);
        out.lines.push_back(tl);
    }
    out.height = offset;

    // Drop lines that do not fit when truncating; then align what is kept.
    size_t kept = out.lines.size();
    float keptHeight = out.height;
    // Keeps whole lines from the top up to the first one that does not fit. out.width and
    // out.height go on describing the full text.
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0;
        kept = 0;
        for (const TextLine& l : out.lines) {
            if (used + l.height > box.height + 0.01f) break;
            used += l.height;
            ++kept;
        }
        keptHeight = used;
        if (kept < out.lines.size()) {
            out.truncated = true;
            // Glyphs lie in line order, so cutting after the last kept line leaves the remaining
            // firstGlyph values valid.
            size_t glyphEnd = kept == 0 ? 0 : out.lines[kept - 1].firstGlyph + out.lines[kept - 1].glyphCount;
            out.glyphs.resize(glyphEnd);
            out.lines.resize(kept);
        }
    }
    int a = static_cast<int>(alignment);
    // The value counts in rows of three: 5 gives column 2 and row 1, right aligned at middle
    // height.
    int column = a % 3, row = a / 3;
    // For a box from 0 to 100 and 40 of kept height, top is 100, 70 or 40 for row 0, 1 or 2.
    float top = row == 0 ? box.yMax() : row == 1 ? box.y + box.height * 0.5f + keptHeight * 0.5f : box.yMin() + keptHeight;
    for (TextLine& l : out.lines) {
        l.baseline += top;
        float left = column == 0 ? box.xMin() : column == 1 ? box.x + (box.width - l.width) * 0.5f : box.xMax() - l.width;
        for (size_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            out.glyphs[g].x += left;
            out.glyphs[g].y = l.baseline;
        }
    }
    return out;
}

// Callers pass 0 for a dimension that does not affect their result, so a change to it does not
// discard their cache.
Text::Key Text::MakeKey(float w, float h) const {
    Key k;
    k.text = text;
    k.font = &GetFont();
    k.fontSize = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.width = w;
    k.height = h;
    k.lineSpacing = lineSpacing;
    // Each setting has its own bits. Matches builds the same number and has to change together
    // with this line.
    k.flags = static_cast<int>(alignment) | static_cast<int>(fontStyle) << 4 | static_cast<int>(horizontalOverflow) << 6 |
              static_cast<int>(verticalOverflow) << 7 | (resizeTextForBestFit ? 1 << 8 : 0) | (supportRichText ? 1 << 9 : 0);
    return k;
}

// Compares field by field without building a Key; the text comes last, so a cheaper mismatch is
// found before the string is compared.
bool Text::Matches(const Key& k, float w, float h) const {
    int flags = static_cast<int>(alignment) | static_cast<int>(fontStyle) << 4 | static_cast<int>(horizontalOverflow) << 6 |
                static_cast<int>(verticalOverflow) << 7 | (resizeTextForBestFit ? 1 << 8 : 0) | (supportRichText ? 1 << 9 : 0);
    return k.fontSize == fontSize && k.width == w && k.height == h && k.flags == flags && k.font == &GetFont() &&
           k.minSize == resizeTextMinSize && k.maxSize == resizeTextMaxSize && k.lineSpacing == lineSpacing && k.text == text;
}

const TextLayout& Text::Layout() const {
    RectTransform* rt = GetRectTransform();
    Rect box = rt ? rt->GetRect() : Rect();
    // The colour lives in the glyphs, so it is part of what must match.
    if (hasLayout_ && lastBox_ == box && lastColor_ == color && Matches(layoutKey_, box.width, box.height)) return layout_;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = fontSize;
    if (resizeTextForBestFit) {
        // Keeps 1 <= smallest <= largest, so a search result of 0 can mean that no size fits.
        const int smallest = std::max(1, resizeTextMinSize), largest = std::max(smallest, resizeTextMaxSize);
        // The largest size that fits; a size that splits a word only counts when even the smallest one does.
        auto search = [&](bool keepWords) {
            int lo = smallest, hi = largest, found = 0;
            // Binary search: between 10 and 40 with 20 as the largest fit it tries 25, 17, 21, 19
            // and 20. It relies on smaller sizes fitting whenever a larger one does.
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                TextLayout t = Generate(text, Rect(0, 0, box.width, 1e9f), mid, wrap);
                bool fits = t.height <= box.height + 0.01f && (wrap || t.width <= box.width + 0.01f) &&
                            !(keepWords && t.wordBroken);
                if (fits) {
                    found = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            return found;
        };
        size = search(true);
        // If no size keeps the words whole, splitting them is allowed; if that fails too, the
        // smallest size is used although it does not fit.
        if (size == 0) size = std::max(search(false), smallest);
    }
    layout_ = Generate(text, box, size, wrap);
    layoutKey_ = MakeKey(box.width, box.height);
    lastBox_ = box;
    lastColor_ = color;
    hasLayout_ = true;
    return layout_;
}

// Width of the widest line when only newlines break, at fontSize and without best fit. The
// rectangle is not in the key, so resizing keeps the value.
float Text::PreferredWidth() const {
    if (!hasWidth_ || !Matches(widthKey_, 0, 0)) {
        preferredWidth_ = Generate(text, Rect(0, 0, 0, 1e9f), fontSize, false).width;
        widthKey_ = MakeKey(0, 0);
        hasWidth_ = true;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    float w = rt ? rt->GetRect().width : 0;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // The width affects the height only when wrapping, so it is left out of the key otherwise.
    if (!hasHeight_ || !Matches(heightKey_, wrap ? w : 0, 0)) {
        preferredHeight_ = Generate(text, Rect(0, 0, w, 1e9f), fontSize, wrap).height;
        heightKey_ = MakeKey(wrap ? w : 0, 0);
        hasHeight_ = true;
    }
    return preferredHeight_;
}

}  // namespace engine
