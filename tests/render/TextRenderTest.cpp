#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/render/GlyphCache.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFallback.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

using engine::Text;
using engine::TextAnchor;

// Bounds of the pixels brighter than a threshold in a channel, in screen points (y up).
struct Ink {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool Any() const { return x1 >= 0; }
};

Ink FindInk(const Texture& t, int channel = -1, int threshold = 100) {
    Ink ink;
    for (int row = 0; row < t.height; ++row)
        for (int x = 0; x < t.width; ++x) {
            const uint8_t* p = t.pixels.data() + (static_cast<size_t>(row) * t.width + x) * 4;
            int v = channel < 0 ? std::max({p[0], p[1], p[2]}) : p[channel];
            if (v <= threshold) continue;
            int y = t.height - 1 - row;
            ink.x0 = std::min(ink.x0, x);
            ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y);
            ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

class TextRenderTest : public RenderTest {
protected:
    Text* MakeText(const std::string& s, Vector2 lowerLeft, Vector2 size, int fontSize = 20) {
        Object* canvas = MakeCanvas("Canvas");
        Text* t = MakeRect("Label", canvas, lowerLeft, size)->GetObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
};

// DejaVu Sans capitals stand 0.729 em tall on the baseline.
constexpr float kCapHeight = 0.729f;

TEST_F(TextRenderTest, GlyphsLandWhereTheLayoutMeasuredThem) {
    Text* t = MakeText("HHHH", {10, 40}, {80, 40});
    ASSERT_TRUE(t->GetFont().HasOutlines()) << "the DejaVu Sans font is needed";
    Texture img = Paint();
    const engine::TextLayout& layout = t->Layout();
    ASSERT_EQ(layout.glyphs.size(), 4u);
    const float left = 10 + layout.glyphs.front().x;
    const float right = 10 + layout.glyphs.back().x + layout.glyphs.back().advance;
    const float baseline = 40 + layout.lines[0].baseline;
    Ink ink = FindInk(img);
    ASSERT_TRUE(ink.Any());
    // Ink stays inside the advances and fills them but for the side bearings (about 2 points at 20).
    EXPECT_GE(ink.x0, left);
    EXPECT_LE(ink.x0, left + 3);
    EXPECT_LE(ink.x1 + 1, right);
    EXPECT_GE(ink.x1 + 1, right - 3);
    // Capitals sit on the baseline and reach the cap height.
    EXPECT_NEAR(ink.y0, baseline, 1.0);
    EXPECT_NEAR(ink.y1 + 1, baseline + kCapHeight * 20, 1.5);
    EXPECT_NEAR(right - left, t->PreferredWidth(), 0.5);
}

TEST_F(TextRenderTest, AlignmentMovesTheInkWithTheMeasuredLines) {
    Text* t = MakeText("HH", {0, 0}, {100, 100});
    t->alignment = TextAnchor::MiddleCenter;
    Ink ink = FindInk(Paint());
    ASSERT_TRUE(ink.Any());
    EXPECT_NEAR((ink.x0 + ink.x1 + 1) / 2.0, 50.0, 1.5);
    t->alignment = TextAnchor::LowerRight;
    ink = FindInk(Paint());
    const float baseline = t->Layout().lines[0].baseline;
    EXPECT_NEAR(ink.y0, baseline, 1.0);
    EXPECT_GE(ink.x1, 96);
    EXPECT_LE(ink.x1, 99);
}

TEST_F(TextRenderTest, RichTextColoursAndSizesTheirOwnGlyphs) {
    Text* t = MakeText("<color=#ff0000>HH</color><color=#00ff00ff>HH</color>", {0, 40}, {100, 40});
    Texture img = Paint();
    Ink red = FindInk(img, 0), green = FindInk(img, 1);
    ASSERT_TRUE(red.Any());
    ASSERT_TRUE(green.Any());
    const auto& g = t->Layout().glyphs;
    ASSERT_EQ(g.size(), 4u);
    EXPECT_LT(red.x1, g[2].x);
    EXPECT_GE(green.x0, g[2].x);

    t->text = "<size=30>H</size>H";
    t->color = Color(1, 1, 1);
    img = Paint();
    const auto& g2 = t->Layout().glyphs;
    ASSERT_EQ(g2.size(), 2u);
    // Crop each glyph's column: the big one stands 30 * 0.729 tall, the small one 20 * 0.729.
    Texture leftPart = img, rightPart = img;
    for (int row = 0; row < img.height; ++row)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* l = leftPart.pixels.data() + (static_cast<size_t>(row) * img.width + x) * 4;
            uint8_t* r = rightPart.pixels.data() + (static_cast<size_t>(row) * img.width + x) * 4;
            if (x >= g2[1].x) std::fill(l, l + 3, 0);
            else std::fill(r, r + 3, 0);
        }
    Ink big = FindInk(leftPart), small = FindInk(rightPart);
    EXPECT_NEAR(big.y1 - big.y0 + 1, 30 * kCapHeight, 1.5);
    EXPECT_NEAR(small.y1 - small.y0 + 1, 20 * kCapHeight, 1.5);
    EXPECT_EQ(big.y0, small.y0);  // one baseline
}

TEST_F(TextRenderTest, TurnedTextTurnsItsGlyphs) {
    Text* t = MakeText("HHHH", {0, 0}, {80, 30});
    RectTransform* rt = t->GetRectTransform();
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {50, 50};
    Ink flat = FindInk(Paint());
    rt->localEulerAngles = {0, 0, 90};
    Ink turned = FindInk(Paint());
    ASSERT_TRUE(flat.Any());
    ASSERT_TRUE(turned.Any());
    EXPECT_NEAR(turned.x1 - turned.x0, flat.y1 - flat.y0, 1.5);
    EXPECT_NEAR(turned.y1 - turned.y0, flat.x1 - flat.x0, 1.5);
}

TEST_F(TextRenderTest, TextColourTintAndGroupAlphaCombine) {
    Text* t = MakeText("HHHH", {0, 40}, {100, 40}, 30);
    t->color = Color(1, 0, 0, 0.5f);
    Texture img = Paint();
    // The brightest red is half of full red over black, nothing in green or blue.
    int maxR = 0, maxG = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        maxR = std::max<int>(maxR, img.pixels[i]);
        maxG = std::max<int>(maxG, img.pixels[i + 1]);
    }
    EXPECT_NEAR(maxR, 128, 3);
    EXPECT_EQ(maxG, 0);
}

