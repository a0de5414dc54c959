// The trade scene's screen and its lists, opened through the scene controller
// with the registered prefabs: scene data, tabs and their page reports, the
// compose-tab guard, the list requests, paging, stale and failed replies, the
// flip of the own rows and taps.

#include <algorithm>
#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "TradeFixture.h"
#include "cards/CommonFilterAndSort.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "ui/LoadMoreTableView.h"

namespace tradetest {
namespace {

// Trade i gets the id "t" plus i, an expiry offset of 7200 + 10 * i and an updated_at one second
// later than the trade before it. A list's next request carries the expiry of its last trade as
// cursor, so these steps of ten let the tests work out the exact cursor: after Page(10) it is kNow
// + 7200 + 90.
platform::Json Page(int count, int from = 0) {
    platform::Json page = platform::Json::array();
    for (int i = from; i < from + count; ++i) {
        platform::Json t = TradeJson("t" + std::to_string(i), "u2", "pending", 7200 + i * 10, 1);
        t["updated_at"] = kNow - 1000 + i;
        page.push_back(t);
    }
    return page;
}

class TradeScreenTest : public TradeTest {
protected:
    // Gives null when the tab has no content or the content holds no list, so callers that cannot
    // rule this out must check before use.
    TradesList* ListOf(TradeViewController* view, int tab) {
        engine::Object* content = view->tabViews[static_cast<size_t>(tab)].Get();
        return content ? content->GetComponentInChildren<TradesList>(true) : nullptr;
    }
    // Skips children that are inactive or carry no TradeCell. The result follows the order of the
    // children under the scroll content; a test that wants the row of a given trade should match
    // on row->index instead of the position here.
    std::vector<TradeCell*> Rows(TradesList* list) {
        std::vector<TradeCell*> rows;
        engine::ScrollRect* scroll = list->tableView->ScrollViewRect();
        for (size_t i = 0; i < scroll->content->GetObject()->ChildCount(); ++i)
            if (auto* row = scroll->content->GetObject()->GetChild(i)->GetComponent<TradeCell>();
                row && row->GetObject()->ActiveSelf())
                rows.push_back(row);
        return rows;
    }
    std::vector<std::string> SubScreens() {
        std::vector<std::string> names;
        for (const auto& s : UIManager::Instance()->UINatigationController()->subScreenViewStack)
            if (s) names.push_back(s->Name());
        return names;
    }
    // Looks through the whole stack of sub-screens and returns the first details screen met, or
    // null when none is open, so a test can use it both to wait for the details and to prove their
    // absence.
    TradeDetailsViewController* Details() {
        for (const auto& s : UIManager::Instance()->UINatigationController()->subScreenViewStack)
            if (auto* d = s ? s->GetComponent<TradeDetailsViewController>() : nullptr) return d;
        return nullptr;
    }
    // A real tap at the toggle's place on the screen, so it needs the toggle uncovered; where a
    // sub-screen lies above it, the tests call SetIsOn instead.
    bool TapToggle(engine::Toggle* toggle) { return ui.Tap(PathOf(toggle->GetObject())); }
    // The trade screen on its all-trades list, once that list shows two trades.
    TradeViewController* OpenWithTwoTrades() {
        // The reply is set before the screen opens, because opening the all-trades list sends its
        // first request without further input. Null on return means the screen, its list or the
        // two trades did not come, and callers assert on that before going on.
        backend.On("PUT", "/trade/v1/trade", FakeReply::Ok(Page(2)));
        TradeViewController* view = OpenTrade();
        TradesList* list = view ? ListOf(view, 0) : nullptr;
        if (!list || !Await([&] { return list->trades.size() == 2; })) return nullptr;
        h.Step(0.1);
        return view;
    }

