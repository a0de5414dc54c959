/*
 * Builds small user-interface scenes and checks single pixels of the painted result, covering
 * fills, masks, group alpha, sorting, turns, slicing, tiling, tinting and cached drawing. A
 * typical test makes a canvas, hangs images under it, calls Paint and probes the returned texture
 * with At and Near. Probe coordinates count from the lower-left corner with y upwards, like the
 * rects, while texture rows are written top row first. The fixture's renderer and harness h are
 * shared by the steps of a test, so a test that loops over cases clears each canvas before
 * building the next. The last tests compare the renderer with a second one that draws through
 * Cairo, and check its lifetime and sizes without the fixture.
 */
#include <vector>

#include "RenderFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

using engine::FillMethod;
using engine::Image;
using engine::ImageType;

// A rect covers its lower and left edges but not its upper and right ones: x from 10 up to 40
// lights pixels 10 to 39, and y from 20 up to 35 lights 20 to 34.
TEST_F(RenderTest, FlatImageCoversExactlyItsRect) {
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Box", canvas, {10, 20}, {30, 15}, Color(1, 0, 0));
    Texture t = Paint();
    // These are fatal checks because every probe below relies on one point being one pixel.
    ASSERT_EQ(t.width, kSize);
    ASSERT_EQ(t.height, kSize);
    // Corners inside, and the first pixel outside each edge.
    EXPECT_TRUE(Near(At(t, 10, 20), kRed));
    EXPECT_TRUE(Near(At(t, 39, 34), kRed));
    EXPECT_TRUE(Near(At(t, 9, 25), kBlack));
    EXPECT_TRUE(Near(At(t, 40, 25), kBlack));
    EXPECT_TRUE(Near(At(t, 20, 19), kBlack));
    EXPECT_TRUE(Near(At(t, 20, 35), kBlack));
}

// No canvas exists here, so the opposite corners can only get their blue from the background.
TEST_F(RenderTest, BackgroundShowsWhereNothingIsDrawn) {
    renderer->background = Color(0, 0, 1);
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 0, 0), kBlue));
    EXPECT_TRUE(Near(At(t, 99, 99), kBlue));
}

TEST_F(RenderTest, SpriteIsScaledWithOrWithoutItsAspect) {
    // 4 x 2 pixels: left half blue, right half green.
    auto tex = MakeTexture({{kBlue, kBlue, kGreen, kGreen}, {kBlue, kBlue, kGreen, kGreen}});
    // One probe with the colour expected there. The black probes, at y 32 and 67, lie inside the
    // rect but outside the band from 40 to 60; the ones at 41 and 58 lie just inside it.
    struct Case {
        bool preserve;
        Vector2 probe;
        Rgba want;
    };
    // A 40 x 40 rect at (30, 30): preserving the 2:1 aspect leaves a 40 x 20 band in the middle.
    const std::vector<Case> cases = {
        {true, {35, 50}, kBlue},   {true, {65, 50}, kGreen},  {true, {35, 32}, kBlack}, {true, {65, 67}, kBlack},
        {true, {60, 41}, kGreen},  {true, {40, 58}, kBlue},   {false, {35, 32}, kBlue}, {false, {65, 67}, kGreen},
        {false, {35, 67}, kBlue},  {false, {65, 32}, kGreen},
    };
    for (const Case& c : cases) {
        Object* canvas = MakeCanvas("Canvas");
        Image* img = MakeImage("Picture", canvas, {30, 30}, {40, 40});
        img->sprite = MakeSprite(tex);
        // With the aspect kept, the 4 x 2 texture fits the 40-point width at scale 10 and becomes
        // 20 high; without it, the height is stretched by 20 instead.
        img->preserveAspect = c.preserve;
        Texture t = Paint();
        EXPECT_TRUE(Near(At(t, static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.want, 8))
            << "preserve " << c.preserve << " at " << c.probe.x << "," << c.probe.y;
        // Each case has its own canvas, so the old one must go or its picture would be painted
        // together with the next.
        Clear(canvas);
    }
}

// One row of the table below: the fill settings, and the points that must be white or black with
// them.
struct FillCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    FillMethod method;
    // The meaning depends on the method. In the rows below, 0 is the bottom and 2 the top for
    // Radial360, 0 is left and 1 right for Horizontal, and 0 is the bottom and 1 the top for
    // Vertical.
    int origin;
    // Matters to the radial methods: a quarter of Radial360 from the bottom lights the lower-left
    // quadrant clockwise and the lower-right one counter-clockwise. The straight fills simply pass
    // true.
    bool clockwise;
    float amount;
    std::vector<Vector2> lit, dark;  // probes relative to the rect's centre, in points
};

// Joins the render fixture to the table, so each row gets a scene of its own and needs no
// clearing.
class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