// The text of a key in a language file the app ships.
std::string ShippedText(const std::string& language, const std::string& key) {
    std::ifstream in(std::string(QORV_TEST_RESOURCES_DIR) + "/Localization/" + language + ".json");
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) return {};
    const auto& keys = file["Keys"];
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return file["Values"][i].get<std::string>();
    return {};
}

// Pixels whose brightness differs by more than a quarter between two pictures.
int DifferingPixels(const Texture& a, const Texture& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
        if (std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])) > 64) ++n;
    return n;
}

TEST_F(TextRenderTest, ChineseTextsDrawTheirOwnGlyphsWhereTheyWereMeasured) {
    ASSERT_TRUE(engine::FallbackFont()) << "the Droid Sans Fallback font is needed";
    const std::string ok = ShippedText("Chinese", "Ok");  // two characters
    const std::string offline = ShippedText("Chinese", "NoInternet");
    ASSERT_EQ(ok.size(), 6u) << ok;
    ASSERT_FALSE(offline.empty());

    // Each character on its own, and one no font has: that one is the missing-glyph box.
    Text* t = MakeText(ok.substr(0, 3), {10, 10}, {80, 80}, 60);
    Texture first = Paint();
    t->text = ok.substr(3, 3);
    Texture second = Paint();
    t->text = "\U0010FFFD";
    Texture box = Paint();
    for (const Texture* img : {&first, &second, &box}) EXPECT_TRUE(FindInk(*img).Any());
    EXPECT_GT(DifferingPixels(first, second), 100) << "two characters drawn alike";
    EXPECT_GT(DifferingPixels(first, box), 100) << "the first character is a box";
    EXPECT_GT(DifferingPixels(second, box), 100) << "the second character is a box";

    // A whole text: its ink fills the advances the layout measured for it.
    t->fontSize = 16;
    t->text = offline;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    Texture line = Paint();
    const engine::TextLayout& layout = t->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_FALSE(layout.glyphs.empty());
    const float left = 10 + layout.glyphs.front().x;
    const float right = 10 + layout.glyphs.back().x + layout.glyphs.back().advance;
    float widths = 0;
    for (const auto& g : layout.glyphs) widths += engine::FallbackFont()->Advance(g.codepoint, 16);
    EXPECT_NEAR(t->PreferredWidth(), widths, 0.05);
    EXPECT_GT(widths, 0.9f * 16 * static_cast<float>(layout.glyphs.size()));  // full-width characters
    Ink ink = FindInk(line);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.x0, left - 1);
    EXPECT_LE(ink.x0, left + 3);
    EXPECT_LE(ink.x1 + 1, right + 1);
    EXPECT_GE(ink.x1 + 1, right - 3);
}

// A frame makes the bitmaps of the glyphs it draws, all of them before it paints, and
// none for text that shows nothing: a fresh renderer without that text makes as many.
TEST_F(TextRenderTest, AFrameMakesTheGlyphsItDrawsAndNoOthers) {
    MakeText("abcdefghijklm", {2, 75}, {98, 20}, 11);
    MakeText("nopqrstuvwxyz", {2, 55}, {98, 20}, 11);
    Text* hidden = MakeText("QQQ", {2, 30}, {98, 20}, 11);
    hidden->color.a = 0;
    Text* inactive = MakeText("ZZZ", {2, 5}, {98, 20}, 11);
    inactive->GetObject()->SetActive(false);
    Ink ink = FindInk(Paint());
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.y0, 50);
    const size_t made = renderer->CachedGlyphs();
    EXPECT_GE(made, 26u);  // each letter once, at the quarter pixel its pen stands on
    EXPECT_LE(made, 26u * engine::GlyphCache::kSteps);
    renderer->Invalidate();
    Paint();
    EXPECT_EQ(renderer->CachedGlyphs(), made);  // a repaint finds them all

    Clear(hidden->GetObject()->Parent());
    Clear(inactive->GetObject()->Parent());
    renderer = std::make_unique<engine::Renderer>(kSize, kSize);
    renderer->Attach(h.Engine());
    Paint();
    EXPECT_EQ(renderer->CachedGlyphs(), made);
}

TEST_F(TextRenderTest, EmptyAndWhitespaceTextDrawNothing) {
    Text* t = MakeText("", {0, 0}, {100, 100});
    EXPECT_FALSE(FindInk(Paint()).Any());
    t->text = "   \n  ";
    EXPECT_FALSE(FindInk(Paint()).Any());
}

}  // namespace
}  // namespace rendertest
