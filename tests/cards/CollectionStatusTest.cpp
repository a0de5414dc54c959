// The profile's collection rows and the groups sub-screen they open, from
// their prefabs: percentages, name order, search, and a second opening.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "cards/CollectionStatusViews.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"

namespace cardtest {
namespace {

// Scripts the backend's replies and opens the album before each test. The tests then build a
// profile row by hand, click through to the groups sub-screen and read what is shown.
class CollectionStatus : public AlbumTest {
protected:
    CollectionStatus() {
        backend.On("GET", kCollections, test::FakeReply::Ok(platform::Json::array()));
        OpenAlbum();
        // The groups arrive out of name order and in mixed case: a plain byte sort would put
        // "alpha wall" last, so the order check needs one that ignores case. The group with a
        // total of 0 covers the percentage of an empty group.
        backend.On("GET", "/catalog/v2/collections/c1",
                   test::FakeReply::Ok({{"groups", platform::Json::array({
                                                       {{"_id", "g1"}, {"nm", "Zeta Stars"}, {"user_group_count", 3}, {"user_group_total_count", 10}},
                                                       {{"_id", "g2"}, {"nm", "alpha wall"}, {"user_group_count", 0}, {"user_group_total_count", 0}},
                                                       {{"_id", "g3"}, {"nm", "Mid Field"}, {"user_group_count", 1}, {"user_group_total_count", 120}},
                                                   })}}));
    }
    // The row always carries the id c1, so its details button leads to the scripted groups reply.
    CollectionDetails* Row(int32_t owned, int32_t total) {
        auto* row = Spawn<CollectionDetails>(CollectionDetails::kRowPrefab);
        Collection c;
        c.coll_id = "c1";
        c.nm = "Spring Finals";
        c.coll_cnt = owned;
        c.coll_tot_cnt = total;
        row->SetCollectionCellData(c);
        return row;
    }
    // Clicks the row and waits until a shown view has groups in its table. The view is looked up
    // afresh on each poll, so none is kept from an earlier one. A timeout is only recorded, and
    // the result may then be null, so callers check it.
    SubCollectionGroupView* OpenDetails(CollectionDetails* row) {
        row->OnClickSeeDetailsButton();
        SubCollectionGroupView* view = nullptr;
        EXPECT_TRUE(Wait([&] {
            view = nullptr;
            for (auto* v : ShownOf<SubCollectionGroupView>()) view = v;
            return view && view->tableView->GetItemsCount() > 0;
        }));
        h.Frame();
        return view;
    }
    // Sorted, so the result does not depend on the order in which rows are found; the real order
    // is checked on the view's items.
    std::vector<std::string> ShownGroups() {
        std::vector<std::string> names;
        for (auto* row : ShownOf<SubCollectionDetails>()) names.push_back(row->collectionCellName->text);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CollectionStatus, RowsShowWholePercentages) {
    struct Case {
        int32_t owned, total;
        const char* text;
    };
    // 1 of 120 is 0.83 percent and must read "1%", so cutting off the fraction would fail. 5 of 0
    // must read "0%" although there is no total to divide by.
    for (const Case& c : {Case{0, 120, "0%"}, Case{1, 120, "1%"}, Case{120, 120, "100%"}, Case{5, 0, "0%"}}) {
        CollectionDetails* row = Row(c.owned, c.total);
        EXPECT_EQ(row->collectionPercentage->text, c.text) << c.owned << "/" << c.total;
        EXPECT_EQ(row->collectionCellName->text, "SPRING FINALS");
        EXPECT_LE(row->_fillAmount->fillAmount, 1.0f);
    }
}

TEST_F(CollectionStatus, GroupsByNameSearchedAndAllShownWhenOpenedAgain) {
    CollectionDetails* row = Row(4, 130);
    SubCollectionGroupView* view = OpenDetails(row);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->items.size(), 3u);
    EXPECT_EQ(view->items[0].nm, "alpha wall");
    EXPECT_EQ(view->items[1].nm, "Mid Field");
    EXPECT_EQ(view->items[2].nm, "Zeta Stars");
    EXPECT_FALSE(spinnerShown);
    const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
    const std::string shots = dir && *dir ? dir : platform::Files::TemporaryCachePath();
    {
        engine::Renderer renderer(540, 960);
        row->GetObject()->SetActive(false);  // the row sits on the profile, below the sub-screen
        renderer.Render();
        EXPECT_TRUE(platform::PngWriter::Write(renderer.Snapshot(), shots + "/collection-status-groups.png"));
        // Shown again because the second opening below clicks this same row.
        row->GetObject()->SetActive(true);
    }
    std::vector<std::string> percents;
    for (auto* r : ShownOf<SubCollectionDetails>()) percents.push_back(r->collectionPercentage->text);
    std::sort(percents.begin(), percents.end());
    // 0 of 0, 1 of 120 and 3 of 10, sorted as text.
    EXPECT_EQ(percents, (std::vector<std::string>{"0%", "1%", "30%"}));

    ASSERT_TRUE(TypeInto(view->searchField->GetObject(), "zet"));
    h.Frame();
    EXPECT_EQ(view->tableView->GetItemsCount(), 1);
    EXPECT_EQ(ShownGroups(), (std::vector<std::string>{"ZETA STARS"}));
    ui->BackToPreviousScreen();
    h.Frame();
    // The search was left at "zet" when the screen closed, so three groups here mean the filter
    // did not outlive it.
    SubCollectionGroupView* again = OpenDetails(row);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tableView->GetItemsCount(), 3);
    EXPECT_EQ(ShownGroups(), (std::vector<std::string>{"ALPHA WALL", "MID FIELD", "ZETA STARS"}));
}

TEST_F(CollectionStatus, AFailedGroupRequestOpensNothing) {
    // Takes the place of the good reply the fixture scripted for the same path.
    backend.On("GET", "/catalog/v2/collections/c1", test::FakeReply::Status(500, "down"));
    CollectionDetails* row = Row(1, 2);
    const int before = ui->GetSubViewCount();
    row->OnClickSeeDetailsButton();
    // Waits for the request as well as the spinner, since a hidden spinner alone would also be
    // true before anything was sent.
    ASSERT_TRUE(Wait([&] { return !Sent("/catalog/v2/collections/c1").empty() && !spinnerShown; }));
    // Leaves time for a sub-screen that opens late to be counted.
    Settle(0.2);
    EXPECT_EQ(ui->GetSubViewCount(), before);
}

}  // namespace
}  // namespace cardtest
