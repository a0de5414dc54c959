/*
 * Checks the layout groups and fitters by building a small panel, letting layout run and comparing
 * the resulting rectangles with sums worked out by hand. The fixture supplies a 300 x 200 panel; a
 * test puts a group or fitter on it or on a child, sets the fields, and reads the result through
 * InParent() or GetRect(). Layout runs inside h.Frame(), so settings and children must be in place
 * before that call; one test forces a rebuild instead. The y axis points up from the panel's
 * centre, so stacking from the top starts at 100 and the left edge is -150.
 */
#include <string>

#include "UiFixture.h"
#include "support/CaseName.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::TextAnchor;

// A case's words as a test name: "two rows" gives "TwoRows".
std::string CaseName(const char* words) { return ::test::CaseName(words); }

// A child's rectangle in its parent's space: (left, bottom, width, height).
Rect InParent(RectTransform* rt) {
    // GetRect() is measured from the pivot and LocalPosition() places that pivot in the parent, so
    // their sum is the lower-left corner. A 50 x 30 child with a central pivot at (0, 0) gives
    // (-25, -15, 50, 30). The child's own scale and rotation are not applied.
    Rect r = rt->GetRect();
    engine::Vector3 p = rt->LocalPosition();
    return Rect(p.x + r.x, p.y + r.y, r.width, r.height);
}

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        // A 300 x 200 panel; its local rect is (-150, -100) .. (150, 100).
        panel = MakeRect("Panel", canvas, {0, 0}, {300, 200});
    }
    // New children sit at the panel's centre until a layout moves them. Groups place them in order
    // of creation, so the order of the Child() calls is part of a test's set-up.
    RectTransform* Child(const std::string& name, Vector2 size) { return MakeRect(name, panel->GetObject(), {0, 0}, size); }
    Object* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    auto* g = panel->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the left 10 moves x from -150 to -140, and the top 5
    // lowers the first row.
    g->padding = {10, 20, 5, 0};
    g->spacing = 4;
    // Without height control or expansion the children keep their own 30 and 40, which the sums
    // below depend on.
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    RectTransform* a = Child("A", {50, 30});
    RectTransform* b = Child("B", {50, 40});
    h.Frame();
    // Widths are controlled and expanded: 300 - 10 - 20.
    EXPECT_EQ(InParent(a), Rect(-140, 100 - 5 - 30, 270, 30));
    EXPECT_EQ(InParent(b), Rect(-140, 100 - 5 - 30 - 4 - 40, 270, 40));
    // One gap for two children, and the bottom padding is 0: 79 in total, whatever the panel's own
    // height of 200.
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 5 + 30 + 4 + 40);
}

// For UpperLeft the child touches the top left, so x is -150 and y is 100 - 50 = 50; for
// MiddleCenter its corner is half its size from the centre, at (-50, -25).
struct AlignCase {
    TextAnchor alignment;
    float expectX, expectY;  // lower-left corner of a 100 x 50 child in the 300 x 200 panel
};

class HorizontalAlignment : public LayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(HorizontalAlignment, UncontrolledChildIsPlacedByAlignment) {
    auto* g = panel->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With control off the child keeps its 100 x 50, and with expansion off it gets no stretched
    // slot, so the alignment alone decides where it goes.
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    g->childAlignment = GetParam().alignment;
    RectTransform* a = Child("A", {100, 50});
    h.Frame();
    Rect r = InParent(a);
    EXPECT_FLOAT_EQ(r.x, GetParam().expectX);
    EXPECT_FLOAT_EQ(r.y, GetParam().expectY);
}

// The enum value indexes the table, so the names must stay in the order of TextAnchor. GoogleTest
// needs the names to be unique within the suite.
std::string AlignmentName(const ::testing::TestParamInfo<AlignCase>& info) {
    constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    return std::string(kAnchors[static_cast<int>(info.param.alignment)]);
}

INSTANTIATE_TEST_SUITE_P(Alignments, HorizontalAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, -150, 50}, AlignCase{TextAnchor::MiddleCenter, -50, -25},
                                           AlignCase{TextAnchor::LowerRight, 50, -100}, AlignCase{TextAnchor::UpperRight, 50, 50}), AlignmentName);

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidth) {
    auto* g = panel->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    g->spacing = 10;
    // Both children start at zero size, so their final widths can come from nothing but the
    // LayoutElement values and the shared surplus.
    RectTransform* a = Child("A", {0, 0});
    RectTransform* b = Child("B", {0, 0});
    auto* la = a->GetObject()->AddComponent<engine::LayoutElement>();
    la->preferredWidth = 50;
    la->flexibleWidth = 1;
    auto* lb = b->GetObject()->AddComponent<engine::LayoutElement>();
    lb->preferredWidth = 70;
    lb->flexibleWidth = 3;
    h.Frame();
    // Surplus 300 - 50 - 70 - 10 = 170, shared 1 : 3.
    EXPECT_FLOAT_EQ(a->GetRect().width, 50 + 42.5f);
    EXPECT_FLOAT_EQ(b->GetRect().width, 70 + 127.5f);
    // B starts where A ends plus the spacing: A is 92.5 wide, so B's left edge is at -47.5.
    EXPECT_FLOAT_EQ(InParent(b).x, -150 + 92.5f + 10);
    // Heights expand to the panel.
    EXPECT_FLOAT_EQ(a->GetRect().height, 200);
}

