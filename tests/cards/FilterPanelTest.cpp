// The filter-and-sort panel from its prefab: the body it hands over, the sort
// cycle, the lock kinds, the sections each filter type keeps, the groups
// fetched once per collection, rows bound to their record's id, its own
// spinner and the shared VIP slot. Its picture is painted and kept.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "cards/CommonFilterAndSort.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"

namespace cardtest {
namespace {

// Ids are numbers here but leave the panel as strings, so team 9 is expected as "9".
TeamDetailsModel Team(int32_t id, const std::string& name) {
    TeamDetailsModel t;
    t.id = id;
    t.name = name;
    return t;
}

// Replies and teams are in place before Make spawns the panel, because its rows are loaded from
// them. Names repeat on purpose: two collections called Gold, two groups called Base and two teams
// called Rovers, so only a row bound to its id can send the right one.
class FilterPanel : public AlbumTest {
protected:
    FilterPanel() {
        backend.On("GET", "/catalog/v2/albums",
                   test::FakeReply::Ok(platform::Json::array({{{"_id", "a1"}, {"nm", "Main"}}})));
        backend.On("GET", "/catalog/v2/albums/a1/collections",
                   test::FakeReply::Ok(platform::Json::array(
                       {{{"coll_id", "c1"}, {"nm", "Gold"}}, {{"coll_id", "c2"}, {"nm", "Gold"}}})));
        backend.On("GET", "/catalog/v2/collections/c1",
                   test::FakeReply::Ok({{"groups", platform::Json::array({{{"_id", "g1"}, {"nm", "Base"}}})}}));
        backend.On("GET", "/catalog/v2/collections/c2",
                   test::FakeReply::Ok({{"groups", platform::Json::array({{{"_id", "g2"}, {"nm", "Base"}}})}}));
        root->allTeams = {Team(5, "Rovers"), Team(9, "Rovers"), Team(11, "City")};
    }
    // Spawns the panel, sets its type and waits for both collection rows. The Collection type asks
    // for no albums and would never get those rows, so it skips the wait. The -1690 is the panel's
    // resting height, which the slide test measures from.
    CommonFilterAndSort* Make(FilterType type) {
        panel = Spawn<CommonFilterAndSort>(CommonFilterAndSort::kPrefab);
        // The callback copies the body into the fixture, so it can still be read after ApplyFilter
        // returns.
        panel->filterApply = [this](const FilterBody& body) { applied = body; };
        panel->SetType(type, -1690, true, 0, 1, {});
        if (type != FilterType::Collection) {
            EXPECT_TRUE(Wait([&] { return panel->Rows(CommonFilterAndSort::CollectionRow).size() == 2; }));
        }
        h.Frame();
        return panel;
    }
    FilterBodyAttributes Apply() {
        // Clearing first keeps a body from an earlier call from passing as this one's. If the
        // callback does not run, the failure is recorded and default attributes are returned.
        applied.reset();
        panel->ApplyFilter();
        EXPECT_TRUE(applied.has_value());
        return applied ? applied->attributes : FilterBodyAttributes{};
    }
    // Finds a row by its exact shown text and gives null when there is none, so tests assert the
    // result before tapping it.
    CommonFilterSortItem* SortRow(const std::string& text) {
        for (auto* row : panel->SortRows())
            if (row->itemText->text == text) return row;
        return nullptr;
    }
    size_t GroupRequests(const std::string& collection) { return Sent("/catalog/v2/collections/" + collection).size(); }

