/*
 * Checks that the renderer paints a frame again only where something changed, and that the result
 * still matches a picture painted whole. SetUp builds a small scene and paints it once, so a test
 * body starts from a settled picture. The tests change the scene, call Paint, then read Paints()
 * for the running count and Painted() for the boxes of that frame. FromScratch gives the reference
 * picture, and Differences compares the two with a little room for rounding.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

using engine::Image;
using engine::PixelBox;

// A pixel lying in two boxes counts twice, so the sum can exceed the area really covered.
int64_t AreaOf(const std::vector<PixelBox>& boxes) {
    int64_t a = 0;
    for (const PixelBox& b : boxes) a += b.Area();
    return a;
}

// Pixels that differ between two pictures of one size by more than the rounding
// between a picture drawn directly and one copied from the renderer's kept surfaces.
int Differences(const Texture& a, const Texture& b) {
    constexpr int kRounding = 4;
    // -1 fails the callers' check against 0, so pictures of unequal size can't pass as equal.
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (std::abs(a.pixels[i + k] - b.pixels[i + k]) > kRounding) {
                ++n;
                // One channel out of range is enough; leaving here keeps the count in pixels, not
                // channels.
                break;
            }
    return n;
}

class RepaintTest : public RenderTest {
protected:
    // A few shapes and a text, painted once.
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        back = MakeImage("Back", canvas, {0, 0}, {100, 100}, Color(0.2f, 0.2f, 0.3f));
        left = MakeImage("Left", canvas, {10, 10}, {20, 20}, Color(1, 0, 0));
        right = MakeImage("Right", canvas, {60, 60}, {20, 20}, Color(0, 1, 0));
        label = MakeRect("Label", canvas, {10, 70}, {40, 20})->GetObject()->AddComponent<engine::Text>();
        label->text = "Hi";
        label->fontSize = 12;
        Paint();
    }

    // What a renderer painting everything from scratch shows now.
    Texture FromScratch() {
        // Render() is called directly, without h.Frame(), so taking the reference doesn't run
        // another harness frame. The fixture renderer's background isn't copied over; Back covers
        // the whole screen, so it makes no difference to the picture.
        engine::Renderer fresh(kSize, kSize);
        fresh.Render();
        return fresh.Snapshot();
    }

    Object* canvas = nullptr;
    Image* back = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(RepaintTest, AFrameWhereNothingChangedPaintsNothing) {
    const Texture before = renderer->Snapshot();
    const uint64_t paints = renderer->Paints();
    for (int i = 0; i < 3; ++i) {
        Texture now = Paint();
        EXPECT_TRUE(renderer->Painted().empty()) << "frame " << i;
        EXPECT_EQ(renderer->Paints(), paints);
        EXPECT_EQ(Differences(now, before), 0);
    }
}

TEST_F(RepaintTest, AChangePaintsOnlyAroundItAndLooksAsIfAllWerePainted) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool small;  // the painted part is a small share of the picture
    };
    auto tex = MakeTexture({{kBlue, kGreen}, {kGreen, kBlue}});
    // MakeTexture returns a const texture, so editing in place needs a writable copy. Its first
    // pixel is blue (0, 0, 255), and writing 255 to byte 0 makes it (255, 0, 255).
    auto picture = std::make_shared<Texture>(*tex);
    // The cases run in order on one scene and their changes pile up: "fill" works on the sprite an
    // earlier case set, and Right stays hidden after "hidden". Reordering them changes what each
    // one tests.
    const std::vector<Case> cases = {
        {"colour", [&] { left->color = Color(0, 0, 1); }, true},
        {"moved", [&] { left->GetRectTransform()->anchoredPosition = {14, 12}; }, true},
        {"resized", [&] { right->GetRectTransform()->sizeDelta = {25, 10}; }, true},
        {"sprite", [&] { left->sprite = MakeSprite(tex); }, true},
        {"pixels changed in place", [&] {
             picture->pixels[0] = 255;
             picture->stamp.Touch();
         }, true},
        {"fill", [&] {
             left->type = engine::ImageType::Filled;
             left->SetFillAmount(0.4f);
         }, true},
        {"text", [&] { label->text = "Ho"; }, true},
        {"hidden", [&] { right->GetObject()->SetActive(false); }, true},
        {"added", [&] { MakeImage("New", canvas, {40, 40}, {8, 8}, Color(1, 1, 1)); }, true},
        {"group alpha", [&] { left->GetObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f; }, true},
        {"order", [&] { left->GetObject()->SetAsFirstSibling(); }, false},
        {"background", [&] { renderer->background = Color(1, 1, 1); }, false},
    };
    for (const Case& c : cases) {
        // The picture must be on screen before its bytes change, or the counted paint would come
        // from the new sprite instead. The match is by name, so rename the case in both places.
        if (std::string(c.name) == "pixels changed in place") {
            left->sprite = MakeSprite(picture);
            Paint();
        }
        c.change();
        const uint64_t paints = renderer->Paints();
        Texture now = Paint();
        EXPECT_EQ(renderer->Paints(), paints + 1) << c.name;
        ASSERT_FALSE(renderer->Painted().empty()) << c.name;
        if (c.small) {
            // The limit is 100 * 100 / 4 = 2500 pixels. "moved" shifts a 20 x 20 square by (4, 2),
            // and its old and new places fit in 24 x 22 = 528.
            EXPECT_LT(AreaOf(renderer->Painted()), kSize * kSize / 4) << c.name;
        }
        EXPECT_EQ(Differences(now, FromScratch()), 0) << c.name;
        // And settles again.
        Paint();
        EXPECT_TRUE(renderer->Painted().empty()) << c.name;
    }
}

TEST_F(RepaintTest, AnAnimationPaintsEveryFrameItMoves) {
    engine::RectTransform* rt = left->GetRectTransform();
    auto tween = engine::Tweens::AnchorPos(rt, {50, 10}, 0.5f);
    const uint64_t start = renderer->Paints();
    int frames = 0;
    // The cap of 100 frames ends the loop even if the tween never arrives.
    while (rt->anchoredPosition.x < 50 && frames < 100) {
        Paint();
        ++frames;
        if (rt->anchoredPosition.x < 50) {
            EXPECT_FALSE(renderer->Painted().empty()) << "frame " << frames;
        }
    }
    // The frame that reaches x = 50 isn't checked for painting above, so it isn't counted on here
    // either.
    EXPECT_GE(renderer->Paints() - start, static_cast<uint64_t>(frames - 1));
    EXPECT_EQ(Differences(renderer->Snapshot(), FromScratch()), 0);
    // The first of these two frames may still paint; only the second has to be empty.
    Paint();
    Paint();
    EXPECT_TRUE(renderer->Painted().empty());
}

TEST_F(RepaintTest, InvalidateAndResizeRepaintEverything) {
    renderer->Invalidate();
    Paint();
    ASSERT_EQ(renderer->Painted().size(), 1u);
    EXPECT_EQ(renderer->Painted()[0], (PixelBox{0, 0, kSize, kSize}));
    ASSERT_TRUE(renderer->Resize(kSize / 2, kSize / 2));
    Paint();
    // Stops the test on an empty list, since the next line reads element 0.
    ASSERT_EQ(renderer->Painted().size(), 1u);
    EXPECT_EQ(renderer->Painted()[0], (PixelBox{0, 0, kSize / 2, kSize / 2}));
}

}  // namespace
}  // namespace rendertest
