/*
 * Checks which cells a TableView keeps alive, where it places them and when it fills or parks
 * them, for plain lists, grids and lists that load more. A test sets count and the cell size,
 * calls Reload, then scrolls or edits the list. The fixture's callbacks log each fill in shown and
 * each hide in hidden, while CellAt and LiveKeys read the pool by index. Those logs keep growing,
 * so tests clear them before the step they want to measure.
 */
#include "ToolkitFixture.h"
#include "ui/LoadMoreTableView.h"
#include "ui/Tweener.h"

namespace uikit {
namespace {

class TableViewTest : public ToolkitTest {};

// cellWidth is the size along the scroll direction, so in this vertical list it is the row height:
// 20 rows of 150 make the content 3000 high. The visible range includes both ends.
TEST_F(TableViewTest, VerticalListShowsTheCellsOfTheViewAndPlacesThemDownwards) {
    count = 20;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 150;
    list->Reload();
    EXPECT_EQ(list->visibleRange(), Point(0, 2));  // 0 / 150 = 0, 400 / 150 = 2
    EXPECT_EQ(LiveKeys(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(content->GetRect().height, 3000);
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = CellAt(i)->layoutRect();
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -150.0f * i) << i;
        EXPECT_FLOAT_EQ(rt->sizeDelta.y, 150) << i;
        EXPECT_EQ(rt->GetObject()->Parent(), content->GetObject());
    }
}

TEST_F(TableViewTest, OneCellScrollHidesOneShowsOneAndRefillsNone) {
    count = 20;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 150;
    list->Reload();
    TestCell* second = CellAt(1);
    shown.clear();

    ScrollTo({0, 100});  // neither end crosses a boundary: 100 / 150 = 0, 500 / 150 = 3
    EXPECT_EQ(list->visibleRange(), Point(0, 3));
    EXPECT_EQ(shown, (std::vector<int>{3}));
    EXPECT_TRUE(hidden.empty());

    shown.clear();
    // The start is 160 / 150 = 1 and the end 560 / 150 = 3, so cell 0 leaves and none enters. Cell
    // 1 must stay the same object with a single fill.
    ScrollTo({0, 160});  // 1 .. 3
    EXPECT_EQ(list->visibleRange(), Point(1, 3));
    EXPECT_EQ(hidden, (std::vector<int>{0}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(CellAt(1), second);
    EXPECT_EQ(second->fills, 1);

    ScrollTo({0, 170});  // same range: nothing happens
    EXPECT_EQ(hidden.size(), 1u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(TableViewTest, ScrollingReusesParkedCellsInsteadOfMakingNew) {
    count = 1000;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 100;
    list->Reload();
    const int firstScreen = cellsCreated;
    // A step of 37 is shorter than a cell, so no more than one boundary is crossed per frame and
    // cells are exchanged one at a time.
    for (float y = 0; y < 20000; y += 37) ScrollTo({0, y});
    // The one extra cell leaves room for a new cell being taken before the leaving one is parked.
    EXPECT_LE(cellsCreated, firstScreen + 1);
    EXPECT_EQ(static_cast<int>(LiveKeys().size()), list->visibleRange().y - list->visibleRange().x + 1);
}

// The offset is rounded before it is divided: 59.5 becomes 60, and 60 / 120 = 0. At -60 the start
// is held at 0, while the end still follows the offset: (-60 + 400) / 120 = 2.
TEST_F(TableViewTest, HalfUnitsRoundToEvenAndAStartPastTheTopGivesIndexZero) {
    count = 20;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 120;
    list->Reload();
    ScrollTo({0, 59.5f});
    EXPECT_EQ(list->visibleRange().x, 0);
    ScrollTo({0, 120.5f});  // rounds to 120
    EXPECT_EQ(list->visibleRange().x, 1);
    ScrollTo({0, -60});
    EXPECT_EQ(list->visibleRange(), Point(0, 2));
}

struct GridCase {
    const char* name;
    int count, fixedCol;
    Vector2 view;
    float scrollY;
    Point range;
    float contentHeight;
};

// Uses WithParamInterface because TableViewTest already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class GridRangeTest : public TableViewTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridRangeTest, RangeCoversWholeLinesPlusTheFirstOfTheNext) {
    const GridCase& c = GetParam();
    count = c.count;
    TableView* list = MakeList(c.view);
    list->isGridLayOutRequired = true;
    list->fixedCol = c.fixedCol;
    list->cellWidth = list->cellHeight = 100;
    list->Reload();
    if (c.scrollY != 0) ScrollTo({0, c.scrollY});
    EXPECT_EQ(list->visibleRange(), c.range) << list->visibleRange().ToString();
    EXPECT_FLOAT_EQ(content->GetRect().height, c.contentHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridRangeTest,
    ::testing::Values(GridCase{"TenInThreeColumns", 10, 3, {300, 250}, 0, {0, 9}, 400},
                      GridCase{"SevenInThreeColumns", 7, 3, {300, 250}, 0, {0, 6}, 300},
                      GridCase{"ScrolledToSecondLine", 30, 3, {300, 250}, 150, {3, 15}, 1000},
                      // Neither fixedRow nor fixedCol: one cell per line, no division by zero.
                      GridCase{"NoCellsPerLine", 10, 0, {300, 250}, 0, {0, 3}, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// In three columns cell 4 is in row 1, column 1. The width and height differ so that mixing up the
// axes would fail the test.
TEST_F(TableViewTest, GridCellsStandInColumnsAndRows) {
    count = 7;
    TableView* list = MakeList({300, 250});
    list->isGridLayOutRequired = true;
    list->fixedCol = 3;
    list->cellWidth = 100;
    list->cellHeight = 80;
    list->Reload();
    // The upper-left corners of cell 4 and of the content lie (100, -80) apart.
    engine::Vector3 cell[4], whole[4];
    CellAt(4)->layoutRect()->GetWorldCorners(cell);
    content->GetWorldCorners(whole);
    EXPECT_FLOAT_EQ(cell[1].x - whole[1].x, 100);
    EXPECT_FLOAT_EQ(cell[1].y - whole[1].y, -80);
}

TEST_F(TableViewTest, ReloadWithNoCellsEmptiesTheListAndHidesLoadMore) {
    count = 8;
    auto* list = MakeList<LoadMoreTableView>({200, 400});
    Object* button = Object::Create("LoadMore", content->GetObject()->Parent());
    RectTransform::Ensure(button)->sizeDelta = {200, 60};
    list->loadMore = RectTransform::Ensure(button);
    list->content = content;
    list->cellWidth = 100;
    list->Reload();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(button->Parent(), content->GetObject());
    EXPECT_FLOAT_EQ(content->GetRect().height, 800 + 60);  // the button's height added below the rows
    // Rows 3 to 7 are now live, which are the five cells expected in hidden at the end. The clear
    // below drops the rows that this scroll itself parked.
    ScrollTo({0, 300});
    hidden.clear();

    count = 0;
    list->Reload();
    EXPECT_EQ(list->visibleRange(), Point::Empty());
    EXPECT_TRUE(LiveKeys().empty());
    EXPECT_FLOAT_EQ(content->GetRect().height, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(hidden.size(), 5u);  // every live cell went back to the pool through the hide handler
}

TEST_F(TableViewTest, ReloadReturnsToTheTopAndReloadLoadMoreKeepsThePosition) {
    count = 50;
    auto* list = MakeList<LoadMoreTableView>({200, 400});
    list->content = content;
    list->cellWidth = 100;
    list->Reload();
    ScrollTo({0, 1000});
    list->ReloadLoadMore();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1000);
    EXPECT_EQ(list->visibleRange(), Point(10, 14));
    list->Reload();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_EQ(list->visibleRange(), Point(0, 4));
}

// With 10 rows the end, 1000 / 100 = 10, is cut to the last index, 9. Once there are 20 rows,
// index 10 exists and is the one cell to fill; the others keep their objects and contents.
TEST_F(TableViewTest, LoadMoreGrowsTheListWithoutRefillingShownCells) {
    count = 10;
    auto* list = MakeList<LoadMoreTableView>({200, 400});
    list->content = content;
    list->cellWidth = 100;
    list->Reload();
    ScrollTo({0, 600});  // 6 .. 9
    TestCell* last = CellAt(9);
    ASSERT_NE(last, nullptr);
    const int fills = last->fills;
    shown.clear();
    count = 20;
    list->RefreshLoadMore();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
    EXPECT_EQ(list->visibleRange(), Point(6, 10));
    EXPECT_EQ(CellAt(9), last);
    EXPECT_EQ(last->fills, fills);
    EXPECT_EQ(shown, (std::vector<int>{10}));
}

struct PageCase {
    int maxPageCount, pageNo;
    bool fetches;
};

class LoadMorePageTest : public TableViewTest, public ::testing::WithParamInterface<PageCase> {};

// The next page is fetched while PageNo is below maxPageCount: at a cap of 5, page 4 moves on to 5
// and page 5 stays. A negative cap means no limit.
TEST_P(LoadMorePageTest, ButtonAsksForTheNextPageUpToTheCap) {
    const PageCase& c = GetParam();
    count = 10;
    auto* list = MakeList<LoadMoreTableView>({200, 400});
    list->content = content;
    list->maxPageCount = c.maxPageCount;
    list->PageNo = c.pageNo;
    int calls = 0;
    list->OnAPICall = [&](TableView*) { return ++calls, true; };
    list->LoadMoreAction();
    EXPECT_EQ(calls, c.fetches ? 1 : 0);
    EXPECT_EQ(list->PageNo, c.fetches ? c.pageNo + 1 : c.pageNo);
}

INSTANTIATE_TEST_SUITE_P(Pages, LoadMorePageTest,
                         ::testing::Values(PageCase{5, 0, true}, PageCase{5, 4, true}, PageCase{5, 5, false},
                                           PageCase{-1, 5, true}, PageCase{-1, 500, true}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             const PageCase& c = info.param;
                             // A minus sign is not allowed in a GoogleTest name, so a negative cap
                             // is spelled NoCap.
                             return (c.maxPageCount < 0 ? std::string("NoCap") : "CapOf" + std::to_string(c.maxPageCount)) +
                                    "OnPage" + std::to_string(c.pageNo);
                         });

TEST_F(TableViewTest, WithoutPoolOrCountNothingIsShown) {
    count = 5;
    TableView* list = MakeList({200, 400}, false, 0);  // a pool that parks nothing
    list->Reload();
    EXPECT_TRUE(LiveKeys().empty());
    // The pool may park cells again, so the list now stays empty for the missing count callback
    // alone.
    pooler->maxCount = 10;
    list->cellCountForTableView = nullptr;
    list->Reload();
    EXPECT_TRUE(LiveKeys().empty());
    EXPECT_EQ(list->visibleRange(), Point::Empty());
}

TEST_F(TableViewTest, AnimatedInsertShiftsTheCellsBelowAndParksTheOneThatLeaves) {
    count = 5;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 150;
    list->Reload();  // 0 .. 2
    TestCell* old1 = CellAt(1);
    TestCell* old2 = CellAt(2);
    shown.clear();
    list->InsertCell(1);
    EXPECT_EQ(CellAt(2), old1);
    EXPECT_EQ(CellAt(3), old2);
    // Held where it stood, then shifted down by the animation.
    EXPECT_FLOAT_EQ(old1->layoutRect()->anchoredPosition.y, -150);
    EXPECT_NE(old1->GetComponent<AnchorPositionTweener>(), nullptr);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    // The count callback still answers 5, so the sixth row comes from InsertCell itself.
    EXPECT_FLOAT_EQ(content->GetRect().height, 6 * 150);
    h.Step(1.0);
    EXPECT_EQ(LiveKeys(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(old1->layoutRect()->anchoredPosition.y, -300);
    EXPECT_FLOAT_EQ(CellAt(1)->layoutRect()->anchoredPosition.y, -150);
    // The old cell 2 ends at -450, below the 400-high view.
    EXPECT_FALSE(old2->GetObject()->ActiveSelf());  // shifted out of view and parked
}

TEST_F(TableViewTest, AnimatedRemoveSlidesTheCellOutAndFillsTheGap) {
    count = 5;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 150;
    list->Reload();
    TestCell* removed = CellAt(0);
    TestCell* old1 = CellAt(1);
    shown.clear();
    list->RemoveCells(0);
    EXPECT_EQ(CellAt(0), old1);
    // The cells behind the removed one move up a key without a refill; index 2, left free at the
    // bottom of the view, is the one filled.
    EXPECT_EQ(shown, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(content->GetRect().height, 4 * 150);
    h.Step(1.0);
    EXPECT_EQ(LiveKeys(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(old1->layoutRect()->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(CellAt(2)->layoutRect()->anchoredPosition.y, -300);
    EXPECT_FALSE(removed->GetObject()->ActiveSelf());
    EXPECT_TRUE(removed->GetComponent<Poolable>()->isPooled);
}

TEST_F(TableViewTest, DisabledListNeitherShowsNorHidesCells) {
    count = 5;
    TableView* list = MakeList({200, 400});
    list->cellWidth = 150;
    list->Reload();
    list->SetEnabled(false);
    // Cleared after disabling, so that just the hides caused by EnqueueAll would be counted.
    hidden.clear();
    pooler->EnqueueAll();
    EXPECT_TRUE(hidden.empty());
}

}  // namespace
}  // namespace uikit
