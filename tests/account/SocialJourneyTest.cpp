// The social screen end to end: the whole app against the local backend run
// in-process with its seed, signed in as the demo user. The demo user follows a
// seeded user, finds them under Following and opens their profile and cards.
// Screens are painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "account/OtherUserProfileView.h"
#include "account/SocialFriendItem.h"
#include "account/SocialNewTableView.h"
#include "account/SocialUserTableView.h"
#include "account/SocialView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/GameManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/UIManager.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/RegisterGame.h"
#include "support/AppJourney.h"
#include "support/DemoBackend.h"
#include "support/Harness.h"

namespace {

class SocialJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::Start(server));
        ASSERT_NO_FATAL_FAILURE(test::DemoBackend::SignIn());
        shots = test::DemoBackend::ShotsDir();
    }
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        test::DemoBackend::Stop(server);
    }
    bool Await(const std::function<bool()>& pred, double seconds = 20) { return h.RunUntilReal(pred, seconds); }
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    // The shown row of that user in the list; rows parked for reuse may still hold an old user.
    SocialFriendItem* RowOf(const std::string& nick, SocialUserTableView* list) {
        for (SocialFriendItem* row : engine::Object::FindObjectsOfType<SocialFriendItem>(false))
            if (row->GetObject()->ActiveInHierarchy() && row->hasModel && row->nickName == nick &&
                list && row->currentItem.Get() == list && list->newTableView) {
                auto* holder = list->newTableView->GetItemViewsHolderIfVisible(
                    static_cast<int>(std::distance(list->items.begin(),
                                                   std::find_if(list->items.begin(), list->items.end(),
                                                                [&](const auto& u) { return u.nick_name == nick; }))));
                if (holder && holder->item.Get() == row) return row;
            }
        return nullptr;
    }

    test::Harness h;
    std::unique_ptr<backend::BackendServer> server;
    std::string shots;
};

TEST_F(SocialJourney, FollowASeededUserSeeThemUnderFollowingAndOpenTheirCards) {
    // The social screens are laid out for the app's own screen size.
    engine::Screen::SetSize(1536, 2732);
    RegisterGame(h.Engine());
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
    h.Frame();
    ASSERT_TRUE(Await([&] { return test::AppJourney::ActiveIs(h, SceneType::HomeScene); })) << "not home";
    Settle(0.5);
    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::SocialScene);
    ASSERT_TRUE(Await([&] { return test::AppJourney::ActiveIs(h, SceneType::SocialScene); }))
        << "no social scene: " << h.Engine().Scenes().GetActiveScene()->BuildIndex() << " switching "
        << GameManager::GetInstance()->sceneController->IsSwitching()
        << " view " << (engine::Object::FindObjectOfType<SocialView>(false) != nullptr);
    SocialView* social = nullptr;
    ASSERT_TRUE(Await([&] {
        social = engine::Object::FindObjectOfType<SocialView>(false);
        return social && social->allUsersTableView && !social->allUsersTableView->items.empty();
    })) << "all users did not load: " << (social ? social->allUsersTableView->items.size() : 99) << " " << [&] {
        std::string log;
        for (const auto& e : server->Log()) log += e.method + " " + e.target + " " + std::to_string(e.status) + " " + e.refusal + "\n";
        return log;
    }();
    Settle(0.5);
    EXPECT_TRUE(test::AppJourney::Paint(shots + "/social.png", 768, 1366));

    SocialFriendItem* chen = RowOf("ChipShotChen", social->allUsersTableView.Get());
    ASSERT_NE(chen, nullptr);
    // Rows are recycled, so the user is kept by id.
    const std::string chenId = chen->userId;
    ASSERT_TRUE(test::AppJourney::TapObject(h, chen->followObject.Get()));
    ASSERT_TRUE(Await([&] {
        const UserDetailsResponseModel* user = social->allUsersTableView->Find(chenId);
        return user && user->relation == SocialFriendType::Following;
    })) << "the follow did not land" << [&] {
        std::string log;
        for (const auto& e : server->Log())
            if (e.target.find("/users/") != std::string::npos) log += e.method + " " + e.target + " " + std::to_string(e.status) + " " + e.refusal + "\n";
        return log;
    }();
    Settle(0.3);
    UIManager* ui = UIManager::Instance();
    while (ui->alertViewController->CurrentAlertView()) ui->alertViewController->RemoveAlertWithoutCallBack();
    Settle(0.3);

    ASSERT_TRUE(test::AppJourney::TapObject(h, social->allTabs[3]->GetObject()));
    ASSERT_TRUE(Await([&] {
        SocialUserTableView* following = social->followingTableView.Get();
        return following && following->Find(chenId) && RowOf("ChipShotChen", following);
    })) << "not under Following";
    Settle(0.5);

    SocialFriendItem* row = RowOf("ChipShotChen", social->followingTableView.Get());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(test::AppJourney::Paint(shots + "/social_following.png", 768, 1366));
    ASSERT_TRUE(test::AppJourney::TapObject(h, row->movable.Get()));
    OtherUserProfileView* profile = nullptr;
    ASSERT_TRUE(Await([&] {
        profile = engine::Object::FindObjectOfType<OtherUserProfileView>(false);
        return profile && !profile->cards.empty();
    })) << "the profile's cards did not load";
    EXPECT_EQ(profile->playerNameText->text, "ChipShotChen");
    EXPECT_EQ(profile->type, SocialFriendType::Following);
    Settle(1.0);
    EXPECT_TRUE(test::AppJourney::Paint(shots + "/other_profile.png", 768, 1366));
}

}  // namespace
