/*
 * Drives a grid of 100 x 100 cells, three to a line, inside a scroll view and checks which items
 * it binds, when it reuses holders and what it reports on a reset. CardGrid records each bound
 * index, so a test can clear that list, scroll, and see exactly what was bound again. ScrollTo
 * works on the scroll and content that MakeGrid stores, so the grid has to be made first. LazyList
 * is tested on its own at the end.
 */
#include "ToolkitFixture.h"
#include "ui/GridAdapter.h"
#include "ui/LazyList.h"

namespace uikit {
namespace {

struct CardHolder : BaseItemViewsHolder {
    int binds = 0;
};

class CardGrid : public GridAdapter<CardHolder> {
public:
    LazyList<std::string> Data;
    std::vector<int> bound;

protected:
    void UpdateCellViewsHolder(CardHolder& holder) override {
        ++holder.binds;
        bound.push_back(holder.ItemIndex);
    }
};

class GridAdapterTest : public ToolkitTest {
protected:
    CardGrid* MakeGrid(Vector2 view) {
        // Stays open until the function returns, so the grid's prefab and cell sizes are set
        // before the scope ends.
        engine::Engine::ActivationScope scope;
        Object* o = Object::Create("Grid", canvas);
        RectTransform::Ensure(o)->sizeDelta = view;
        scroll = o->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        content = RectTransform::Ensure(Object::Create("Content", o));
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        scroll->content = content;
        auto* grid = o->AddComponent<CardGrid>();
        grid->cellPrefab = CellPrefab();
        grid->cellsPerLine = 3;
        grid->cellWidth = 100;
        grid->cellHeight = 100;
        return grid;
    }
};

TEST_F(GridAdapterTest, BindsOnlyTheVisibleItemsAndReusesHolders) {
    CardGrid* grid = MakeGrid({300, 250});
    grid->ResetItems(100000);
    // The 250 high view shows two full lines and half of the third: nine items, with both ends of
    // the range included.
    EXPECT_EQ(grid->VisibleRange(), Point(0, 8));  // lines 0 to 2
    EXPECT_EQ(grid->bound.size(), 9u);
    // 100000 items in lines of three need 33334 lines, the last one holding a single item.
    EXPECT_FLOAT_EQ(content->GetRect().height, 33334 * 100);
    const size_t made = grid->HoldersCreated();
    grid->bound.clear();
    ScrollTo({0, 100});  // one line further: 3 .. 11
    EXPECT_EQ(grid->VisibleRange(), Point(3, 11));
    EXPECT_EQ(grid->bound, (std::vector<int>{9, 10, 11}));
    for (float y = 0; y < 200000; y += 170) ScrollTo({0, y});
    EXPECT_LE(grid->HoldersCreated(), made + 3);
}

TEST_F(GridAdapterTest, ALateReplyIsValidOnlyWhileTheHolderShowsTheSameIndex) {
    CardGrid* grid = MakeGrid({300, 250});
    grid->ResetItems(30);
    CardHolder* holder = grid->GetItemViewsHolderIfVisible(1);
    ASSERT_NE(holder, nullptr);
    auto ref = grid->HolderRef(holder);
    EXPECT_TRUE(grid->IsRequestStillValid(ref, 1));
    ScrollTo({0, 1000});  // the holder now shows another item
    EXPECT_EQ(grid->GetItemViewsHolderIfVisible(1), nullptr);
    EXPECT_FALSE(grid->IsRequestStillValid(ref, 1));
    ScrollTo({0, 0});
    grid->ResetItems(1);
    // The holder is visible but shows item 0, and index 1 no longer exists after the reset.
    EXPECT_FALSE(grid->IsRequestStillValid(grid->HolderRef(grid->GetItemViewsHolderIfVisible(0)), 1));
}

TEST_F(GridAdapterTest, ResetReportsTheCountsAndRebindsEveryVisibleItem) {
    CardGrid* grid = MakeGrid({300, 250});
    std::vector<std::pair<int, int>> updates;
    grid->OnItemsUpdated.Add([&](int before, int after) { updates.push_back({before, after}); });
    grid->ResetItems(4);
    grid->bound.clear();
    grid->Refresh();
    EXPECT_EQ(grid->bound, (std::vector<int>{0, 1, 2, 3}));
    grid->ResetItems(0);
    EXPECT_EQ(grid->VisibleRange(), Point::Empty());
    EXPECT_EQ(grid->VisibleHolderCount(), 0u);
    // Each pair is the count before and after. Refresh counts as a reset to the same number, which
    // gives (4, 4).
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{0, 4}, {4, 4}, {4, 0}}));
}

TEST(LazyListTest, MakesItemsOnFirstAccessOnly) {
    int made = 0;
    LazyList<std::string> list(5, [&](int i) {
        ++made;
        return "card" + std::to_string(i);
    });
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(list[3], "card3");
    EXPECT_EQ(list[3], "card3");
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(list.IsMade(3));
    // An index beyond the count of 5 simply counts as not made.
    EXPECT_FALSE(list.IsMade(9));
}

}  // namespace
}  // namespace uikit