// Skip and Off are created between A and B, so if the group counted either of them B would be
// pushed down by a further 30.
TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOut) {
    auto* g = panel->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    RectTransform* a = Child("A", {10, 30});
    RectTransform* skip = Child("Skip", {10, 30});
    skip->GetObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    // A position the group would not choose itself, so a move by the layout would show up in the
    // check below.
    skip->anchoredPosition = {77, 77};
    RectTransform* off = Child("Off", {10, 30});
    off->GetObject()->SetActive(false);
    RectTransform* b = Child("B", {10, 30});
    h.Frame();
    EXPECT_FLOAT_EQ(InParent(b).y, InParent(a).y - 30);
    EXPECT_EQ(skip->anchoredPosition, Vector2(77, 77));
    // Two counted rows of 30; padding and spacing are left at their defaults, which add nothing.
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 60);
}

// One grid set-up and the cell to look at: count cells are created, index picks the one checked,
// and expectX and expectY are its lower-left corner in the panel. The name serves both as test
// name and as failure message.
struct GridCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    int count;
    engine::GridLayoutGroup::Corner corner;
    int index;
    float expectX, expectY;
};

class GridTable : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTable, CellsFillFromTheStartCorner) {
    const GridCase& c = GetParam();
    auto* g = panel->GetObject()->AddComponent<engine::GridLayoutGroup>();
    g->cellSize = {80, 40};
    // Cells repeat every 90 across and 45 down. Counted from the upper left, column c and row r
    // have their lower-left corner at (-150 + 90c, 100 - 45r - 40).
    g->spacing = {10, 5};
    g->constraint = c.constraint;
    // Set for the flexible cases too, where it must have no effect: with two columns the third
    // cell would drop to the second row.
    g->constraintCount = 2;
    g->startCorner = c.corner;
    std::vector<RectTransform*> cells;
    // The 1 x 1 start size shows that the grid imposes its own cell size.
    for (int i = 0; i < c.count; ++i) cells.push_back(Child("C" + std::to_string(i), {1, 1}));
    h.Frame();
    Rect r = InParent(cells[static_cast<size_t>(c.index)]);
    EXPECT_FLOAT_EQ(r.width, 80) << c.name;
    EXPECT_FLOAT_EQ(r.x, c.expectX) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.expectY) << c.name;
}

using Grid = engine::GridLayoutGroup;
// With two fixed rows, five cells need three columns, and index 1 is still beside index 0 because
// filling runs along the row. From the upper right, the first of four cells lands in the
// right-hand column of a two-column block; the block itself stays at the panel's left, hence -150
// + 90 and not the panel's right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTable,
    ::testing::Values(
        // Flexible: three columns fit in 300 (80 + 10 + 80 + 10 + 80).
        GridCase{"flexible third", Grid::Constraint::Flexible, 5, Grid::Corner::UpperLeft, 2, -150 + 180, 100 - 40},
        GridCase{"flexible second row", Grid::Constraint::Flexible, 5, Grid::Corner::UpperLeft, 3, -150, 100 - 45 - 40},
        GridCase{"two columns", Grid::Constraint::FixedColumnCount, 5, Grid::Corner::UpperLeft, 3, -150 + 90, 100 - 45 - 40},
        GridCase{"two rows", Grid::Constraint::FixedRowCount, 5, Grid::Corner::UpperLeft, 1, -150 + 90, 100 - 40},
        GridCase{"from upper right", Grid::Constraint::FixedColumnCount, 4, Grid::Corner::UpperRight, 0, -150 + 90, 100 - 40}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return CaseName(info.param.name); });

TEST_F(LayoutTest, ContentSizeFitterTakesPreferredSizeOfItsGroup) {
    auto* g = panel->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    // Here the 10s are top and bottom, which is why both appear in the expected height.
    g->padding = {0, 0, 10, 10};
    g->spacing = 5;
    auto* fit = panel->GetObject()->AddComponent<engine::ContentSizeFitter>();
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child("Row" + std::to_string(i), {10, 25});
    h.Frame();
    EXPECT_FLOAT_EQ(panel->GetRect().height, 10 + 4 * 25 + 3 * 5 + 10);
    // A child added between frames must make the fitter measure again without an explicit rebuild:
    // the height goes from 135 to 165, one row and one gap more.
    Child("Row4", {10, 25});
    h.Frame();
    EXPECT_FLOAT_EQ(panel->GetRect().height, 10 + 5 * 25 + 4 * 5 + 10);
}