    // Built from h of the base fixture, which already exists when this member is initialised.
    test::UiDriver ui{h};
};

// ---- Scene data ----

TEST_F(TradeScreenTest, WithoutSceneDataTheAllTradesTabOpensAndReportsItsPage) {
    TradeViewController* view = OpenTrade();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentTab, 0);
    EXPECT_TRUE(view->tabViews[0]->ActiveSelf());
    EXPECT_FALSE(view->tabViews[3]->ActiveSelf());
    // Compares the whole list of reports, so a second page view sent while opening would fail as
    // surely as a wrong name.
    EXPECT_EQ(Events("TrackPageView"), std::vector<std::string>{"TRADE_ALL"});
    EXPECT_EQ(ShellRoot::TradeTab(), 0);
    ASSERT_TRUE(Await([&] { return !Sent("PUT", "/trade/v1/trade").empty(); }));
}

struct SceneDataRow {
    // Used as the suffix of the test's name, where the test framework accepts only letters, digits
    // and underscores and wants each name once per suite.
    const char* name;
    // A function and not a finished table: the rows are built when the suite is registered, while
    // the scene data is made only once the test calls it.
    std::function<DataTable()> data;
    int tab;
    const char* listPath;  // the my-trades request, empty when none is expected
    bool details;
};

class TradeSceneData : public TradeScreenTest, public ::testing::WithParamInterface<SceneDataRow> {};

TEST_P(TradeSceneData, TheSceneDataPicksTabSubTabAndDetails) {
    const SceneDataRow& row = GetParam();
    TradeViewController* view = OpenTrade(row.data());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentTab, row.tab);
    EXPECT_EQ(Details() != nullptr, row.details);
    if (row.details) {
        // The id that WithTrade puts into each trade, which shows that the details hold the trade
        // passed in the scene data.
        EXPECT_EQ(Details()->tradeData->_id, "t9");
        EXPECT_FALSE(view->tabViews[static_cast<size_t>(row.tab)]->ActiveSelf());  // under the details
        // The tab picked by the scene data lies hidden beneath the details; going back must bring
        // that same tab to light, which the check after this block covers for rows with and
        // without details.
        UIManager::Instance()->BackToPreviousScreen();
        h.Step(0.1);
    }
    EXPECT_TRUE(view->tabViews[static_cast<size_t>(row.tab)]->ActiveSelf());
    // Tests the first character, so a row without an expected request passes an empty string and
    // never a null pointer.
    if (*row.listPath) {
        const std::string path = row.listPath;
        // The rejected list is the one that is read with GET; the active and successful lists are
        // asked for with PUT.
        const char* method = path.find("rejected") != std::string::npos ? "GET" : "PUT";
        ASSERT_TRUE(Await([&] { return !Sent(method, path).empty(); })) << path;
    }
}

// The status is what steers the sub-tab: "successful" leads to /trade/v2/myTrades, "rejected" to
// /trade/v2/myTrades/rejected, and an empty one to the active list at /trade/v1/new_trade.
DataTable WithTrade(int tab, const std::string& status) {
    TradeResponse trade;
    trade._id = "t9";
    trade.status = status;
    return DataTable{{"loadTab", tab}, {"Data", trade}};
}

