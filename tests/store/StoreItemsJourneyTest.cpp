// The store's boxes, coins and VIP tabs end to end: the whole app against the
// local backend run in-process with its seed, signed in as the demo user (VIP,
// 12500 coins). A box brand opens its boxes, one is bought for coins through
// the confirmation, and the backend's balance and packs move by exactly that
// box. Screens are painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/GameManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/RegisterGame.h"
#include "net/APIHandler.h"
#include "store/Box.h"
#include "store/StoreBoxItem.h"
#include "store/StoreCoinsItem.h"
#include "store/StoreItemLists.h"
#include "store/StorePackItem.h"
#include "store/StoreVIPItem.h"
#include "store/StoreView.h"
#include "support/AppJourney.h"
#include "support/DemoJourney.h"
#include "support/Harness.h"
#include "tools/backend/BackendServer.h"

namespace {

class StoreItemsJourney : public test::DemoJourney {
protected:
    bool Tap(engine::Object* o) { return o && test::AppJourney::TapObject(h, o); }
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (T* t : engine::Object::FindObjectsOfType<T>(false))
            if (t->GetObject()->ActiveInHierarchy()) out.push_back(t);
        return out;
    }
    BrandItem* Brand(const std::string& name) {
        for (BrandItem* b : Live<BrandItem>())
            if (b->detail.nm == name) return b;
        return nullptr;
    }
    // The backend's own score of the demo user.
    Score BackendScore() {
        Score score;
        bool done = false;
        API::APIHandler::FindOrCreate()->GetUserDetails([&](bool ok, const UserDetailsResponseModel& user) {
            if (ok) score = user.score;
            done = true;
        });
        Await([&] { return done; });
        return score;
    }
    // The grid lays its cells from its own left edge; both columns together
    // sit in the middle of the screen, inside it.
    template <class T>
    static void ExpectColumnsCentred(const std::vector<T*>& cells, const char* what) {
        float left = ShellLayout::kScreenWidth, right = 0;
        for (T* cell : cells) {
            engine::Vector3 c[4];
            cell->GetObject()->template GetComponent<engine::RectTransform>()->GetWorldCorners(c);
            left = std::min(left, c[0].x);
            right = std::max(right, c[2].x);
        }
        EXPECT_GT(left, 0) << what;
        EXPECT_NEAR(left, ShellLayout::kScreenWidth - right, 2) << what << " from " << left << " to " << right;
    }
};

// Every brand row shows the brand's mark, and every pack row the pack's picture and its
// emblem, as the backend draws them; the placeholder goes once they are there.
TEST_F(StoreItemsJourney, BrandAndPackRowsShowTheirPictures) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    Settle(0.5);
    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::StoreScene);
    ASSERT_TRUE(Await([&] { return Brand("Classic") != nullptr; })) << "the packs tab shows no brands";
    auto size = [](engine::Behaviour* cell, const char* path) {
        engine::Object* o = cell->GetObject()->Find(path);
        auto* raw = o ? o->GetComponent<engine::RawImage>() : nullptr;
        return raw && raw->texture ? std::pair{raw->texture->width, raw->texture->height} : std::pair{0, 0};
    };
    ASSERT_TRUE(Await([&] {
        for (BrandItem* brand : Live<BrandItem>())
            if (size(brand, "Views/PlaceholderIcon").first <= 1) return false;
        return true;
    })) << "a brand row's mark did not arrive";
    for (BrandItem* brand : Live<BrandItem>()) {
        SCOPED_TRACE(brand->detail.nm);
        EXPECT_EQ(size(brand, "Views/PlaceholderIcon"), (std::pair{256, 256}));
        EXPECT_FALSE(brand->shineObject->ActiveSelf());
    }
    Settle(0.3);
    Shot("store-packs-tab");
    ASSERT_TRUE(Tap(Brand("Classic")->GetObject()));
    ASSERT_TRUE(Await([&] { return !Live<StorePackItem>().empty(); })) << "the brand shows no packs";
    ASSERT_TRUE(Await([&] {
        for (StorePackItem* cell : Live<StorePackItem>())
            if (size(cell, "Views/Icon").first <= 1 || size(cell, "Views/Icon/FlipPanel/Icon").first <= 1) return false;
        return true;
    })) << "a pack row's pictures did not arrive";
    for (StorePackItem* cell : Live<StorePackItem>()) {
        SCOPED_TRACE(cell->_packData._id);
        EXPECT_EQ(size(cell, "Views/Icon"), (std::pair{256, 360})) << "the pack";
        EXPECT_EQ(size(cell, "Views/Icon/FlipPanel/Icon"), (std::pair{256, 256})) << "its emblem";
        EXPECT_FALSE(cell->shineObject->ActiveSelf());
    }
    Settle(0.3);
    Shot("store-brand-packs");
}

