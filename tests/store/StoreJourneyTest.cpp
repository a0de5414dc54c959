// The store end to end: the whole app against the local backend run in-process
// with its seed, signed in as the demo user. From home the top bar opens the
// store; a brand opens its packs; two are bought with coins and sent to the
// inventory, which then lists them. The store's tabs are painted and kept
// ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/alerts/AlertView.h"
#include "app/root/GameManager.h"
#include "app/screens/TopPanel.h"
#include "engine/Object.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/InventoryPackItem.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "store/StoreView.h"
#include "support/DemoJourney.h"

namespace {

class StoreJourney : public test::DemoJourney {
protected:
    // The backend's own count of the demo user's unopened packs.
    int BackendUnopened() {
        int count = 0;
        server->WithState([&](backend::BackendState& state) {
            for (const backend::OwnedPack& p : state.packs)
                count += p.ownerId == test::DemoBackend::kDemoUserId && p.openedAt == 0;
        });
        return count;
    }
};

TEST_F(StoreJourney, TwoPacksBoughtWithCoinsWaitInTheInventory) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    Settle(0.5);
    const int64_t coinsBefore = BackendCoins();
    const int unopenedBefore = BackendUnopened();
    const int countBefore = GameManager::GetInstance()->inventoryPacksCount;

    // Home: the top bar's right button opens the store.
    TopPanel* bar = Live<TopPanel>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(TapObject(bar->rightButton->GetObject()));
    StoreView* store = nullptr;
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && (store = Live<StoreView>()) && store->storeShown; }))
        << "the store did not open";
    Settle(0.5);
    const char* tabs[] = {"store-tab-packs", "store-tab-boxes", "store-tab-coins", "store-tab-vip"};
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(TapObject(store->allTabs[static_cast<size_t>(i)]->GetObject())) << tabs[i];
        Settle(0.6);
        Shot(tabs[i]);
    }

    // The first brand of the packs tab opens its packs; the cheapest coin pack is bought twice.
    auto brands = store->packsTableView->GetObject()->GetComponentsInChildren<BrandItem>();
    ASSERT_FALSE(brands.empty());
    ASSERT_TRUE(TapObject(brands[0]->GetObject()));
    ASSERT_TRUE(Await([&] { return !AllLive<StorePackItem>().empty(); })) << "the brand's packs did not open";
    Settle(0.5);
    Shot("store-brand-packs");
    StorePackItem* cell = nullptr;
    for (StorePackItem* c : AllLive<StorePackItem>())
        if (c->_packData.price_typ == 1 && c->_packData.price > 0 && !c->_packData.one_time_per_user &&
            (!cell || c->_packData.price < cell->_packData.price))
            cell = c;
    ASSERT_NE(cell, nullptr) << "no coin pack on sale";
    const int64_t price = static_cast<int64_t>(cell->_packData.price);
    ASSERT_TRUE(TapObject(cell->plus->GetObject()));
    ASSERT_EQ(cell->quatityText->text, "2");
    ASSERT_TRUE(TapObject(cell->GetObject()->Find("Views/BuyButton")));
    ASSERT_TRUE(Await([&] { return ShownAlert() != nullptr; })) << "no confirmation";
    Settle(0.3);
    ASSERT_TRUE(TapObject(ShownAlert()->GetObject()->Find("Panel/RightButton")));
    PurchaseSuccessPopUp* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = Live<PurchaseSuccessPopUp>()) != nullptr; })) << "no pop-up after buying";
    Settle(0.3);
    EXPECT_FALSE(popup->OpenObject->ActiveSelf()) << "two packs cannot be opened at once";
    Shot("store-purchase-popup");
    EXPECT_EQ(BackendCoins(), coinsBefore - 2 * price);
    EXPECT_EQ(BackendUnopened(), unopenedBefore + 2);

    // Later: the packs fly to the inventory button.
    ASSERT_TRUE(TapObject(popup->sendToInventoryObject->Find("Button")));
    ASSERT_TRUE(Await([&] { return !AllLive<StorePackAnimationHandler>().empty(); }));
    ASSERT_TRUE(Await([&] { return AllLive<StorePackAnimationHandler>().empty(); })) << "the packs did not land";
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, countBefore + 2);

    ASSERT_TRUE(OpenScene(SceneType::InventoryScene, [&] {
        return AllLive<InventoryPackItem>().size() == static_cast<size_t>(unopenedBefore + 2);
    })) << "the inventory does not list the bought packs";
    Settle(0.5);
    Shot("inventory-after-buying");
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, unopenedBefore + 2) << "the backend's count";
    EXPECT_EQ(BackendCoins(), coinsBefore - 2 * price) << "nothing more was charged";
}

}  // namespace