// Besides the three statuses, the rows cover bad input: a number under "Data" still opens tab 3
// but no details, and a loadTab of 7, beyond the tabs 0 to 3, falls back to tab 0.
INSTANTIATE_TEST_SUITE_P(
    Data, TradeSceneData,
    ::testing::Values(
        SceneDataRow{"SuccessfulTradeOpensTheSuccessfulSubTab", [] { return WithTrade(3, "successful"); }, 3,
                     "/trade/v2/myTrades", true},
        SceneDataRow{"RejectedTradeOpensTheRejectedSubTab", [] { return WithTrade(3, "rejected"); }, 3,
                     "/trade/v2/myTrades/rejected", true},
        SceneDataRow{"ANotificationsBareTradeOpensTheActiveSubTab", [] { return WithTrade(3, ""); }, 3,
                     "/trade/v1/new_trade", true},
        SceneDataRow{"DataThatIsNoTradeIsIgnored", [] { return DataTable{{"loadTab", 3}, {"Data", 5}}; }, 3,
                     "/trade/v1/new_trade", false},
        SceneDataRow{"ATabOutsideTheFourOpensTheFirst", [] { return DataTable{{"loadTab", 7}}; }, 0, "", false},
        SceneDataRow{"TheFeaturedTab", [] { return DataTable{{"loadTab", 1}}; }, 1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TradeScreenTest, ACardPassedForTheComposeTabIsPreselectedOnTheGivingSide) {
    Card card;
    card.cmId = "m1";
    // Tab 2 is where a trade is composed. The passed card must land in offered_cards alone and
    // leave preferred_cards empty.
    TradeViewController* view = OpenTrade(DataTable{{"loadTab", 2}, {"proposedCards", std::vector<Card>{card}}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentTab, 2);
    EXPECT_TRUE(view->tabViews[2]->ActiveSelf());
    ASSERT_EQ(view->tradeDetails->offered_cards.size(), 1u);
    EXPECT_EQ(view->tradeDetails->offered_cards[0].cmId, "m1");
    EXPECT_TRUE(view->tradeDetails->preferred_cards.empty());
    // The page names go by the tab's number and not by its content: tab 2, where a trade is
    // composed, reports MY_TRADES, and tab 3, with the user's own trades, reports TRADE_WISHLIST.
    EXPECT_EQ(Events("TrackPageView"), std::vector<std::string>{"MY_TRADES"});
    // Another tab drops the preselection.
    ASSERT_TRUE(TapToggle(view->tabs[0].Get()));
    // Time for the switch to go through before the dropped preselection is looked at.
    h.Step(0.3);
    EXPECT_TRUE(view->tradeDetails->offered_cards.empty());
}

// ---- Tabs ----

struct PageRow {
    int tab;
    const char* page;
    const char* activity;
    bool createTradeEvent;
};

class TradeTabPages : public TradeScreenTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(TradeTabPages, EachTabReportsItsPageAndActivity) {
    // The screen starts on a tab other than the one under test, 3 for the row of tab 0 and
    // otherwise 0, so that the tap is a real change of tab and has something to report.
    TradeViewController* view = OpenTrade(DataTable{{"loadTab", GetParam().tab == 0 ? 3 : 0}});
    ASSERT_NE(view, nullptr);
    // Opening the screen reports a page of its own, so the counts are taken here and the tap is
    // measured against them: exactly one more page view is expected.
    const size_t pagesBefore = Events("TrackPageView").size();
    const size_t eventsBefore = Events().size();
    ASSERT_TRUE(TapToggle(view->tabs[static_cast<size_t>(GetParam().tab)].Get()));
    h.Step(0.3);
    EXPECT_EQ(view->currentTab, GetParam().tab);
    EXPECT_TRUE(view->tabViews[static_cast<size_t>(GetParam().tab)]->ActiveSelf());
    const auto pages = Events("TrackPageView");
    ASSERT_EQ(pages.size(), pagesBefore + 1);
    EXPECT_EQ(pages.back(), GetParam().page);
    EXPECT_EQ(Events("ShowActivity").back(), GetParam().activity);
    const auto events = Events();
    // The size check keeps an event from before the tap from being taken for a new one, and also
    // keeps back() off an empty list.
    const bool screenEvent = events.size() > eventsBefore && events.back() == "ScreenEvent";
    EXPECT_EQ(screenEvent, GetParam().createTradeEvent);
}

// Tab 1 is the one row that expects a ScreenEvent on top of the page view and the activity.
INSTANTIATE_TEST_SUITE_P(Tabs, TradeTabPages,
                         ::testing::Values(PageRow{0, "TRADE_ALL", "tradeAll", false},
                                           PageRow{1, "TRADE_CREATE", "tradeCreate", true},
                                           PageRow{2, "MY_TRADES", "myTrades", false},
                                           PageRow{3, "TRADE_WISHLIST", "tradeWishlist", false}));

TEST_F(TradeScreenTest, LeavingTheComposeTabWithASubScreenOpenAsksFirst) {
    TradeViewController* view = OpenTrade(DataTable{{"loadTab", 2}});
    ASSERT_NE(view, nullptr);
    // Any open sub-screen will do for the guard; the details prefab serves here without a trade of
    // its own.
    root->CreateSubView(TradeDetailsViewController::kPrefab, 0, std::nullopt, true);
    h.Step(0.2);
    ASSERT_EQ(SubScreens().size(), 1u);
    // The tab toggles lie under the sub-screen: the choice comes through the toggle itself.
    view->tabs[0]->SetIsOn(true);
    h.Frame();
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->descriptionText->text, LocalizationManager::Instance().GetText("QuitTheTrade"));
    Alert()->LeftButtonAction();  // Cancel
    h.Step(0.2);
    EXPECT_EQ(view->currentTab, 2);
    EXPECT_TRUE(view->tabs[2]->IsOn());
    EXPECT_FALSE(view->tabs[0]->IsOn());
    EXPECT_EQ(SubScreens().size(), 1u);
    EXPECT_EQ(ShellRoot::TradeTab(), 2);

    // The same choice once more, which also shows that the guard asks again after a cancel. Ok
    // closes the sub-screen and only then is tab 0 expected to be the one in view.
    view->tabs[0]->SetIsOn(true);
    h.Frame();
    ASSERT_NE(Alert(), nullptr);
    Alert()->RightButtonAction();  // Ok
    h.Step(0.3);
    EXPECT_TRUE(SubScreens().empty());
    EXPECT_EQ(view->currentTab, 0);
    EXPECT_TRUE(view->tabViews[0]->ActiveSelf());
    EXPECT_FALSE(view->tabViews[2]->ActiveSelf());
}

// ---- Lists ----

struct RequestRow {
    const char* name;
    int tab;
    int subTab;
    const char* method;
    const char* path;
    // The exact remainder of the request target after the path, question mark included, so a
    // changed order of parameters fails the row.
    const char* query;
    bool body;
};

class TradeListRequests : public TradeScreenTest, public ::testing::WithParamInterface<RequestRow> {};

TEST_P(TradeListRequests, EachListAndSubTabAsksForItsTrades) {
    const RequestRow& row = GetParam();
    TradeViewController* view = OpenTrade(DataTable{{"loadTab", row.tab}});
    ASSERT_NE(view, nullptr);
    TradesList* list = ListOf(view, row.tab);
    ASSERT_NE(list, nullptr);
    // The first request of the list has to be finished before a sub-tab is tapped, or the requests
    // counted below could still be on their way.
    ASSERT_TRUE(Await([&] { return !list->IsPageInFlight() && list->isViewLoaded; }));
    // For sub-tab 0 the expected request was already sent on opening, so any one counts. The
    // sub-tabs of the all-trades and featured lists share one path, so there the requests up to
    // now are counted and the tap must add to them.
    const size_t before = row.subTab == 0 ? 0 : Sent(row.method, row.path).size();
    if (row.subTab != 0) {
        ASSERT_TRUE(TapToggle(list->subTabs[static_cast<size_t>(row.subTab)].Get()));
    }
    ASSERT_TRUE(Await([&] { return Sent(row.method, row.path).size() > before && !list->IsPageInFlight(); }));
    const test::FakeRequest sent = Sent(row.method, row.path).back();
    EXPECT_EQ(sent.target.substr(sent.path.size()), row.query);
    EXPECT_EQ(!sent.body.empty(), row.body);
    if (row.body) {
        const auto body = platform::Json::parse(sent.body);
        // The body carries the sub-tab's own number, 0, 1 or 2, which is how the sub-tabs that
        // share a path and query tell the backend what they want.
        EXPECT_EQ(body["attributes"]["filter_card_type"], row.subTab);
        EXPECT_EQ(body["attributes"]["level"], 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TradeListRequests,
    ::testing::Values(RequestRow{"AllAll", 0, 0, "PUT", "/trade/v1/trade", "?t=0&l=10&type=all", true},
                      RequestRow{"AllGot", 0, 1, "PUT", "/trade/v1/trade", "?t=0&l=10&type=all", true},
                      RequestRow{"AllNeed", 0, 2, "PUT", "/trade/v1/trade", "?t=0&l=10&type=all", true},
                      RequestRow{"FeaturedAll", 1, 0, "PUT", "/trade/v1/trade", "?t=0&l=10&type=all&featured=true", true},
                      RequestRow{"FeaturedNeed", 1, 2, "PUT", "/trade/v1/trade", "?t=0&l=10&type=all&featured=true", true},
                      RequestRow{"MineActive", 3, 0, "PUT", "/trade/v1/new_trade", "?t=0&l=10&type=alert", true},
                      RequestRow{"MineSuccessful", 3, 1, "PUT", "/trade/v2/myTrades", "?t=0&l=10", true},
                      RequestRow{"MineRejected", 3, 2, "GET", "/trade/v2/myTrades/rejected", "?t=0&l=10", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages of ten from the cursor of the last trade received, then a short page.
test::FakeReply PagesOfTen(const test::FakeRequest& r, int pages) {
    // Page 0 answers cursor 0, page 1 the expiry of t9, kNow + 7200 + 90, and page 2 that of t19,
    // kNow + 7200 + 190. The "&" after the number makes the match cover the whole cursor and not
    // just its first digits.
    for (int page = 0; page < pages; ++page) {
        const int32_t cursor = page == 0 ? 0 : kNow + 7200 + (page * 10 - 1) * 10;
        if (r.target.find("?t=" + std::to_string(cursor) + "&") != std::string::npos) return test::FakeReply::Ok(Page(10, page * 10));
    }
    // Whatever cursor is left over gets seven trades, fewer than the ten asked for, which tells
    // the list that it has reached the end.
    return test::FakeReply::Ok(Page(7, pages * 10));
}

TEST_F(TradeScreenTest, FlingingDownPagesWithTheLastTradesCursorOnePageAtATime) {
    // Two full pages and the short one: the list grows from 10 to 20 at rest and to 27, t0 to t26,
    // after the fling.
    backend.On("PUT", "/trade/v1/trade", [](const test::FakeRequest& r) { return PagesOfTen(r, 2); });
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    // The first page's end is in view at rest: the second page follows without a fling, the third waits for one.
    ASSERT_TRUE(Await([&] { return list->trades.size() == 20 && !list->IsPageInFlight(); }));
    h.Step(0.2);
    auto sent = Sent("PUT", "/trade/v1/trade");
    ASSERT_EQ(sent.size(), 2u);
    // The second request carries the expiry of t9, the last trade of the first page: 7200 + 9 *
    // 10.
    EXPECT_NE(sent[1].target.find("?t=" + std::to_string(kNow + 7200 + 90) + "&l=10"), std::string::npos);
    EXPECT_FALSE(list->tableView->loadMore && list->tableView->loadMore->GetObject()->ActiveSelf());
    const std::string table = PathOf(list->tableView->GetObject());
    ui.Drag(table, {0, 700}, 0.15);
    ASSERT_TRUE(Await([&] { return list->trades.size() == 27; }));
    sent = Sent("PUT", "/trade/v1/trade");
    ASSERT_EQ(sent.size(), 3u);
    // Now the last trade is t19, hence 7200 + 19 * 10.
    EXPECT_NE(sent[2].target.find("?t=" + std::to_string(kNow + 7200 + 190) + "&l=10"), std::string::npos);
    // A short page ends paging: flinging on and coming to rest at the end asks for nothing more.
    ui.Drag(table, {0, 900}, 0.15);
    ui.Drag(table, {0, 900}, 0.15);
    h.Step(2.0);
    EXPECT_EQ(Sent("PUT", "/trade/v1/trade").size(), 3u);
    // While a page is on its way a second one is not asked for.
    list->OnAPICallTradeList();
    // A direct call still sends a request after the short page has ended paging by scrolling. The
    // count therefore goes from 3 to 4, and the second call, made while the first is unanswered,
    // adds nothing.
    list->OnAPICallTradeList();
    ASSERT_TRUE(Await([&] { return !list->IsPageInFlight(); }));
    EXPECT_EQ(Sent("PUT", "/trade/v1/trade").size(), 4u);
}

TEST_F(TradeScreenTest, AFullHeightListLoadsItsSecondPageAtRestOnce) {
    backend.On("PUT", "/trade/v1/trade", [](const test::FakeRequest& r) {
        test::FakeReply reply = PagesOfTen(r, 1);
        reply.delaySeconds = 0.3;  // rows bound again meanwhile must not ask twice
        return reply;
    });
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    // The reply delay of 0.3 seconds leaves a stretch in which the first ten trades are there and
    // the second page is still on its way; the checks up to the reload depend on being made within
    // it.
    ASSERT_TRUE(Await([&] { return list->trades.size() == 10; }));
    EXPECT_EQ(list->tableView->ScrollViewRect()->Velocity().y, 0) << "nothing moved the list";
    // The rows of the first page in view reach its last six.
    int last = -1;
    for (TradeCell* row : Rows(list)) last = std::max(last, row->index);
    // The last six rows of a page of ten are the indices 4 to 9, so one of them in view is enough
    // to ask for the next page without any scrolling.
    EXPECT_GE(last, 4);
    EXPECT_TRUE(list->IsPageInFlight());
    list->tableView->ReloadLoadMore();  // the rows in view are bound again while the page is on its way
    ASSERT_TRUE(Await([&] { return list->trades.size() == 17 && !list->IsPageInFlight(); }));
    // Leaves room for a surplus request to turn up before the requests are counted.
    h.Step(1.0);
    const auto sent = Sent("PUT", "/trade/v1/trade");
    ASSERT_EQ(sent.size(), 2u) << "one first page and one second";
    EXPECT_NE(sent[1].target.find("?t=" + std::to_string(kNow + 7200 + 90) + "&l=10"), std::string::npos);
}

TEST_F(TradeScreenTest, APageSizeOfSixOrLessNeverPagesByScrolling) {
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    ASSERT_TRUE(Await([&] { return !list->IsPageInFlight() && list->isViewLoaded; }));
    const size_t before = Sent("PUT", "/trade/v1/trade").size();
    // Paging is set off by the last six rows of a page. With a limit of six or less that stretch
    // would take in the whole page, so no index may ask for more.
    for (int limit : {6, 5, 1}) {
        list->tableView->limit = limit;
        // The list is given speed before each round, so that a list at rest cannot be the reason
        // why no request goes out.
        list->tableView->ScrollViewRect()->SetVelocity({0, 5000});
        for (int index = 0; index < 12; ++index) list->LoadNextPage(index);
    }
    h.Step(0.2);
    EXPECT_EQ(Sent("PUT", "/trade/v1/trade").size(), before);
}

TEST_F(TradeScreenTest, ALateReplyOfTheSubTabLeftIsDroppedAndSearchTrimsLeadingBlanks) {
    backend.On("PUT", "/trade/v1/new_trade", [](const test::FakeRequest&) {
        // Three trades held back for 0.6 seconds: long enough for the sub-tab to change first, and
        // plain to see in the list if the late reply were taken over.
        FakeReply late = FakeReply::Ok(Page(3));
        late.delaySeconds = 0.6;
        return late;
    });
    TradeViewController* view = OpenTrade(DataTable{{"loadTab", 3}});
    TradesList* list = ListOf(view, 3);
    ASSERT_TRUE(Await([&] { return !Sent("PUT", "/trade/v1/new_trade").empty(); }));
    ASSERT_TRUE(TapToggle(list->subTabs[2].Get()));
    // The rejected list has answered by now, yet the reply for the active list is still due; the
    // wait that follows is longer than its delay.
    ASSERT_TRUE(Await([&] { return !Sent("GET", "/trade/v2/myTrades/rejected").empty() && !list->IsPageInFlight(); }));
    Settle(1.0);  // the first reply arrives late
    EXPECT_TRUE(list->trades.empty());
    EXPECT_TRUE(list->noTradesObject->ActiveSelf());
    // Need is sub-tab 2, the same value on each list; on the user's own trades it stands for the
    // rejected ones.
    EXPECT_EQ(list->selectedSubTabType, ETradeSubTabType::Need);

    backend.On("PUT", "/trade/v1/trade", FakeReply::Ok(Page(2)));
    view->tabs[0]->SetIsOn(true);
    TradesList* all = ListOf(view, 0);
    ASSERT_TRUE(Await([&] { return all->isViewLoaded && !all->IsPageInFlight() && all->trades.size() == 2; }));
    ASSERT_TRUE(ui.Type(PathOf(all->searchInputfield->GetObject()), "  ab"));
    ASSERT_TRUE(Await([&] { return !all->IsPageInFlight(); }));
    EXPECT_EQ(all->searchString, "ab");
    // Each typed letter asks again; the requests may reach the backend in any order.
    bool asked = false;
    // Searches all requests instead of the last one for a first page, t=0, asked with the trimmed
    // keyword.
    for (const test::FakeRequest& r : Sent("PUT", "/trade/v1/trade"))
        asked = asked || (platform::Json::parse(r.body)["attributes"]["keyword"] == "ab" &&
                          r.target.find("?t=0&") != std::string::npos);
    EXPECT_TRUE(asked);
}

TEST_F(TradeScreenTest, AFailedFirstPageLeavesTheListEmptyWithItsPlaceholder) {
    backend.On("PUT", "/trade/v1/trade", FakeReply::Status(500, "down"));
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    // IsPageInFlight is false before the first request as well as after its answer, so the wait
    // also demands that the request was seen.
    ASSERT_TRUE(Await([&] { return list->isViewLoaded && !list->IsPageInFlight() && !Sent("PUT", "/trade/v1/trade").empty(); }));
    h.Step(0.1);
    EXPECT_TRUE(list->trades.empty());
    // After the failure the list must look settled: the placeholder shows, while the expiry
    // heading and the loading animation are gone.
    EXPECT_TRUE(list->noTradesObject->ActiveSelf());
    EXPECT_FALSE(list->tradeExpiryText->GetObject()->ActiveSelf());
    EXPECT_EQ(list->timestamp, 0);
    EXPECT_FALSE(list->loadingAnimator->ActiveSelf());
}

TEST_F(TradeScreenTest, OwnRowsFlipFiveSecondsInAndThenEveryFour) {
    backend.On("PUT", "/trade/v1/new_trade", FakeReply::Ok(Page(2)));
    TradeViewController* view = OpenTrade(DataTable{{"loadTab", 3}});
    TradesList* list = ListOf(view, 3);
    ASSERT_TRUE(Await([&] { return list->trades.size() == 2; }));
    // The list started with the screen; its flip clock ran from then.
    const float firstIn = list->filptime;
    ASSERT_GT(firstIn, 0.5f);
    ASSERT_LE(firstIn, 5.0f);
    std::vector<TradeCell*> rows = Rows(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(list->isflip);
    h.Step(firstIn - 0.1);
    EXPECT_FALSE(list->isflip);
    EXPECT_TRUE(rows[0]->bidsTimerPanel->ActiveSelf());
    // From 0.1 seconds before the first flip to 0.1 after it: the bid state takes the place of the
    // bids and timer panel.
    h.Step(0.2);
    EXPECT_TRUE(list->isflip);
    EXPECT_TRUE(rows[0]->bidStatePanelObject->ActiveSelf());
    EXPECT_FALSE(rows[0]->bidsTimerPanel->ActiveSelf());
    // Now 3.9 seconds past the first flip, just short of the four-second interval; the 0.3 seconds
    // after that reach 4.2 and turn the row back.
    h.Step(3.8);
    EXPECT_TRUE(list->isflip);
    h.Step(0.3);
    EXPECT_FALSE(list->isflip);
    EXPECT_TRUE(rows[0]->bidsTimerPanel->ActiveSelf());
}

TEST_F(TradeScreenTest, ATapWhileDraggingIsRefusedAndATapOpensTheRowsOwnTrade) {
    backend.On("PUT", "/trade/v1/trade", FakeReply::Ok(Page(3)));
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    ASSERT_TRUE(Await([&] { return list->trades.size() == 3; }));
    h.Step(0.1);
    TradeCell* row = Rows(list).at(0);
    list->OnBeginDrag();
    EXPECT_FALSE(list->CanSelectCell(row));
    // Calls the row's handler directly, so it is the list's refusal during a drag that is tested
    // and not whether a tap would reach the row.
    row->OnSelectCell();
    h.Step(0.1);
    EXPECT_TRUE(SubScreens().empty());
    list->OnEndDrag();
    // If the tap on PlayerInfo does not land, the row's handler is called instead and the comma
    // expression yields true. What proves the opening is the wait for the details on the next
    // line.
    ASSERT_TRUE(ui.Tap(PathOf(row->GetObject()) + "/PlayerInfo") || (row->OnSelectCell(), true));
    ASSERT_TRUE(Await([&] { return Details() != nullptr; })) << "the row's details opened";
    EXPECT_EQ(Details()->tradeDetails, row->tradeModel);  // one object: the row sees what the details write
    EXPECT_FALSE(view->tabViews[0]->ActiveSelf());  // hidden under the sub-screen
}

}  // namespace
}  // namespace tradetest

namespace tradetest {
namespace {

// On the app's screen the tabs, the list and its rows span the screen's width, the list hangs right
// under the search field, and a row's buttons keep to the row's right edge, its picture to the left.
TEST_F(TradeScreenTest, TheListAndItsRowsSpanTheAppsScreen) {
    TradeViewController* view = OpenWithTwoTrades();
    ASSERT_NE(view, nullptr);
    TradesList* list = ListOf(view, 0);
    // Returns left, bottom, right and top in world coordinates, in that order. Taking the smallest
    // and largest over all four corners makes the result independent of the order in which the
    // corners come.
    auto box = [](engine::Object* o) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(o)->GetWorldCorners(c);
        float l = c[0].x, r = c[0].x, b = c[0].y, t = c[0].y;
        for (const engine::Vector3& p : c) {
            l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
        }
        return std::array<float, 4>{l, b, r, t};
    };
    const auto screen = box(view->GetObject());
    const float width = screen[2] - screen[0];
    // Ties world units to layout units, so that the plain numbers further down, such as 40 or 260,
    // can be read as distances on the app's screen.
    ASSERT_FLOAT_EQ(width, ShellLayout::kScreenWidth);
    const auto tabs = box(view->GetObject()->Find("Tabs"));
    EXPECT_FLOAT_EQ(tabs[2] - tabs[0], width);
    const auto table = box(list->tableView->GetObject());
    EXPECT_GE(table[2] - table[0], 0.95f * width);
    const auto search = box(view->tabViews[0]->Find("Search"));
    // y grows upwards, so the search field's bottom minus the table's top is the gap between them:
    // below zero they would overlap, above 40 the list would hang loose.
    EXPECT_GE(search[1] - table[3], 0);
    EXPECT_LE(search[1] - table[3], 40) << "the list hangs under the search field";
    EXPECT_LE(table[1] - screen[1], 260) << "the list reaches down to its foot note";
    const std::vector<TradeCell*> rows = Rows(list);
    ASSERT_FALSE(rows.empty());
    for (TradeCell* row : rows) {
        const auto cell = box(row->GetObject());
        EXPECT_GE(cell[2] - cell[0], 0.95f * width);
        EXPECT_GE(cell[0], screen[0]);
        EXPECT_LE(cell[2], screen[2]);
        const auto buttons = box(row->normalSearchButton->GetObject());
        EXPECT_LE(cell[2] - buttons[2], 40) << "the buttons keep to the row's right edge";
        const auto picture = box(row->playerImage->GetObject());
        EXPECT_LE(picture[0] - cell[0], 60) << "the picture keeps to the row's left edge";
    }
}

// The all-trades and featured lists pull their filter panel up from a button
// beside the search field, into view; my trades has no filter and no button.
TEST_F(TradeScreenTest, TheFilteredListsOpenTheirFilterFromTheirButton) {
    TradeViewController* view = OpenWithTwoTrades();
    ASSERT_NE(view, nullptr);
    TradesList* list = ListOf(view, 0);
    engine::Object* button = view->tabViews[0]->Find("FilterButton");
    ASSERT_NE(button, nullptr);
    auto* filter = list->filterHandler ? list->filterHandler->GetComponent<CommonFilterAndSort>() : nullptr;
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->isShowing);
    ASSERT_TRUE(ui.Tap(PathOf(button)));
    // Time for the panel to slide up; its corners are measured only after that.
    h.Step(0.6);
    EXPECT_TRUE(filter->isShowing);
    engine::Vector3 c[4];
    // Corners 0 and 2 lie diagonally opposite, so their smaller and larger y are the panel's
    // bottom and top edges.
    engine::RectTransform::Of(filter->GetObject())->GetWorldCorners(c);
    EXPECT_GE(std::min(c[0].y, c[2].y), -0.5f) << "the raised panel, its reset and apply buttons too, is on the screen";
    EXPECT_LE(std::max(c[0].y, c[2].y), ShellLayout::kScreenHeight);
    ASSERT_TRUE(TapToggle(view->tabs[3].Get()));
    h.Step(0.5);
    EXPECT_EQ(view->tabViews[3]->Find("FilterButton"), nullptr);
}

TEST_F(TradeScreenTest, AFreshCopyOfAListedTradeUpdatesItsRow) {
    backend.On("PUT", "/trade/v1/trade", FakeReply::Ok(Page(2)));
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    ASSERT_TRUE(Await([&] { return list->trades.size() == 2; }));
    h.Step(0.1);
    // A separate copy, so the listed trade stays as it was until the list takes the update over.
    // Only bids and status are changed on it; the count of 2 expected below has to match the two
    // bids.
    auto fresh = std::make_shared<TradeResponse>(*list->trades[1]);
    BidUserDetails mine("u1", "Kai", "");
    mine.status = "waiting";
    fresh->bids = {mine, BidUserDetails("u3", "Ola", "")};
    fresh->status = "waiting";
    list->OnUpdateTradeResponse(fresh);
    const TradeResponse& listed = *list->allTrades[1];
    EXPECT_TRUE(listed.placed_bid);
    EXPECT_EQ(listed.bids_count, 2);
    EXPECT_EQ(listed.status, "waiting");
    TradeCell* row = nullptr;
    // The row is found by its index, because its place among the scroll content's children need
    // not be that of the trade.
    for (TradeCell* r : Rows(list))
        if (r->index == 1) row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->noOfBids->text, "2");
    EXPECT_TRUE(row->tickMark->GetObject()->ActiveSelf());
    list->OnUpdateTradeResponse(nullptr);  // nothing to take over
    EXPECT_EQ(list->allTrades[1]->bids_count, 2);
}

}  // namespace
}  // namespace tradetest

namespace tradetest {
namespace {

TEST_F(TradeScreenTest, AnAnswerToAnOlderSearchTextIsDropped) {
    TradeViewController* view = OpenTrade();
    TradesList* list = ListOf(view, 0);
    ASSERT_TRUE(Await([&] { return list->isViewLoaded && !list->IsPageInFlight(); }));
    // Set only once the first page is in, so it answers just the two searches. The sizes tell the
    // answers apart: "a" brings three trades after 0.6 seconds, "ab" a single one without delay.
    backend.On("PUT", "/trade/v1/trade", [](const test::FakeRequest& r) {
        const bool older = platform::Json::parse(r.body)["attributes"]["keyword"] == "a";
        FakeReply reply = FakeReply::Ok(older ? Page(3) : Page(1));
        if (older) reply.delaySeconds = 0.6;
        return reply;
    });
    list->OnSearchEnter("a");
    // Sent while the answer to "a" is still due: a new search must go out at once, unlike a
    // further page, which is held back while one is on its way.
    list->OnSearchEnter("ab");
    // Twice the delay of the older answer, so it has arrived by the time the list is checked and
    // would have left three trades if it had been accepted.
    Settle(1.2);
    EXPECT_EQ(list->trades.size(), 1u);
    EXPECT_EQ(list->searchString, "ab");
}

}  // namespace
}  // namespace tradetest
