/*
 * Checks how anchors, pivot, offset and size turn into a rectangle, and how that rectangle maps to
 * the world and back. Most expectations are read directly after the fields are set, without a
 * frame, so the geometry has to be worked out on demand. World units are screen pixels here, with
 * the 800 x 600 root canvas centred on (400, 300).
 */
#include <string>

#include "engine/ui/RectTransform.h"

#include "UiFixture.h"
#include "support/CaseName.h"

namespace uitest {
namespace {

using engine::Rect;

// Size is the anchor span times the parent's size plus sizeDelta, and the local rectangle starts
// at minus pivot times size. For "stretch width, top" that is 400 + 0 by 0 + 30, starting at
// (-200, -30). The pivot then sits at the anchor point plus anchoredPosition: the parent's top,
// 100, less 10 gives 90.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectRect;         // local rectangle
    Vector2 expectLocalPos;  // pivot in the parent's space (parent rect 400 x 200 centred)
};

// Parent: 400 x 200 with its pivot in the middle, so its local rect is (-200, -100, 400, 200).
const RectCase kCases[] = {
    {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
    {"centre offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {-50, -25, 100, 50}, {30, -20}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {100, 50}, {0, 0, 100, 50}, {-190, -95}},
    {"upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {-100, -50, 100, 50}, {200, 100}},
    {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0}},
    {"stretch width, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {-200, -30, 400, 30}, {0, 90}},
    {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, -100, 200, 200}, {-200, 0}},
};

class RectLayoutTable : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayoutTable, AnchorsAndPivotGivePositionAndSize) {
    const RectCase& c = GetParam();
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas, {0, 0}, {400, 200});
    // Created by hand so that the case sets the anchors, pivot, offset and size itself.
    Object* child = Object::Create("Child", parent->GetObject());
    auto* rt = RectTransform::Ensure(child);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    EXPECT_EQ(rt->GetRect(), c.expectRect) << c.name;
    EXPECT_FLOAT_EQ(rt->LocalPosition().x, c.expectLocalPos.x) << c.name;
    EXPECT_FLOAT_EQ(rt->LocalPosition().y, c.expectLocalPos.y) << c.name;
}

// A case's words as a test name: "stretch width, top" gives "StretchWidthTop".
std::string CaseName(const ::testing::TestParamInfo<RectCase>& info) { return ::test::CaseName(info.param.name); }

INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTable, ::testing::ValuesIn(kCases), CaseName);

TEST_F(UiTest, RootCanvasCoversTheScreen) {
    Object* canvas = MakeCanvas("Canvas");
    auto* rt = canvas->GetComponent<RectTransform>();
    EXPECT_EQ(rt->GetRect(), Rect(-400, -300, 800, 600));
    // Corner 0 is the lower left and corner 2 the upper right, the opposite ends of the box.
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, 0);
    EXPECT_FLOAT_EQ(c[0].y, 0);
    EXPECT_FLOAT_EQ(c[2].x, 800);
    EXPECT_FLOAT_EQ(c[2].y, 600);
}

TEST_F(UiTest, StretchedChildFollowsParentResize) {
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas, {0, 0}, {400, 200});
    // Once the anchors are stretched, the -20 acts as a margin: 400 - 20 = 380, and 580 after the
    // parent grows to 600.
    RectTransform* child = MakeRect("Child", parent->GetObject(), {0, 0}, {-20, -20});
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    EXPECT_FLOAT_EQ(child->GetRect().width, 380);
    parent->sizeDelta = {600, 300};
    EXPECT_FLOAT_EQ(child->GetRect().width, 580);
    EXPECT_FLOAT_EQ(child->GetRect().height, 280);
    // The root canvas takes its size from the screen, so a child stretched over it must report the
    // new width.
    engine::Screen::SetSize(1000, 600);
    RectTransform* full = MakeRect("Full", canvas, {0, 0}, {0, 0});
    full->Stretch();
    EXPECT_FLOAT_EQ(full->GetRect().width, 1000);
}

TEST_F(UiTest, WorldCornersFollowScaleAndRotation) {
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Box", canvas, {100, 0}, {100, 50});
    rt->localScale = {2, 2, 1};
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    // Centre at (500, 300); doubled: 200 x 100.
    EXPECT_FLOAT_EQ(c[0].x, 400);
    EXPECT_FLOAT_EQ(c[0].y, 250);
    EXPECT_FLOAT_EQ(c[2].x, 600);
    EXPECT_FLOAT_EQ(c[2].y, 350);
    rt->localScale = {1, 1, 1};
    // With the scale back at 1, the lower-left offset (-50, -25) turns into (25, -50), which puts
    // that corner at (525, 250).
    rt->localEulerAngles = {0, 0, 90};
    rt->GetWorldCorners(c);
    // A quarter turn: the lower-left corner goes to the lower-right of the turned box.
    EXPECT_NEAR(c[0].x, 525, 1e-3);
    EXPECT_NEAR(c[0].y, 250, 1e-3);
    Vector2 local;
    // The inverse direction: the point is 40 above the centre, and undoing the quarter turn lays
    // that offset along the box's own +x.
    ASSERT_TRUE(rt->ScreenPointToLocal({500, 340}, local));
    EXPECT_NEAR(local.x, 40, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST_F(UiTest, WorldPositionRoundTrips) {
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas, {50, 50}, {200, 200});
    parent->localScale = {0.5f, 0.5f, 1};
    RectTransform* child = MakeRect("Child", parent->GetObject(), {0, 0}, {10, 10});
    // The parent's centre is at x = 450, so the child has to move by -350 in the world, or -700 in
    // the parent's halved units.
    child->SetPosition({100, 80, -2});
    EXPECT_NEAR(child->Position().x, 100, 1e-3);
    EXPECT_NEAR(child->Position().y, 80, 1e-3);
    EXPECT_NEAR(child->Position().z, -2, 1e-6);
    // The parent halves everything, so the child sits twice as far in its own terms.
    EXPECT_NEAR(child->anchoredPosition.x, (100 - 450) * 2, 1e-3);
}

TEST_F(UiTest, SetSizeWithCurrentAnchorsKeepsAnchors) {
    Object* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Bar", canvas, {0, 0}, {0, 40});
    rt->anchorMin = {0.25f, 0.5f};
    rt->anchorMax = {0.75f, 0.5f};
    // The anchors span half of 800, which is 400 already, so a width of 500 leaves a sizeDelta of
    // 100. Moving the anchors would reach the same width but change how the bar follows its
    // parent.
    rt->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 500);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 100);
    EXPECT_EQ(rt->anchorMin, Vector2(0.25f, 0.5f));
}

}  // namespace
}  // namespace uitest
