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
#include "app/screens/ShellLayout.h"
#include "app/screens/UIManager.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "store/Box.h"
#include "store/StoreBoxItem.h"
#include "store/StoreCoinsItem.h"
#include "store/StoreItemLists.h"
#include "store/StorePackItem.h"
#include "store/StoreVIPItem.h"
#include "store/StoreView.h"
#include "support/DemoJourney.h"

namespace {

class StoreItemsJourney : public test::DemoJourney {
protected:
    static BrandItem* Brand(const std::string& name) {
        return Live<BrandItem>([&](const BrandItem& b) { return b.detail.nm == name; });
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
    ASSERT_TRUE(OpenScene(SceneType::StoreScene, [&] { return Brand("Classic") != nullptr; }))
        << "the packs tab shows no brands";
    auto size = [](engine::Behaviour* cell, const char* path) {
        engine::Object* o = cell->GetObject()->Find(path);
        auto* raw = o ? o->GetComponent<engine::RawImage>() : nullptr;
        return raw && raw->texture ? std::pair{raw->texture->width, raw->texture->height} : std::pair{0, 0};
    };
    ASSERT_TRUE(Await([&] {
        for (BrandItem* brand : AllLive<BrandItem>())
            if (size(brand, "Views/PlaceholderIcon").first <= 1) return false;
        return true;
    })) << "a brand row's mark did not arrive";
    for (BrandItem* brand : AllLive<BrandItem>()) {
        SCOPED_TRACE(brand->detail.nm);
        EXPECT_EQ(size(brand, "Views/PlaceholderIcon"), (std::pair{256, 256}));
        EXPECT_FALSE(brand->shineObject->ActiveSelf());
    }
    Settle(0.3);
    Shot("store-packs-tab");
    ASSERT_TRUE(TapObject(Brand("Classic")->GetObject()));
    ASSERT_TRUE(Await([&] { return !AllLive<StorePackItem>().empty(); })) << "the brand shows no packs";
    ASSERT_TRUE(Await([&] {
        for (StorePackItem* cell : AllLive<StorePackItem>())
            if (size(cell, "Views/Icon").first <= 1 || size(cell, "Views/Icon/FlipPanel/Icon").first <= 1) return false;
        return true;
    })) << "a pack row's pictures did not arrive";
    for (StorePackItem* cell : AllLive<StorePackItem>()) {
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
    StoreView* store = nullptr;
    ASSERT_TRUE(OpenScene(SceneType::StoreScene, [&] { return (store = Live<StoreView>()) && store->storeShown; }))
        << "the store did not open";

    store->OpenTab(2);
    ASSERT_TRUE(Await([&] { return AllLive<StoreCoinsItem>().size() == 3; })) << "the coins tab shows no bundles";
    Settle(0.5);
    Shot("store-coins-tab");
    ExpectColumnsCentred(AllLive<StoreCoinsItem>(), "coin bundles");
    store->OpenTab(3);
    ASSERT_TRUE(Await([&] { return Brand("Club Elite") != nullptr; }));
    Settle(0.3);
    Shot("store-vip-tab");
    ASSERT_TRUE(TapObject(Brand("Club Elite")->GetObject()));
    ASSERT_TRUE(Await([&] { return AllLive<StoreVIPItem>().size() == 3; })) << "the VIP brand shows its boxes and pack";
    Settle(0.5);
    Shot("store-vip-items");
    ExpectColumnsCentred(AllLive<StoreVIPItem>(), "VIP items");
    EXPECT_EQ(AllLive<StoreVIPItem>().front()->itemType, "BOXES") << "boxes come first";
    // The pack turned to its back stays on its back when the grid draws its rows again.
    StoreVIPItem* pack = nullptr;
    for (StoreVIPItem* v : AllLive<StoreVIPItem>())
        if (v->itemType == "PACKS") pack = v;
    ASSERT_NE(pack, nullptr);
    const std::string packId = pack->_vipData._id;
    ASSERT_TRUE(TapObject(pack->GetObject()->Find("Views/FlipButton")));
    Settle(0.6);
    ASSERT_TRUE(pack->flipBackObject->ActiveSelf());
    GridStoreVip* vipGrid = Live<GridStoreVip>();
    ASSERT_NE(vipGrid, nullptr);
    vipGrid->Refresh();
    Settle(0.3);
    StoreVIPItem* redrawn = Live<StoreVIPItem>([&](const StoreVIPItem& v) { return v._vipData._id == packId; });
    ASSERT_NE(redrawn, nullptr);
    EXPECT_TRUE(redrawn->isFlipped);
    EXPECT_TRUE(redrawn->flipBackObject->ActiveSelf());
    EXPECT_FALSE(redrawn->flipObject->ActiveSelf());
    UIManager::Instance()->BackToPreviousScreen();
    Settle(0.5);

    store->OpenTab(1);
    ASSERT_TRUE(Await([&] { return Brand("Classic") != nullptr; }));
    Settle(0.3);
    Shot("store-boxes-tab");
    ASSERT_TRUE(TapObject(Brand("Classic")->GetObject()));
    StoreBoxItem* cell = nullptr;
    ASSERT_TRUE(Await([&] {
        for (StoreBoxItem* b : AllLive<StoreBoxItem>())
            if (b->_boxData._id == "bx_stadium") cell = b;
        return cell != nullptr;
    })) << "the boxes sub-screen did not list the stadium box";
    Settle(0.5);
    Shot("store-box-items");

    const Score before = BackendRecord().score;
    ASSERT_TRUE(TapObject(cell->GetObject()->Find("Views/BuyButton")));
    AlertView* confirm = nullptr;
    ASSERT_TRUE(Await([&] { return (confirm = ShownAlert()) != nullptr; }));
    Settle(0.3);
    Shot("store-box-confirmation");
    ASSERT_TRUE(TapObject(confirm->rightButton->GetObject()));
    ASSERT_TRUE(Await([&] { return engine::Object::FindObjectOfType<Box>() != nullptr; })) << "the box did not open";
    h.Frame();
    Shot("store-box-opening");
    const Score after = BackendRecord().score;
    EXPECT_EQ(after.coins, before.coins - 2000);
    EXPECT_EQ(after.packs, before.packs + 5);
}

}  // namespace
