// The demo user's trades, the whole app against the local backend run
// in-process with its seed and a few trades of another user: the running own
// trade counting down in the home widget, its details on the my-trades tab, and
// the all-trades list paged by a fling. Each screen is painted and kept as a
// picture ($QORV_SCREENSHOT_DIR, else the run's own folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/root/GameManager.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"
#include "support/UiDriver.h"
#include "tools/backend/SignedClient.h"
#include "trade/CardCell.h"
#include "trade/HomeTradeViewController.h"
#include "trade/OfferCell.h"
#include "trade/TradeCell.h"
#include "trade/TradeDetailsViewController.h"
#include "trade/TradeViewController.h"
#include "trade/TradesList.h"
#include "ui/LoadMoreTableView.h"

namespace {

constexpr const char* kDemoUserId = test::DemoBackend::kDemoUserId;
constexpr const char* kOtherUserId = "5f1a0c0de0000000000000c1";  // WingWizard
constexpr int kOtherTrades = 13;

class TradeJourney : public test::DemoJourney {
protected:
    TradeJourney() : DemoJourney(false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoJourney::SetUp());
        SeedTrades();
    }

    // The other user's open trades and one running trade of the demo user, of
    // their own free copies.
    void SeedTrades() {
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        server->WithState([&](backend::BackendState& state) {
            auto freeCopies = [&](const std::string& owner, size_t from, size_t count) {
                platform::Json ids = platform::Json::array();
                size_t seen = 0;
                for (const auto& copy : state.cards.CopiesOf(owner))
                    if (copy.lockKind.empty() && seen++ >= from && ids.size() < count) ids.push_back(copy.id);
                return ids;
            };
            auto trade = [&](const std::string& owner, int i, int64_t expiresIn, const std::string& message, bool featured) {
                state.trades.push_back({{"_id", backend::BackendState::NewId()},
                                        {"user_id", owner},
                                        {"type", "open"},
                                        {"friend_id", ""},
                                        {"status", "pending"},
                                        {"created_at", now - 600},
                                        {"updated_at", now - 600 + i},
                                        {"expires_at", now + expiresIn},
                                        {"is_featured", featured},
                                        {"trade_message", message},
                                        {"offered_cards", freeCopies(owner, static_cast<size_t>(i) * 2, 1 + i % 3)},
                                        {"preferred_cards", platform::Json::array({state.cards.metas[static_cast<size_t>(i)].id})},
                                        {"bids", platform::Json::array()}});
            };
            for (int i = 0; i < kOtherTrades; ++i) trade(kOtherUserId, i, 6 * 3600 + i * 600, "", i % 4 == 0);
            trade(kDemoUserId, 0, 3 * 3600 + 125, "Keepers wanted", false);
        });
    }

    static std::string PathOf(const engine::Object* o) {
        std::string path = o->Name();
        for (const engine::Object* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
        return path;
    }
};

TEST_F(TradeJourney, TheDemoUserFollowsItsTradeFromHomeAndPagesThroughAllTrades) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";

    // The home widget: the user's running trade, counting down.
    HomeTradeViewController* widget = nullptr;
    ASSERT_TRUE(Await([&] {
        widget = engine::Object::FindObjectOfType<HomeTradeViewController>();
        return widget && widget->Cell() && widget->Cell()->GetObject()->ActiveInHierarchy() && widget->Cell()->tradeModel;
    })) << "the widget shows no trade";
    TradeCell* cell = widget->Cell();
    EXPECT_EQ(cell->tradeModel->user_info.user_id, kDemoUserId);
    EXPECT_EQ(cell->tradeMessage->text, "Keepers wanted");
    Settle(2.5);  // the launch animations
    const std::string before = cell->timerLeft->text;
    EXPECT_EQ(before.substr(0, 3), "03:");
    Settle(2.2);
    EXPECT_NE(cell->timerLeft->text, before) << "the countdown stands still";
    Shot("trade-home-widget");

    // Its tap (the cell's own button) opens the trade scene on the my-trades tab with the trade's details.
    cell->GetObject()->GetComponent<engine::Button>()->onClick.Raise();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::TradeScene) && engine::Object::FindObjectOfType<TradeDetailsViewController>(); }))
        << "the trade scene did not open with the details";
    TradeViewController* screen = engine::Object::FindObjectOfType<TradeViewController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentTab, 3);
    Settle(0.5);
    Shot("trade-details");
    UIManager::Instance()->BackToPreviousScreen();
    TradesList* mine = screen->MyTradesList();
    ASSERT_TRUE(Await([&] { return mine && mine->trades.size() == 1; }));
    Settle(0.6);
    Shot("trade-my-trades");

    // All trades: a page of ten, whose end is in view on the full-height list, so the rest follows at once.
    ASSERT_TRUE(TapObject(screen->tabs[0]->GetObject()));
    TradesList* all = nullptr;
    ASSERT_TRUE(Await([&] {
        all = screen->tabViews[0]->GetComponentInChildren<TradesList>();
        return all && all->trades.size() == kOtherTrades && !all->IsPageInFlight();
    })) << "the all-trades list did not fill with both pages";
    Settle(0.8);
    Shot("trade-all");
    test::UiDriver ui(h);
    ASSERT_TRUE(ui.Drag(PathOf(all->tableView->GetObject()), {0, 700}, 0.15));
    Settle(1.5);
    EXPECT_EQ(all->trades.size(), static_cast<size_t>(kOtherTrades)) << "a short page ends paging";
    Shot("trade-all-paged");
    for (const auto& trade : all->trades) EXPECT_EQ(trade->user_info.user_id, kOtherUserId);
}

