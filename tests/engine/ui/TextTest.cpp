/*
 * Checks how Text measures, wraps, truncates, aligns and styles a string, and how best fit chooses
 * a font size. Labels are made through one helper, changed through their public fields, and read
 * back through Layout, PreferredWidth and PreferredHeight, which must reflect the latest field
 * values without a frame in between. Expected widths come from the font file itself through
 * stb_truetype, while best fit is checked by generating the same text again at neighbouring sizes.
 */
#include <fstream>
#include <iterator>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"

#include "engine/ui/TrueType.h"

namespace uitest {
namespace {

using engine::Text;

// Advance width of a string at an em size, read straight from the font file.
float ReferenceWidth(const std::string& s, float size) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // stbtt_fontinfo keeps a pointer into this buffer rather than a copy, so data must live for as
    // long as info is used.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    EXPECT_TRUE(stbtt_InitFont(&info, data.data(), 0));
    float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        int adv, lsb;
        // Each byte is taken as one code point, which holds for the ASCII strings passed here.
        stbtt_GetCodepointHMetrics(&info, s[i], &adv, &lsb);
        w += static_cast<float>(adv) * scale;
        // Kerning belongs to a pair of characters, so the last one has no partner and adds only
        // its advance.
        if (i + 1 < s.size()) w += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, s[i], s[i + 1])) * scale;
    }
    return w;
}

class TextTest : public UiTest {
protected:
    // Reuses the canvas when a test makes several labels, and numbers their names to keep them
    // distinct. The tests' expected metrics are written for the default size of 20, so changing it
    // here breaks them.
    Text* Label(const std::string& s, Vector2 size, int fontSize = 20) {
        Object* canvas = h.Find("Canvas") ? h.Find("Canvas") : MakeCanvas("Canvas");
        RectTransform* rt = MakeRect("Label" + std::to_string(count++), canvas, {0, 0}, size);
        auto* t = rt->GetObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    int count = 0;
};

TEST_F(TextTest, DefaultFontIsDejaVuSans) {
    const engine::Font& f = *engine::Font::Default();
    EXPECT_TRUE(f.HasOutlines());
    EXPECT_EQ(f.Name(), "DejaVuSans");
    EXPECT_GT(f.Ascent(20), 0);
    EXPECT_LT(f.Descent(20), 0);
}

TEST_F(TextTest, PreferredWidthMatchesTheFontAndIsStable) {
    // Pairs such as AV and Ta are commonly kerned, so a measurement that only adds up advances
    // would miss the reference width.
    for (const char* s : {"Hello", "AVATAR Wave", "0123456789", "Tab View"}) {
        Text* t = Label(s, {500, 100});
        EXPECT_NEAR(t->PreferredWidth(), ReferenceWidth(s, 20), 1e-3) << s;
        EXPECT_EQ(t->PreferredWidth(), t->PreferredWidth());
        // Twice the size, twice the width.
        t->fontSize = 40;
        EXPECT_NEAR(t->PreferredWidth(), ReferenceWidth(s, 40), 1e-3) << s;
    }
}

TEST_F(TextTest, WrapsAtSpacesAndMeasuresHeight) {
    Text* t = Label("one two three four five six", {100, 300});
    const engine::TextLayout& l = t->Layout();
    ASSERT_GT(l.lines.size(), 1u);
    // Every line is checked, not just the first, with a small allowance for float rounding.
    for (const auto& line : l.lines) EXPECT_LE(line.width, 100.0f + 1e-3f);
    float lineHeight = t->GetFont().LineHeight(20);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), lineHeight * static_cast<float>(l.lines.size()));
    // Overflow keeps one line.
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->Layout().lines.size(), 1u);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), lineHeight);
}

TEST_F(TextTest, TruncatesLinesThatDoNotFit) {
    Text* t = Label("a\nb\nc\nd", {100, 50});
    float lh = t->GetFont().LineHeight(20);
    // These two bounds pin the line height between 16.7 and 25, so that exactly two of the four
    // lines fit in 50. With another font they fail first and explain why the counts below are off.
    ASSERT_LT(2 * lh, 50);
    ASSERT_GT(3 * lh, 50);
    EXPECT_EQ(t->Layout().lines.size(), 2u);
    EXPECT_TRUE(t->Layout().truncated);
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    EXPECT_EQ(t->Layout().lines.size(), 4u);
}

TEST_F(TextTest, AlignmentPlacesGlyphsInTheRectangle) {
    // Glyph positions are relative to the centre of the 200 x 100 box, so its edges lie at x =
    // -100 and 100 and at y = -50 and 50.
    Text* t = Label("Hi", {200, 100});
    float w = t->PreferredWidth();
    t->alignment = engine::TextAnchor::UpperLeft;
    EXPECT_FLOAT_EQ(t->Layout().glyphs.front().x, -100);
    EXPECT_FLOAT_EQ(t->Layout().lines.front().baseline, 50 - t->GetFont().Ascent(20));
    t->alignment = engine::TextAnchor::MiddleCenter;
    EXPECT_NEAR(t->Layout().glyphs.front().x, -w / 2, 1e-3);
    t->alignment = engine::TextAnchor::LowerRight;
    EXPECT_NEAR(t->Layout().glyphs.front().x, 100 - w, 1e-3);
    float lh = t->GetFont().LineHeight(20);
    // The single line stands on the bottom edge: its top is at -50 + lh, and the baseline lies one
    // ascent below that.
    EXPECT_NEAR(t->Layout().lines.front().baseline, -50 + lh - t->GetFont().Ascent(20), 1e-3);
}

