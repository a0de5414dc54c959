// The battle landing, the battle-pack store and the inventory end to end: the
// whole app against the local backend run in-process with its seed, signed in
// as the demo user, who has played 12 battles (5 won, 3 drawn). Screens are
// painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include "app/root/GameManager.h"
#include "app/util/SpinnerHold.h"
#include "battle/BattleRoomController.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "battle/StorePackItemPW.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"

namespace {

class BattleJourney : public test::DemoJourney {
protected:
    static PackwarsViewController* Screen() { return PackwarsViewController::instance(); }
    static PackwarUserbattleView* Landing() { return Screen() ? Screen()->landing.Get() : nullptr; }
    static PackwarStoreView* Panel() { return Live<PackwarStoreView>(); }
    static std::vector<StorePackItemPW*> StoreCells() { return AllLive<StorePackItemPW>(); }
    static std::vector<InventoryPackItemPW*> InventoryCells() { return AllLive<InventoryPackItemPW>(); }
    bool LandingReady() {
        PackwarUserbattleView* landing = Landing();
        // Ready, and no request left under the spinner.
        return landing && Screen()->isLoaded && landing->isBattleEnabled && landing->GetObject()->ActiveInHierarchy() &&
               SpinnerHold::Count() == 0;
    }
    StorePackItemPW* StoreCell(const std::string& id) {
        for (StorePackItemPW* cell : StoreCells())
            if (cell->packData._id == id) return cell;
        return nullptr;
    }
    // Taps Proceed on the confirmation that shows.
    bool Proceed() {
        if (!Await([&] { return ShownAlert() != nullptr; }, 5)) return false;
        ShownAlert()->RightButtonAction();
        return true;
    }
};

TEST_F(BattleJourney, TheLandingShowsTheRecordAndAFreePackStartsABattleFromTheStore) {
    ASSERT_TRUE(StartHome()) << "the demo user did not land home";
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }))
        << "the landing did not become ready";
    PackwarUserbattleView* landing = Landing();
    EXPECT_EQ(landing->rank->text, "2");
    EXPECT_EQ(landing->battleWon->text, "5");
    EXPECT_EQ(landing->battleLost->text, "4") << "12 played, 5 won, 3 drawn";
    EXPECT_EQ(GameManager::GetInstance()->userLWin.battle.w_p, 55);
    EXPECT_EQ(landing->BattleStatus->text, "START PACK BATTLE");
    Settle(0.5);
    Shot("battle-landing");

    ASSERT_TRUE(TapObject(landing->GetObject()->Find("StartButton")));
    ASSERT_TRUE(Await([&] { return Panel() && StoreCells().size() == 4; })) << "the store did not list the packs";
    EXPECT_FALSE(landing->GetObject()->ActiveSelf()) << "the landing hides behind the store";
    Settle(1.0);
    Shot("battle-store");

    StorePackItemPW* free = StoreCell("bp_free");
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(free->canPurchageFree);
    ASSERT_TRUE(TapObject(free->GetObject()->Find("BuyButton")));
    ASSERT_TRUE(Proceed());
    BattleRoomController* room = nullptr;
    ASSERT_TRUE(Await([&] { return (room = BattleRoomManager::roomController()) && room->initCount == 1; }))
        << BackendLog("/packwar");
    EXPECT_EQ(room->pmId, "bp_free");
    EXPECT_FALSE(room->pId.empty());
    ASSERT_TRUE(Await([&] { return !Panel() && LandingReady(); })) << "the landing did not come back";
    EXPECT_EQ(GameManager::GetInstance()->battlePackCount, 1);

    // The pack claimed waits in the inventory, listed afresh each time the tab opens.
    ASSERT_TRUE(TapObject(Landing()->GetObject()->Find("StartButton")));
    ASSERT_TRUE(Await([&] { return Panel() != nullptr; }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(Panel()->tabs[1]->GetObject()));
    ASSERT_TRUE(Await([&] { return InventoryCells().size() == 1; })) << BackendLog("/packwar");
    EXPECT_TRUE(Panel()->badge->ActiveSelf());
    EXPECT_EQ(Panel()->badgeText->text, "1");
    Settle(1.0);
    Shot("battle-inventory");
    const std::string pId = InventoryCells()[0]->item.pId;
    EXPECT_EQ(pId, room->pId);

    ASSERT_TRUE(TapObject(InventoryCells()[0]->GetObject()->Find("Play")));
    ASSERT_TRUE(Await([&] { return room->initCount == 2; }));
    EXPECT_EQ(room->pId, pId);
    ASSERT_TRUE(Await([&] { return !Panel() && LandingReady(); }));
}

TEST_F(BattleJourney, AnEmptyInventorySaysSoAndTheBackButtonReturnsToTheLanding) {
    ASSERT_TRUE(StartHome());
    ASSERT_TRUE(OpenScene(SceneType::PackwarScene, [&] { return LandingReady(); }));
    ASSERT_TRUE(TapObject(Landing()->GetObject()->Find("StartButton")));
    ASSERT_TRUE(Await([&] { return Panel() != nullptr; }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(Panel()->tabs[1]->GetObject()));
    PackWarInventory* grid = Live<PackWarInventory>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(Await([&] { return grid->listings == 1; }));
    EXPECT_TRUE(grid->noData->ActiveSelf());
    Shot("battle-inventory-empty");

    // Each opening of the tab lists the packs again.
    ASSERT_TRUE(TapObject(Panel()->tabs[0]->GetObject()));
    Settle(0.3);
    ASSERT_TRUE(TapObject(Panel()->tabs[1]->GetObject()));
    ASSERT_TRUE(Await([&] { return grid->listings == 2; }));

    ASSERT_TRUE(TapObject(Panel()->GetObject()->Find("BackButton")));
    ASSERT_TRUE(Await([&] { return !Panel() && LandingReady(); }));
    EXPECT_TRUE(Screen()->tabsPanel->ActiveSelf());
    EXPECT_TRUE(Screen()->GetObject()->Find("TabBar_Buttons_Panel")->ActiveSelf());
}

}  // namespace
