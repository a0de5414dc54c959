/*
 * Places a 200 x 100 element inside a 1000 x 500 parent and checks where LayoutAnchor and Panel
 * put it. The table test asks AnchorPosition for coordinates without moving anything, while the
 * panel tests go through SetPosition and read the element's anchoredPosition afterwards. The
 * fixture builds both rectangles afresh for each test, so no position carries over. Animated moves
 * need h.Step to advance them; snapped moves are read back at once.
 */
#include "ToolkitFixture.h"
#include "ui/Tweener.h"

namespace uikit {
namespace {

using engine::TextAnchor;

class AnchorPanelTest : public ToolkitTest {
protected:
    // A 1000 x 500 parent and a 200 x 100 element across its top.
    void SetUp() override {
        // The element's anchors span the parent's width, so its width is 1000 - 800 = 200. With
        // the pivot at its upper left, anchoredPosition is the distance from the parent's upper
        // left corner, and y is negative going down. The expected values in this suite rest on
        // that setup.
        Object* p = Object::Create("Parent", canvas);
        parent = RectTransform::Ensure(p);
        parent->sizeDelta = {1000, 500};
        Object* e = Object::Create("Element", p);
        element = RectTransform::Ensure(e);
        element->anchorMin = {0, 1};
        element->anchorMax = {1, 1};
        element->pivot = {0, 1};
        element->sizeDelta = {-800, 100};
        anchor = e->AddComponent<LayoutAnchor>();
        panel = e->AddComponent<Panel>();
    }
    RectTransform* parent = nullptr;
    RectTransform* element = nullptr;
    LayoutAnchor* anchor = nullptr;
    Panel* panel = nullptr;
};

struct AnchorCase {
    TextAnchor mine, theirs;
    Vector2 offset, expected;
};

class AnchorPositions : public AnchorPanelTest, public ::testing::WithParamInterface<AnchorCase> {};

// The element's point `mine` has to land on the parent's point `theirs`, moved by the offset. For
// two centres this gives x = 500 - 100 = 400 and y = -(250 - 50) = -200.
TEST_P(AnchorPositions, MeetsTheParentPointPlusOffset) {
    const AnchorCase& c = GetParam();
    EXPECT_EQ(anchor->AnchorPosition(c.mine, c.theirs, c.offset), c.expected);
}

// Builds a name such as UpperLeftOnUpperLeftBy0AndMinus300. The offsets must be part of it,
// because two cases use the same pair of anchors and test names have to be unique.
std::string AnchorCaseName(const ::testing::TestParamInfo<AnchorCase>& info) {
    // Indexed by the enum's numeric value, so the order here must follow the order of TextAnchor.
    constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    // Offsets as digits only: "-" and "." cannot be in a test name.
    auto number = [](float v) {
        // to_string gives six decimals: 10.5 becomes "10.500000", is cut to "10.5" and ends as
        // "10_5". For 0 the cut leaves "0.", which is why a trailing point is dropped as well.
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        for (char& ch : text) ch = ch == '.' ? '_' : ch;
        return text[0] == '-' ? "Minus" + text.substr(1) : text;
    };
    const AnchorCase& c = info.param;
    return std::string(kAnchors[static_cast<int>(c.mine)]) + "On" + kAnchors[static_cast<int>(c.theirs)] + "By" +
           number(c.offset.x) + "And" + number(c.offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnchorPositions,
    ::testing::Values(AnchorCase{TextAnchor::UpperLeft, TextAnchor::UpperLeft, {0, -300}, {0, -300}},
                      // Just right of the parent's right edge: how a list hides a cell.
                      AnchorCase{TextAnchor::UpperLeft, TextAnchor::UpperRight, {0, 0}, {1000, 0}},
                      AnchorCase{TextAnchor::MiddleCenter, TextAnchor::MiddleCenter, {0, 0}, {400, -200}},
                      AnchorCase{TextAnchor::LowerRight, TextAnchor::LowerRight, {0, 0}, {800, -400}},
                      // Halves round to even.
                      AnchorCase{TextAnchor::UpperLeft, TextAnchor::UpperLeft, {10.5f, 11.5f}, {10, 12}}), AnchorCaseName);

// Points are measured from the rectangle's lower left corner with y going up, so the upper left of
// a 200 x 100 size is (0, 100), not (0, 0).
TEST_F(AnchorPanelTest, GetPositionFindsTheNinePoints) {
    Vector2 size{200, 100};
    EXPECT_EQ(LayoutAnchor::GetPosition(size, TextAnchor::UpperLeft), (Vector2{0, 100}));
    EXPECT_EQ(LayoutAnchor::GetPosition(size, TextAnchor::MiddleCenter), (Vector2{100, 50}));
    EXPECT_EQ(LayoutAnchor::GetPosition(size, TextAnchor::LowerRight), (Vector2{200, 0}));
    EXPECT_EQ(LayoutAnchor::GetPosition(size, TextAnchor::MiddleRight), (Vector2{200, 50}));
}

TEST_F(AnchorPanelTest, PanelSnapsAndTweensBetweenNamedPositions) {
    auto show = std::make_shared<Panel::Position>("Show", TextAnchor::UpperLeft, TextAnchor::UpperLeft, Vector2{0, 0});
    auto hide = std::make_shared<Panel::Position>("Hide", TextAnchor::UpperLeft, TextAnchor::UpperRight, Vector2{0, 0});
    panel->AddPosition(show);
    panel->AddPosition(hide);
    EXPECT_EQ(panel->Item("Show"), show);
    EXPECT_EQ(panel->Item("Missing"), nullptr);
    // A snapped move has no tweener to return, so null here means that the element is already in
    // place.
    EXPECT_EQ(panel->SetPosition(show, false), nullptr);
    EXPECT_EQ(element->anchoredPosition, (Vector2{0, 0}));

    Tweener* first = panel->SetPosition(hide, true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(panel->InTransition());
    h.Step(0.5);
    // Hide lies at x = 1000 and Show at 0, so a value strictly between them proves that the move
    // is under way without tying the test to its curve.
    const float midway = element->anchoredPosition.x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);

    // A new move stops the running one where it stands and starts from there.
    Tweener* second = panel->SetPosition(show, true);
    EXPECT_EQ(first->playState, EasingControl::PlayState::Stopped);
    EXPECT_EQ(panel->Transition(), second);
    h.Step(1.1);
    EXPECT_EQ(element->anchoredPosition, (Vector2{0, 0}));
    EXPECT_FALSE(panel->InTransition());
    EXPECT_EQ(panel->CurrentPosition(), show);
}

TEST_F(AnchorPanelTest, SetPositionWithNothingClearsTheCurrentPositionAndMovesNothing) {
    auto show = std::make_shared<Panel::Position>("Show", TextAnchor::UpperLeft, TextAnchor::UpperLeft, Vector2{5, -5});
    panel->SetPosition(show, false);
    // Null is returned even though an animated move was asked for, and the element keeps the (5,
    // -5) of the position it had before.
    EXPECT_EQ(panel->SetPosition(nullptr, true), nullptr);
    EXPECT_EQ(panel->CurrentPosition(), nullptr);
    EXPECT_EQ(element->anchoredPosition, (Vector2{5, -5}));
}

TEST_F(AnchorPanelTest, PositionListKeepsTheEarlierOfTwoNamesAndStartsOnTheFirst) {
    Object* e = Object::Create("Other", parent->GetObject());
    auto* rt = RectTransform::Ensure(e);
    // With both anchors and the pivot in one corner, sizeDelta is the plain size and
    // anchoredPosition the plain offset from the parent's upper left.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {200, 100};
    e->AddComponent<LayoutAnchor>();
    Panel* p = nullptr;
    {
        engine::Engine::ActivationScope scope;
        p = e->AddComponent<Panel>();
        p->positionList = {std::make_shared<Panel::Position>("A", TextAnchor::UpperLeft, TextAnchor::UpperLeft, Vector2{1, -1}),
                           std::make_shared<Panel::Position>("A", TextAnchor::UpperLeft, TextAnchor::UpperLeft, Vector2{9, -9})};
    }
    // Asked for before any frame has run. Both entries are named "A", and the distinct offsets
    // tell which one the lookup kept.
    EXPECT_EQ(p->Item("A")->offset, (Vector2{1, -1}));
    h.Frame();
    EXPECT_EQ(rt->anchoredPosition, (Vector2{1, -1}));
}

}  // namespace
}  // namespace uikit