// Radial360 turns about the centre, Radial180 about the middle of an edge and Radial90 about a
// corner. So half of a clockwise Radial90 from the lower left sweeps from the left edge to the
// diagonal, lighting (-15, 15) and leaving (15, -15) dark.
TEST_P(FillTest, FillAmountShowsOnlyItsPart) {
    const FillCase& c = GetParam();
    Object* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Fill", canvas, {30, 30}, {40, 40});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    // For a straight fill this is a share of the side: 0.25 of 40 points is 10, so a fill from the
    // left covers -20 to -10 from the centre, which lights the probe at -15 and not the one at -5.
    img->fillAmount = c.amount;
    Texture t = Paint();
    // The rect's centre is at (50, 50), so the probe (-10, -10) reads pixel (40, 40). Lit means
    // white because the image has neither a sprite nor a colour set. An empty list checks nothing,
    // which is why the Empty row relies on its dark probes.
    for (Vector2 p : c.lit) EXPECT_TRUE(Near(At(t, 50 + static_cast<int>(p.x), 50 + static_cast<int>(p.y)), kWhite, 8)) << p.x << "," << p.y;
    for (Vector2 p : c.dark) EXPECT_TRUE(Near(At(t, 50 + static_cast<int>(p.x), 50 + static_cast<int>(p.y)), kBlack, 8)) << p.x << "," << p.y;
}

// Probes sit well inside the quadrants: +-10 points from the centre of a 40-point square.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"Radial360BottomClockwiseQuarter", FillMethod::Radial360, 0, true, 0.25f, {{-10, -10}}, {{10, -10}, {10, 10}, {-10, 10}}},
        FillCase{"Radial360BottomCounterQuarter", FillMethod::Radial360, 0, false, 0.25f, {{10, -10}}, {{-10, -10}, {10, 10}, {-10, 10}}},
        FillCase{"Radial360TopClockwiseQuarter", FillMethod::Radial360, 2, true, 0.25f, {{10, 10}}, {{-10, -10}, {10, -10}, {-10, 10}}},
        FillCase{"Radial360ThreeQuarters", FillMethod::Radial360, 0, true, 0.75f, {{-10, -10}, {-10, 10}, {10, 10}}, {{10, -10}}},
        FillCase{"Radial180BottomClockwiseHalf", FillMethod::Radial180, 0, true, 0.5f, {{-10, 5}, {-15, 15}}, {{10, 5}, {15, 15}}},
        FillCase{"Radial90BottomLeftClockwiseHalf", FillMethod::Radial90, 0, true, 0.5f, {{-15, 15}}, {{15, -15}}},
        FillCase{"HorizontalLeftQuarter", FillMethod::Horizontal, 0, true, 0.25f, {{-15, 0}}, {{-5, 0}, {15, 0}}},
        FillCase{"HorizontalRightQuarter", FillMethod::Horizontal, 1, true, 0.25f, {{15, 0}}, {{5, 0}, {-15, 0}}},
        FillCase{"VerticalTopHalf", FillMethod::Vertical, 1, true, 0.5f, {{0, 10}}, {{0, -10}}},
        FillCase{"VerticalBottomHalf", FillMethod::Vertical, 0, true, 0.5f, {{0, -10}}, {{0, 10}}},
        FillCase{"Empty", FillMethod::Radial360, 0, true, 0.0f, {}, {{-10, -10}, {10, 10}}},
        FillCase{"Full", FillMethod::Radial360, 0, true, 1.0f, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Children are placed relative to the mask's rect: the bar at (10, -30) covers x 40 to 60 and y 0
// to 100 of the screen, while the mask lets through only y 30 to 70. The probes at y 25 and 75 are
// therefore on the bar but outside the mask.
TEST_F(RenderTest, MaskClipsItsSubtree) {
    Object* canvas = MakeCanvas("Canvas");
    Image* frame = MakeImage("Frame", canvas, {30, 30}, {40, 40});
    frame->GetObject()->AddComponent<engine::Mask>();
    // A red bar taller than the mask, through its middle.
    MakeImage("Bar", frame->GetObject(), {10, -30}, {20, 100}, Color(1, 0, 0));
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 50), kRed));
    EXPECT_TRUE(Near(At(t, 35, 50), kWhite));  // the mask's own graphic beside the bar
    EXPECT_TRUE(Near(At(t, 50, 25), kBlack));  // the bar below the mask is cut
    EXPECT_TRUE(Near(At(t, 50, 75), kBlack));
}

