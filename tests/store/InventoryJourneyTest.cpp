// The inventory end to end: the whole app against the local backend run
// in-process with its seed, signed in as the demo user, who has three unopened
// packs. One opens through the reveal, card by card, and its cards are then in
// the album's all-cards list. Screens are painted and kept ($QORV_SCREENSHOT_DIR,
// else the run's folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "cards/ConsolidatedCardsView.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "app/screens/ShellLayout.h"
#include "game/RegisterGame.h"
#include "model/AppConfig.h"
#include "model/cards/FilterBody.h"
#include "net/APIHandler.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "platform/services/Services.h"
#include "store/InventoryPackItem.h"
#include "store/InventoryView.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StoreCardView.h"
#include "store/StorePackAnimationHandler.h"
#include "support/AppJourney.h"
#include "support/DemoBackend.h"
#include "support/Harness.h"
#include "support/UiDriver.h"
#include "tests/cards/TapObject.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PointedConfig.h"

namespace {

class InventoryJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::Start(server));
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::SignIn());
        shots = test::DemoBackend::ShotsDir();
    }
    void TearDown() override { test::DemoBackend::Stop(server); }
    bool Await(const std::function<bool()>& pred, double seconds = 20) { return h.RunUntilReal(pred, seconds); }
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool ActiveIs(SceneType scene) { return test::AppJourney::ActiveIs(h, scene); }
    void Shot(const std::string& name) {
        EXPECT_TRUE(test::AppJourney::Paint(shots + "/" + name + ".png", 768, 1366)) << shots;
    }
    template <class T>
    T* Live() {
        for (T* t : engine::Object::FindObjectsOfType<T>(false))
            if (t->GetObject()->ActiveInHierarchy()) return t;
        return nullptr;
    }
    std::vector<InventoryPackItem*> Cells() {
        std::vector<InventoryPackItem*> cells;
        for (InventoryPackItem* c : engine::Object::FindObjectsOfType<InventoryPackItem>(false))
            if (c->GetObject()->ActiveInHierarchy()) cells.push_back(c);
        return cells;
    }
    // The catalogue cards of every page of the all-cards list.
    std::set<std::string> AllCardsList() {
        std::set<std::string> ids;
        bool more = true, answered = false;
        for (int32_t page = 0; more && page < 50; ++page) {
            answered = false;
            API::APIHandler::FindOrCreate()->GetAllUserCardMetas(
                FilterBody{}, page, [&](bool ok, const std::string&, const std::vector<Card>& cards, bool next) {
                    for (const Card& c : cards) ids.insert(c.cmId);
                    more = ok && next;
                    answered = true;
                });
            if (!Await([&] { return answered; })) break;
        }
        return ids;
    }

    test::Harness h;
    std::unique_ptr<backend::BackendServer> server;
    std::string shots;
};

TEST_F(InventoryJourney, TheDemoUserOpensAWaitingPackThroughTheRevealIntoTheCollection) {
    // The app's own layout size, as the executable sets it.
    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
    RegisterGame(h.Engine());
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
    h.Frame();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "the demo user did not land home";
    Settle(0.5);

    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::InventoryScene);
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::InventoryScene) && Cells().size() == 3; }))
        << "the inventory did not list the three packs";
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, 3);
    Settle(0.5);
    Shot("inventory");

    ASSERT_TRUE(cardtest::TapObject(h, Cells()[0]->GetObject()->Find("Open")));
    PurchaseSuccessPopUp* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = Live<PurchaseSuccessPopUp>()) != nullptr; })) << "no pop-up after opening";
    Settle(0.2);
    EXPECT_FALSE(popup->sendToInventoryObject->ActiveSelf());
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, 2);
    Shot("inventory-opened-popup");
    ASSERT_TRUE(cardtest::TapObject(h, popup->OpenObject->Find("Button")));

    StorePackAnimationHandler* reveal = nullptr;
    ASSERT_TRUE(Await([&] {
        reveal = Live<StorePackAnimationHandler>();
        return reveal && reveal->go_BottomSet && reveal->go_BottomSet->ActiveSelf();
    })) << "the reveal did not reach its first card";
    const std::vector<Card> cards = reveal->cardsList;
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(Cells().size(), 2u) << "the opened pack left the list";
    Settle(0.5);  // the buttons slide up
    Shot("reveal-first-card");

    test::UiDriver ui(h);
    for (size_t i = 0; i < cards.size(); ++i) {
        ui.DragAt({768, 1500}, {0, -400}, 0.2);
        Settle(1.0);
    }
    ConsolidatedCardsView* list = nullptr;
    ASSERT_TRUE(Await([&] { return (list = Live<ConsolidatedCardsView>()) != nullptr && !Live<StorePackAnimationHandler>(); }))
        << "the reveal did not end in the list";
    Settle(0.5);
    EXPECT_EQ(list->items.size(), cards.size());
    Shot("reveal-card-list");

    const std::set<std::string> all = AllCardsList();
    for (const Card& c : cards) EXPECT_TRUE(all.count(c.cmId)) << c.cmId << " is not in the all-cards list";
}

}  // namespace