TEST_F(StoreItemsJourney, TheDemoUserBrowsesBoxesCoinsAndVipAndBuysABoxForCoins) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    Settle(0.5);
    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::StoreScene);
    StoreView* store = nullptr;
    ASSERT_TRUE(Await([&] {
        auto views = Live<StoreView>();
        store = views.empty() ? nullptr : views.front();
        return store && store->storeShown && test::AppJourney::ActiveIs(h, SceneType::StoreScene);
    })) << "the store did not open";

    store->SelectTab(2);
    ASSERT_TRUE(Await([&] { return Live<StoreCoinsItem>().size() == 3; })) << "the coins tab shows no bundles";
    Settle(0.5);
    Shot("store-coins-tab");
    ExpectColumnsCentred(Live<StoreCoinsItem>(), "coin bundles");
    store->SelectTab(3);
    ASSERT_TRUE(Await([&] { return Brand("Club Elite") != nullptr; }));
    Settle(0.3);
    Shot("store-vip-tab");
    ASSERT_TRUE(Tap(Brand("Club Elite")->GetObject()));
    ASSERT_TRUE(Await([&] { return Live<StoreVIPItem>().size() == 3; })) << "the VIP brand shows its boxes and pack";
    Settle(0.5);
    Shot("store-vip-items");
    ExpectColumnsCentred(Live<StoreVIPItem>(), "VIP items");
    EXPECT_EQ(Live<StoreVIPItem>().front()->itemType, "BOXES") << "boxes come first";
    UIManager::Instance()->BackToPreviousScreen();
    Settle(0.5);

    store->SelectTab(1);
    ASSERT_TRUE(Await([&] { return Brand("Classic") != nullptr; }));
    Settle(0.3);
    Shot("store-boxes-tab");
    ASSERT_TRUE(Tap(Brand("Classic")->GetObject()));
    StoreBoxItem* cell = nullptr;
    ASSERT_TRUE(Await([&] {
        for (StoreBoxItem* b : Live<StoreBoxItem>())
            if (b->_boxData._id == "bx_stadium") cell = b;
        return cell != nullptr;
    })) << "the boxes sub-screen did not list the stadium box";
    Settle(0.5);
    Shot("store-box-items");

    const Score before = BackendScore();
    ASSERT_TRUE(Tap(cell->GetObject()->Find("Views/BuyButton")));
    AlertView* confirm = nullptr;
    ASSERT_TRUE(Await([&] { return (confirm = UIManager::Instance()->alertViewController->currentView.Get()) != nullptr; }));
    Settle(0.3);
    Shot("store-box-confirmation");
    ASSERT_TRUE(Tap(confirm->rightButton->GetObject()));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<Box>() != nullptr; })) << "the box did not open";
    h.Frame();
    Shot("store-box-opening");
    const Score after = BackendScore();
    EXPECT_EQ(after.coins, before.coins - 2000);
    EXPECT_EQ(after.packs, before.packs + 5);
}

}  // namespace
