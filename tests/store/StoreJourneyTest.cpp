// The store end to end: the whole app against the local backend run in-process
// with its seed, signed in as the demo user. From home the top bar opens the
// store; a brand opens its packs; two are bought with coins and sent to the
// inventory, which then lists them. The store's tabs are painted and kept
// ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/GameManager.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "store/InventoryPackItem.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "store/StoreView.h"
#include "support/AppJourney.h"
#include "support/DemoBackend.h"
#include "support/Harness.h"
#include "tests/cards/TapObject.h"
#include "tools/backend/BackendServer.h"

namespace {

constexpr const char* kDemoUserId = "5f1a0c0de0000000000000a1";

class StoreJourney : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::Start(server));
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::SignIn());
        shots = test::DemoBackend::ShotsDir();
    }
    void TearDown() override {
        test::DemoBackend::Stop(server);
        engine::Screen::SetSize(1080, 1920);
    }
    bool Await(const std::function<bool()>& pred, double seconds = 20) { return h.RunUntilReal(pred, seconds); }
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool ActiveIs(SceneType scene) { return test::AppJourney::ActiveIs(h, scene); }
    void Shot(const std::string& name) {
        EXPECT_TRUE(test::AppJourney::Paint(shots + "/" + name + ".png", 768, 1366)) << shots;
    }
    bool Tap(engine::Object* o) { return cardtest::TapObject(h, o); }
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> shown;
        for (T* t : engine::Object::FindObjectsOfType<T>(false))
            if (t->GetObject()->ActiveInHierarchy()) shown.push_back(t);
        return shown;
    }
    template <class T>
    T* First() {
        auto all = Live<T>();
        return all.empty() ? nullptr : all.front();
    }
    AlertView* Alert() { return UIManager::Instance()->alertViewController->currentView.Get(); }
    // The backend's own balance and unopened packs of the demo user.
    int64_t BackendCoins() {
        int64_t coins = -1;
        server->WithState([&](backend::BackendState& state) {
            if (backend::UserAccount* user = state.FindUser(kDemoUserId))
                coins = user->record["score"].value("coins", int64_t{0});
        });
        return coins;
    }
    int BackendUnopened() {
        int count = 0;
        server->WithState([&](backend::BackendState& state) {
            for (const backend::OwnedPack& p : state.packs) count += p.ownerId == kDemoUserId && p.openedAt == 0;
        });
        return count;
    }

    test::Harness h;
    std::unique_ptr<backend::BackendServer> server;
    std::string shots;
};

TEST_F(StoreJourney, TwoPacksBoughtWithCoinsWaitInTheInventory) {
    RegisterGame(h.Engine());
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
    h.Frame();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "the demo user did not land home";
    Settle(0.5);
    const int64_t coinsBefore = BackendCoins();
    const int unopenedBefore = BackendUnopened();
    const int countBefore = GameManager::GetInstance()->inventoryPacksCount;

    // Home: the top bar's right button opens the store.
    TopPanel* bar = First<TopPanel>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Tap(bar->rightButton->GetObject()));
    StoreView* store = nullptr;
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && (store = First<StoreView>()) && store->storeShown; }))
        << "the store did not open";
    Settle(0.5);
    const char* tabs[] = {"store-tab-packs", "store-tab-boxes", "store-tab-coins", "store-tab-vip"};
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(Tap(store->allTabs[static_cast<size_t>(i)]->GetObject())) << tabs[i];
        Settle(0.6);
        Shot(tabs[i]);
    }

    // The first brand of the packs tab opens its packs; the cheapest coin pack is bought twice.
    auto brands = store->packsTableView->GetObject()->GetComponentsInChildren<BrandItem>();
    ASSERT_FALSE(brands.empty());
    ASSERT_TRUE(Tap(brands[0]->GetObject()));
    ASSERT_TRUE(Await([&] { return !Live<StorePackItem>().empty(); })) << "the brand's packs did not open";
    Settle(0.5);
    Shot("store-brand-packs");
    StorePackItem* cell = nullptr;
    for (StorePackItem* c : Live<StorePackItem>())
        if (c->_packData.price_typ == 1 && c->_packData.price > 0 && !c->_packData.one_time_per_user &&
            (!cell || c->_packData.price < cell->_packData.price))
            cell = c;
    ASSERT_NE(cell, nullptr) << "no coin pack on sale";
    const int64_t price = static_cast<int64_t>(cell->_packData.price);
    ASSERT_TRUE(Tap(cell->plus->GetObject()));
    ASSERT_EQ(cell->quatityText->text, "2");
    ASSERT_TRUE(Tap(cell->GetObject()->Find("Views/BuyButton")));
    ASSERT_TRUE(Await([&] { return Alert() != nullptr; })) << "no confirmation";
    Settle(0.3);
    ASSERT_TRUE(Tap(Alert()->GetObject()->Find("Panel/RightButton")));
    PurchaseSuccessPopUp* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = First<PurchaseSuccessPopUp>()) != nullptr; })) << "no pop-up after buying";
    Settle(0.3);
    EXPECT_FALSE(popup->OpenObject->ActiveSelf()) << "two packs cannot be opened at once";
    Shot("store-purchase-popup");
    EXPECT_EQ(BackendCoins(), coinsBefore - 2 * price);
    EXPECT_EQ(BackendUnopened(), unopenedBefore + 2);

    // Later: the packs fly to the inventory button.
    ASSERT_TRUE(Tap(popup->sendToInventoryObject->Find("Button")));
    ASSERT_TRUE(Await([&] { return !Live<StorePackAnimationHandler>().empty(); }));
    ASSERT_TRUE(Await([&] { return Live<StorePackAnimationHandler>().empty(); })) << "the packs did not land";
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, countBefore + 2);

    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::InventoryScene);
    ASSERT_TRUE(Await([&] {
        return ActiveIs(SceneType::InventoryScene) &&
               Live<InventoryPackItem>().size() == static_cast<size_t>(unopenedBefore + 2);
    })) << "the inventory does not list the bought packs";
    Settle(0.5);
    Shot("inventory-after-buying");
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, unopenedBefore + 2) << "the backend's count";
    EXPECT_EQ(BackendCoins(), coinsBefore - 2 * price) << "nothing more was charged";
}

}  // namespace