TEST_F(LayoutTest, ContentSizeFitterOnTextUsesFontMetrics) {
    RectTransform* label = Child("Label", {0, 0});
    auto* t = label->GetObject()->AddComponent<engine::Text>();
    t->text = "Hello";
    t->fontSize = 20;
    auto* fit = label->GetObject()->AddComponent<engine::ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    h.Frame();
    // A lower bound, since the equality below would also hold if both widths were zero.
    EXPECT_GT(label->GetRect().width, 40);
    EXPECT_FLOAT_EQ(label->GetRect().width, t->PreferredWidth());
    EXPECT_FLOAT_EQ(label->GetRect().height, t->GetFont().LineHeight(20));
}

// Sizes travel both ways here: row heights come up from the texts to the list and the panel, while
// the list hands its 300 width down to the rows.
TEST_F(LayoutTest, NestedGroupsSizeRowsFromTheirTexts) {
    // A list (vertical, fitted to its content) of rows (horizontal) holding a label and a button.
    auto* list = panel->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->childForceExpandHeight = false;
    list->spacing = 2;
    panel->GetObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = Child("Row" + std::to_string(i), {0, 0});
        auto* hg = row->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
        // Without expansion the label keeps its preferred width and the button its 40, and the
        // rest of the row stays empty.
        hg->childForceExpandWidth = false;
        hg->padding = {4, 4, 3, 3};
        RectTransform* label = MakeRect("Label", row->GetObject(), {0, 0}, {0, 0});
        auto* t = label->GetObject()->AddComponent<engine::Text>();
        // Text length and font size both grow with the row (W at 10, WW at 20, WWW at 30), so a
        // size taken from the wrong row would not match.
        t->text = std::string(static_cast<size_t>(i + 1), 'W');
        t->fontSize = 10 + 10 * i;
        labels.push_back(t);
        RectTransform* button = MakeRect("Button", row->GetObject(), {0, 0}, {0, 0});
        // The button states a preferred width but no height, so the row's height is left to the
        // label.
        button->GetObject()->AddComponent<engine::LayoutElement>()->preferredWidth = 40;
    }
    h.Frame();
    float total = 0;
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = h.Find("Canvas/Panel/Row" + std::to_string(i))->GetComponent<RectTransform>();
        float lineHeight = labels[static_cast<size_t>(i)]->GetFont().LineHeight(static_cast<float>(10 + 10 * i));
        // The 6 is the row's top and bottom padding of 3 each.
        EXPECT_FLOAT_EQ(row->GetRect().height, lineHeight + 6) << i;
        EXPECT_FLOAT_EQ(row->GetRect().width, 300) << i;
        RectTransform* label = labels[static_cast<size_t>(i)]->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(label->GetRect().width, labels[static_cast<size_t>(i)]->PreferredWidth()) << i;
        EXPECT_FLOAT_EQ(InParent(label).x, -150 + 4) << i;
        total += row->GetRect().height;
    }
    // Three rows have two gaps of 2, and the list has no padding.
    EXPECT_FLOAT_EQ(panel->GetRect().height, total + 2 * 2);
}

TEST_F(LayoutTest, ForcedRebuildLaysOutAtOnce) {
    auto* g = panel->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    RectTransform* a = Child("A", {10, 30});
    RectTransform* b = Child("B", {10, 30});
    EXPECT_EQ(InParent(b).y, InParent(a).y);  // not laid out before the layout phase
    // Does the work of the layout phase on the spot; no frame is run in this test.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_FLOAT_EQ(InParent(b).y, InParent(a).y - 30);
}

// The box starts at 100 x 100 in a 300 x 200 parent, and the ratio is width over height. At 2, a
// width of 100 gives a height of 50, and a height of 100 gives a width of 200.
struct AspectCase {
    engine::AspectRatioFitter::AspectMode mode;
    float expectW, expectH;
};

class AspectTable : public LayoutTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectTable, KeepsTheRatio) {
    RectTransform* box = Child("Box", {100, 100});
    auto* f = box->GetObject()->AddComponent<engine::AspectRatioFitter>();
    f->aspectMode = GetParam().mode;
    f->aspectRatio = 2.0f;
    h.Frame();
    EXPECT_FLOAT_EQ(box->GetRect().width, GetParam().expectW);
    EXPECT_FLOAT_EQ(box->GetRect().height, GetParam().expectH);
}

using Aspect = engine::AspectRatioFitter::AspectMode;

// Indexed by the enum value, so None has to keep its slot although no case uses it.
std::string ModeName(const ::testing::TestParamInfo<AspectCase>& info) {
    constexpr const char* kModes[] = {"None", "WidthControlsHeight", "HeightControlsWidth",
                                      "FitInParent", "EnvelopeParent"};
    return std::string(kModes[static_cast<int>(info.param.mode)]);
}

// Fitting takes the parent's full width, 300 x 150, as the full height would need a width of 400.
// Enveloping takes that 400 x 200, since 300 x 150 would leave part of the height uncovered.
INSTANTIATE_TEST_SUITE_P(Modes, AspectTable,
                         ::testing::Values(AspectCase{Aspect::WidthControlsHeight, 100, 50}, AspectCase{Aspect::HeightControlsWidth, 200, 100},
                                           AspectCase{Aspect::FitInParent, 300, 150}, AspectCase{Aspect::EnvelopeParent, 400, 200}), ModeName);

}  // namespace
}  // namespace uitest