// A mask that clipped by its bounding box would pass the tips but fail at the corners. The point
// (27, 27) is 23 from the centre on both axes; that sum of 46 is beyond the diamond's reach of
// about 28.
TEST_F(RenderTest, TurnedMaskClipsByItsOutline) {
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* frame = MakeRect("Frame", canvas, {0, 0}, {40, 40});
    frame->pivot = {0.5f, 0.5f};
    frame->anchoredPosition = {50, 50};
    frame->localEulerAngles = {0, 0, 45};  // a diamond reaching 28 points from the centre
    // The test adds no image to this object, so the clipping has to come from the rect's outline
    // and not from a graphic.
    frame->GetObject()->AddComponent<engine::Mask>();
    // As a child of the frame this square turns with it. It reaches at least 50 points from the
    // centre in every direction, so it covers all the probes and a black one can only be the
    // mask's doing.
    RectTransform* fill = MakeImage("Fill", frame->GetObject(), {0, 0}, {100, 100}, Color(1, 0, 0))->GetRectTransform();
    fill->pivot = {0.5f, 0.5f};
    // Anchoring to the middle of the frame makes the zero position below put the fill's centre on
    // the frame's centre.
    fill->anchorMin = fill->anchorMax = {0.5f, 0.5f};
    fill->anchoredPosition = {0, 0};
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 50), kRed));
    EXPECT_TRUE(Near(At(t, 50, 75), kRed));  // a tip of the diamond
    EXPECT_TRUE(Near(At(t, 25, 50), kRed));
    EXPECT_TRUE(Near(At(t, 27, 27), kBlack));  // inside the bounds, outside the diamond
    EXPECT_TRUE(Near(At(t, 73, 73), kBlack));
}

// Same scene as the visible mask, with one difference: (35, 50), inside the frame but beside the
// bar, now shows the background instead of white.
TEST_F(RenderTest, HiddenMaskGraphicStillClips) {
    Object* canvas = MakeCanvas("Canvas");
    Image* frame = MakeImage("Frame", canvas, {30, 30}, {40, 40});
    frame->GetObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    MakeImage("Bar", frame->GetObject(), {10, -30}, {20, 100}, Color(1, 0, 0));
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 50), kRed));
    EXPECT_TRUE(Near(At(t, 35, 50), kBlack));
    EXPECT_TRUE(Near(At(t, 50, 25), kBlack));
}

// The expected grey is 255 times the product of the alphas, so 0.5 x 0.5 gives about 64. With the
// parent ignored only the inner 0.5 counts, which gives 128.
TEST_F(RenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
    struct Case {
        float outer, inner;
        bool ignoreParent;
        int want;  // grey level of white over black
    };
    for (const Case& c : std::vector<Case>{{1, 1, false, 255}, {0.5f, 1, false, 128}, {0.5f, 0.5f, false, 64},
                                           {0.5f, 0.5f, true, 128}, {0, 1, false, 0}}) {
        Object* canvas = MakeCanvas("Canvas");
        RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {100, 100});
        outer->GetObject()->AddComponent<engine::CanvasGroup>()->alpha = c.outer;
        RectTransform* inner = MakeRect("Inner", outer->GetObject(), {0, 0}, {100, 100});
        auto* group = inner->GetObject()->AddComponent<engine::CanvasGroup>();
        group->alpha = c.inner;
        // Set on the inner group, it cuts off the groups above and keeps the group's own alpha.
        group->ignoreParentGroups = c.ignoreParent;
        MakeImage("Box", inner->GetObject(), {40, 40}, {20, 20});
        Texture t = Paint();
        EXPECT_TRUE(Near(At(t, 50, 50), {c.want, c.want, c.want, 255}, 2)) << c.outer << " x " << c.inner;
        // The first case paints an opaque white box in the same place; left in the scene, it could
        // spoil the greys of the cases after it.
        Clear(canvas);
    }
}

// The red square covers 20 to 60 and the green one 40 to 80, so they overlap from 40 to 60. The
// canvas made first has the higher order, so painting in order of creation would put green on top.
TEST_F(RenderTest, HigherSortingOrderPaintsOnTopWhateverTheCreationOrder) {
    Object* top = MakeCanvas("Top", 5);
    MakeImage("Red", top, {20, 20}, {40, 40}, Color(1, 0, 0));
    Object* bottom = MakeCanvas("Bottom", 1);
    MakeImage("Green", bottom, {40, 40}, {40, 40}, Color(0, 1, 0));
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 50), kRed));    // overlap
    EXPECT_TRUE(Near(At(t, 70, 70), kGreen));  // green alone
    // The order is changed after a frame has been painted, so an order remembered from that frame
    // would still show red here; 0 is now below the green canvas's 1.
    top->GetComponent<engine::Canvas>()->sortingOrder = 0;
    t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 50), kGreen));
}

