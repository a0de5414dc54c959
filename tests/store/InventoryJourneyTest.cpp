// The inventory end to end: the whole app against the local backend run
// in-process with its seed, signed in as the demo user, who has three unopened
// packs. One opens through the reveal, card by card, and its cards are then in
// the album's all-cards list. Screens are painted and kept ($QORV_SCREENSHOT_DIR,
// else the run's folder).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/root/GameManager.h"
#include "cards/ConsolidatedCardsView.h"
#include "engine/Object.h"
#include "model/cards/FilterBody.h"
#include "net/APIHandler.h"
#include "store/InventoryPackItem.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"
#include "support/DemoJourney.h"
#include "support/UiDriver.h"

namespace {

class InventoryJourney : public test::DemoJourney {
protected:
    static std::vector<InventoryPackItem*> Cells() { return AllLive<InventoryPackItem>(); }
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
};

TEST_F(InventoryJourney, TheDemoUserOpensAWaitingPackThroughTheRevealIntoTheCollection) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    Settle(0.5);

    ASSERT_TRUE(OpenScene(SceneType::InventoryScene, [&] { return Cells().size() == 3; }))
        << "the inventory did not list the three packs";
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, 3);
    Settle(0.5);
    Shot("inventory");

    ASSERT_TRUE(TapObject(Cells()[0]->GetObject()->Find("Open")));
    PurchaseSuccessPopUp* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = Live<PurchaseSuccessPopUp>()) != nullptr; })) << "no pop-up after opening";
    Settle(0.2);
    EXPECT_FALSE(popup->sendToInventoryObject->ActiveSelf());
    EXPECT_EQ(GameManager::GetInstance()->inventoryPacksCount, 2);
    Shot("inventory-opened-popup");
    ASSERT_TRUE(TapObject(popup->OpenObject->Find("Button")));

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
