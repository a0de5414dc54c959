/*
 * Checks table layout arithmetic at three levels: a spacer on its own, the flow a table picks, and
 * the size of the scrolled content. The spacer tests call the class directly with small numbers.
 * The flow and container tests build a 300 x 300 table through the fixture, set its direction and
 * cell size, call Reload, and then read the result. Their expected values sit in parameter tables,
 * so a new direction or size is a new row rather than a new test body.
 */
#include "ToolkitFixture.h"
#include "ui/TableViewHelpers.h"

namespace uikit {
namespace {

using namespace TableViewHelpers;
using engine::TextAnchor;

TEST(UniformSpacerTest, GridRangeEndsWithTheFirstCellOfTheNextLine) {
    UniformSpacer grid(100, 100, 10, 3, true);
    EXPECT_EQ(grid.GetVisibleCellRange(150, 400), Point(3, 9));  // (3, 15) clamped to count - 1
    UniformSpacer big(100, 100, 100, 3, true);
    EXPECT_EQ(big.GetVisibleCellRange(150, 400), Point(3, 15));
    EXPECT_EQ(UniformSpacer(100, 100, 0, 3, true).GetVisibleCellRange(0, 400), Point::Empty());
}

// In the vertical grid x comes from the column (4 mod 3 = 1, times 100) and y from the line (4 div
// 3 = 1, times 80). The horizontal grid swaps the two roles, so its lines advance by the cell
// width.
TEST(UniformSpacerTest, PositionsFollowTheGridDirection) {
    UniformSpacer vertical(100, 80, 10, 3, true);
    EXPECT_EQ(vertical.GetPositionX(4), 100);
    EXPECT_EQ(vertical.GetPositionY(4), 80);
    UniformSpacer horizontal(100, 80, 10, 3, false);
    EXPECT_EQ(horizontal.GetPositionX(4), 100);  // 4 div 3 = 1
    EXPECT_EQ(horizontal.GetPositionY(4), 80);   // 4 mod 3 = 1
    EXPECT_EQ(horizontal.FixedLength, 100);
    // Without a column count the spacer is a plain line: cell 3 starts at 3 x 120 = 360 and five
    // cells take 600. Insert adds one more extent, which makes 720.
    UniformSpacer line(120, 5);
    EXPECT_EQ(line.GetPositionX(3), 360);
    EXPECT_EQ(line.TotalSize(), 600);
    line.Insert(0);
    EXPECT_EQ(line.TotalSize(), 720);
}

// With a zero extent no position can be divided into an index, so the whole range 0 to 4 is
// reported. The grid has zero columns as well, which is a second divisor to guard.
TEST(UniformSpacerTest, ZeroExtentsDoNotDivideByZero) {
    UniformSpacer line(0, 5);
    EXPECT_EQ(line.GetVisibleCellRange(0, 400), Point(0, 4));
    UniformSpacer grid(0, 0, 5, 0, true);
    EXPECT_EQ(grid.GetVisibleCellRange(0, 400), Point(0, 4));
}

struct FlowCase {
    const char* name;
    bool grid, horizontal;
    Vector2 contentAnchorMax;
    FlowKind kind;
    Vector2 offsetOf4;   // of index 4, no padding
    Vector2 offsetPad;   // of index 4, padding (7, 3)
    Vector2 scrolled;    // content position
    Point range;         // visible range there
    TextAnchor showOwn, showParent, hideOwn, hideParent;
};

class FlowTableTest : public ToolkitTest, public ::testing::WithParamInterface<FlowCase> {};

// The flags, anchors and cell sizes go in before Reload, and the flow is fetched only after it.
// The thirty cells keep every expected range in the table below the last index, 29, so clamping
// never hides a wrong end.
TEST_P(FlowTableTest, DirectionOffsetsRangeAndAnchors) {
    const FlowCase& c = GetParam();
    count = 30;
    TableView* list = MakeList({300, 300}, c.horizontal);
    content->anchorMax = c.contentAnchorMax;
    // For the anchors used in the table this always comes out as (0, 0), so anchorMax,
    // isGridLayOutRequired and the scroll direction are what tell the eight flows apart.
    content->anchorMin = {std::min(c.contentAnchorMax.x, 0.0f), std::min(c.contentAnchorMax.y, 0.0f)};
    list->isGridLayOutRequired = c.grid;
    list->fixedCol = 3;
    list->cellWidth = 80;
    list->cellHeight = 50;
    list->Reload();
    auto* flow = dynamic_cast<Flow*>(list->Container()->Flow());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->Kind(), c.kind);
    EXPECT_EQ(flow->GetCellOffset(4), c.offsetOf4);
    EXPECT_EQ(flow->GetCellOffset(4, 7, 3), c.offsetPad);
    // The content is moved directly and no Reload follows, so the flow must work out the range
    // from the content's current position.
    content->anchoredPosition = c.scrolled;
    EXPECT_EQ(flow->GetVisibleCellRange(), c.range) << flow->GetVisibleCellRange().ToString();
    TestCell* cell = CellAt(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->showPosition->myAnchor, c.showOwn);
    EXPECT_EQ(cell->showPosition->parentAnchor, c.showParent);
    EXPECT_EQ(cell->pinPosition->myAnchor, c.showOwn);
    EXPECT_EQ(cell->hidePosition->myAnchor, c.hideOwn);
    EXPECT_EQ(cell->hidePosition->parentAnchor, c.hideParent);
}

using A = TextAnchor;
INSTANTIATE_TEST_SUITE_P(
    EightFlows, FlowTableTest,
    ::testing::Values(
        FlowCase{"TopToBottom", false, false, {1, 1}, FlowKind::TopToBottom, {0, -320}, {0, -327}, {0, 100}, {1, 5}, A::UpperLeft, A::UpperLeft, A::UpperLeft, A::UpperRight},
        FlowCase{"BottomToTop", false, false, {1, 0}, FlowKind::BottomToTop, {0, 320}, {0, 327}, {0, -100}, {1, 5}, A::LowerLeft, A::LowerLeft, A::LowerLeft, A::LowerRight},
        FlowCase{"LeftToRight", false, true, {0, 1}, FlowKind::LeftToRight, {320, 0}, {327, 0}, {-100, 0}, {1, 5}, A::LowerLeft, A::LowerLeft, A::UpperLeft, A::LowerLeft},
        FlowCase{"RightToLeft", false, true, {1, 1}, FlowKind::RightToLeft, {-320, 0}, {-327, 0}, {100, 0}, {1, 5}, A::LowerRight, A::LowerRight, A::UpperRight, A::LowerRight},
        FlowCase{"TopToBottomGrid", true, false, {1, 1}, FlowKind::TopToBottomGrid, {80, -50}, {87, -53}, {0, 100}, {6, 27}, A::UpperLeft, A::UpperLeft, A::UpperLeft, A::UpperRight},
        FlowCase{"BottomToTopGrid", true, false, {1, 0}, FlowKind::BottomToTopGrid, {80, 50}, {87, 53}, {0, -100}, {6, 27}, A::LowerLeft, A::LowerLeft, A::LowerLeft, A::LowerRight},
        FlowCase{"LeftToRightGrid", true, true, {0, 1}, FlowKind::LeftToRightGrid, {80, 50}, {87, 53}, {-100, 0}, {3, 18}, A::LowerLeft, A::LowerLeft, A::UpperLeft, A::LowerLeft},
        FlowCase{"RightToLeftGrid", true, true, {1, 1}, FlowKind::RightToLeftGrid, {-80, 50}, {-87, 53}, {100, 0}, {3, 18}, A::LowerRight, A::LowerRight, A::UpperRight, A::LowerRight}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContainerCase {
    const char* name;
    bool grid, horizontal;
    int count;
    Vector2 contentSize;
};

class ContainerSizeTest : public ToolkitTest, public ::testing::WithParamInterface<ContainerCase> {};

// The size is read straight after Reload, with no frame in between. The cross axis must keep the
// view's 300 in every row.
TEST_P(ContainerSizeTest, AutoSizeSetsOnlyTheScrollAxis) {
    const ContainerCase& c = GetParam();
    count = c.count;
    TableView* list = MakeList({300, 300}, c.horizontal);
    if (c.horizontal) content->sizeDelta.y = 0;  // stretched across the view's height
    list->isGridLayOutRequired = c.grid;
    list->fixedCol = 3;
    list->cellWidth = 80;
    list->cellHeight = 50;
    list->Reload();
    EXPECT_EQ(content->GetRect().Size(), c.contentSize);
}

// Plain lists need 7 x 80 = 560. Seven cells in threes take three lines, the last one partly
// filled, so the vertical grid is 3 x 50 = 150 high. Nine cells fill three lines exactly, 3 x 80 =
// 240, with no extra line. An empty list shrinks to 0 along the scroll axis only.
INSTANTIATE_TEST_SUITE_P(
    Containers, ContainerSizeTest,
    ::testing::Values(ContainerCase{"Vertical", false, false, 7, {300, 560}},
                      ContainerCase{"Horizontal", false, true, 7, {560, 300}},
                      ContainerCase{"VerticalGridPartialLine", true, false, 7, {300, 150}},
                      ContainerCase{"HorizontalGridFullLines", true, true, 9, {240, 300}},
                      ContainerCase{"Empty", false, false, 0, {300, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uikit