// Both changes work about the pivot, which is set to the middle so that the bar stays centred on
// (50, 50).
TEST_F(RenderTest, RotationAndScaleComeFromTheRectTransform) {
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* bar = MakeImage("Bar", canvas, {0, 0}, {40, 10})->GetRectTransform();
    bar->pivot = {0.5f, 0.5f};
    bar->anchoredPosition = {50, 50};
    bar->localEulerAngles = {0, 0, 90};
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 65), kWhite));  // now 10 wide and 40 tall
    EXPECT_TRUE(Near(At(t, 50, 35), kWhite));
    EXPECT_TRUE(Near(At(t, 65, 50), kBlack));
    // The turn is undone first, so that the second picture shows the scale alone.
    bar->localEulerAngles = {0, 0, 0};
    bar->localScale = {2, 2, 1};
    t = Paint();
    EXPECT_TRUE(Near(At(t, 12, 50), kWhite));  // 80 x 20 around the centre
    EXPECT_TRUE(Near(At(t, 50, 58), kWhite));
    EXPECT_TRUE(Near(At(t, 50, 62), kBlack));
}

// The turned picture is projected without perspective: a turn by an angle shrinks the side across
// the axis by the cosine, and 60 degrees gives one half.
TEST_F(RenderTest, TurnsAboutXAndYAreSeenFlatOn) {
    // Blue left half, green right half, 40 x 20 around the centre.
    auto tex = MakeTexture({{kBlue, kGreen}});
    Object* canvas = MakeCanvas("Canvas");
    // The holder has no size and sits at (50, 50), so turning it later turns the card about its
    // own middle.
    RectTransform* holder = MakeRect("Holder", canvas, {50, 50}, {0, 0});
    Image* img = MakeImage("Card", holder->GetObject(), {0, 0}, {40, 20});
    img->sprite = MakeSprite(tex);
    RectTransform* rt = img->GetRectTransform();
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    // The card's 40 points become 20, from x 40 to 60. The probes at 35 and 65 were covered by the
    // unturned card, from 30 to 70, and must now be black.
    rt->localEulerAngles = {0, 60, 0};  // half as wide
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 42, 50), kBlue, 8));
    EXPECT_TRUE(Near(At(t, 57, 50), kGreen, 8));
    EXPECT_TRUE(Near(At(t, 35, 50), kBlack));
    EXPECT_TRUE(Near(At(t, 65, 50), kBlack));
    rt->localEulerAngles = {0, 180, 0};  // seen from behind: mirrored
    t = Paint();
    EXPECT_TRUE(Near(At(t, 35, 50), kGreen, 8));
    EXPECT_TRUE(Near(At(t, 65, 50), kBlue, 8));
    // The card is set straight before its parent is turned, or the two turns would add up.
    rt->localEulerAngles = {0, 0, 0};
    // The height goes from 20 to 10, so y 45 to 55 stays covered: 53 is inside, while 57 and 43
    // are outside though the flat card would cover them.
    holder->localEulerAngles = {60, 0, 0};  // a parent's turn about x: half as tall
    t = Paint();
    EXPECT_TRUE(Near(At(t, 35, 53), kBlue, 8));
    EXPECT_TRUE(Near(At(t, 35, 57), kBlack));
    EXPECT_TRUE(Near(At(t, 35, 43), kBlack));
}

// The panel covers 20 to 80. Its borders stay two pixels wide whatever the rect's size, so the red
// corners end at 21 and begin again at 78, and the middle already shows at (23, 23).
TEST_F(RenderTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    auto sprite = PanelSprite();
    Object* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Panel", canvas, {20, 20}, {60, 60});
    img->sprite = sprite;
    img->type = ImageType::Sliced;
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 20, 20), kRed));
    EXPECT_TRUE(Near(At(t, 21, 78), kRed));
    EXPECT_TRUE(Near(At(t, 22, 20), kGreen));  // the corner stays two pixels wide
    EXPECT_TRUE(Near(At(t, 50, 21), kGreen));
    EXPECT_TRUE(Near(At(t, 78, 50), kGreen));
    EXPECT_TRUE(Near(At(t, 50, 50), kBlue));
    EXPECT_TRUE(Near(At(t, 23, 23), kBlue));
}

TEST_F(RenderTest, SlicedImageTurnedHalfWayKeepsItsCorners) {
    // Turned 180 degrees, the panel draws through the general path rather than the
    // copy made for upright panels.
    auto sprite = PanelSprite();
    Object* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Panel", canvas, {0, 0}, {60, 60});
    img->sprite = sprite;
    img->type = ImageType::Sliced;
    RectTransform* rt = img->GetRectTransform();
    // Turning about the middle puts the panel back on the same square, 20 to 80, so the corner
    // positions match those of the upright panel.
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {50, 50};
    rt->localEulerAngles = {0, 0, 180};
    Texture t = Paint();
    // The borders are only two pixels wide, so resampling can blend them with their neighbours;
    // they get a wider tolerance than the plain middle.
    EXPECT_TRUE(Near(At(t, 21, 21), kRed, 16));
    EXPECT_TRUE(Near(At(t, 78, 78), kRed, 16));
    EXPECT_TRUE(Near(At(t, 50, 21), kGreen, 16));
    EXPECT_TRUE(Near(At(t, 50, 50), kBlue));
    EXPECT_TRUE(Near(At(t, 18, 50), kBlack, 16));
}

