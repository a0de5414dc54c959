/*
 * Covers table lists whose surroundings change under them: a second list sharing the pool goes
 * away, the row count shrinks, or a reload arrives while the list is off. Each test fills a
 * 400-high view with 100-high cells, so a long enough list shows indices 0 to 4. It then makes the
 * change and compares the cells actually standing in the content.
 */
#include <algorithm>

#include "ToolkitFixture.h"

namespace uikit {
namespace {

class ListRepairTest : public ToolkitTest {
protected:
    // The cells standing in the list's content: active objects with a cell.
    static std::vector<int> OnScreen(RectTransform* in) {
        std::vector<int> indices;
        // Reused cells needn't stand in index order among the children, so the indices are sorted
        // before they are compared. Duplicates are kept and would fail the comparison.
        for (Object* child : in->GetObject()->Children())
            if (child->ActiveSelf())
                if (auto* cell = child->GetComponent<TestCell>()) indices.push_back(cell->index);
        std::sort(indices.begin(), indices.end());
        return indices;
    }
};

TEST_F(ListRepairTest, AListKeepsItsCellsWhenAnotherListOfTheSameCellGoes) {
    count = 20;
    TableView* first = MakeList({300, 400});
    first->cellWidth = 100;
    first->Reload();
    Object* firstObject = first->GetObject();
    TableView* second = MakeList({300, 400});  // the same cell template, so the same pool key
    second->cellWidth = 100;
    second->Reload();
    ASSERT_EQ(OnScreen(content), (std::vector<int>{0, 1, 2, 3, 4}));

    engine::Destroy(firstObject);
    // Destruction takes effect with the frame, so the first list is really gone before the second
    // reloads.
    h.Frame();
    second->Reload();
    EXPECT_EQ(OnScreen(content), (std::vector<int>{0, 1, 2, 3, 4}));
    // Scrolling by 1000 replaces every visible cell: 1000 div 100 = 10 to 1400 div 100 = 14. The
    // second list therefore has to give cells back and take others out after the first has gone.
    ScrollTo({0, 1000});
    EXPECT_EQ(OnScreen(content), (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST_F(ListRepairTest, LoadMoreWithFewerRowsLeavesNoGhostRows) {
    count = 20;
    TableView* list = MakeList({300, 400});
    list->cellWidth = 100;
    list->Reload();
    ASSERT_EQ(OnScreen(content), (std::vector<int>{0, 1, 2, 3, 4}));
    count = 2;
    // Rows 2, 3 and 4 no longer exist but still have cells on screen. LoadMore must take those
    // away as well, both from the content and from the live keys.
    list->LoadMore();
    EXPECT_EQ(OnScreen(content), (std::vector<int>{0, 1}));
    EXPECT_EQ(LiveKeys(), (std::vector<int>{0, 1}));
}

// Both ways of switching a list off must behave alike. The last row, 5, stays out because the view
// ends at index 4.
TEST_F(ListRepairTest, AReloadWhileDisabledShowsTheNewRowsOnceEnabled) {
    struct Case {
        const char* name;
        bool deactivateObject;
    };
    for (const Case& c : {Case{"component disabled", false}, Case{"object inactive", true}}) {
        SCOPED_TRACE(c.name);
        count = 3;
        TableView* list = MakeList({300, 400});
        list->cellWidth = 100;
        list->Reload();
        ASSERT_EQ(OnScreen(content), (std::vector<int>{0, 1, 2}));

        if (c.deactivateObject)
            list->GetObject()->SetActive(false);
        else
            list->SetEnabled(false);
        count = 6;
        // Cleared before the reload, so the later comparison also catches a row shown twice, once
        // while off and again on enabling.
        shown.clear();
        list->Reload();
        if (c.deactivateObject)
            list->GetObject()->SetActive(true);
        else
            list->SetEnabled(true);
        EXPECT_EQ(OnScreen(content), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
        engine::Destroy(list->GetObject());
        h.Frame();
    }
}

}  // namespace
}  // namespace uikit