    CommonFilterAndSort* panel = nullptr;
    std::optional<FilterBody> applied;
};

TEST_F(FilterPanel, AFreshPanelHandsOverTheDefaults) {
    Make(FilterType::All);
    FilterBodyAttributes a = Apply();
    EXPECT_EQ(a.sortBy, 0);
    EXPECT_EQ(a.sortOrder, 1);
    EXPECT_TRUE(a.teams.empty());
    EXPECT_TRUE(a.positions.empty());
    EXPECT_TRUE(a.groups.empty());
    EXPECT_TRUE(a.lock_type.empty());
    EXPECT_EQ(a.collections, "");
    // This flag is true while no lock row is chosen and turns false once one is, as the lock test
    // shows.
    EXPECT_TRUE(a.is_L_N);
    EXPECT_EQ(a.level, 7);
    EXPECT_EQ(EventCount("FilterUsed"), 1u);
    EXPECT_EQ(panel->Rows(CommonFilterAndSort::AlbumRow).size(), 1u);
    EXPECT_TRUE(panel->Rows(CommonFilterAndSort::AlbumRow)[0]->isSelected) << "the first album is chosen";
    EXPECT_EQ(Sent("/catalog/v2/albums").size(), 1u);
}

TEST_F(FilterPanel, SortRowsCycleAscendingDescendingNone) {
    Make(FilterType::All);
    panel->ResetFilter();
    CommonFilterSortItem* power = SortRow("POWER RANKING");
    CommonFilterSortItem* multiplier = SortRow("MULTIPLIER");
    ASSERT_NE(power, nullptr);
    ASSERT_NE(multiplier, nullptr);
    // Expected order after each tap: 1 ascending, 2 descending, 0 none. The third tap clears the
    // direction, yet sortBy still names the row.
    const int expected[] = {1, 2, 0};
    for (int order : expected) {
        power->TapAction();
        FilterBodyAttributes a = Apply();
        EXPECT_EQ(a.sortBy, 1);
        EXPECT_EQ(a.sortOrder, order);
    }
    EXPECT_FALSE(power->upSelectObject->ActiveSelf());
    // Puts the first row back to ascending, so that tapping the second has a live choice to
    // displace.
    power->TapAction();
    multiplier->TapAction();
    FilterBodyAttributes a = Apply();
    EXPECT_EQ(a.sortBy, 2);
    EXPECT_EQ(a.sortOrder, 1);
    EXPECT_EQ(power->status, CommonSortStatus::None);
    EXPECT_TRUE(multiplier->upSelectObject->ActiveSelf());
}

TEST_F(FilterPanel, LockRowsSendTheirKinds) {
    Make(FilterType::All);
    auto locks = panel->Rows(CommonFilterAndSort::Lock);
    ASSERT_EQ(locks.size(), 2u);
    locks[1]->TapAction();
    FilterBodyAttributes trade = Apply();
    // One row stands for two kinds: the second sends both bid and trade, the first only contest.
    EXPECT_EQ(trade.lock_type, (std::vector<std::string>{"bid", "trade"}));
    EXPECT_FALSE(trade.is_L_N);
    locks[0]->TapAction();
    EXPECT_TRUE(panel->selectAllMarkers[3]->ActiveSelf()) << "every lock row chosen shows the select-all mark";
    FilterBodyAttributes both = Apply();
    // The kinds follow row order, not tap order: the contest row was tapped last and still comes
    // first.
    EXPECT_EQ(both.lock_type, (std::vector<std::string>{"contest", "bid", "trade"}));
    locks[1]->TapAction();
    EXPECT_FALSE(panel->selectAllMarkers[3]->ActiveSelf());
}

TEST_F(FilterPanel, TeamsOfOneNameAndCollectionsOfOneNameKeepTheirIds) {
    Make(FilterType::All);
    auto teams = panel->Rows(CommonFilterAndSort::Team);
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[1]->itemText->text, "ROVERS");
    // Row 1 is the record with id 9. Looking the team up by its shown name would find id 5 first.
    teams[1]->TapAction();
    auto collections = panel->Rows(CommonFilterAndSort::CollectionRow);
    collections[1]->TapAction();
    FilterBodyAttributes a = Apply();
    EXPECT_EQ(a.teams, (std::vector<std::string>{"9"})) << "the second Rovers, not the first";
    EXPECT_EQ(a.collections, "c2") << "the second Gold, not the first";
    EXPECT_FALSE(collections[0]->isSelected) << "one collection at a time";
}

TEST_F(FilterPanel, SubCollectionsAreFetchedOncePerCollection) {
    Make(FilterType::All);
    auto collections = panel->Rows(CommonFilterAndSort::CollectionRow);
    collections[0]->TapAction();
    // Opening this section is what requests the groups of the chosen collection, so a collection
    // has to be tapped beforehand.
    panel->SelectFilter(2);
    ASSERT_TRUE(Wait([&] { return panel->Rows(CommonFilterAndSort::SubCollection).size() == 1; }));
    panel->SelectFilter(0);
    panel->SelectFilter(2);
    // Gives a repeated request time to go out before the count, which would otherwise pass too
    // early.
    Settle(0.2);
    EXPECT_EQ(GroupRequests("c1"), 1u);
    collections[1]->TapAction();
    panel->SelectFilter(2);
    ASSERT_TRUE(Wait([&] { return GroupRequests("c2") == 1; }));
    // Waiting for one row is not enough: c1 also gave exactly one, named Base too. Only the id g2
    // tells that the old row has been replaced.
    ASSERT_TRUE(Wait([&] {
        auto rows = panel->Rows(CommonFilterAndSort::SubCollection);
        return rows.size() == 1 && rows[0]->itemId == "g2";
    }));
    panel->Rows(CommonFilterAndSort::SubCollection)[0]->TapAction();
    EXPECT_EQ(Apply().groups, (std::vector<std::string>{"g2"}));
}

TEST_F(FilterPanel, TheCollectionTypeHasNoTeamsAndOpensOnPositions) {
    Make(FilterType::Collection);
    EXPECT_FALSE(panel->entries[0]->ActiveSelf());
    EXPECT_FALSE(panel->entries[1]->ActiveSelf());
    EXPECT_TRUE(panel->entries[5]->ActiveSelf());
    EXPECT_TRUE(panel->selectionPanels[3]->ActiveSelf());
    EXPECT_TRUE(panel->Rows(CommonFilterAndSort::Team).empty());
    EXPECT_EQ(panel->Rows(CommonFilterAndSort::Position).size(), 4u);
    panel->Rows(CommonFilterAndSort::Position)[0]->TapAction();
    FilterBodyAttributes a = Apply();
    EXPECT_TRUE(a.teams.empty());
    EXPECT_EQ(a.positions, (std::vector<std::string>{"goalkeeper"}));
    // This type never asks for albums, which is why Make does not wait for collection rows.
    EXPECT_TRUE(Sent("/catalog/v2/albums").empty());
}

TEST_F(FilterPanel, SlidesUpAndBackOnlyWhenItMayShow) {
    Make(FilterType::All);
    panel->MoveFilter();
    h.Step(0.5);
    auto* rect = engine::RectTransform::Of(panel->GetObject());
    // The panel rises by 1287 from its resting place: -1690 + 1287 = -403.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -1690 + 1287);
    EXPECT_TRUE(panel->touchBlocker->ActiveSelf());
    {
        const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
        // An unset or empty variable falls back to the temporary cache folder. The picture is
        // taken here, while the panel is up.
        const std::string shots = dir && *dir ? dir : platform::Files::TemporaryCachePath();
        engine::Renderer renderer(540, 960);
        renderer.Render();
        EXPECT_TRUE(platform::PngWriter::Write(renderer.Snapshot(), shots + "/filter-panel.png"));
    }
    panel->MoveDown();
    h.Step(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -1690);
    panel->canShow = false;
    panel->MoveFilter();
    EXPECT_FALSE(panel->isShowing);
}

TEST_F(FilterPanel, StopsOnlyItsOwnSpinnerAndClearsOnlyItsOwnVipAction) {
    Make(FilterType::All);
    panel->Rows(CommonFilterAndSort::CollectionRow)[0]->TapAction();
    // Another screen's spinner is up: the panel's answer leaves it.
    SpinnerHold other = SpinnerHold::Take();
    panel->SelectFilter(2);
    ASSERT_TRUE(Wait([&] { return GroupRequests("c1") == 1 && !panel->Rows(CommonFilterAndSort::SubCollection).empty(); }));
    // The panel has given up its own hold by now, but the spinner goes only when the last holder
    // releases it.
    EXPECT_TRUE(spinnerShown);
    other.Release();
    EXPECT_FALSE(spinnerShown);

    VIPManager* vip = root->vipManager.Get();
    ASSERT_NE(vip, nullptr);
    ASSERT_TRUE(static_cast<bool>(vip->buttonVIPUpdate)) << "the enabled panel holds the slot";
    int others = 0;
    // Another screen takes the slot while the panel is still enabled. Disabling the panel must
    // then leave the slot alone, so it has to know whether the action there is its own.
    vip->buttonVIPUpdate = [&others] { ++others; };
    panel->GetObject()->SetActive(false);
    ASSERT_TRUE(static_cast<bool>(vip->buttonVIPUpdate));
    vip->buttonVIPUpdate();
    EXPECT_EQ(others, 1) << "the screen that took the slot keeps it";
    // Enabling the panel takes the slot again, so this time disabling it must clear the slot.
    panel->GetObject()->SetActive(true);
    panel->GetObject()->SetActive(false);
    EXPECT_FALSE(static_cast<bool>(vip->buttonVIPUpdate)) << "the panel clears its own action";
}

}  // namespace
}  // namespace cardtest