TEST_F(RenderTest, StillScreenLooksTheSameOnceItsPartsAreCached) {
    // The first frame scales sprites as it draws; later frames copy surfaces made at the drawn size.
    std::vector<std::vector<Rgba>> rows(8, std::vector<Rgba>(8));
    // Red grows with the column and green with the row from the top, so a mirrored, shifted or
    // swapped part changes the colour that a probe sees.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows[y][x] = {x * 32, y * 32, 128, 255};
    auto tex = MakeTexture(rows);
    auto panel = std::make_shared<engine::Sprite>(*MakeSprite(tex));
    panel->border = {3, 3, 3, 3};
    Object* canvas = MakeCanvas("Canvas");
    Image* a = MakeImage("Stretched", canvas, {5, 5}, {40, 60});
    a->sprite = MakeSprite(tex);
    Image* b = MakeImage("Panel", canvas, {50, 10}, {45, 70}, Color(1, 0.5f, 1, 0.8f));
    b->sprite = panel;
    b->type = ImageType::Sliced;
    Image* c = MakeImage("Faded", canvas, {10, 70}, {30, 25}, Color(0.5f, 1, 1, 0.5f));
    c->sprite = MakeSprite(tex);
    Texture first = Paint();
    // This frame in between gives the renderer the chance to make its surfaces, so that the third
    // can be drawn from them.
    Paint();
    Texture third = Paint();
    // Shows that surfaces were really kept; without them the comparison below would set two equal
    // ways of drawing side by side.
    EXPECT_GT(renderer->CachedSurfaces(), 2u);
    // Each corner of the panel shows its own corner of the texture, tinted and at 80 %.
    for (const Texture* t : {&first, &third}) {
        // Upper left of the texture is (0, 0, 128). The tint leaves blue alone and the alpha of
        // 0.8 over black makes it 102. The lower right is (224, 224, 128): red becomes 179, and
        // green, halved by the tint, becomes 90.
        EXPECT_TRUE(Near(At(*t, 50, 79), {0, 0, 102, 255}, 4));
        EXPECT_TRUE(Near(At(*t, 94, 10), {179, 90, 102, 255}, 4));
        EXPECT_TRUE(Near(At(*t, 94, 79), {179, 0, 102, 255}, 4));
    }
    int worst = 0;
    // The bytes are promoted to int before the subtraction, so a negative difference is kept for
    // abs instead of wrapping round.
    for (size_t i = 0; i < first.pixels.size(); ++i) worst = std::max(worst, std::abs(first.pixels[i] - third.pixels[i]));
    // The largest difference of any single byte is limited, not the average, so one misplaced edge
    // pixel is enough to fail. The allowance of 2 leaves room for rounding.
    EXPECT_LE(worst, 2);
}

// The sprite is drawn one pixel to a point, so tiles start at every second pixel. At (13, 13) the
// offset of 3 is odd on both axes, which is the upper-right pixel, green; at (16, 14) the offsets
// 6 and 4 are even, which is the lower-left one, blue.
TEST_F(RenderTest, TiledImageRepeatsItsSpriteFromTheLowerLeftCorner) {
    // Red, green over blue, white: the bottom row of each tile is blue, white.
    auto tex = MakeTexture({{kRed, kGreen}, {kBlue, kWhite}});
    Object* canvas = MakeCanvas("Canvas");
    // Both sides are odd while a tile is 2 x 2, so the last column and the top row hold tiles cut
    // in half.
    Image* img = MakeImage("Floor", canvas, {10, 10}, {7, 5}, Color(1, 1, 1));
    img->sprite = MakeSprite(tex);
    img->type = ImageType::Tiled;
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 10, 10), kBlue));
    EXPECT_TRUE(Near(At(t, 11, 10), kWhite));
    EXPECT_TRUE(Near(At(t, 10, 11), kRed));
    EXPECT_TRUE(Near(At(t, 13, 13), kGreen));
    EXPECT_TRUE(Near(At(t, 16, 14), kBlue));  // the last, cut tiles
    EXPECT_TRUE(Near(At(t, 17, 12), kBlack));
    EXPECT_TRUE(Near(At(t, 12, 15), kBlack));
}

