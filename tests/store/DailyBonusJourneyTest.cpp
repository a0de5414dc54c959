// The daily bonus and the free coins end to end: the whole app against the
// local backend run in-process with its seed, signed in as the demo user. The
// bonus is claimed on the home screen (and sent a second time), then the
// offer wall's credited balance is claimed from the store's free-coins panel.
// Screens are painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <string>

#include "app/alerts/AlertView.h"
#include "app/root/GameManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "store/DailyBonusData.h"
#include "store/RewardData.h"
#include "store/SandboxAdPanel.h"
#include "store/StoreView.h"
#include "store/TapJoyView.h"
#include "support/DemoJourney.h"

namespace {

using DailyBonusJourney = test::DemoJourney;

TEST_F(DailyBonusJourney, TheDemoUserClaimsTheBonusOnceAndThenTheOfferWallsCoins) {
    ASSERT_TRUE(StartHome(SandboxAdPanel::Install)) << "the demo user did not land home";
    RewardData* panel = nullptr;
    ASSERT_TRUE(Await([&] {
        panel = Live<RewardData>();
        return panel && panel->claimButton->GetObject()->ActiveInHierarchy();
    })) << "the bonus is not offered";
    Settle(0.5);
    Shot("home_reward_panel");

    const int coinsBefore = BackendRecord().score.coins;
    ASSERT_TRUE(TapObject(panel->claimButton->GetObject()));
    panel->RewardsTapAction();  // a second tap while the claim is out
    DailyBonusData* popup = nullptr;
    ASSERT_TRUE(Await([&] { return (popup = Live<DailyBonusData>()) != nullptr; }));
    Settle(0.3);
    Shot("daily_bonus_popup");
    // The same claim sent again, as a retry would: nothing more is credited.
    bool retried = false, retryGranted = true;
    API::APIHandler::FindOrCreate()->UpdateDailyRewards(true, [&](bool ok, const RemainingHours&, int32_t) {
        retried = true;
        retryGranted = ok;
    });
    ASSERT_TRUE(Await([&] { return retried; }));
    EXPECT_FALSE(retryGranted);
    Settle(0.3);
    EXPECT_EQ(popup->CoinsText->text, "100");
    EXPECT_EQ(popup->TimerText->text.substr(0, 3), "23:");
    const UserDetailsResponseModel after = BackendRecord();
    EXPECT_EQ(after.score.coins, coinsBefore + 100);
    EXPECT_EQ(GameManager::GetInstance()->dataHandler->userDataModel->score.coins, coinsBefore + 100);
    if (AlertView* warning = ShownAlert()) warning->RightButtonAction();  // the refused retry's warning
    popup->PopUpButtonAction();
    Settle(0.3);

    // The store's free coins: the panel, the wall's stand-in, and the claim of its balance.
    StoreView* store = nullptr;
    ASSERT_TRUE(OpenScene(SceneType::StoreScene, [&] { return (store = Live<StoreView>()) != nullptr; }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(store->freeCoins.Get()));
    TapJoyView* freeCoins = nullptr;
    ASSERT_TRUE(Await([&] { return (freeCoins = Live<TapJoyView>()) != nullptr; }));
    Settle(0.5);
    Shot("free_coins_panel");
    ASSERT_TRUE(TapObject(freeCoins->GetObject()->Find("Frame/OfferWallButton")));
    SandboxAdPanel* wall = nullptr;
    ASSERT_TRUE(Await([&] { return (wall = Live<SandboxAdPanel>()) != nullptr; }));
    Settle(0.2);
    Shot("offer_wall_panel");
    ASSERT_TRUE(TapObject(wall->closeButton->GetObject()));
    ASSERT_TRUE(Await([&] { return Live<SandboxAdPanel>() == nullptr; }));

    ASSERT_TRUE(TapObject(freeCoins->claimButton->GetObject()));
    AlertView* offer = nullptr;
    ASSERT_TRUE(Await([&] { return (offer = ShownAlert()) != nullptr; }));
    EXPECT_NE(offer->Model()->description.find(" 120 "), std::string::npos) << offer->Model()->description;
    offer->RightButtonAction();
    ASSERT_TRUE(Await([&] { return !freeCoins->IsClaiming(); }));
    Settle(0.3);
    const UserDetailsResponseModel claimed = BackendRecord();
    EXPECT_EQ(claimed.score.coins, coinsBefore + 100 + 120);
    EXPECT_EQ(claimed.score.tap_joy_balence, 0);
    EXPECT_EQ(claimed.adColony_balence, 30);
}

}  // namespace