// Two seeded users swap cards: the demo user lists a trade, WingWizard bids, the
// demo user accepts in the app, and each side's album holds the other's copy.
TEST_F(TradeJourney, AnAcceptedBidSwapsTheTwoUsersCards) {
    std::string otherToken, demoCard, otherCard, demoMeta, otherMeta;
    server->WithState([&](backend::BackendState& state) {
        otherToken = state.IssueSession(*state.FindUser(kOtherUserId)).first;
        // The last free copies: the seeded trades list the first ones.
        for (const auto& copy : state.cards.CopiesOf(kDemoUserId))
            if (copy.lockKind.empty()) demoCard = copy.id, demoMeta = copy.metaId;
        for (const auto& copy : state.cards.CopiesOf(kOtherUserId))
            if (copy.lockKind.empty()) otherCard = copy.id, otherMeta = copy.metaId;
    });
    ASSERT_FALSE(demoCard.empty());
    ASSERT_FALSE(otherCard.empty());
    backendtest::SignedClient client(server->port(), server->config().signingKey(), server->config().appId());
    backendtest::SignedClient::Reply made = client.Json("POST", "/trade/v1/trade", "seed-demo-token",
                                           {{"attributes",
                                             {{"user_level", 4},
                                              {"offered_cards", {demoCard}},
                                              {"preferred_cards", platform::Json::array()},
                                              {"expiry_time", 12},
                                              {"is_featured", false},
                                              {"trade_message", "Swap?"}}}});
    ASSERT_EQ(made.Status(), 200) << made.json.dump();
    const std::string tradeId = made.json["data"]["_id"];
    ASSERT_EQ(client.Json("POST", "/trade/v1/new_trade/" + tradeId + "/bid", otherToken,
                          {{"attributes", {{"proposed_cards", {otherCard}}}}})
                  .Status(),
              200);

    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    Settle(2.5);

    // The root object's routine opens the trade's details, as a notification would.
    TradeResponse trade;
    trade._id = tradeId;
    trade.status = "waiting";
    GameManager* root = GameManager::GetInstance();
    ASSERT_NE(root, nullptr);
    root->StartRoutine(root->CreateTradeDetailsInfoScreen(trade, 0));
    TradeDetailsViewController* details = nullptr;
    ASSERT_TRUE(Await([&] {
        details = engine::Object::FindObjectOfType<TradeDetailsViewController>();
        return details && details->OfferCells().size() == 1;
    })) << "the bid did not show";
    Settle(1.0);
    OfferCell* row = details->OfferCells()[0];
    EXPECT_EQ(row->username->text, "WINGWIZARD");
    ASSERT_TRUE(TapObject(row->button->GetObject()));
    ASSERT_TRUE(Await([&] { return details->acceptPanel->ActiveInHierarchy() && details->BidCards().size() == 1; }));
    Settle(1.0);
    Shot("trade-details-bids");

    ASSERT_TRUE(TapObject(details->acceptPanel->Find("Accept")));
    AlertView* alert = nullptr;
    ASSERT_TRUE(Await([&] { return (alert = ShownAlert()) != nullptr; }));
    alert->RightButtonAction();
    ASSERT_TRUE(Await([&] { return details->tradeDetails->status == "successful" && !details->IsAnswering(); }));
    Settle(1.0);
    ASSERT_EQ(details->ReceivedCards().size(), 1u);
    EXPECT_EQ(details->ReceivedCards()[0]->cardData->c_id, otherCard);
    Shot("trade-details-accepted");

    // Each album now holds the other's copy, and not its own any more.
    auto copiesOf = [&](const std::string& token, const std::string& meta) {
        std::vector<std::string> ids;
        backendtest::SignedClient::Reply page =
            client.Json("POST", "/purchase/v7/user/cards?p=0&l=50", token, {{"attributes", {{"card_meta_id", meta}}}});
        EXPECT_EQ(page.Status(), 200) << page.json.dump();
        for (const platform::Json& card : page.json.value("data", platform::Json::array()))
            ids.push_back(card.value("c_id", card.value("_id", "")));
        return ids;
    };
    auto has = [](const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    EXPECT_TRUE(has(copiesOf("seed-demo-token", otherMeta), otherCard));
    EXPECT_TRUE(has(copiesOf(otherToken, demoMeta), demoCard));
    EXPECT_FALSE(has(copiesOf("seed-demo-token", demoMeta), demoCard));
    EXPECT_FALSE(has(copiesOf(otherToken, otherMeta), otherCard));
}

}  // namespace