// The tint multiplies channel by channel: white takes the tint itself, and red keeps only the
// tint's red share, 255 x 0.5, about 128. The probes at 10 and 90 stay far from the seam at 50,
// where the two colours meet.
TEST_F(RenderTest, ImageColourTintsItsSprite) {
    auto tex = MakeTexture({{kWhite, {255, 0, 0, 255}}});
    Object* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Picture", canvas, {0, 40}, {100, 20}, Color(0, 1, 0));
    img->sprite = MakeSprite(tex);
    Image* half = MakeImage("Half", canvas, {0, 0}, {100, 20}, Color(0.5f, 1, 1));
    half->sprite = MakeSprite(tex);
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 10, 50), kGreen));
    EXPECT_TRUE(Near(At(t, 90, 50), kBlack));  // red times green
    EXPECT_TRUE(Near(At(t, 10, 10), {128, 255, 255, 255}));
    EXPECT_TRUE(Near(At(t, 90, 10), {128, 0, 0, 255}));
}

TEST_F(RenderTest, RawImageShowsItsUvRect) {
    auto tex = MakeTexture({{kBlue, kGreen}});
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Raw", canvas, {0, 0}, {100, 100});
    auto* raw = rt->GetObject()->AddComponent<engine::RawImage>();
    raw->texture = tex;
    // Given in fractions of the texture: it starts halfway across and is half as wide, which
    // selects the green pixel alone.
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 60, 50), kGreen));
    EXPECT_TRUE(Near(At(t, 95, 50), kGreen));
}

TEST_F(RenderTest, ARawImageFilledAgainInPlaceShowsItsNewPixels) {
    // A view painted every frame hands over the same texture with new pixels; some turn see-through.
    auto tex = std::make_shared<Texture>(*MakeTexture({{kBlue, kBlue}}));
    Object* canvas = MakeCanvas("Canvas");
    // White, so that a see-through pixel can be told from a black one.
    renderer->background = Color(1, 1, 1);
    auto* raw = MakeRect("Raw", canvas, {0, 0}, {100, 100})->GetObject()->AddComponent<engine::RawImage>();
    raw->texture = tex;
    // The texture has to be painted once before it changes, so that the renderer has already
    // worked with the old pixels.
    EXPECT_TRUE(Near(At(Paint(), 25, 50), kBlue));
    // Colours are written with straight alpha and seen over white: red at alpha 128 lets 255 - 128
    // = 127 of the white's green and blue through. The rows go from opaque to see-through, then to
    // half, and back to opaque.
    const struct {
        Rgba left, right, seenLeft, seenRight;
    } cases[] = {
        {kGreen, kRed, kGreen, kRed},
        {{0, 0, 0, 0}, kRed, kWhite, kRed},
        {{255, 0, 0, 128}, kGreen, {255, 127, 127, 255}, kGreen},
        {kBlue, kBlue, kBlue, kBlue},
    };
    for (const auto& c : cases) {
        // The texture is 2 x 1 with four bytes to a pixel, so index 0 is the left pixel and index
        // 1 the right one, four bytes further on.
        for (int i = 0; i < 2; ++i) {
            const Rgba& v = i ? c.right : c.left;
            uint8_t* p = tex->pixels.data() + i * 4;
            p[0] = static_cast<uint8_t>(v.r), p[1] = static_cast<uint8_t>(v.g), p[2] = static_cast<uint8_t>(v.b);
            p[3] = static_cast<uint8_t>(v.a);
        }
        // The bytes were written through a bare pointer while the object and its size stayed the
        // same, so the stamp has to be touched after the writing and before the next frame.
        tex->stamp.Touch();
        Texture t = Paint();
        EXPECT_TRUE(Near(At(t, 10, 50), c.seenLeft, 2)) << c.left;
        EXPECT_TRUE(Near(At(t, 90, 50), c.seenRight, 2)) << c.right;
    }
}

// A 4 x 4 texture needs 64 bytes and this one has 3. Both kinds of image then show their own
// colour over the whole rect.
TEST_F(RenderTest, BrokenTextureDrawsAsAFlatShapeInsteadOfFailing) {
    auto broken = std::make_shared<Texture>();
    broken->width = 4;
    broken->height = 4;
    broken->pixels = {1, 2, 3};  // truncated
    Object* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Picture", canvas, {10, 10}, {20, 20}, Color(0, 0, 1));
    img->sprite = MakeSprite(broken);
    RectTransform* rt = MakeRect("Raw", canvas, {60, 10}, {20, 20});
    auto* raw = rt->GetObject()->AddComponent<engine::RawImage>();
    raw->texture = broken;
    raw->color = Color(0, 1, 0);
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 20, 20), kBlue));
    EXPECT_TRUE(Near(At(t, 70, 20), kGreen));
}