TEST_F(TextTest, RichTextTagsSetColourAndSizeAndAreNotMeasured) {
    // The four letters cover each state in turn: default, coloured, resized, and default again.
    // The d shows that both closing tags restore the earlier colour and size.
    Text* t = Label("a<color=#ff0000>b</color><size=40>c</size>d", {500, 100});
    EXPECT_EQ(t->PlainText(), "abcd");
    const auto& g = t->Layout().glyphs;
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].color, engine::Color::White());
    EXPECT_EQ(g[1].color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(g[2].size, 40);
    EXPECT_EQ(g[3].size, 20);
    EXPECT_EQ(g[3].color, engine::Color::White());
    // A broken tag stays as text; without rich text tags are text too.
    Text* broken = Label("<color=nope>x", {500, 100});
    EXPECT_EQ(broken->PlainText(), "<color=nope>x");
    t->supportRichText = false;
    EXPECT_EQ(t->PlainText(), "a<color=#ff0000>b</color><size=40>c</size>d");
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = Label("Best fit text", {120, 40});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    int size = t->Layout().fontSize;
    EXPECT_GE(size, 8);
    // Staying under the maximum matters: were 60 itself chosen, size + 1 would fall outside the
    // allowed range and the last check would say nothing about the fit.
    EXPECT_LT(size, 60);
    auto fits = [&](int s) {
        // The nearly unlimited height keeps lines from being cut off, so l.height is the full
        // height at size s and can be compared with the box's 40.
        engine::TextLayout l = t->Generate(t->text, engine::Rect(0, 0, 120, 1e9f), s, true);
        return l.height <= 40.01f;
    };
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
}

// Best fit shrinks a label until its longest word fits on a line, rather than breaking the word at a
// larger size whose lines happen to fit the box's height.
struct WordFitRow {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    Vector2 box;
    size_t lines;  // lines at the chosen size
};

// TextTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TextWordFit : public TextTest, public ::testing::WithParamInterface<WordFitRow> {};

TEST_P(TextWordFit, BestFitKeepsEveryWordWhole) {
    const WordFitRow& row = GetParam();
    Text* t = Label(row.text, row.box);
    t->fontStyle = engine::FontStyle::Bold;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 40;
    const engine::TextLayout& layout = t->Layout();
    EXPECT_FALSE(layout.wordBroken);
    EXPECT_EQ(layout.lines.size(), row.lines);
    EXPECT_FALSE(layout.truncated);
    // No larger size in the range keeps the words whole and fits.
    auto fits = [&](int s) {
        engine::TextLayout l = t->Generate(t->text, engine::Rect(0, 0, row.box.x, 1e9f), s, true);
        return l.height <= row.box.y + 0.01f && !l.wordBroken;
    };
    EXPECT_TRUE(fits(layout.fontSize));
    // Tries each larger size up to the maximum, not only the next one, so a bigger size that fits
    // after a failing one is caught too. If 40 was chosen there is nothing left to try.
    for (int s = layout.fontSize + 1; s <= 40; ++s) EXPECT_FALSE(fits(s)) << "size " << s;
}

INSTANTIATE_TEST_SUITE_P(
    Words, TextWordFit,
    ::testing::Values(WordFitRow{"ShortWordInASquareButton", "SHARE", {120, 120}, 1},
                      WordFitRow{"LongWordInASquareButton", "COMPARTILHAR", {120, 120}, 1},
                      WordFitRow{"CyrillicWord", "ПОДЕЛИТЬСЯ", {120, 120}, 1},
                      // Two words may still take two lines, each whole.
                      WordFitRow{"TwoWordsWrapAtTheSpace", "FREE COINS", {120, 120}, 2},
                      // Chinese breaks between any two characters, so it is not shrunk onto one line.
                      WordFitRow{"ChineseWrapsBetweenCharacters", "分享分享", {90, 200}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, BestFitBreaksAWordOnlyWhenEvenTheSmallestSizeMust) {
    // The 26 letters are one word with no space to wrap at, and they are wider than 60 even at the
    // minimum size of 10. Keeping words whole is then impossible, and the height alone decides the
    // size.
    Text* t = Label("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {60, 200});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 40;
    const engine::TextLayout& layout = t->Layout();
    EXPECT_TRUE(layout.wordBroken);
    EXPECT_FALSE(layout.truncated);
    // Then the largest size whose lines fit the height, as before.
    auto fits = [&](int s) { return t->Generate(t->text, engine::Rect(0, 0, 60, 1e9f), s, true).height <= 200.01f; };
    EXPECT_TRUE(fits(layout.fontSize));
    EXPECT_FALSE(fits(layout.fontSize + 1));
}

TEST_F(TextTest, EmptyTextMeasuresZero) {
    Text* t = Label("", {100, 100});
    EXPECT_EQ(t->PreferredWidth(), 0);
    // Empty text has no lines at all, so its height is 0 rather than one line height.
    EXPECT_EQ(t->PreferredHeight(), 0);
    EXPECT_TRUE(t->Layout().glyphs.empty());
}

}  // namespace
}  // namespace uitest
