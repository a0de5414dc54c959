// Composing trades as the demo user, the whole app against the local backend
// run in-process: a featured open trade of two own cards wanting one card of a
// collection, which then shows among the user's trades with the price taken on
// the backend, and a direct trade to another seeded user. The composer and the
// picker are painted and kept as pictures ($QORV_SCREENSHOT_DIR, else the run's
// own folder).

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/screens/NavigationController.h"
#include "app/screens/UIManager.h"
#include "cards/ConsolidatedCardCell.h"
#include "cards/ConsolidatedCardsView.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"
#include "trade/CardsTableView.h"
#include "trade/DurationCell.h"
#include "trade/FriendSelectionViewContoller.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeDurationTableView.h"
#include "trade/TradeFeatureView.h"
#include "trade/TradeViewController.h"
#include "trade/TradesList.h"

namespace {

constexpr const char* kDemoUserId = test::DemoBackend::kDemoUserId;
constexpr const char* kOtherUserId = "5f1a0c0de0000000000000c1";  // WingWizard

class TradeComposeJourney : public test::DemoJourney {
protected:
    TradeComposeJourney() : DemoJourney(false) {}
    // Pictures at half the 1080 x 1920 screen this journey runs on.
    void Shot(const std::string& name) { DemoJourney::Shot(name, 540, 960); }

    template <class T>
    static T* SubScreen() {
        for (const auto& s : UIManager::Instance()->UINatigationController()->subScreenViewStack)
            if (auto* c = s ? s->GetComponent<T>() : nullptr) return c;
        return nullptr;
    }
    // The bound cells of a picker, in list order.
    static std::vector<SmallCardCell*> Cells(CardsTableView* picker) {
        std::vector<SmallCardCell*> cells;
        engine::Object* content = picker->content.Get();
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (auto* c = content->GetChild(i)->GetComponent<SmallCardCell>();
                c && c->GetObject()->ActiveInHierarchy() && c->HasItem() && c->isInTrade)
                cells.push_back(c);
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index < b->index; });
        return cells;
    }
    bool Pick(CardsTableView* picker, size_t i) {
        auto cells = Cells(picker);
        return i < cells.size() && TapObject(cells[i]->tradeButton->GetObject());
    }
    // A card of several copies goes through the copies view: its first free copy is picked there.
    bool PickOne(CardsTableView* picker, size_t i) {
        const size_t before = picker->Selection().size();
        if (!Pick(picker, i)) return false;
        Settle(0.8);
        if (picker->Selection().size() > before) return true;
        ConsolidatedCardsView* copies = nullptr;
        if (!Await([&] { return (copies = engine::Object::FindObjectOfType<ConsolidatedCardsView>()) != nullptr; }, 5))
            return false;
        Settle(0.5);
        Shot("trade-copies-view");
        engine::Object* content = copies->content.Get();
        for (size_t k = 0; content && k < content->ChildCount(); ++k) {
            auto* copy = content->GetChild(k)->GetComponent<ConsolidatedCardCell>();
            if (!copy || !copy->hasItem || copy->Item.lock_status || !copy->GetObject()->ActiveInHierarchy()) continue;
            if (!TapObject(copy->tradebutton->GetObject())) return false;
            break;
        }
        Settle(0.5);
        if (engine::Object::FindObjectOfType<ConsolidatedCardsView>()) copies->OkButton();
        Settle(0.5);
        return picker->Selection().size() > before;
    }
    std::string FirstCollection() {
        std::string id;
        server->WithState([&](backend::BackendState& state) { id = state.cards.collections.front().id; });
        return id;
    }
    // The duration step: choose the hours and send.
    bool SendWithDuration(int hours) {
        TradeDurationTableView* duration = nullptr;
        if (!Await([&] { return (duration = SubScreen<TradeDurationTableView>()) && !duration->cells.empty(); })) return false;
        for (auto& cell : duration->cells)
            if (cell->Duration == hours && !TapObject(cell->GetObject())) return false;
        h.Frame();
        return TapObject(duration->GetObject()->Find("Panel/SendButton"));
    }
};