// The scale is the smaller of the two ratios, here 1 by height, so the 100 x 100 screen takes
// pixels 50 to 149 and leaves a bar of 50 on each side.
TEST_F(RenderTest, ScreenOfAnotherAspectIsFittedAndCentred) {
    renderer->Resize(200, 100);
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Full", canvas, {0, 0}, {100, 100});
    MakeImage("Outside", canvas, {-60, 0}, {50, 100}, Color(1, 0, 0));  // off the screen to the left
    Texture t = Paint();
    ASSERT_EQ(t.width, 200);
    EXPECT_TRUE(Near(At(t, 49, 50), kBlack));  // the bar beside the screen shows nothing
    EXPECT_TRUE(Near(At(t, 50, 50), kWhite));
    EXPECT_TRUE(Near(At(t, 149, 50), kWhite));
    EXPECT_TRUE(Near(At(t, 150, 50), kBlack));
}

TEST_F(RenderTest, SnapshotIsStraightAlphaOverATransparentBackground) {
    renderer->background = Color::Clear();
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Glass", canvas, {0, 0}, {50, 100}, Color(1, 0.5f, 0, 0.5f));
    Texture t = Paint();
    // Straight alpha keeps the colour undimmed beside its alpha; multiplied in, it would read
    // about (128, 64, 0, 128). Dividing the alpha back out costs some rounding, hence the
    // tolerance.
    EXPECT_TRUE(Near(At(t, 10, 50), {255, 128, 0, 128}, 3));
    EXPECT_TRUE(Near(At(t, 90, 50), {0, 0, 0, 0}, 0));
}

TEST_F(RenderTest, InactiveObjectsAndDetachedRenderersPaintNothing) {
    Object* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Box", canvas, {0, 0}, {100, 100});
    img->GetObject()->SetActive(false);
    Texture t = Paint();
    EXPECT_TRUE(Near(At(t, 50, 50), kBlack));
    img->GetObject()->SetActive(true);
    // The box is active again before the renderer is detached, so black after the next frame means
    // that the frame no longer reaches the renderer. The direct Render call further down still
    // draws the box.
    renderer->Detach();
    t = Paint();  // the frame runs, but nothing is painted any more
    EXPECT_TRUE(Near(At(t, 50, 50), kBlack));
    renderer->Render();
    EXPECT_TRUE(Near(At(renderer->Snapshot(), 50, 50), kWhite));
}

// The renderer draws opaque sprites scaled onto whole pixels with its own filter (on
// the first frame straight into the picture, later from surfaces made at the drawn
// size) and upright glyphs straight into the picture; the picture must be Cairo's to
// the bit, at any scale of the screen, with or without alpha in the frame, through
// masks and letterboxing.
TEST_F(RenderTest, OwnDrawingDrawsWhatCairoDraws) {
    // Makes a repeatable opaque picture: the same seed gives the same pixels, as unsigned
    // arithmetic wraps in a defined way. The lowest byte of the seed is left out because it varies
    // least well in a generator of this kind.
    auto noise = [](int w, int h, uint32_t seed) {
        std::vector<std::vector<Rgba>> rows(static_cast<size_t>(h), std::vector<Rgba>(static_cast<size_t>(w)));
        for (auto& row : rows)
            for (Rgba& c : row) {
                seed = seed * 1664525u + 1013904223u;
                c = {static_cast<int>(seed >> 24), static_cast<int>(seed >> 16 & 0xff), static_cast<int>(seed >> 8 & 0xff), 255};
            }
        return MakeTexture(rows);
    };
    Object* canvas = MakeCanvas("Canvas");
    MakeImage("Backdrop", canvas, {0, 0}, {100, 100})->sprite = MakeSprite(noise(16, 16, 1));
    Image* window = MakeImage("Window", canvas, {7, 9}, {31, 37});
    window->GetObject()->AddComponent<engine::Mask>();
    // The portrait sticks out of the 31 x 37 window on all four sides, so the mask cuts each edge.
    // Its 36 x 45 rect has the texture's own proportions, 40 to 50, so keeping the aspect leaves
    // no bands.
    Image* face = MakeImage("Portrait", window->GetObject(), {-3, -2}, {36, 45});
    face->sprite = MakeSprite(noise(40, 50, 2));
    face->preserveAspect = true;
    MakeImage("Tinted", canvas, {45, 8}, {23, 19}, Color(0.9f, 0.6f, 0.3f))->sprite = MakeSprite(noise(9, 7, 3));
    // A region inside its texture samples the texture's own pixels beyond its edges.
    auto region = std::make_shared<engine::Sprite>(*MakeSprite(noise(20, 20, 4)));
    // Leaves texture pixels around the region on every side, so a filter that stopped at the
    // region's edge would give other colours there.
    region->rect = engine::Rect(3, 5, 11, 9);
    MakeImage("Region", canvas, {70, 5}, {27, 31})->sprite = region;
    auto panel = std::make_shared<engine::Sprite>(*MakeSprite(noise(12, 12, 5)));
    panel->border = {3, 4, 3, 2};
    // Two panels share one sprite and one size and differ only in position, at x 45 and 71.
    for (int i = 0; i < 2; ++i) {
        Image* p = MakeImage("Panel", canvas, {45.0f + i * 26.0f, 50}, {24, 41});
        p->sprite = panel;
        p->type = ImageType::Sliced;
    }
    MakeImage("Faded", canvas, {10, 60}, {30, 30}, Color(1, 1, 1, 0.6f))->sprite = MakeSprite(noise(8, 8, 6));
    // Goes from 30 x 20 pixels down to 9 x 7, so that reduction is compared as well as
    // enlargement.
    MakeImage("Shrunk", canvas, {10, 50}, {9, 7})->sprite = MakeSprite(noise(30, 20, 7));
    struct Label {
        const char* text;
        Object* parent;
        Vector2 at, size;
        int fontSize;
        Color color;
    };
    // Over the sprites, in colours with and without alpha, bold, and one cut by the window's mask.
    const Label labels[] = {{"Player 12", canvas, {4, 80}, {90, 18}, 13, Color(0, 0, 0)},
                            {"<b>87</b> <color=#ffcc00>gold</color>", canvas, {40, 20}, {60, 30}, 17, Color(1, 1, 1)},
                            {"fade", canvas, {60, 60}, {40, 20}, 11, Color(0.2f, 0.9f, 0.5f, 0.45f)},
                            {"Wg", window->GetObject(), {18, 10}, {40, 40}, 30, Color(0.9f, 0.1f, 0.2f)}};
    for (const Label& l : labels) {
        auto* t = MakeRect("Label", l.parent, l.at, l.size)->GetObject()->AddComponent<engine::Text>();
        t->text = l.text;
        t->fontSize = l.fontSize;
        t->color = l.color;
    }

    struct Case {
        int width, height;
        Color background;
    };
    // The sizes give scales of 1, 1.7 and 0.77, the last two with bars of 30 pixels at the sides
    // and 27 above and below. The last background is fully transparent, so alpha is compared too.
    const std::vector<Case> cases = {{100, 100, Color::Black()}, {230, 170, Color(0.2f, 0.3f, 0.4f)}, {77, 131, Color(0, 0, 0, 0)}};
    for (const Case& c : cases) {
        renderer->Resize(c.width, c.height);
        engine::Renderer cairo(c.width, c.height);
        cairo.DrawAllWithCairo(true);
        // Both renderers hang on the same engine, so a single h.Frame() has them draw the same
        // state of the scene.
        cairo.Attach(h.Engine());
        renderer->background = cairo.background = c.background;
        // The first frame scales as it draws; the later ones copy what the second one made.
        for (int frame = 0; frame < 3; ++frame) {
            // The scene does not change between frames, so both are invalidated to have the whole
            // picture painted again each time.
            renderer->Invalidate();
            cairo.Invalidate();
            h.Frame();
            Texture mine = renderer->Snapshot(), theirs = cairo.Snapshot();
            // Fatal, because the loop below indexes both pictures by the size of the first.
            ASSERT_EQ(mine.pixels.size(), theirs.pixels.size());
            size_t differing = 0;
            for (size_t i = 0; i < mine.pixels.size(); ++i) differing += mine.pixels[i] != theirs.pixels[i];
            EXPECT_EQ(differing, 0u) << c.width << " x " << c.height << ", frame " << frame;
        }
        // This renderer ends with the loop's body while the engine lives on, so it leaves the
        // engine first.
        cairo.Detach();
    }
}

// The renderer is declared outside the block, so the harness and its engine are destroyed first.
// Their end must leave the renderer detached, and both a later Render and the renderer's own
// destruction must do without an engine.
TEST(RendererLifetimeTest, OutlivingItsEngineIsSafe) {
    auto renderer = std::make_unique<engine::Renderer>(10, 10);
    {
        test::Harness h;
        renderer->Attach(h.Engine());
        h.Frame();
        EXPECT_TRUE(renderer->Attached());
    }
    EXPECT_FALSE(renderer->Attached());
    renderer->Render();  // no engine: the background only
    renderer.reset();
}

// A refused size returns false and leaves the old one in place, as the width of 10 shows. An
// accepted one takes effect at once, even with no engine attached: 20 x 30 pixels at four bytes
// each make 2400.
TEST(RendererLifetimeTest, RefusesSizesItCannotHold) {
    engine::Renderer r(10, 10);
    EXPECT_FALSE(r.Resize(0, 10));
    EXPECT_FALSE(r.Resize(10, engine::Renderer::kMaxSide + 1));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_TRUE(r.Resize(20, 30));
    EXPECT_EQ(r.Snapshot().pixels.size(), 20u * 30u * 4u);
}

}  // namespace
}  // namespace rendertest