TEST_F(TradeComposeJourney, TheDemoUserListsAFeaturedOpenTradeAndSendsADirectOne) {
    Launch();
    ASSERT_TRUE(AwaitHome()) << "the demo user did not land home";
    GameManager* root = GameManager::GetInstance();
    Settle(1.0);
    TradeViewController* screen = nullptr;
    ASSERT_TRUE(OpenScene(
        SceneType::TradeScene, [&] { return (screen = engine::Object::FindObjectOfType<TradeViewController>()) != nullptr; },
        DataTable{{"loadTab", 2}}));
    Settle(0.8);
    Shot("trade-create-tab");
    ASSERT_TRUE(TapObject(screen->GetObject()->Find("CreateTab/OpenTradeButton")));

    // Two of the user's own cards.
    TradeCreateViewController* compose = nullptr;
    ASSERT_TRUE(Await([&] {
        compose = SubScreen<TradeCreateViewController>();
        return compose && Cells(compose->bottomCardsTableViewLeft.Get()).size() >= 2;
    })) << "the give side shows no cards";
    Settle(0.8);
    Shot("trade-composer");
    CardsTableView* give = compose->bottomCardsTableViewLeft.Get();
    ASSERT_TRUE(PickOne(give, 0));
    ASSERT_TRUE(PickOne(give, 1));
    ASSERT_EQ(compose->GiveSelection().size(), 2u);
    Shot("trade-composer-chosen");

    // One card of a collection the user still needs, as the filter panel applies it.
    engine::Object* wantTab = compose->preferredCardsButton.Get();
    ASSERT_TRUE(TapObject(wantTab));
    Settle(0.3);
    CardsTableView* want = compose->bottomCardsTableViewRight.Get();
    EXPECT_TRUE(want->noDataText->GetObject()->ActiveSelf()) << "the want side waits for a collection";
    FilterBody filter;
    filter.attributes.collections = FirstCollection();
    want->OnApplyFilter(filter);
    ASSERT_TRUE(Await([&] { return Cells(want).size() >= 1; })) << "no needed cards";
    Settle(0.8);
    Shot("trade-picker-want");
    ASSERT_TRUE(PickOne(want, 0));
    ASSERT_EQ(compose->WantSelection().size(), 1u);
    const std::string wanted = compose->WantSelection()[0].cmId;

    // On to the duration and the featured listing.
    const int64_t coins = BackendCoins();
    const int32_t localCoins = root->dataHandler->userDataModel->score.coins;
    ASSERT_TRUE(TapObject(compose->GetObject()->Find("CreateButton")));
    ASSERT_TRUE(SendWithDuration(24));
    TradeFeatureView* feature = nullptr;
    ASSERT_TRUE(Await([&] { return (feature = SubScreen<TradeFeatureView>()) != nullptr; }));
    Settle(0.5);
    Shot("trade-feature-popup");
    ASSERT_TRUE(TapObject(feature->featureButton->GetObject()));
    ASSERT_TRUE(Await([&] { return UIManager::Instance()->GetSubViewCount() == 0; })) << "the steps did not close";
    EXPECT_EQ(BackendCoins(), coins - 50);
    EXPECT_EQ(root->dataHandler->userDataModel->score.coins, localCoins - 50);

    TradesList* mine = screen->MyTradesList();
    ASSERT_TRUE(Await([&] {
        if (!mine) return false;
        for (const auto& t : mine->trades)
            if (t->is_featured && t->offered_cards.size() == 2) return true;
        return false;
    })) << "the featured trade is not among the user's trades";
    EXPECT_EQ(screen->currentTab, TradeViewController::kMyTradesTab);
    Settle(0.8);
    Shot("trade-my-trades-featured");
    server->WithState([&](backend::BackendState& state) {
        const auto& made = state.trades.back();
        EXPECT_EQ(made["user_id"], kDemoUserId);
        EXPECT_EQ(made["type"], "open");
        EXPECT_EQ(made["is_featured"], true);
        EXPECT_EQ(made["offered_cards"].size(), 2u);
        EXPECT_EQ(made["preferred_cards"], platform::Json::array({wanted}));
    });

    // A direct trade to another user, straight from the entry point the profile's trade button uses.
    tradecompose::OpenDirectTrade(kOtherUserId, "WingWizard");
    ASSERT_TRUE(Await([&] {
        compose = SubScreen<TradeCreateViewController>();
        return compose && Cells(compose->bottomCardsTableViewLeft.Get()).size() >= 1 &&
               !compose->bottomCardsTableViewRight->UserCards().empty();
    })) << "the direct composer did not fill";
    Settle(0.5);
    ASSERT_TRUE(PickOne(compose->bottomCardsTableViewLeft.Get(), 2));
    ASSERT_TRUE(TapObject(compose->preferredCardsButton.Get()));
    ASSERT_TRUE(Await([&] { return Cells(compose->bottomCardsTableViewRight.Get()).size() >= 1; }));
    Settle(0.5);
    Shot("trade-picker-partner");
    ASSERT_TRUE(PickOne(compose->bottomCardsTableViewRight.Get(), 1));
    const std::string partnerCopy = compose->WantSelection().at(0).c_id;
    ASSERT_TRUE(TapObject(compose->GetObject()->Find("CreateButton")));
    ASSERT_TRUE(SendWithDuration(4));
    ASSERT_TRUE(Await([&] { return UIManager::Instance()->GetSubViewCount() == 0; })) << "the direct trade was not sent";
    EXPECT_EQ(BackendCoins(), coins - 50) << "a direct trade costs nothing";
    server->WithState([&](backend::BackendState& state) {
        const auto& made = state.trades.back();
        EXPECT_EQ(made["type"], "direct");
        EXPECT_EQ(made["friend_id"], kOtherUserId);
        EXPECT_EQ(made["is_featured"], false);
        EXPECT_EQ(made["offered_cards"].size(), 1u);
        EXPECT_EQ(made["preferred_cards"], platform::Json::array({partnerCopy}));
    });
}

}  // namespace
